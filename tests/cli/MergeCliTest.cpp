// lumora-cli merge: the change list, the output and its backup, --dry-run, sources that
// cannot be read, and options it cannot read.

#include "cli/Cli.h"
#include "cli/CliShowsFixture.h"
#include "cli/MergeOptions.h"
#include "cli/ShowJson.h"
#include "support/CliRun.h"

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

// The show has entries 10 and 20, and the source has 10 and 30; the output reports these as cues
// 1, 2 and 3. Cue 1 differs: channel 1 is 50 in the show and 90 in the source. The source also
// sets a one-key macro 9.
class MergeCli : public TCliShowsTest {
protected:
    void SetUp() override
    {
        test::TRecordingUi ui;
        TEditorState mine(ui), theirs(ui);
        test::SetCues(mine.show().cueList, {{10, kCuePreset, {{1, 50}}}, {20, kCueTrack, {}}});
        SaveShowFile(mine, show);
        test::SetCues(theirs.show().cueList, {{10, kCuePreset, {{1, 90}}}, {30, kCueTrack, {{2, 40}}}});
        // cue(2) takes an index, not a number: this is the source's third cue, which the comments
        // below call cue 3.
        theirs.show().cueList.cue(2).macro = 9;
        theirs.show().macro(9).Keys[0] = 4;
        theirs.show().macro(9).KeyCount = 1;
        SaveShowFile(theirs, source);
    }

    // Reloads a written file into a fresh state, so the count reflects what was saved, not any
    // state in memory.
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
    // Kept so the backup can be compared with the show as it was before being overwritten.
    const Bytes before = ReadBytes(show);
    // "--macros=9" tests the joined form. "-o show" writes over the input, which is what makes a
    // backup.
    const TRun run = Cli({"merge", show, source, "--cues", "3", "--macros=9", "-o", show});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    // The summary lines come first and are followed by a blank line.
    EXPECT_EQ(run.out.rfind("Cues: 1 added\nMacros: 1 added\n\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("+ cue 3"), std::string::npos) << run.out;
    // Cues 1 and 2 were there already; cue 3 is added from the source.
    EXPECT_EQ(cueCount(show), 3);
    // Exactly one backup named after "house" must exist, with the show's old bytes.
    const auto kept = ListBackups(backups, "house");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), before);

    // Cue 3 becomes cue 23 and runs macro 9, which this time is not taken: this show holds
    // the same macro 9 since the merge above, so nothing needs saying.
    const std::string out = dir.file("renumbered.lmr");
    // renumber:20 adds 20 to each taken cue number: cue 1 becomes 21 and cue 3 becomes 23. The
    // source has no cue 2.
    const TRun renumbered = Cli({"merge", show, source, "--cues", "1-3", "--policy", "renumber:20", "-o", out});
    ASSERT_EQ(renumbered.code, kExitOk) << renumbered.err;
    // Lines starting with "! " would be warnings; the renumbered cue's macro 9 needs none.
    EXPECT_EQ(renumbered.out.find("! "), std::string::npos) << renumbered.out;
    EXPECT_NE(renumbered.out.find("Renumbered (source → this show):\n  cue 1 → cue 21\n  cue 3 → cue 23\n"),
              std::string::npos)
        << renumbered.out;
    // Cues 1, 2, 3, 21 and 23.
    EXPECT_EQ(cueCount(out), 5);
}

TEST_F(MergeCli, DryRunWritesNothingAndJsonCarriesTheSameList)
{
    const Bytes before = ReadBytes(show);
    const std::string out = dir.file("out.lmr");
    // Cue 1 is replaced, cue 2 tracks the new cue 1 (a line of cue 1's entry), cue 3 is added.
    const TRun text = Cli({"merge", show, source, "--cues", "1-3", "--dry-run", "-o", out});
    ASSERT_EQ(text.code, kExitOk) << text.err;
    // Cue 3 is added and cue 1 is changed (50 to 90); cue 2 only follows cue 1 and is not counted.
    EXPECT_EQ(text.out.rfind("Cues: 1 added, 1 changed\n", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("~ cue 1\n    ch 1: 50 \u2192 90\n    the tracked levels of cue 2 follow it\n"),
              std::string::npos)
        << text.out;
    // With --dry-run, even a given -o writes nothing.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(ReadBytes(show), before);

    const TRun json = Cli({"merge", show, source, "--cues", "1-3", "--json", "--dry-run"});
    ASSERT_EQ(json.code, kExitOk) << json.err;
    const TJson j = TJson::parse(json.out);
    EXPECT_EQ(j["summary"], TJson::array({"Cues: 1 added, 1 changed"}));
    // The first group's two entries are changed cue 1 and added cue 3, matching the text summary.
    EXPECT_EQ(j["groups"][0]["entries"].size(), 2u);
    EXPECT_EQ(j["written"], false);
    // The backups directory is never created when nothing is written.
    EXPECT_FALSE(fs::exists(backups));

    // A show merged with itself changes nothing, and the report is exactly kMergeChangesNothing
    // and a newline.
    const TRun none = Cli({"merge", show, show, "--cues", "1-999", "--dry-run"});
    EXPECT_EQ(none.code, kExitOk);
    EXPECT_EQ(none.out, std::string(kMergeChangesNothing) + "\n");
}

TEST_F(MergeCli, ASourceThatCannotBeReadChangesNothing)
{
    Bytes bytes = ReadBytes(source);
    Bytes badType = bytes;
    // Changes one byte in the cue area of a copy of the source; everything else stays intact.
    badType[kCueOffset + 514] = 7;
    WriteBytes(dir.file("bad-type.lmr"), badType);
    // One byte short of a whole show file.
    WriteBytes(dir.file("short.lmr"), Bytes(bytes.begin(), bytes.end() - 1));
    // An ".img" name with one byte less than a whole diskette.
    WriteBytes(dir.file("short.img"), Bytes(kDisketteBytes - 1, 0));
    const Bytes before = ReadBytes(show);
    for (const char* name : {"missing.lmr", "bad-type.lmr", "short.lmr", "short.img"}) {
        SCOPED_TRACE(name);
        // "-o show" means any partial write would change the show, and the check below would see
        // it.
        const TRun run = Cli({"merge", show, dir.file(name), "--cues", "1-999", "-o", show});
        EXPECT_EQ(run.code, kExitFailure);
        // The error line starts with the program name and the unreadable path.
        EXPECT_EQ(run.err.rfind("lumora-cli: " + dir.file(name) + ": ", 0), 0u) << run.err;
        EXPECT_EQ(ReadBytes(show), before);
    }
    // The source is never the output.
    const Bytes sourceBytes = ReadBytes(source);
    // Asking to write the output over the source is refused before anything is written.
    const TRun over = Cli({"merge", show, source, "--cues", "1-999", "-o", source});
    EXPECT_EQ(over.code, kExitFailure);
    EXPECT_EQ(ReadBytes(source), sourceBytes);
    // No backup is made when the merge fails.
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
        // Every entry has two elements, so options[1] is always in range here.
        EXPECT_EQ(run.code, kExitUsage) << options[0] << " " << options[1];
    }
    // A range its kind does not hold, or one running backwards, is a usage error that names
    // the option and the range as typed, never the file.
    const struct {
        std::vector<std::string> options;
        const char* line;
    } ranges[] = {
        {{"--cues", "5-3"}, "--cues 5-3: the first cue must not be above the last"},
        {{"--cues", "0-5"}, "--cues 0-5: cues are 0.1 to 999.9"},
        {{"--effects", "1-60"}, "--effects 1-60: effects are 1 to 50"},
        {{"--macros", "9-2"}, "--macros 9-2: the first macro must not be above the last"},
        {{"--subs", "13"}, "--subs 13: sub pages are 1 to 12"},
        {{"--subs", "2:9-3"}, "--subs 9-3: the first sub must not be above the last"},
        {{"--patch", "1:0-4"}, "--patch 0-4: dimmers are 1 to 1024"},
        {{"--profiles", "26"}, "--profiles 26: profiles are 1 to 25"},
        {{"--qv", "types:1-9"}, "--qv 1-9: QV types are 1 to 8"},
        {{"--qv", "devices,positions:50-40"}, "--qv 50-40: the first QV position must not be above the last"},
    };
    for (const auto& r : ranges) {
        // --dry-run avoids the missing -o usage error. Any failure is then the range's own.
        std::vector<std::string> args = {"merge", show, source, "--dry-run"};
        args.insert(args.end(), r.options.begin(), r.options.end());
        const TRun run = Cli(args);
        EXPECT_EQ(run.code, kExitUsage) << r.line;
        // The whole line must match, from "lumora-cli: " to the newline. For "--subs 2:9-3", it
        // names only "9-3", the part that is out of order.
        EXPECT_EQ(run.err.rfind(std::string("lumora-cli: ") + r.line + "\n", 0), 0u) << run.err;
        // Range errors name the option, not the source file.
        EXPECT_EQ(run.err.find(source), std::string::npos) << run.err;
    }
}

TEST_F(MergeCli, AllTakesEveryNumberOfItsKind)
{
    const struct {
        std::vector<std::string> options;
        TMergeChoice expected;
    } cases[] = {
        {{"--cues", "all"},
         [] {
             TMergeChoice c;
             // Cue numbers are held in tenths (entry 10 is cue 1), so all is 1 to 9999, that is
             // 0.1 to 999.9.
             c.cues = TMergeRange{1, 9999};
             return c;
         }()},
        {{"--subs", "all:all"},
         [] {
             TMergeChoice c;
             // "all:all" takes every sub page; subNumbers stays at its default.
             c.subPages = TMergeRange{1, 12};
             return c;
         }()},
        {{"--subs", "3:all", "--effects", "all", "--macros", "all", "--profiles", "all"},
         [] {
             TMergeChoice c;
             // "3:all" takes all subs of page 3 only, as a one-page range.
             c.subPages = TMergeRange{3, 3};
             c.effects = TMergeRange{1, 50};
             c.macros = TMergeRange{1, 2500};
             c.profiles = TMergeRange{1, 25};
             return c;
         }()},
        {{"--patch", "all"},
         [] {
             TMergeChoice c;
             // "--patch all" takes both patch pages; "2:all" below takes only the second.
             c.patchPage1 = c.patchPage2 = true;
             return c;
         }()},
        {{"--patch", "2:all"},
         [] {
             TMergeChoice c;
             c.patchPage2 = true;
             return c;
         }()},
        {{"--qv", "all"},
         [] {
             TMergeChoice c;
             // "--qv all" sets all four QV ranges to their full span.
             c.qvTypes = TMergeRange{1, 8};
             c.qvDevices = TMergeRange{1, 40};
             c.qvActions = TMergeRange{1, 100};
             c.qvPositions = TMergeRange{1, 100};
             return c;
         }()},
        {{"--qv", "types:all,actions:3-4"},
         [] {
             TMergeChoice c;
             // Naming some QV kinds leaves the others, devices and positions here, at their
             // defaults.
             c.qvTypes = TMergeRange{1, 8};
             c.qvActions = TMergeRange{3, 4};
             return c;
         }()},
    };
    for (const auto& c : cases) {
        TMergeOptions options;
        // Options are read as name and value pairs; i + 1 < size stops before an unpaired last
        // element.
        for (std::size_t i = 0; i + 1 < c.options.size(); i += 2)
            options[c.options[i]] = c.options[i + 1];
        const TMergeChoice got = MergeChoiceFromOptions(options);
        // Every field is compared, so an option that also set a kind it does not name would fail.
        EXPECT_EQ(got.cues, c.expected.cues) << c.options[1];
        EXPECT_EQ(got.subPages, c.expected.subPages) << c.options[1];
        EXPECT_EQ(got.subNumbers, c.expected.subNumbers) << c.options[1];
        EXPECT_EQ(got.effects, c.expected.effects);
        EXPECT_EQ(got.macros, c.expected.macros);
        EXPECT_EQ(got.profiles, c.expected.profiles);
        EXPECT_EQ(got.patchPage1, c.expected.patchPage1) << c.options[1];
        EXPECT_EQ(got.patchPage2, c.expected.patchPage2) << c.options[1];
        EXPECT_EQ(got.dimmers, c.expected.dimmers);
        EXPECT_EQ(got.qvTypes, c.expected.qvTypes) << c.options[1];
        EXPECT_EQ(got.qvDevices, c.expected.qvDevices);
        EXPECT_EQ(got.qvActions, c.expected.qvActions) << c.options[1];
        EXPECT_EQ(got.qvPositions, c.expected.qvPositions);
    }
    // End to end, "--cues all" takes cues 1 and 3 from the source: cue 1 replaces the show's cue 1
    // and cue 3 is added, giving 3 cues.
    const TRun run = Cli({"merge", show, source, "--cues", "all", "-o", dir.file("all.lmr")});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(cueCount(dir.file("all.lmr")), 3);
}

} // namespace
} // namespace lumora::cli
