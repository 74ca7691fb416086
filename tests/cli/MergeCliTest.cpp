// lumora-cli merge: the change list, the output and its backup, --dry-run, sources that
// cannot be read, and options it cannot read.

#include "cli/Cli.h"
#include "cli/ShowJson.h"
#include "support/CliRun.h"
#include "cli/CliShowsFixture.h"

#include "disk/DirectDisk.h"
#include "merge/ShowMerge.h"
#include "show/EditorState.h"
#include "show/ShowFile.h"
#include "store/Backups.h"
#include "support/CueFixtures.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace lumora::cli {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class MergeCli : public TCliShowsTest {
protected:
    void SetUp() override
    {
        test::TRecordingUi ui;
        TEditorState mine(ui), theirs(ui);
        test::SetCues(mine.show().cueList, {{10, kCuePreset, {{1, 50}}}, {20, kCueTrack, {}}});
        SaveShowFile(mine, show);
        test::SetCues(theirs.show().cueList, {{10, kCuePreset, {{1, 90}}}, {30, kCueTrack, {{2, 40}}}});
        theirs.show().cueList.cue(2).macro = 9;
        theirs.show().macro(9).Keys[0] = 4;
        theirs.show().macro(9).KeyCount = 1;
        SaveShowFile(theirs, source);
    }

    int cueCount(const std::string& path)
    {
        test::TRecordingUi ui;
        TEditorState state(ui);
        state.setAllPresent();
        LoadShowFile(state, path);
        return state.show().cueList.count;
    }

    std::string show = dir.file("house.lmr");
    std::string source = dir.file("act2.lmr");
};

TEST_F(MergeCli, PrintsTheChangesWritesTheShowAndKeepsTheOneItReplaces)
{
    const Bytes before = ReadBytes(show);
    const TRun run = Cli({"merge", show, source, "--cues", "3", "--macros=9", "-o", show});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("Cues: 1 added\nMacros: 1 added\n\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("+ cue 3"), std::string::npos) << run.out;
    EXPECT_EQ(cueCount(show), 3);
    const auto kept = ListBackups(backups, "house");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), before);

    // Cue 3 becomes cue 23 and runs macro 9, which this time is not taken: said, and still written.
    const std::string out = dir.file("renumbered.lmr");
    const TRun renumbered = Cli({"merge", show, source, "--cues", "1-3", "--policy", "renumber:20", "-o", out});
    ASSERT_EQ(renumbered.code, kExitOk) << renumbered.err;
    EXPECT_NE(renumbered.out.find("! cue 23: runs macro 9, which was not merged"), std::string::npos) << renumbered.out;
    EXPECT_EQ(cueCount(out), 5);
}

TEST_F(MergeCli, DryRunWritesNothingAndJsonCarriesTheSameList)
{
    const Bytes before = ReadBytes(show);
    const std::string out = dir.file("out.lmr");
    // Cue 1 is replaced, cue 2 tracks the new cue 1, cue 3 is added.
    const TRun text = Cli({"merge", show, source, "--cues", "1-3", "--dry-run", "-o", out});
    ASSERT_EQ(text.code, kExitOk) << text.err;
    EXPECT_EQ(text.out.rfind("Cues: 1 added, 2 changed\n", 0), 0u) << text.out;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(ReadBytes(show), before);

    const TRun json = Cli({"merge", show, source, "--cues", "1-3", "--json", "--dry-run"});
    ASSERT_EQ(json.code, kExitOk) << json.err;
    const TJson j = TJson::parse(json.out);
    EXPECT_EQ(j["summary"], TJson::array({"Cues: 1 added, 2 changed"}));
    EXPECT_EQ(j["groups"][0]["entries"].size(), 3u);
    EXPECT_EQ(j["written"], false);
    EXPECT_FALSE(fs::exists(backups));

    const TRun none = Cli({"merge", show, show, "--cues", "1-999", "--dry-run"});
    EXPECT_EQ(none.code, kExitOk);
    EXPECT_EQ(none.out, std::string(kMergeChangesNothing) + "\n");
}

TEST_F(MergeCli, ASourceThatCannotBeReadChangesNothing)
{
    Bytes bytes = ReadBytes(source);
    Bytes badType = bytes;
    badType[kCueOffset + 514] = 7;
    WriteBytes(dir.file("bad-type.lmr"), badType);
    WriteBytes(dir.file("short.lmr"), Bytes(bytes.begin(), bytes.end() - 1));
    WriteBytes(dir.file("short.img"), Bytes(kDisketteBytes - 1, 0));
    const Bytes before = ReadBytes(show);
    for (const char* name : {"missing.lmr", "bad-type.lmr", "short.lmr", "short.img"}) {
        SCOPED_TRACE(name);
        const TRun run = Cli({"merge", show, dir.file(name), "--cues", "1-999", "-o", show});
        EXPECT_EQ(run.code, kExitFailure);
        EXPECT_EQ(run.err.rfind("lumora-cli: " + dir.file(name) + ": ", 0), 0u) << run.err;
        EXPECT_EQ(ReadBytes(show), before);
    }
    // The source is never the output.
    const Bytes sourceBytes = ReadBytes(source);
    const TRun over = Cli({"merge", show, source, "--cues", "1-999", "-o", source});
    EXPECT_EQ(over.code, kExitFailure);
    EXPECT_EQ(ReadBytes(source), sourceBytes);
    EXPECT_FALSE(fs::exists(backups));
}

TEST_F(MergeCli, OptionsItCannotReadAreUsageErrors)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--cues", "three"}, {"--cues", "1.25"},         {"--subs", "2:x"},     {"--patch", "3"},
        {"--qv", "lights"},  {"--policy", "renumber:x"}, {"--policy", "merge"}, {"-o", "x.lmr"}, // nothing taken
        {"--cues", "1-2"},                                                                       // no -o
    };
    for (const auto& options : bad) {
        std::vector<std::string> args = {"merge", show, source};
        args.insert(args.end(), options.begin(), options.end());
        const TRun run = Cli(args);
        EXPECT_EQ(run.code, kExitUsage) << options[0] << " " << options[1];
    }
    // Numbers outside their kind's range are the merge's own message.
    const TRun range = Cli({"merge", show, source, "--effects", "1-60", "--dry-run"});
    EXPECT_EQ(range.code, kExitFailure);
    EXPECT_NE(range.err.find("Invalid range. (effects 1-60: 1-50 in order)"), std::string::npos) << range.err;
}

} // namespace
} // namespace lumora::cli
