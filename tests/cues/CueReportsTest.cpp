/*
 * Checks the text that the cue reports produce. It covers the tenths, cue-type and level forms;
 * the cue list CSV; the cue levels report in 20-channel blocks; and the tracking report, whose
 * pages hold 25 channels and up to 30 cue rows. Print* calls check the list and the dialog's
 * channel box first, show any warning through the recording interface, and only then write the
 * file. Write*, *Rows, CsvLine, CsvText and ParseCsv let a test compare a file with the rows it
 * should hold. Lines and Cues build the inputs, and Lines marks a final line that lacks CR LF.
 */
#include "cues/CueReports.h"

#include "show/LumoraError.h"
#include "support/Errors.h"
#include "support/Files.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace lumora {
namespace {

using test::ErrorOf;
using test::ReadText;

namespace fs = std::filesystem;
using test::TRecordingUi;
using test::TTempDir;

// Splits at each CR LF, so "a\r\nb" gives {"a", "b<no CR LF>"}. A text ending in CR LF gives no
// empty last element, and an unterminated tail gets the marker so that a missing line ending fails
// a comparison.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// cue numbers 1, 2, 3 ... as whole cues, all of one type, every level 0.
std::unique_ptr<TCueList> Cues(int count, std::uint8_t type = kCueTrack)
{
    auto list = std::make_unique<TCueList>();
    for (int k = 1; k <= count; ++k) {
        // Numbers are kept in tenths, so cue k stores k * 10, and ReportTenths turns 10 into "1".
        list->cue(k).number = static_cast<std::uint16_t>(k * 10);
        list->cue(k).type = type;
    }
    list->count = static_cast<std::uint16_t>(count);
    // An empty list has no current cue, so current is 0; otherwise it points at the first cue.
    list->current = count ? 1 : 0;
    return list;
}

// ---- Text forms

TEST(CueReportText, TenthsTypesAndLevels)
{
    // A whole number loses its ".0" (120 gives "12"). 65535, the largest uint16_t, gives "6553.5".
    EXPECT_EQ(ReportTenths(125), "12.5");
    EXPECT_EQ(ReportTenths(120), "12");
    EXPECT_EQ(ReportTenths(0), "0");
    EXPECT_EQ(ReportTenths(1), "0.1");
    EXPECT_EQ(ReportTenths(9999), "999.9");
    EXPECT_EQ(ReportTenths(65535), "6553.5");

    EXPECT_EQ(ReportCueType(0), "Preset");
    EXPECT_EQ(ReportCueType(1), "Track");
    EXPECT_EQ(ReportCueType(2), "Autostart & Preset");
    EXPECT_EQ(ReportCueType(3), "Autostart & Track");
    EXPECT_EQ(ReportCueType(4), "MultiPart");
    // Types run from 0 to 4; anything else throws, and ErrorOf yields the error text.
    EXPECT_EQ(ErrorOf([] { ReportCueType(5); }), "Invalid cue type.");

    TCueRecord cue;
    cue.type = kCueAutostartTrack;
    // levels is indexed by channel minus 1, and a byte of 128 reports as 50 percent.
    cue.levels[1] = 128; // channel 2, tracked
    cue.levels[2] = 255; // channel 3, hard
    TCueList::SetHard(cue, 3, true);
    TCueList::SetHard(cue, 1, true); // channel 1: a hard 0
    cue.levels[511] = 1;             // channel 512: 1 is 0 percent, still not empty
    // A level byte of 0 prints empty, even when the hard flag is set.
    EXPECT_EQ(ReportLevel(cue, 1), "");
    EXPECT_EQ(ReportLevel(cue, 2), "50 t");
    EXPECT_EQ(ReportLevel(cue, 3), "100");
    EXPECT_EQ(ReportLevel(cue, 4), "");
    // A non-zero level that is not hard in a track cue gets " t". A byte of 1 rounds to 0 percent
    // but is still printed.
    EXPECT_EQ(ReportLevel(cue, 512), "0 t");
    // Channels outside 1 to 512 print empty instead of failing.
    EXPECT_EQ(ReportLevel(cue, 0), "");
    EXPECT_EQ(ReportLevel(cue, 513), "");
    cue.type = kCuePreset; // nothing is tracked in a cue that is not a track cue
    EXPECT_EQ(ReportLevel(cue, 2), "50");
}

// ---- Cue list report

TEST(CueListReport, OneLinePerCueWithNineFields)
{
    TTempDir temp;
    // Cues(0) gives an empty list; the two cues are filled by hand, and count, set below, decides
    // how many rows print.
    auto list = Cues(0);
    TCueRecord& cue = list->cue(1);
    cue.number = 50;
    cue.name = "Opening";
    cue.type = kCueMultipart;
    cue.timeUp = 30;
    cue.delayUp = 15;
    cue.macro = 12;
    TCueRecord& second = list->cue(2);
    second.number = 125;
    second.name = "Say \"hi\", all";
    second.type = kCueAutostartPreset;
    second.timeDown = 9999;
    second.delayDown = 1;
    second.link = 50;
    list->count = 2;

    TRecordingUi ui;
    const std::string path = temp.file(kCueListReportFile);
    EXPECT_EQ(PrintCueListReport(*list, ui, path), TReportOutcome::Written);
    // The fields are number, name, type, time up, time down, delay up, delay down, link and macro.
    // All are in tenths except the macro, so link 50 prints "5" and macro 12 prints "12". A name
    // holding a quote or a comma is quoted, with its quotes doubled.
    EXPECT_EQ(ReadText(path), "5,Opening,MultiPart,3,0,1.5,0,0,12\r\n"
                              "12.5,\"Say \"\"hi\"\", all\",Autostart & Preset,0,999.9,0,0.1,5,0\r\n");
    EXPECT_TRUE(ui.messages().empty());

    // The name is printed as stored, spaces and all.
    list->cue(1).name = " pad ";
    list->count = 1;
    // WriteCueListReport writes the same rows with no interface and reports success as a bool.
    ASSERT_TRUE(WriteCueListReport(*list, path));
    EXPECT_EQ(ReadText(path), "5, pad ,MultiPart,3,0,1.5,0,0,12\r\n");
}

TEST(CueListReport, NothingToPrintWithoutCues)
{
    TTempDir temp;
    TRecordingUi ui;
    const std::string path = temp.file(kCueListReportFile);
    // The empty list is refused with a warning before the path is opened, so no file appears.
    EXPECT_EQ(PrintCueListReport(*Cues(0), ui, path), TReportOutcome::NothingToPrint);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, "warning");
    EXPECT_EQ(ui.shown()[0].text, "Nothing to print.  Please load a show.");
    EXPECT_FALSE(fs::exists(path));
}

TEST(CueListReport, AFileThatCannotBeWrittenEndsWithoutAMessage)
{
    TTempDir temp;
    TRecordingUi ui;
    // The "missing" directory does not exist, so opening fails; the outcome is WriteFailed and
    // nothing is shown.
    EXPECT_EQ(PrintCueListReport(*Cues(3), ui, temp.file("missing/rptCueList.tmp")), TReportOutcome::WriteFailed);
    EXPECT_TRUE(ui.messages().empty());
}

TEST(CueListReport, ASecondPrintLeavesOnlyItsOwnRows)
{
    TTempDir temp;
    TRecordingUi ui;
    const std::string path = temp.file(kCueListReportFile);
    ASSERT_EQ(PrintCueListReport(*Cues(40), ui, path), TReportOutcome::Written);
    ASSERT_EQ(PrintCueListReport(*Cues(2, kCuePreset), ui, path), TReportOutcome::Written);
    // The second print replaces the file rather than appending, so none of the 40 earlier rows
    // remain.
    EXPECT_EQ(ReadText(path), "1,,Preset,0,0,0,0,0,0\r\n2,,Preset,0,0,0,0,0,0\r\n");
}

// ---- Cue levels report

TEST(CueLevelsReport, TrackedHardAndZeroLevels)
{
    TCueRecord cue;
    cue.number = 10;
    cue.type = kCueTrack;
    cue.name = "Tracked";
    cue.levels[1] = 128; // channel 2 tracked
    cue.levels[2] = 255; // channel 3 hard
    TCueList::SetHard(cue, 3, true);
    TCueList::SetHard(cue, 4, true); // channel 4 a hard 0, channel 5 a tracked 0
    // One cue and a limit of 5 give one block of two rows: channel numbers, then levels, each
    // after the nine cue fields.
    const auto rows = CueLevelsReportRows(cue, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(CsvLine(rows[0]), "1,Tracked,Track,0,0,0,0,0,0,1,2,3,4,5\r\n");
    // Channel 1 is 0 (empty), 2 is tracked ("50 t"), 3 is hard ("100"), and 4 (a hard 0) and 5 are
    // empty.
    EXPECT_EQ(CsvLine(rows[1]), "1,Tracked,Track,0,0,0,0,0,0,,50 t,100,,\r\n");
}

TEST(CueLevelsReport, ALimitOf30WritesTwoBlocksInFourLines)
{
    TTempDir temp;
    auto list = Cues(2);
    TCueRecord& cue = list->cue(2);
    cue.name = "Two";
    cue.levels[20] = 255; // channel 21, tracked
    cue.levels[29] = 128; // channel 30, hard
    TCueList::SetHard(cue, 30, true);
    cue.levels[30] = 255; // channel 31: beyond the limit

    TRecordingUi ui;
    const std::string path = temp.file(kCueEditReportFile);
    // Row 2 picks cue 2 (number 20, shown as "2"). A limit of 30 splits channels into blocks 1 to
    // 20 and 21 to 30, two lines each, so channel 31's level is left out.
    ASSERT_EQ(PrintCueLevelsReport(*list, 2, {true, "30"}, ui, path), TReportOutcome::Written);
    const std::string head = "2,Two,Track,0,0,0,0,0,0,";
    // An all-empty block of 20 levels is 19 commas. Channel 21 is not hard in a track cue, so it
    // prints "100 t"; channel 30 is hard, so it prints "50".
    EXPECT_EQ(ReadText(path), head + "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\r\n" + //
                                  head + ",,,,,,,,,,,,,,,,,,,\r\n" +                            //
                                  head + "21,22,23,24,25,26,27,28,29,30\r\n" +                  //
                                  head + "100 t,,,,,,,,,50\r\n");
    EXPECT_TRUE(ui.messages().empty());
}

TEST(CueLevelsReport, WithoutALimitEveryChannelIn26Blocks)
{
    TTempDir temp;
    TRecordingUi ui;
    const std::string path = temp.file(kCueEditReportFile);
    // When the box is unchecked its text is never read and the limit is 512: 25 full blocks plus
    // one block of 12 channels, so 26 × 2 = 52 rows.
    ASSERT_EQ(PrintCueLevelsReport(*Cues(1), 1, {false, "junk"}, ui, path), TReportOutcome::Written);
    const auto rows = ParseCsv(ReadText(path));
    ASSERT_EQ(rows.size(), 52u);
    for (std::size_t i = 0; i < 50; ++i)
        EXPECT_EQ(rows[i].size(), 29u) << i;
    EXPECT_EQ(rows[50].size(), 21u); // channels 501..512
    // Field 9 is the first channel field after the nine cue fields.
    EXPECT_EQ(rows[50][9], "501");
    EXPECT_EQ(rows[50][20], "512");
    EXPECT_TRUE(ui.messages().empty());
}

TEST(CueLevelsReport, ChannelLimitChecksAndMessages)
{
    // An unchecked box gives 512 without looking at the text. Surrounding spaces are accepted. An
    // empty box and out-of-range numbers give no limit and show one warning.
    const struct {
        bool checked;
        const char* text;
        std::optional<int> limit;
        const char* warning; // nullptr: none
    } cases[] = {
        {false, "", 512, nullptr},
        {true, "30", 30, nullptr},
        {true, "1", 1, nullptr},
        {true, "512", 512, nullptr},
        {true, " 7 ", 7, nullptr},
        {true, "", std::nullopt, "No maximum channel number entered."},
        {true, "0", std::nullopt, "Please enter a channel number between 1 and 512."},
        {true, "513", std::nullopt, "Please enter a channel number between 1 and 512."},
        {true, "-4", std::nullopt, "Please enter a channel number between 1 and 512."},
    };
    for (const auto& c : cases) {
        TRecordingUi ui;
        EXPECT_EQ(CueLevelsChannelLimit({c.checked, c.text}, ui), c.limit) << c.text;
        if (c.warning) {
            ASSERT_EQ(ui.shown().size(), 1u) << c.text;
            EXPECT_EQ(ui.shown()[0].kind, "warning");
            EXPECT_EQ(ui.shown()[0].text, c.warning);
        } else {
            EXPECT_TRUE(ui.shown().empty()) << c.text;
        }
    }
    // Text that is not a whole number throws instead of warning and shows nothing; even
    // "99999999999" is treated as not a number here.
    for (const char* text : {"abc", "12a", "1.5", "99999999999", "+-3", "1 2"}) {
        TRecordingUi ui;
        EXPECT_EQ(ErrorOf([&] { CueLevelsChannelLimit({true, text}, ui); }), "Not a valid channel number.") << text;
        EXPECT_TRUE(ui.shown().empty());
    }
}

TEST(CueLevelsReport, RefusedChoicesWriteNothing)
{
    TTempDir temp;
    const std::string path = temp.file(kCueEditReportFile);
    {
        TRecordingUi ui;
        // An empty list is refused before the channel box is looked at.
        EXPECT_EQ(PrintCueLevelsReport(*Cues(0), 1, {false, ""}, ui, path), TReportOutcome::NothingToPrint);
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"Nothing to print.  Please load a show."});
    }
    {
        TRecordingUi ui;
        EXPECT_EQ(PrintCueLevelsReport(*Cues(3), 1, {true, "600"}, ui, path), TReportOutcome::Refused);
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"Please enter a channel number between 1 and 512."});
    }
    {
        TRecordingUi ui;
        EXPECT_EQ(ErrorOf([&] {
                      PrintCueLevelsReport(*Cues(3), 1, {true, "x"}, ui, path);
                  }),
                  "Not a valid channel number.");
    }
    // None of the three refusals created the file.
    EXPECT_FALSE(fs::exists(path));

    // A row the list does not have falls back to the first cue.
    TRecordingUi ui;
    // Row 9 is beyond the three cues, so cue 1 is printed. A limit of 1 leaves one channel number
    // and one empty level.
    ASSERT_EQ(PrintCueLevelsReport(*Cues(3), 9, {true, "1"}, ui, path), TReportOutcome::Written);
    EXPECT_EQ(ReadText(path), "1,,Track,0,0,0,0,0,0,1\r\n1,,Track,0,0,0,0,0,0,\r\n");
}

// ---- Tracking report

TEST(TrackReport, FortyFiveCuesMakeTwoPages)
{
    TTempDir temp;
    auto list = Cues(45);
    list->cue(1).type = kCuePreset;
    list->cue(1).levels[0] = 255;
    TCueList::SetHard(list->cue(1), 1, true);
    // Retrack carries cue 1's hard 100 on channel 1 down through every track cue after it.
    list->Retrack(); // channel 1 at 100 in cue 1, tracked through cue 45
    // 305 tenths prints as "30.5", which shows the number is read from the cue rather than the
    // row.
    list->cue(31).number = 305;
    list->cue(45).levels[24] = 128; // channel 25, hard in the last cue
    TCueList::SetHard(list->cue(45), 25, true);

    TRecordingUi ui;
    const std::string path = temp.file(kTrackReportFile);
    ASSERT_EQ(PrintTrackReport(*list, {true, "25"}, ui, path), TReportOutcome::Written);
    EXPECT_TRUE(ui.messages().empty());
    const auto lines = Lines(ReadText(path));
    // 45 cues at 30 per page give page 1 with a heading and 30 cues, then page 2 with a heading
    // and 15 cues. Every line starts with its page number.
    ASSERT_EQ(lines.size(), 31u + 16u);
    const std::string heading = "Cue,Type,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,";
    const std::string empty24 = ",,,,,,,,,,,,,,,,,,,,,,,,";
    EXPECT_EQ(lines[0], "1," + heading);
    // After the last channel, each line ends with a comma, which leaves one more empty field.
    EXPECT_EQ(lines[1], "1,1,Preset,100" + empty24 + ",");
    EXPECT_EQ(lines[2], "1,2,Track,100 t" + empty24 + ",");
    EXPECT_EQ(lines[30], "1,30,Track,100 t" + empty24 + ",");
    EXPECT_EQ(lines[31], "2," + heading);
    EXPECT_EQ(lines[32], "2,30.5,Track,100 t" + empty24 + ",");
    // Channel 25 is hard in cue 45, so it prints "50" without " t", while channel 1 still tracks.
    EXPECT_EQ(lines[46], "2,45,Track,100 t,,,,,,,,,,,,,,,,,,,,,,,,50,");
    EXPECT_EQ(TrackReportPages(*list, 25), 2);
}

TEST(TrackReport, WithoutALimitTenCuesMake21Pages)
{
    TTempDir temp;
    TRecordingUi ui;
    const std::string path = temp.file(kTrackReportFile);
    // The box's text does not matter while it is unchecked.
    ASSERT_EQ(PrintTrackReport(*Cues(10), {false, "abc"}, ui, path), TReportOutcome::Written);
    const auto rows = ParseCsv(ReadText(path));
    ASSERT_EQ(rows.size(), 21u * 11u);
    for (int page = 1; page <= 21; ++page) {
        const TReportRow& heading = rows[static_cast<std::size_t>(page - 1) * 11];
        EXPECT_EQ(heading[0], std::to_string(page));
        // Field 3 is the block's first channel: page 3 starts at 51.
        EXPECT_EQ(heading[3], std::to_string((page - 1) * 25 + 1));
    }
    const TReportRow& last = rows[20 * 11];
    // The last block holds channels 501 to 512: page, "Cue" and "Type", 12 channels and the empty
    // field after the closing comma.
    ASSERT_EQ(last.size(), 3u + 12u + 1u); // 501..512 and the closing comma's empty field
    EXPECT_EQ(last[14], "512");
    EXPECT_EQ(last[15], "");
    EXPECT_EQ(TrackReportPages(*Cues(10), 512), 21);
}

TEST(TrackReport, TheLastChannelBlockEndsAtTheLimit)
{
    const auto rows = TrackReportRows(*Cues(1), 30);
    ASSERT_EQ(rows.size(), 4u);
    // With a limit of 30, the second block holds only channels 26 to 30 and the page number goes
    // on to 2.
    EXPECT_EQ(CsvLine(rows[2]), "2,Cue,Type,26,27,28,29,30,\r\n");
    EXPECT_EQ(CsvLine(rows[3]), "2,1,Track,,,,,,\r\n");
}

TEST(TrackReport, ChannelLimitIsRefusedWithOneMessage)
{
    // Unlike the cue levels report, every bad entry here, non-numeric ones included, is refused
    // with the same error message and no exception.
    for (const char* text : {"0", "513", "abc", "", "-1", "2.5"}) {
        TRecordingUi ui;
        TTempDir temp;
        const std::string path = temp.file(kTrackReportFile);
        EXPECT_EQ(PrintTrackReport(*Cues(5), {true, text}, ui, path), TReportOutcome::Refused) << text;
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].kind, "error");
        EXPECT_EQ(ui.shown()[0].text, "Please enter a valid channel number between 1 and 512.");
        EXPECT_FALSE(fs::exists(path));
    }
    TRecordingUi ui;
    // A default box state gives 25, the same as a checked box holding "25".
    EXPECT_EQ(TrackChannelLimit({}, ui), 25); // the dialog's first state
    EXPECT_EQ(TrackChannelLimit({true, "512"}, ui), 512);
    EXPECT_EQ(TrackChannelLimit({true, "1"}, ui), 1);
    EXPECT_TRUE(ui.shown().empty());

    // With no cues the outcome is NothingToPrint before the path is used, so a path that cannot
    // exist does no harm.
    EXPECT_EQ(PrintTrackReport(*Cues(0), {true, "25"}, ui, "/nonexistent/x"), TReportOutcome::NothingToPrint);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Nothing to print.  Please load a show."});
}

// The file is written straight from the cues, not through the rows: it must hold the
// rows' text exactly, whatever the limit, and a bad cue type still stops it.
TEST(TrackReport, TheFileHoldsExactlyTheRowsText)
{
    TTempDir temp;
    const std::string path = temp.file(kTrackReportFile);
    auto show = std::make_unique<TShow>();
    test::FillRandomShow(*show, 5, {.cues = 95});
    // Limits 24, 25 and 26 sit around the 25-channel block size, and 1, 300 and 512 cover a single
    // channel, a partial last block and the full range.
    for (const int limit : {1, 24, 25, 26, 300, 512}) {
        ASSERT_TRUE(WriteTrackReport(show->cueList, limit, path)) << limit;
        EXPECT_EQ(ReadText(path), CsvText(TrackReportRows(show->cueList, limit))) << limit;
    }
    test::FillFullShow(*show, 7);
    ASSERT_TRUE(WriteTrackReport(show->cueList, 512, path));
    EXPECT_EQ(ReadText(path), CsvText(TrackReportRows(show->cueList, 512)));

    // 9 is not a cue type, so writing throws. The test expects the file written before to be left
    // as it was.
    show->cueList.cue(3).type = 9;
    const std::string before = ReadText(path);
    EXPECT_EQ(ErrorOf([&] { WriteTrackReport(show->cueList, 25, path); }), "Invalid cue type.");
    EXPECT_EQ(ReadText(path), before);
}

TEST(TrackReport, AFullShowWithoutALimitHas714Pages)
{
    auto show = std::make_unique<TShow>();
    test::FillFullShow(*show, 7);
    ASSERT_EQ(show->cueList.count, 1000);
    const TShow before = *show;
    const auto rows = TrackReportRows(show->cueList, 512);
    // 1000 cues take ceil(1000 / 30) = 34 pages per channel block, and 21 blocks × 34 = 714 pages.
    // Each page adds one heading row, and every cue appears once per block.
    EXPECT_EQ(TrackReportPages(show->cueList, 512), 714);
    EXPECT_EQ(rows.size(), 714u + 1000u * 21u);
    EXPECT_EQ(rows.back()[0], "714");
    EXPECT_TRUE(*show == before); // printing never changes the show
}

} // namespace
} // namespace lumora
