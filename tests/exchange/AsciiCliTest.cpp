// lumora-cli's USITT ASCII commands and paperwork reports, in-process; the PDF through the
// program itself with its report module.

#include "cli/Cli.h"
#include "cli/ShowJson.h"
#include "support/CliRun.h"
#include "support/ProgramRun.h"

#include "exchange/AsciiPreview.h"
#include "exchange/UsittAscii.h"
#include "show/Sections.h"
#include "show/ShowFile.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include "store/Backups.h"
#include "store/Utf8Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lumora::cli {
namespace {

namespace fs = std::filesystem;

class AsciiCliTest : public ::testing::Test {
protected:
    // Every test starts from the same show: the random show of seed 77 with 25 cues, plus notes,
    // saved as show.lmr in the temporary folder. This fixes counts such as "Taken: 25 cues" and
    // lets the notes be checked after a round trip.
    void SetUp() override
    {
        test::TRecordingUi ui;
        TEditorState state(ui);
        test::FillRandomShow(state.show(), 77, {.cues = 25});
        state.globals.notes = "Tour notes";
        show = dir.file("show.lmr");
        SaveShowFile(state, show);
    }

    // Owns the temporary folder for the test; show is the path of show.lmr inside it.
    test::TTempDir dir;
    std::string show;
};

TEST_F(AsciiCliTest, ExportThenImportAsANewShowGivesTheSameShowFile)
{
    const std::string asc = dir.file("show.asc");
    // Both export forms, plain and with --percent, must import back to the identical show file.
    for (const bool percent : {false, true}) {
        std::vector<std::string> args{"ascii", "export", show, "-o", asc};
        if (percent)
            args.push_back("--percent");
        ASSERT_EQ(Cli(args).code, kExitOk);
        const std::string text = ReadText(asc);
        // rfind(x, 0) == 0 is a starts-with test: the export opens with the IDENT line in CRLF
        // line endings.
        EXPECT_EQ(text.rfind("IDENT 3:0\r\n", 0), 0u);
        const TRun run = Cli({"ascii", "import", "--new", asc, "-o", dir.file("back.lmr"), "--no-backup"});
        ASSERT_EQ(run.code, kExitOk) << run.err;
        // The counts line is cut out from "Taken: " to its newline. The sub and own-record counts
        // are read from the exported text itself, so the random show's values need not be written
        // out; the 25 cues and 2048 patch entries are fixed by the show.
        const std::string taken = run.out.substr(run.out.find("Taken: "));
        EXPECT_EQ(taken.substr(0, taken.find('\n') + 1),
                  "Taken: 25 cues, " + std::to_string(ReadUsittAscii(text).counts.subs) +
                      " subs, 2048 patch entries, " + std::to_string(ReadUsittAscii(text).counts.ownRecords) +
                      " own records; skipped: nothing.\n");
        // With --new, the cues land as the file gives them, and the output opens with that line.
        EXPECT_EQ(run.out.rfind("Cues land as the file gives them.\n", 0), 0u) << run.out.substr(0, 200);
        // Byte for byte, the notes too.
        EXPECT_TRUE(ReadText(show) == ReadText(dir.file("back.lmr")));
    }
}

TEST_F(AsciiCliTest, DryRunPrintsTheReportAndWritesNothing)
{
    const std::string asc = dir.file("in.asc");
    // Each line tests one decision. Cue 1.25 is finer than tenths, GROUP takes its own lines with
    // it, channel 600 is above 512 while 1/50 is taken, and the file ends without ENDDATA.
    WriteText(asc, "IDENT 3:0\nCUE 1.25\nGROUP 4\nCUE 2\nCHAN 1/50 600/50\n");
    const std::string before = ReadText(show);
    const TRun run = Cli({"ascii", "import", show, asc, "--dry-run"});
    EXPECT_EQ(run.code, kExitOk) << run.err;
    // The first block of the output, up to the first blank line, is the import report: one line
    // per decision, then the counts line.
    EXPECT_EQ(run.out.substr(0, run.out.find("\n\n") + 2),
              "Cues land as moves on this show's cues.\n"
              "line 2: cue 1.25 skipped: this console numbers cues in tenths\n"
              "line 3: GROUP skipped with its lines: this console has no groups\n"
              "line 5: channel above 512 skipped (this console has 512 channels)\n"
              "line 5: no ENDDATA: the file was read to its end\n"
              "Taken: 1 cue, 0 subs, 0 patch entries, 0 own records; skipped: 1 cue, 1 group, 1 value.\n\n");
    // Then what it would change, as the editor's preview lists it.
    test::TRecordingUi ui;
    TEditorState state(ui);
    state.setAllPresent();
    LoadShowFile(state, show);
    TAsciiPreview preview(ReadUsittAscii(ReadText(asc)));
    preview.refresh(state.show(), state.globals.notes);
    EXPECT_EQ(run.out, preview.previewText());
    EXPECT_NE(run.out.find("\nCues: "), std::string::npos);
    // A dry run leaves the show unchanged, and the folder still holds only show.lmr and in.asc: no
    // output file and no backup.
    EXPECT_EQ(ReadText(show), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST_F(AsciiCliTest, TheLandingIsChosenAndTheListGivenAsData)
{
    const std::string asc = dir.file("in.asc");
    // One plain cue 1, then sequence 4 holding a single step ($CUE 4 1), which becomes an effect.
    WriteText(asc, "IDENT 3:0\r\nCUE 1\r\nCHAN 1/50\r\n$SEQUENCE 4\r\n$$StepTime 1\r\n$CUE 4 1\r\nCHAN 2/100\r\n"
                   "ENDDATA\r\n");
    const TRun moves = Cli({"ascii", "import", show, asc, "--dry-run", "--json"});
    ASSERT_EQ(moves.code, kExitOk) << moves.err;
    const TJson j = TJson::parse(moves.out);
    // Given a show to import into, the target is the open show; moves is its default landing, cue
    // list 1 the list taken, and a dry run reports nothing written.
    EXPECT_EQ(j["target"], "open");
    EXPECT_EQ(j["landing"], "moves");
    EXPECT_EQ(j["cueList"], 1);
    EXPECT_EQ(j["written"], false);
    std::vector<std::string> kinds;
    for (const TJson& group : j["changes"]["groups"])
        kinds.push_back(group["kind"]);
    // Groups follow the order of the preview: cues first, then the effect made from the chaser.
    EXPECT_EQ(kinds, (std::vector<std::string>{"cues", "effects"})); // the chaser, as an effect
    EXPECT_EQ(j["countsLine"], "Taken: 1 cue, 0 subs, 0 patch entries, 0 own records, 1 chaser as an effect; "
                               "skipped: nothing.");
    bool saidChaser = false;
    for (const TJson& d : j["decisions"])
        saidChaser = saidChaser || d["text"].get<std::string>().find("chaser 4 (1 step) taken as effect") !=
                                       std::string::npos;
    EXPECT_TRUE(saidChaser) << j["decisions"].dump();

    // --landing file switches to cues as the file gives them, and --chase-effect 9 puts the chaser
    // at effect 9, which the decision line names.
    const TRun file = Cli({"ascii", "import", show, asc, "--dry-run", "--landing", "file", "--chase-effect", "9"});
    ASSERT_EQ(file.code, kExitOk) << file.err;
    EXPECT_EQ(file.out.rfind("Cues land as the file gives them.\n", 0), 0u);
    EXPECT_NE(file.out.find("taken as effect 9,"), std::string::npos) << file.out;

    // A landing other than moves or file is refused with a one-line usage message; --chase-effect
    // 51 is refused as a usage error.
    EXPECT_EQ(Cli({"ascii", "import", show, asc, "--dry-run", "--landing", "both"})
                  .err.rfind("lumora-cli: --landing must be moves or file, not \"both\"\n", 0),
              0u);
    EXPECT_EQ(Cli({"ascii", "import", show, asc, "--dry-run", "--chase-effect", "51"}).code, kExitUsage);
}

TEST_F(AsciiCliTest, CueListChoosesWhichOfTheFilesListsIsTaken)
{
    // Written as a console with numbered cue lists writes them: the list after the cue number.
    const std::string asc = dir.file("lists.asc");
    // List 1 holds cues 1 and 2, with cue 1 named One; list 2 holds only cue 7, named Seven.
    WriteText(asc, "IDENT 3:0\nCUE 1 1\nTEXT One\nCUE 2 1\nCUE 7 2\nTEXT Seven\nENDDATA\n");
    const std::string out = dir.file("out.lmr");
    // Each case gives the extra arguments, the exit code, the name expected on the new show's cue
    // 1, and text that must appear in the output or on standard error.
    const struct {
        std::vector<std::string> extra;
        int code;
        std::string firstName; // of the new show's first cue
        std::string says;      // in the report or on standard error
    } cases[] = {
        {{},
         kExitOk,
         "One",
         "line 2: cue list 1 taken: the file holds 2 cue lists, this console one\n"
         "line 5: cue list 2 (1 cue) not taken: this console has one cue list\n"},
        {{"--cue-list", "2"},
         kExitOk,
         "Seven",
         "line 2: cue list 1 (2 cues) not taken: this console has one cue list\n"
         "line 5: cue list 2 taken: the file holds 2 cue lists, this console one\n"},
        {{"--cue-list=1"},
         kExitOk,
         "One",
         "Taken: 2 cues, 0 subs, 0 patch entries, 0 own records; skipped: 1 cue list, 1 cue.\n"},
        {{"--cue-list", "3"},
         kExitFailure,
         "",
         "lumora-cli: " + asc + ": has no cue list 3 (its cue lists: 1 (cue list, 2 cues); 2 (cue list, 1 cue))\n"},
        {{"--cue-list", "two"}, kExitUsage, "", "lumora-cli: --cue-list must be a cue list number, not \"two\"\n"},
    };
    for (const auto& c : cases) {
        // Each case imports as a new show into out; --no-backup is passed because out is removed
        // after each case.
        std::vector<std::string> args{"ascii", "import", "--new", asc, "-o", out, "--no-backup"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const TRun run = Cli(args);
        SCOPED_TRACE(run.out + run.err);
        ASSERT_EQ(run.code, c.code);
        // Standard output and standard error are searched together, since reports go to the one
        // and refusals to the other.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos);
        // A refused import must leave no output file behind.
        if (c.code != kExitOk) {
            EXPECT_FALSE(fs::exists(out));
            continue;
        }
        test::TRecordingUi ui;
        TEditorState state(ui);
        state.setAllPresent();
        LoadShowFile(state, out);
        // Cues are numbered from 1 here: with list 2 taken, the only cue is 7, named Seven.
        EXPECT_EQ(state.show().cueList.cue(1).name, c.firstName);
        // Removed so the next case starts without an output file and the existence check on
        // failure means something.
        fs::remove(out);
    }
}

TEST_F(AsciiCliTest, ImportMergesIntoTheShowAndKeepsItsNotes)
{
    const std::string asc = dir.file("in.asc");
    // A cue numbered above the show's 25 cues, with a name and a hexadecimal level, merged into
    // the existing show.
    WriteText(asc, "IDENT 3:0\r\nCUE 999.9\r\nTEXT Curtain call\r\nCHAN 1/HFF\r\nENDDATA\r\n");
    const std::string out = dir.file("out.lmr");
    ASSERT_EQ(Cli({"ascii", "import", show, asc, "-o", out, "--no-backup"}).code, kExitOk);
    test::TRecordingUi ui;
    TEditorState state(ui);
    state.setAllPresent();
    LoadShowFile(state, out);
    const TCueList& cues = state.show().cueList;
    // Merging adds the cue after the 25 already there, making 26. Cue numbers are held in tenths,
    // so 999.9 is stored as 9999, and the show's notes survive the merge.
    ASSERT_EQ(cues.count, 26);
    EXPECT_EQ(cues.cue(26).number, 9999);
    EXPECT_EQ(cues.cue(26).name, "Curtain call");
    EXPECT_EQ(state.globals.notes, "Tour notes");
}

TEST_F(AsciiCliTest, AFileThatIsNotUsittAsciiIsRefusedInOneLine)
{
    const std::string out = dir.file("out.lmr");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"ascii", "import", show, show, "-o", out},
         "lumora-cli: " + show + ": This is not a USITT ASCII file: it holds binary data (line 1).\n"},
        {{"ascii", "import", show, dir.file("missing.asc"), "-o", out}, ""},
    };
    for (const auto& c : cases) {
        const TRun run = Cli(c.args);
        EXPECT_EQ(run.code, kExitFailure);
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_FALSE(fs::exists(out));
    }
    // Import without an ASCII file, export without -o, and an unknown subcommand are each usage
    // errors.
    EXPECT_EQ(Cli({"ascii", "import", show, "-o", out}).code, kExitUsage);
    EXPECT_EQ(Cli({"ascii", "export", show}).code, kExitUsage);
    EXPECT_EQ(Cli({"ascii", "frob"}).code, kExitUsage);
}

TEST_F(AsciiCliTest, AnOutputThatIsAnInputIsRefusedAndTheShowItselfIsKeptAsABackup)
{
    const std::string asc = dir.file("in.asc");
    WriteText(asc, "IDENT 3:0\r\nCUE 5\r\nENDDATA\r\n");
    const std::string before = ReadText(show);
    // An export whose -o names its input is refused with a message naming both paths; an import
    // whose -o is the ASCII file is refused too, and neither input is touched.
    EXPECT_EQ(Cli({"ascii", "export", show, "-o", show}).err,
              "lumora-cli: " + show + ": not written, because it is the same file as the input " + show + "\n");
    EXPECT_EQ(Cli({"ascii", "import", show, asc, "-o", asc}).code, kExitFailure);
    EXPECT_EQ(ReadText(show), before);
    EXPECT_EQ(ReadText(asc), "IDENT 3:0\r\nCUE 5\r\nENDDATA\r\n");
    // The show updated in place: the old one goes to the backups first.
    ASSERT_EQ(Cli({"ascii", "import", show, asc, "-o", show}).code, kExitOk);
    EXPECT_NE(ReadText(show), before);
    bool kept = false;
    for (const auto& entry : fs::recursive_directory_iterator(Utf8Path(EditorDataFolder())))
        kept = kept || (entry.is_regular_file() && ReadText(entry.path().string()) == before);
    EXPECT_TRUE(kept);
}

TEST_F(AsciiCliTest, PaperworkReportsAreCsvWithOneHeaderLine)
{
    const struct {
        const char* name;
        const char* header;
    } cases[] = {
        {"channel-hookup", "Channel,Page,Dimmer,Level,Profile,Non-Dim,Park\r\n"},
        {"dimmer-schedule", "Page,Dimmer,Channel,Level,Profile,Non-Dim,Park\r\n"},
        {"cue-sheet", "Cue,Label,Type,Up,Up Delay,Down,Down Delay,Link,Macro\r\n"},
    };
    // For each report, the header must open the file and appear nowhere after it; the search
    // starts at position 1.
    for (const auto& c : cases) {
        const std::string out = dir.file(std::string(c.name) + ".csv");
        const TRun run = Cli({"report", c.name, show, "--csv", out});
        ASSERT_EQ(run.code, kExitOk) << run.err;
        const std::string text = ReadText(out);
        EXPECT_EQ(text.substr(0, std::strlen(c.header)), c.header);
        EXPECT_EQ(text.find(c.header, 1), std::string::npos);
    }
}

#ifdef LUMORA_CLI_PDF
using test::RunProgram;

TEST_F(AsciiCliTest, PaperworkReportsAsPdf)
{
    for (const char* name : {"channel-hookup", "dimmer-schedule", "cue-sheet"}) {
        const std::string out = dir.file(std::string(name) + ".pdf");
        const std::string err = dir.file("err.txt");
        // The PDF is made by running the built program rather than in-process Cli(). Its standard
        // error goes to err.txt and is shown if the exit code is not kExitOk.
        ASSERT_EQ(RunProgram(LUMORA_CLI_PATH, {"report", name, show, "--pdf", out}, err), kExitOk) << ReadText(err);
        const std::string pdf = ReadText(out);
        // A PDF starts with %PDF and holds %%EOF.
        EXPECT_EQ(pdf.rfind("%PDF", 0), 0u) << name;
        EXPECT_NE(pdf.find("%%EOF"), std::string::npos) << name;
    }
}

// The text of a PDF by pdftotext, one string a page; and its first page's size in points.
std::vector<std::string> PdfPages(const std::string& pdf)
{
    std::vector<std::string> pages;
    // Standard error is dropped; if popen fails, the result is an empty list of pages.
    FILE* pipe = ::popen(("pdftotext -layout " + Quoted(pdf) + " - 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return pages;
    std::string text;
    char buffer[4096];
    // Reads the whole output in blocks before splitting it.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, got);
    ::pclose(pipe);
    std::size_t at = 0;
    // pdftotext ends each page with a form feed, so each piece before a feed is one page; any text
    // after the last feed is dropped.
    for (std::size_t feed; (feed = text.find('\f', at)) != std::string::npos; at = feed + 1)
        pages.push_back(text.substr(at, feed - at));
    return pages;
}

std::string PdfPageSize(const std::string& pdf)
{
    // Keeps the last line that starts with "Page size:"; the result is empty if pdfinfo cannot be
    // run or prints no such line.
    FILE* pipe = ::popen(("pdfinfo " + Quoted(pdf) + " 2>/dev/null").c_str(), "r");
    std::string size;
    char line[512];
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr)
        if (std::string(line).rfind("Page size:", 0) == 0)
            size = line;
    if (pipe != nullptr)
        ::pclose(pipe);
    return size;
}

// Every page of a list carries the show's name, the list's name, "Page n of m" and the
// date; the paper is the locale's (US Letter where it measures in inches, else A4).
TEST_F(AsciiCliTest, PaperworkPagesCarryTheirHeadingOnTheLocalesPaper)
{
#ifdef _WIN32
    GTEST_SKIP() << "the pages are read with pdftotext and the locale set through env, both Linux programs";
#endif
    // Each case gives the report, its --page value (none for the cue sheet), its title, the LC_ALL
    // given through env, and the page size pdfinfo must show, in points: 612 x 792 for US Letter
    // and 595 x 842 for A4.
    const struct {
        const char* report;
        const char* page;
        const char* title;
        const char* locale;
        const char* paper;
    } cases[] = {
        {"channel-hookup", "both", "Channel Hookup", "LC_ALL=en_US.UTF-8", "612 x 792"},
        {"dimmer-schedule", "2", "Dimmer Schedule", "LC_ALL=de_DE.UTF-8", "595 x 842"},
        {"cue-sheet", nullptr, "Cue Sheet", "LC_ALL=en_GB.UTF-8", "595 x 842"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const std::string out = dir.file(std::string(c.report) + ".pdf");
        const std::string err = dir.file("err.txt");
        // The locale assignment comes first, so /usr/bin/env runs the program with it set.
        std::vector<std::string> args = {c.locale, LUMORA_CLI_PATH, "report", c.report, show, "--pdf", out};
        if (c.page != nullptr)
            args.insert(args.end(), {"--page", c.page});
        ASSERT_EQ(RunProgram("/usr/bin/env", args, err), kExitOk) << ReadText(err);
        const auto pages = PdfPages(out);
        ASSERT_FALSE(pages.empty()) << "pdftotext (poppler-utils) read nothing";
        // The page split must give as many pages as the file declares, so no heading check
        // silently skips a page.
        EXPECT_EQ(static_cast<int>(pages.size()), PdfPageCount(ReadText(out)));
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // For a three-page report, page 2 must read "Page 2 of 3".
            const std::string n = "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size());
            EXPECT_NE(pages[p].find(c.title), std::string::npos) << p;
            // The heading names the show by its file name without the .lmr extension.
            EXPECT_NE(pages[p].find("show"), std::string::npos) << p; // show.lmr
            EXPECT_EQ(pages[p].find("show.lmr"), std::string::npos) << p;
            EXPECT_NE(pages[p].find(n), std::string::npos) << pages[p].substr(0, 400);
            EXPECT_NE(pages[p].find("Printed "), std::string::npos) << p;
        }
        EXPECT_NE(PdfPageSize(out).find(c.paper), std::string::npos) << PdfPageSize(out);
    }
    // Page 2 of the random show holds a patch: --page 2 names it in the heading.
    EXPECT_NE(PdfPages(dir.file("dimmer-schedule.pdf")).front().find("Patch page 2"), std::string::npos);
    EXPECT_NE(PdfPages(dir.file("channel-hookup.pdf")).front().find("Patch pages 1 and 2"), std::string::npos);
}
// A dimmer fed by a channel above 512 is on the printed hookup, with the remark that says so.
TEST_F(AsciiCliTest, APrintedHookupListsADimmerAboveChannel512WithItsRemark)
{
#ifdef _WIN32
    GTEST_SKIP() << "the pages are read with pdftotext, a Linux program";
#endif
    test::TRecordingUi ui;
    TEditorState state(ui);
    // Dimmer 4 of patch page 1 is fed by channel 600, which lies above the 512 channels.
    state.show().patch(1).dimmer(4) = {600, 100, 0, false, false}; // as a damaged show may hold
    const std::string damaged = dir.file("damaged.lmr");
    SaveShowFile(state, damaged);
    const std::string out = dir.file("hookup.pdf");
    const std::string err = dir.file("err.txt");
    ASSERT_EQ(RunProgram(LUMORA_CLI_PATH, {"report", "channel-hookup", damaged, "--pdf", out}, err), kExitOk)
        << ReadText(err);
    const auto pages = PdfPages(out);
    ASSERT_FALSE(pages.empty());
    // The first page has a Remark column, and the remark text may fall on any page, so the pages
    // are searched joined.
    EXPECT_NE(pages.front().find("Remark"), std::string::npos) << pages.front().substr(0, 600);
    std::string all;
    for (const std::string& page : pages)
        all += page;
    EXPECT_NE(all.find("channel above 512"), std::string::npos);
}
#endif

TEST_F(AsciiCliTest, PaperworkPageOption)
{
    const std::string csv = dir.file("dimmers.csv");
    // rows[1] is the first data row after the header; it starts with the page number chosen, and
    // both starts with page 1.
    for (const auto& [page, first] : {std::pair{"1", "1,"}, std::pair{"2", "2,"}, std::pair{"both", "1,"}}) {
        const TRun run = Cli({"report", "dimmer-schedule", show, "--page", page, "--csv", csv});
        ASSERT_EQ(run.code, kExitOk) << run.err;
        const auto rows = Lines(ReadText(csv));
        ASSERT_GT(rows.size(), 1u);
        EXPECT_EQ(rows[1].rfind(first, 0), 0u) << page;
    }
    const TRun bad = Cli({"report", "channel-hookup", show, "--page", "3", "--csv", csv});
    // A page other than 1, 2 or both is a usage error that lists the allowed values.
    EXPECT_EQ(bad.code, kExitUsage);
    EXPECT_NE(bad.err.find("--page must be 1, 2 or both, not \"3\""), std::string::npos) << bad.err;
}

} // namespace
} // namespace lumora::cli
