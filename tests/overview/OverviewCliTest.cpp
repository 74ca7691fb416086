// lumora-cli overview: the Show Overview of a show file as SVG or PNG, the same bytes the core
// draws; its command line, a show it cannot read, an output that is its input, a full disk.

#include "cli/Cli.h"
#include "overview/OverviewPicture.h"
#include "show/EditorState.h"
#include "show/ShowFile.h"
#include "support/CliRun.h"
#include "support/CueFixtures.h"
#include "support/ProgramRun.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumora::cli {
namespace {

// Fixture that saves a small show to act1.lmr in a temporary folder and keeps its cue list, so
// each test can compare the command's output with what the core draws from the same cues.
class OverviewCliTest : public ::testing::Test {
protected:
    OverviewCliTest()
    {
        test::TRecordingUi ui;
        TEditorState state(ui);
        // Builds the cues in an editor state so the file is written by the same SaveShowFile path
        // a real user's show takes.
        test::SetCues(
            state.show().cueList,
            {{10, kCuePreset, {{1, 50}, {7, 100}}}, {20, kCueAutostartTrack, {{2, 30}}}, {30, kCueTrack, {}}});
        state.show().cueList.cue(2).link = 10;
        state.show().cueList.cue(3).timeUp = 200;
        // Copied before saving, so Expected draws from exactly the cue list that went into the
        // file.
        show = state.show().cueList;
        SaveShowFile(state, path);
    }

    // What the core draws for this show, as the command is asked for it.
    TPicture Expected(bool usedOnly) const
    {
        // The geometry is derived from the cue count and from the columns the usedOnly choice
        // keeps, so the two variants can differ in size as well as content.
        const TShowOverview overview(show);
        TOverviewPictureOptions options;
        options.usedOnly = usedOnly;
        // The title must match the one the command builds from the show's file name, or the SVG
        // comparison fails.
        options.title = "Show Overview: act1.lmr";
        return DrawOverview(overview, options,
                            FileGeometry(overview.cueCount(), static_cast<int>(overview.columns(usedOnly).size())));
    }

    test::TTempDir dir;
    // Initialised from dir, so dir must stay declared above it; members are built in declaration
    // order, before the constructor body saves to this path.
    std::string path = dir.file("act1.lmr");
    TCueList show;
};

TEST_F(OverviewCliTest, WritesTheCoresPictureAsSvgOrPngByTheExtension)
{
    for (const bool usedOnly : {false, true}) {
        SCOPED_TRACE(usedOnly);
        // The upper-case extension checks that PNG is chosen regardless of the extension's case.
        const std::string svg = dir.file("map.svg"), png = dir.file("MAP.PNG");
        std::vector<std::string> args{"overview", path, "-o", svg};
        if (usedOnly)
            args.push_back("--used-only");
        const TRun run = Cli(args);
        EXPECT_EQ(run.code, 0) << run.err;
        // A successful run prints nothing on either stream.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadText(svg), PictureSvg(Expected(usedOnly), "Show Overview: act1.lmr"));

        // Only the output path changes; the --used-only flag at index 4 stays for the second run.
        args[3] = png;
        EXPECT_EQ(Cli(args).code, 0);
        EXPECT_EQ(ReadBytes(png), PicturePng(Expected(usedOnly)));
    }
    // After the loop, map.svg holds the usedOnly run, and its title is still the show's name.
    EXPECT_NE(ReadText(dir.file("map.svg")).find("<title>Show Overview: act1.lmr</title>"), std::string::npos);
}

TEST_F(OverviewCliTest, CommandLinesItCannotUseAreUsageErrors)
{
    const std::vector<std::vector<std::string>> lines = {
        {"overview", path},                                    // no -o
        {"overview", path, "-o", dir.file("map.jpg")},         // neither SVG nor PNG
        {"overview", path, "-o", dir.file("map")},             // no extension
        {"overview", path, "-o", dir.file("svg.d/map")},       // a folder's dot is no extension
        {"overview", "-o", dir.file("map.svg")},               // no show
        {"overview", path, path, "-o", dir.file("map.svg")},   // two shows
        {"overview", path, "-o", dir.file("map.svg"), "--all"} // an option it does not know
    };
    for (const auto& line : lines) {
        const TRun run = Cli(line);
        // The last argument is streamed so a failure shows which line was accepted.
        EXPECT_EQ(run.code, kExitUsage) << line.back();
        EXPECT_NE(run.err.find(UsageText()), std::string::npos);
    }
    // None of the rejected lines created map.svg, even those that named it as output.
    EXPECT_FALSE(std::filesystem::exists(dir.file("map.svg")));
    EXPECT_NE(UsageText().find("lumora-cli overview SHOW.lmr -o MAP.svg|MAP.png [--used-only]"), std::string::npos);
}

TEST_F(OverviewCliTest, AShowItCannotReadOrItsOwnInputWritesNothing)
{
    const std::string out = dir.file("map.svg");
    const TRun missing = Cli({"overview", dir.file("gone.lmr"), "-o", out});
    EXPECT_EQ(missing.code, kExitFailure);
    // The rfind at position 0 checks that the message starts with the program name and file.
    EXPECT_EQ(missing.err.rfind("lumora-cli: " + dir.file("gone.lmr") + ": Error Reading File.", 0), 0u) << missing.err;
    test::WriteText(dir.file("short.lmr"), "not a show");
    EXPECT_EQ(Cli({"overview", dir.file("short.lmr"), "-o", out}).code, kExitFailure);
    EXPECT_FALSE(std::filesystem::exists(out));

    // The copy has a valid output extension, so only the same-file check can stop the write.
    const std::string svgShow = dir.file("act1.svg");
    std::filesystem::copy_file(path, svgShow);
    const auto before = ReadBytes(svgShow);
    const TRun own = Cli({"overview", svgShow, "-o", svgShow});
    EXPECT_EQ(own.code, kExitFailure);
    EXPECT_NE(own.err.find("not written, because it is the same file as the input"), std::string::npos);
    // The input is unchanged byte for byte after the refused write.
    EXPECT_EQ(ReadBytes(svgShow), before);
}

TEST_F(OverviewCliTest, AFullDiskLeavesTheOldPictureAsItWas)
{
    if (!test::kProgramFileLimits)
        GTEST_SKIP() << "Windows has no per-process file-size limit; the failing write of a report file is "
                        "WriteReportFile.AFailureLeavesTheEarlierReportAndNoLitter";
    const std::string out = dir.file("map.svg");
    test::WriteText(out, "the old picture");
    const std::string err = dir.file("err.txt");
    // Runs the built program under the file-size limit the skip above relies on, so writing the
    // SVG fails partway.
    EXPECT_EQ(test::RunProgram(LUMORA_CLI_PATH, {"overview", path, "-o", out}, err, 4096), kExitFailure);
    // The earlier file survives the failed write whole.
    EXPECT_EQ(ReadText(out), "the old picture");
    EXPECT_NE(ReadText(err).find(out + ": cannot be written"), std::string::npos) << ReadText(err);
    // With room, the program writes it whole.
    EXPECT_EQ(test::RunProgram(LUMORA_CLI_PATH, {"overview", path, "-o", out}, err), kExitOk);
    // Run again without the limit to show the same command does succeed with room.
    EXPECT_EQ(ReadText(out), PictureSvg(Expected(false), "Show Overview: act1.lmr"));
}

TEST_F(OverviewCliTest, AFullShowOfRandomLevelsIsDrawn)
{
    test::TRecordingUi ui;
    TEditorState state(ui);
    test::FillFullShow(state.show(), 34);
    const std::string full = dir.file("full.lmr");
    SaveShowFile(state, full);
    const std::string png = dir.file("full.png");
    const TRun run = Cli({"overview", full, "-o", png, "--used-only"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto bytes = ReadBytes(png);
    // 33 bytes cover the 8-byte PNG signature and the whole 25-byte IHDR chunk, whose width and
    // height sit at offsets 16 and 20.
    ASSERT_GT(bytes.size(), 33u);
    // IHDR: the width and height of a map of 1000 cues, one pixel a row.
    const auto word = [&](std::size_t at) {
        // PNG stores these integers big-endian, so the first byte is the most significant.
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
               bytes[at + 3];
    };
    EXPECT_GT(word(16), 1000u);
    EXPECT_GT(word(20), 1000u);
}

} // namespace
} // namespace lumora::cli
