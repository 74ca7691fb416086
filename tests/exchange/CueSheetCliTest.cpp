// lumora-cli cues export and import, in-process: the round trip, the change list printed
// after the save, the JSON, a sheet without a header and files that are no sheets.

#include "cli/Cli.h"
#include "cli/ShowJson.h"
#include "support/CliRun.h"

#include "exchange/CueSpreadsheet.h"
#include "show/ShowFile.h"
#include "support/CueFixtures.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lumora::cli {
namespace {

namespace fs = std::filesystem;

class CueSheetCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TRecordingUi ui;
        TEditorState state(ui);
        test::SetCues(state.show().cueList, {{10, kCuePreset, {{1, 50}}}, {20, kCueTrack, {}}});
        state.show().cueList.cue(1).name = "Preset";
        state.globals.notes = "Tour notes";
        SaveShowFile(state, show);
    }

    TCueList Cues(const std::string& path) const
    {
        test::TRecordingUi ui;
        TEditorState state(ui);
        state.setAllPresent();
        LoadShowFile(state, path);
        return state.show().cueList;
    }

    test::TTempDir dir;
    std::string show = dir.file("show.lmr");
    std::string sheet = dir.file("sheet.csv");
    std::string out = dir.file("out.lmr");
};

// Round trip through the command line: a random show (seed 42, 60 cues) is saved over the
// fixture's file, exported to CSV, then imported back into that same file.
TEST_F(CueSheetCliTest, AnExportImportedIntoTheSameShowChangesNothing)
{
    test::TRecordingUi ui;
    TEditorState state(ui);
    test::FillRandomShow(state.show(), 42, {.cues = 60});
    SaveShowFile(state, show);
    ASSERT_EQ(Cli({"cues", "export", show, "-o", sheet}).code, kExitOk);
    const std::string text = ReadText(sheet);
    // rfind with position 0 only matches at the very start, so this checks that the export begins
    // with the UTF-8 byte-order mark and the full header row ended by CR LF.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF"
                         "Cue,Label,Up,Up Delay,Down,Down Delay,Follow,Link,Macro\r\n",
                         0),
              0u);
    // The dry run prints only the two-line verdict: no change, and every one of the 60 exported
    // rows taken.
    const TRun dry = Cli({"cues", "import", show, sheet, "--dry-run"});
    EXPECT_EQ(dry.code, kExitOk) << dry.err;
    EXPECT_EQ(dry.out, "The import changes nothing.\nRows taken: 60\n");
    const TRun run = Cli({"cues", "import", show, sheet, "-o", out, "--no-backup"});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    // The imported show is written to a separate output path and must equal the original file byte
    // for byte, including the global notes.
    EXPECT_TRUE(ReadBytes(out) == ReadBytes(show)); // byte for byte, the notes too
}

TEST_F(CueSheetCliTest, ImportSavesThenPrintsEveryChange)
{
    // Page is no cue column, so it is listed and skipped. The row for cue 1 changes cue 1, and 1.5
    // is a new cue. The row for cue 2 has Up "x", which is no time, so the whole row is refused
    // and cue 2 stays as it was.
    WriteText(sheet, "Cue,Label,Up,Page\n1,Sunrise,8,12\n1.5,Dawn,2,12\n2,,x,13\n");
    const TRun run = Cli({"cues", "import", show, sheet, "-o", out, "--no-backup"});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(run.out, "Cues: 1 added, 1 changed\n"
                       "Rows taken: 2; not taken: 1\n"
                       "Columns not taken: Page\n"
                       "\n"
                       "Rows not taken:\n"
                       "  line 4: cue 2: Up \"x\" is not a time of 0 to 999.9 s (seconds, m:ss or h:mm:ss)\n"
                       "\n"
                       "Columns not taken:\n"
                       "  column 4 \"Page\": not a column of this console's cues\n"
                       "\n"
                       "Cues (2)\n"
                       "~ cue 1\n"
                       "    name: \"Preset\" \u2192 \"Sunrise\"\n"
                       "    time up: 0 \u2192 8\n"
                       "+ cue 1.5 (added)\n"
                       "    Track \"Dawn\", 1 channel above 0\n"
                       "    time up: 2\n");
    // The saved list holds cues 1, 1.5 and 2, so the new cue sits at position 2. Cue numbers are
    // stored in tenths, so 1.5 is 15.
    const TCueList cues = Cues(out);
    ASSERT_EQ(cues.count, 3);
    EXPECT_EQ(cues.cue(2).number, 15);
    // A new cue tracks the cue before it, so cue 1.5 holds cue 1's level for channel 1.
    EXPECT_EQ(cues.cue(2).levels[0], cues.cue(1).levels[0]); // it tracks cue 1
    // With --dry-run nothing is written.
    fs::remove(out);
    // The output is removed first, so the existence check shows that --dry-run wrote nothing even
    // though -o was given.
    EXPECT_EQ(Cli({"cues", "import", show, sheet, "--dry-run", "-o", out}).code, kExitOk);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(CueSheetCliTest, JsonListsTheChangesAndWhatWasNotTaken)
{
    WriteText(sheet, "Show,,\nQ;Name;Link\n2;Warm;9\n3;;\n");
    const TRun run = Cli({"cues", "import", show, sheet, "--json", "--dry-run"});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    const TJson j = TJson::parse(run.out);
    EXPECT_EQ(j["same"], false);
    EXPECT_EQ(j["sheet"]["separator"], "semicolon");
    // headerLine is the 1-based line of the header, here 2, because the title line comes first.
    EXPECT_EQ(j["sheet"]["headerLine"], 2);
    EXPECT_EQ(j["summary"][0], "Cues: 1 added");
    ASSERT_EQ(j["rowsNotTaken"].size(), 1u);
    EXPECT_EQ(j["rowsNotTaken"][0]["line"], 3);
    EXPECT_EQ(j["rowsNotTaken"][0]["reasons"][0], "Link 9: the show holds no cue 9");
    EXPECT_EQ(j["written"], false);
}

TEST_F(CueSheetCliTest, ASheetWithoutAHeaderNeedsItsColumnsNamed)
{
    // Without --columns, a sheet whose first row holds no headings is refused with the no-header
    // message and a hint. Nothing is written.
    WriteText(sheet, "1,Sunrise,8\n3,Night,4\n");
    TRun run = Cli({"cues", "import", show, sheet, "-o", out});
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_EQ(run.err, "lumora-cli: " + sheet + ": " + kMsgCueSheetNoHeader +
                           " Name the columns in order with --columns, for example --columns cue,label,up,down\n");
    EXPECT_FALSE(fs::exists(out));
    // With the columns named, both rows are taken: cue 1 is renamed and cue 3 is added after cue
    // 2, so there are three cues. Up 4 is stored as 40 tenths.
    run = Cli({"cues", "import", show, sheet, "-o", out, "--no-backup", "--columns", "cue,label,up"});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    const TCueList cues = Cues(out);
    ASSERT_EQ(cues.count, 3);
    EXPECT_EQ(cues.cue(1).name, "Sunrise");
    EXPECT_EQ(cues.cue(3).timeUp, 40);
    // An unknown column key, or a list of columns without cue, is a usage error rather than a
    // failure.
    EXPECT_EQ(Cli({"cues", "import", show, sheet, "-o", out, "--columns", "cue,colour"}).code, kExitUsage);
    EXPECT_EQ(Cli({"cues", "import", show, sheet, "-o", out, "--columns", "label,up"}).code, kExitUsage);
}

TEST_F(CueSheetCliTest, WhatIsNoSheetIsRefusedInOneLineAndNothingIsWritten)
{
    const std::string workbook = dir.file("cues.xlsx");
    // These few bytes are taken as a workbook, as the expected message says, so they are refused
    // in one line before any parsing.
    WriteBytes(workbook, {'P', 'K', 3, 4, 20, 0});
    const TRun run = Cli({"cues", "import", show, workbook, "-o", out});
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_EQ(run.err, "lumora-cli: " + workbook +
                           ": The file is not a spreadsheet's text (CSV or tab-separated) (it is a workbook (.xlsx "
                           "or .ods), not text: save the sheet as CSV first)\n");
    // A missing sheet fails too, and the output path is still not created.
    EXPECT_EQ(Cli({"cues", "import", show, dir.file("missing.csv"), "-o", out}).code, kExitFailure);
    EXPECT_FALSE(fs::exists(out));
    // Usage errors: cues without a subcommand, export without -o, and import with neither -o nor
    // --dry-run.
    EXPECT_EQ(Cli({"cues"}).code, kExitUsage);
    EXPECT_EQ(Cli({"cues", "export", show}).code, kExitUsage);
    EXPECT_EQ(Cli({"cues", "import", show, sheet}).code, kExitUsage);
    // Exporting onto the show file that is being read is a failure, not a usage error.
    EXPECT_EQ(Cli({"cues", "export", show, "-o", show}).code, kExitFailure); // its own input
}

} // namespace
} // namespace lumora::cli
