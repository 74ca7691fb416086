/*
 * Tests the check and diff commands of lumora-cli, mostly run in process through Cli, whose result
 * holds the exit code and the standard output and error texts. The fixture saves consistent full
 * shows built from a seed, optionally changed by an edit, and can also write a saved show onto a
 * blank diskette image holding only chosen sections. check exits by its worst finding: 0 with
 * nothing found, 3 with warnings only, 1 once any error is found, 4 for a file it cannot read.
 * diff exits 0 for equal shows and 1 for different ones. A final test runs the built program to
 * confirm those numbers are the real exit statuses.
 */
#include "cli/Cli.h"
#include "cli/ShowJson.h"
#include "support/CliRun.h"

#include "disk/DirectDisk.h"
#include "disk/ShowDisk.h"
#include "show/ShowFile.h"
#include "support/ConsistentShow.h"
#include "support/ProgramRun.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include "support/SystemReasons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace lumora::cli {
namespace {

class CheckDiffCli : public testing::Test {
protected:
    test::TTempDir dir;
    test::TRecordingUi ui;

    // A consistent full show, changed by edit, saved as name.
    std::string save(const std::string& name, const std::function<void(TEditorState&)>& edit = {},
                     std::uint32_t seed = 1)
    {
        // Each save starts from its own editor state on the recording UI, so nothing carries over
        // from one saved file to the next.
        TEditorState state(ui);
        // The seed alone decides the show: two saves with the default seed 1 are the same show,
        // which the diff test relies on, while seed 2 gives a different one.
        test::FillConsistentFullShow(state.show(), seed);
        // An empty edit, the default, leaves the generated show as it is.
        if (edit)
            edit(state);
        SaveShowFile(state, dir.file(name));
        return dir.file(name);
    }

    // Builds a diskette image of the saved show in which only the sections flagged in sections are
    // present, and returns its path.
    std::string image(const std::string& show, TPresenceFlags sections)
    {
        const std::string img = dir.file("tour.img");
        // The temporary stream closes at the end of this statement, so the zero-filled file of
        // kDisketteBytes is complete before the disk backend opens it.
        std::ofstream(img, std::ios::binary | std::ios::trunc) << std::string(kDisketteBytes, '\0');
        TEditorState state(ui);
        state.setAllPresent();
        LoadShowFile(state, show);
        // The presence flags are set after loading, so the flags passed in decide which sections
        // WriteShowDisk puts on the image.
        state.globals.presence = sections;
        TDirDisk disk(MakeDiskBackend(img));
        EXPECT_TRUE(WriteShowDisk(state, disk, 'A'));
        return img;
    }
};

// A show whose cue 1 links nowhere (error), one whose macro 7 holds a code that is no key (warning).
void LinkNowhere(TEditorState& s)
{
    // The test expects this stored link to be reported as a link to cue 6500, which does not
    // exist.
    s.show().cueList.cue(1).link = 65000;
}
void UndefinedKey(TEditorState& s)
{
    // The single code 9 sits at the first key, which the message reports as key 1.
    s.show().macro(7).Keys = {9};
}

TEST_F(CheckDiffCli, CheckExitsByTheWorstFinding)
{
    // A clean show prints nothing at all, and its JSON report is an empty array.
    const TRun clean = Cli({"check", save("clean.lmr")});
    EXPECT_EQ(clean.code, kExitOk);
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.err, "");
    EXPECT_EQ(TJson::parse(Cli({"check", "--json", dir.file("clean.lmr")}).out), TJson::array());

    const std::string warned = save("warned.lmr", UndefinedKey);
    const TRun warnings = Cli({"check", warned});
    // Warnings without any error give exit status 3.
    EXPECT_EQ(warnings.code, 3);
    EXPECT_EQ(warnings.out, "warning: macro 7: Code 9 at key 1 is no key of the console.\n");

    const std::string both = save("both.lmr", [](TEditorState& s) {
        LinkNowhere(s);
        UndefinedKey(s);
    });
    const TRun errors = Cli({"check", both});
    // An error alongside a warning gives 1: the worst finding sets the status, and the error is
    // listed first.
    EXPECT_EQ(errors.code, 1);
    const auto lines = Lines(errors.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("error: cue ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("links to cue 6500, which does not exist."), std::string::npos);

    // --json is also accepted after the file.
    const TRun json = Cli({"check", both, "--json"});
    EXPECT_EQ(json.code, 1);
    const TJson parsed = TJson::parse(json.out);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["severity"], "error");
    EXPECT_EQ(parsed[0]["kind"], "cue-link-missing");
    EXPECT_EQ(parsed[1]["severity"], "warning");
    EXPECT_EQ(parsed[1]["kind"], "macro-key-undefined");
    EXPECT_EQ(parsed[1]["object"], "macro 7");
    EXPECT_EQ(parsed[1]["text"], "Code 9 at key 1 is no key of the console.");
}

TEST_F(CheckDiffCli, ShowsThatCannotBeReadFailWithTheirLineAndStatus4)
{
    const std::string none = dir.file("none.lmr");
    // A file that does not exist is reported on exactly one line of standard error, with exit
    // status 4 and no standard output.
    const TRun check = Cli({"check", none});
    EXPECT_EQ(check.code, kExitTrouble);
    EXPECT_EQ(check.out, "");
    EXPECT_EQ(Lines(check.err).size(), 1u);
    EXPECT_EQ(check.err.rfind("lumora-cli: " + none + ": Error Reading File.", 0), 0u) << check.err;

    const std::string show = save("a.lmr");
    const TRun diff = Cli({"diff", show, none});
    EXPECT_EQ(diff.code, kExitTrouble);
    // diff gives the same message as check and adds the system's reason in parentheses.
    EXPECT_EQ(diff.err, "lumora-cli: " + none + ": Error Reading File. (" + test::NoSuchFileReason() + ")\n");

    // A one-byte file matches neither known size, so the message names its size next to the sizes
    // of a show file and a diskette image.
    std::ofstream(dir.file("short.lmr")) << "x";
    EXPECT_EQ(Cli({"diff", dir.file("short.lmr"), show}).err,
              "lumora-cli: " + dir.file("short.lmr") + ": " + kMsgIncompatibleFile +
                  " (1 bytes; a show file has 1367881, a diskette image 1474560)\n");

    // Usage errors: a missing file, one file too many, --sections given to check, an unknown
    // section name, and a value given to the --json flag.
    for (const std::vector<std::string>& usage :
         std::vector<std::vector<std::string>>{{"check"},
                                               {"check", show, show},
                                               {"check", show, "--sections", "cue"},
                                               {"diff", show},
                                               {"diff", show, show, "--sections", "lights"},
                                               {"diff", show, show, "--json=yes"}})
        EXPECT_EQ(Cli(usage).code, kExitUsage) << usage.size();
}

TEST_F(CheckDiffCli, DiffTellsTheSameFromTheDifferent)
{
    const std::string a = save("a.lmr");
    const std::string same = save("same.lmr");
    const TRun s = Cli({"diff", a, same});
    EXPECT_EQ(s.code, kExitOk);
    EXPECT_EQ(s.out, "The shows are the same.\n");
    // With no differences the JSON lists every section compared, in this order, and no groups.
    EXPECT_EQ(TJson::parse(Cli({"diff", "--json", a, same}).out),
              TJson::parse(R"({"same": true, "compared": ["patch", "profile", "macro", "effects", "submaster", "cue",
                              "quorvel"], "groups": []})"));

    const std::string b = save("b.lmr", [](TEditorState& st) {
        TCueRecord& cue = st.show().cueList.cue(2);
        // Each value is flipped between two choices, so it differs whatever the seed produced;
        // index 11 is reported as ch 12.
        cue.levels[11] = cue.levels[11] == 255 ? 0 : 255;
        st.show().patch(1).dimmer(3).Level = st.show().patch(1).dimmer(3).Level == 7 ? 8 : 7;
        st.globals.notes = "changed";
    });
    // The report holds one group for each changed area, in the order cues, patch, notes, as the
    // JSON check below repeats.
    const TRun d = Cli({"diff", a, b});
    EXPECT_EQ(d.code, kExitDiffers);
    EXPECT_NE(d.out.find("Cues (1)\n~ cue "), std::string::npos) << d.out;
    EXPECT_NE(d.out.find("Patch (1)\n~ dimmer 1/3\n    level: "), std::string::npos);
    EXPECT_NE(d.out.find("Notes (1)"), std::string::npos);

    const TJson j = TJson::parse(Cli({"diff", a, b, "--json"}).out);
    EXPECT_EQ(j["same"], false);
    ASSERT_EQ(j["groups"].size(), 3u);
    EXPECT_EQ(j["groups"][0]["kind"], "cues");
    EXPECT_EQ(j["groups"][0]["title"], "Cues");
    EXPECT_EQ(j["groups"][0]["entries"][0]["change"], "changed");
    EXPECT_EQ(j["groups"][0]["entries"][0]["lines"][0].get<std::string>().rfind("ch 12: ", 0), 0u);
    EXPECT_EQ(j["groups"][1]["kind"], "patch");
    EXPECT_EQ(j["groups"][2]["kind"], "notes");

    // Only the patch: the cues and the notes are left out (the sections chosen are all
    // compared, so no line says which).
    const TRun patch = Cli({"diff", a, b, "--sections", "patch"});
    EXPECT_EQ(patch.code, kExitDiffers);
    EXPECT_EQ(patch.out.rfind("Patch (1)\n~ dimmer 1/3\n", 0), 0u) << patch.out;
    // Neither macros nor quorvel were changed, so comparing only those finds the shows equal.
    EXPECT_EQ(Cli({"diff", a, b, "--sections=macro,quorvel"}).code, kExitOk);
}

TEST_F(CheckDiffCli, ADisketteImageIsComparedOnTheSectionsItHolds)
{
    const std::string a = save("a.lmr");
    // The flags follow the order of the compared list (patch, profile, macro, effects, submaster,
    // cue, quorvel): positions 0 and 5 give patch and cue.
    const std::string img = image(a, {1, 0, 0, 0, 0, 1, 0});
    const TRun same = Cli({"diff", img, a});
    EXPECT_EQ(same.code, kExitOk) << same.out;
    // Because some sections are left out, the text output begins by naming the sections that were
    // compared.
    EXPECT_EQ(same.out, "Sections compared: patch, cue\n\nThe shows are the same.\n");
    EXPECT_EQ(same.err, ""); // nobody is asked about the missing sections

    // A show from seed 2 differs from the image, but only the patch and cue groups may be
    // reported.
    const std::string b = save("b.lmr", {}, 2);
    const TJson j = TJson::parse(Cli({"diff", "--json", b, img}).out);
    EXPECT_EQ(j["compared"], TJson::parse(R"(["patch", "cue"])"));
    for (const auto& g : j["groups"])
        EXPECT_TRUE(g["kind"] == "patch" || g["kind"] == "cues") << g["kind"];
}

// Runs the built program at LUMORA_CLI_PATH with default streams and returns its exit status.
int RunProgram(const std::vector<std::string>& args)
{
    return test::RunProgram(LUMORA_CLI_PATH, args, test::TProgramStreams{});
}

TEST_F(CheckDiffCli, TheProgramExitsWithTheseStatuses)
{
    const std::string clean = save("clean.lmr");
    const std::string warned = save("warned.lmr", UndefinedKey);
    const std::string bad = save("bad.lmr", LinkNowhere);
    EXPECT_EQ(RunProgram({"check", clean}), 0);
    EXPECT_EQ(RunProgram({"check", bad}), 1);
    EXPECT_EQ(RunProgram({"check", warned}), 3);
    EXPECT_EQ(RunProgram({"check", dir.file("none.lmr")}), 4);
    EXPECT_EQ(RunProgram({"diff", clean, clean}), 0);
    EXPECT_EQ(RunProgram({"diff", clean, bad}), 1);
    // Calling diff with one file is a usage error, which exits with status 2.
    EXPECT_EQ(RunProgram({"diff", clean}), 2);
}

} // namespace
} // namespace lumora::cli
