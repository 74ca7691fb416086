// lumora-cli's effect and macro reports: the data files are the editor's for the same
// choices, and refused choices write nothing.

#include "cli/Cli.h"
#include "support/CliRun.h"

#include "effects/EffectReports.h"
#include "macros/MacroReports.h"
#include "show/ShowFile.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lumora::cli {
namespace {

namespace fs = std::filesystem;

// Builds a show with effects 3 and 9 and macros 10, 12 and 2500, saves it, and reloads it into a
// fresh state. The expected reports then come from the show as loaded from the file, the same file
// the CLI reads.
class EffectMacroCliTest : public ::testing::Test {
protected:
    test::TTempDir dir;
    test::TRecordingUi ui;
    std::string show = dir.file("show.lmr");
    std::unique_ptr<TEditorState> state = std::make_unique<TEditorState>(ui);

    void SetUp() override
    {
        // effect(3) returns a reference, so these assignments change the show before it is saved.
        TEffect& e = state->show().effect(3);
        // The name contains a comma, so the CSV row must quote it, as in "\"Wave, slow\"" below.
        e.Name.assign("Wave, slow");
        // The expected row below prints 65 as 6.5.
        e.EffectTime = 65;
        e.StepCount = 2;
        // Only the first StepCount entries are set; the expected row shows this first entry as
        // "1,12,100".
        e.Entries[0] = {12, 255, 1};
        e.Entries[1] = {1, 128, 2};
        // Effect 9 keeps its default name; its row is expected as "9,Linear,Forward,0,1,5,23".
        state->show().effect(9).StepCount = 1;
        state->show().effect(9).Entries[0] = {5, 60, 1};
        // 2500 is the highest macro number the CLI accepts ("--macro must be 1..2500" below).
        for (const int n : {10, 12, 2500}) {
            TMacro& m = state->show().macro(n);
            // Four keys are stored but KeyCount is 3, so 19 lies past the counted keys.
            m.Keys = {254, 3, 7, 19};
            m.KeyCount = 3;
        }
        SaveShowFile(*state, show);
        // As the editor holds the show after File > Open.
        state = std::make_unique<TEditorState>(ui);
        state->setAllPresent();
        LoadShowFile(*state, show);
    }

    // Runs one of the editor's print functions into a scratch file and returns its text. The CLI's
    // file is then compared with it byte for byte.
    std::string expected(const std::function<TReportOutcome(const std::string&)>& write)
    {
        const std::string path = dir.file("expected.tmp");
        // Anything but Written fails the test; the text returned is then what the editor wrote,
        // possibly nothing.
        EXPECT_EQ(write(path), TReportOutcome::Written);
        return ReadText(path);
    }
};

TEST_F(EffectMacroCliTest, CsvIsTheEditorsDataFile)
{
    const std::string out = dir.file("out.csv");
    const auto& effects = state->show().effects;
    const auto& macros = state->show().macros;
    ASSERT_EQ(Cli({"report", "effects", show, "--csv", out}).code, 0);
    // Every byte of the CLI's CSV must match the editor's report for the same choices.
    EXPECT_EQ(ReadText(out), expected([&](auto& p) { return PrintEffectReport(effects, {}, ui, p); }));
    // A spot check on one row, so a mismatch that both sides share would still show here.
    EXPECT_NE(ReadText(out).find("3,\"Wave, slow\",Forward,6.5,1,12,100\r\n"), std::string::npos);
    ASSERT_EQ(Cli({"report", "effects", show, "--effect", "9", "--csv", out}).code, 0);
    // --effect 9 narrows the file to that effect's single row.
    EXPECT_EQ(ReadText(out), "9,Linear,Forward,0,1,5,23\r\n");

    ASSERT_EQ(Cli({"report", "macros", show, "--csv", out}).code, 0);
    EXPECT_EQ(ReadText(out), expected([&](auto& p) { return PrintMacroReport(macros, {}, ui, p); }));
    // Macros exist only at 10, 12 and 2500. So "--from 11" gives the same text as the editor's
    // range starting at 12.
    ASSERT_EQ(Cli({"report", "macros", show, "--from", "11", "--to", "2500", "--csv", out}).code, 0);
    EXPECT_EQ(ReadText(out), expected([&](auto& p) {
                  return PrintMacroReport(macros, {TMacroReportMode::Range, 1, "12", "2500"}, ui, p);
              }));
    ASSERT_EQ(Cli({"report", "macros", show, "--macro", "10", "--csv", out}).code, 0);
    // Only the first 30 characters are compared: macro 10's first line, up to its CR.
    EXPECT_EQ(ReadText(out).substr(0, 30), "10,1,Load Sub Handle 3 With 7\r");
}

TEST_F(EffectMacroCliTest, RefusedChoicesWriteNothing)
{
    const std::string out = dir.file("out.csv");
    // Code 1 cases carry the editor's own range messages; code 2 cases are the CLI's argument
    // errors.
    const struct {
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {{"--from", "10", "--to", "5"}, 1, "The \"To\" macro number needs to be same or larger"},
        {{"--from", "0", "--to", "5"}, 1, "The From/To range number(s) are too small."},
        {{"--from", "1", "--to", "2501"}, 1, "The From/To range number(s) are too large."},
        {{"--from", "1"}, 1, "Unable to read From/To range numbers."},
        {{"--macro", "0"}, 2, "--macro must be 1..2500"},
        {{"--macro", "5", "--from", "1", "--to", "2"}, 2, "--macro cannot be given with --from/--to"},
    };
    // Each case appends its options to "report macros SHOW" and ends with "--csv out".
    for (const auto& c : cases) {
        std::vector<std::string> args{"report", "macros", show};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--csv", out});
        const TRun run = Cli(args);
        EXPECT_EQ(run.code, c.code) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A refused choice must not create even an empty output file.
        EXPECT_FALSE(fs::exists(out)) << c.message;
    }
    // 51 is one past the highest effect, as the message "1..50" states.
    const TRun run = Cli({"report", "effects", show, "--effect", "51", "--csv", out});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("--effect must be 1..50"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
} // namespace lumora::cli
