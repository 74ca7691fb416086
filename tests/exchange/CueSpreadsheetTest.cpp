// The stage manager's cue list as a spreadsheet: small sheets as Excel, LibreOffice and an
// online sheet write them, with the preview's change list for each; new cues as Insert
// Cue makes them; rows that cannot be taken; the export and the round trip; the one step
// of the show's history.

#include "exchange/CueSpreadsheet.h"
#include "exchange/CueSheetPreview.h"

#include "check/ShowCheck.h"
#include "document/ShowDocument.h"
#include "show/EditorState.h"
#include "support/ArbitraryShow.h"
#include "support/CueFixtures.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

namespace lumora {
namespace {

// Cues 1 (Preset, channel 1 at 50), 2 (Track, channel 2 hard at 80), 3 (Track), 5
// (Autostart & Track), 7 (Multipart, macro 12).
std::unique_ptr<TShow> HouseShow()
{
    // Cue numbers here are in tenths (10 is cue 1, 25 would be 2.5). Each level pair is channel
    // and level. Positions are 1-based, so cue(4) is cue 5 and cue(5) is cue 7.
    auto show = std::make_unique<TShow>();
    test::SetCues(show->cueList, {{10, kCuePreset, {{1, 50}}},
                                  {20, kCueTrack, {{2, 80}}},
                                  {30, kCueTrack, {}},
                                  {50, kCueAutostartTrack, {}},
                                  {70, kCueMultipart, {{3, 100}}}});
    TCueList& list = show->cueList;
    list.cue(1).name = "Preset";
    // Times are tenths of a second: 30 shows as 3 s in the sheet, 50 as 5 s and 20 as 2 s.
    list.cue(1).timeUp = list.cue(1).timeDown = 30;
    list.cue(2).name = "Warm";
    list.cue(2).timeUp = 50;
    list.cue(4).name = "Blackout";
    list.cue(4).timeDown = 20;
    list.cue(5).name = "Bows";
    list.cue(5).macro = 12;
    return show;
}

// The import's full path: decode the bytes, which settles encoding, separator and cells. Then find
// the header and its columns. Then plan against the const show, which the planned copy in
// plan.show leaves untouched.
TCueSheetPlan Plan(const TShow& show, std::string_view bytes)
{
    const TSpreadsheetText sheet = ReadSpreadsheetText(bytes);
    return PlanCueSheetImport(show, sheet, FindCueSheetLayout(sheet));
}

// The bytes start with the little-endian byte-order mark and each byte is followed by a zero byte.
// This is correct UTF-16 only for characters below 256, which is all Latin-1 holds.
std::string Latin1AsUtf16Le(std::string_view latin1)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : latin1) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(CueSpreadsheet, SheetsAsSpreadsheetsWriteThemAndTheirChangeLists)
{
    const auto show = HouseShow();
    // Each case pairs the bytes a program writes with the whole preview text. In the first case,
    // cue 1's time up reads 3 → 8 because HouseShow stored 30 tenths. New cue 2.5 tracks cue 2, so
    // it shows the two channels that cue 2 carries.
    const struct {
        const char* what;
        std::string bytes;
        std::string preview;
    } cases[] = {
        {"Excel, CSV UTF-8: title row, Time and Wait, a quoted comma, a new cue between two",
         "\xEF\xBB\xBFRomeo and Juliet - LX,,,,\r\n"
         "Cue,Label,Time,Wait,Follow\r\n"
         "1,\"Sunrise, slow\",8,,\r\n"
         "2.5,Balcony,4,1,\r\n"
         "5,Blackout,0,,Yes\r\n",
         "Cues: 1 added, 1 changed\n"
         "Rows taken: 3\n"
         "\n"
         "! the title row above the header (line 1) is not a cue\n"
         "\n"
         "Cues (2)\n"
         "~ cue 1\n"
         "    name: \"Preset\" \u2192 \"Sunrise, slow\"\n"
         "    time up: 3 \u2192 8\n"
         "+ cue 2.5 (added)\n"
         "    Track \"Balcony\", 2 channels above 0\n"
         "    time up: 4\n"
         "    delay up: 1\n"},
        {"Excel in a decimal-comma locale: the Windows code page, semicolons, 2,5 and m:ss",
         "Cue;Name;Up Time;Down Time;Notes\r\n"
         "2;W\xE4rme \x96 Abend;2,5;3,5;check gel\r\n"
         "3;;1:30;;\r\n",
         "Cues: 2 changed\n"
         "Rows taken: 2\n"
         "Columns not taken: Notes\n"
         "\n"
         "Columns not taken:\n"
         "  column 5 \"Notes\": not a column of this console's cues\n"
         "\n"
         "Cues (2)\n"
         "~ cue 2\n"
         "    name: \"Warm\" \u2192 \"W\u00e4rme - Abend\"\n"
         "    time up: 5 \u2192 2.5\n"
         "    time down: 0 \u2192 3.5\n"
         "~ cue 3\n"
         "    time up: 0 \u2192 90\n"},
        {"LibreOffice: every text quoted, a row with a time that is none, a link to nothing",
         "\"Q\",\"Description\",\"In\",\"Out\",\"Link\",\"Macro\"\n"
         "1,\"Renamed\",3,\"x\",,\n"
         "4,\"New four\",2,2,1,\n"
         "7,\"Bows\",,,,\"12\"\n"
         "8,\"Loop\",,,40,\n",
         "Cues: 1 added\n"
         "Rows taken: 2; not taken: 2\n"
         "\n"
         "Rows not taken:\n"
         "  line 2: cue 1: Down \"x\" is not a time of 0 to 999.9 s (seconds, m:ss or h:mm:ss)\n"
         "  line 5: cue 8: Link 40: the show holds no cue 40\n"
         "\n"
         "Cues (1)\n"
         "+ cue 4 (added)\n"
         "    Track \"New four\", 2 channels above 0\n"
         "    time up: 2\n"
         "    time down: 2\n"
         "    link: 1\n"},
        {"an online sheet: a quoted line break, h:mm:ss, TRUE for Auto, a Multipart cue that cannot follow",
         "Cue #,Label,Up,Down,Auto\n"
         "3,\"Storm\nbuilds\",0:00:12,0:00:04.5,TRUE\n"
         "7,Bows,,,TRUE\n",
         "Cues: 1 changed\n"
         "Rows taken: 1; not taken: 1\n"
         "\n"
         "Rows not taken:\n"
         "  line 4: cue 7: it is a Multipart cue, which cannot start by itself\n"
         "\n"
         "! line 2: cue 3: the label's line breaks became spaces\n"
         "\n"
         "Cues (1)\n"
         "~ cue 3\n"
         "    name: \"\" \u2192 \"Storm builds\"\n"
         "    type: Track \u2192 Autostart & Track\n"
         "    time up: 0 \u2192 12\n"
         "    time down: 0 \u2192 4.5\n"},
        {"Excel, Unicode Text: UTF-16, tabs, a label longer than the console holds",
         Latin1AsUtf16Le("Cue\tLabel\tPage\r\n9\tCurtain call and house lights\t42\r\n"),
         "Cues: 1 added\n"
         "Rows taken: 1\n"
         "Columns not taken: Page\n"
         "\n"
         "Columns not taken:\n"
         "  column 3 \"Page\": not a column of this console's cues\n"
         "\n"
         "! line 2: cue 9: the label is cut to 16 characters: \"Curtain call and\"\n"
         "\n"
         "Cues (1)\n"
         "+ cue 9 (added)\n"
         "    Track \"Curtain call and\", 1 channel above 0\n"},
    };
    // SCOPED_TRACE names the case, so a failed comparison of the preview shows which program's
    // sheet broke.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TCueSheetPlan plan = Plan(*show, c.bytes);
        EXPECT_EQ(FormatCueSheetPreview(plan), c.preview);
    }
}

// Headings match whatever their case and surrounding spaces, and several words name one column. A
// heading that names no column, a title or an empty cell all give nullopt.
TEST(CueSpreadsheet, HeadingsInTheWordsPeopleUse)
{
    const struct {
        const char* heading;
        std::optional<TCueSheetColumn> column;
    } cases[] = {
        {"Cue", TCueSheetColumn::Cue},
        {"Cue #", TCueSheetColumn::Cue},
        {"q", TCueSheetColumn::Cue},
        {" LX Q ", TCueSheetColumn::Cue},
        {"Label", TCueSheetColumn::Label},
        {"NAME", TCueSheetColumn::Label},
        {"Description", TCueSheetColumn::Label},
        {"Up", TCueSheetColumn::Up},
        {"Time", TCueSheetColumn::Up},
        {"Up Time", TCueSheetColumn::Up},
        {"In", TCueSheetColumn::Up},
        {"Time (s)", TCueSheetColumn::Up},
        {"Down", TCueSheetColumn::Down},
        {"down time", TCueSheetColumn::Down},
        {"Out", TCueSheetColumn::Down},
        {"Delay", TCueSheetColumn::UpDelay},
        {"Up Delay", TCueSheetColumn::UpDelay},
        {"Wait", TCueSheetColumn::UpDelay},
        {"Down Delay", TCueSheetColumn::DownDelay},
        {"Follow", TCueSheetColumn::Follow},
        {"Auto", TCueSheetColumn::Follow},
        {"Auto-follow", TCueSheetColumn::Follow},
        {"Link", TCueSheetColumn::Link},
        {"Go To", TCueSheetColumn::Link},
        {"Macro", TCueSheetColumn::Macro},
        {"Page", std::nullopt},
        {"Cue sheet for Hamlet", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CueSheetColumnOfHeading(c.heading), c.column) << c.heading;
    // Every heading the export writes reads back as its column.
    for (int k = 1; k < kCueSheetColumnCount; ++k) {
        const auto column = static_cast<TCueSheetColumn>(k);
        EXPECT_EQ(CueSheetColumnOfHeading(CueSheetColumnHeading(column)), column);
        EXPECT_EQ(CueSheetColumnOfKey(CueSheetColumnKey(column)), column);
    }
}

TEST(CueSpreadsheet, TimesNumbersAndFollowMarksAsSpreadsheetsWriteThem)
{
    // Times are returned in tenths of a second. Accepted: seconds with one decimal (a trailing
    // zero is allowed), a decimal comma, m:ss and h:mm:ss. The upper bound is 9999 tenths, which
    // 0:16:39.9 also reaches. Rejected: a second non-zero decimal, seconds of 60 or more,
    // one-digit seconds, minutes of 60 or more, anything past 999.9 s (so 1:00:00 and 1000),
    // negatives, units, thousands separators and empty text.
    const struct {
        const char* text;
        std::optional<std::uint16_t> tenths;
    } times[] = {
        {"5", 50},       {" 2.5 ", 25},    {"2,5", 25},        {"2.50", 25},        {"1:30", 900},
        {"1:30.5", 905}, {"0:01:30", 900}, {"00:00:04,5", 45}, {"0:16:39.9", 9999}, {"999.9", 9999},
        {"2.55", {}},    {"1:99", {}},     {"1:5", {}},        {"0:60:00", {}},     {"1:00:00", {}},
        {"1000", {}},    {"-1", {}},       {"5 s", {}},        {"1.234,5", {}},     {"", {}},
    };
    for (const auto& t : times)
        EXPECT_EQ(CueSheetTime(t.text), t.tenths) << t.text;

    // Cue numbers are returned in tenths: 12.5 gives 125 and 0.1 gives 1. Above 999.9, a second
    // decimal, a colon or a letter give nullopt.
    EXPECT_EQ(CueSheetNumber("12.5"), 125);
    EXPECT_EQ(CueSheetNumber("12,5"), 125);
    EXPECT_EQ(CueSheetNumber("0.1"), 1);
    EXPECT_EQ(CueSheetNumber("1000"), std::nullopt);
    EXPECT_EQ(CueSheetNumber("12.55"), std::nullopt);
    EXPECT_EQ(CueSheetNumber("1:30"), std::nullopt); // no time is a cue number
    EXPECT_EQ(CueSheetNumber("12A"), std::nullopt);

    // Follow reads yes and no words in several languages, and blank counts as no. Text that is
    // neither yields nullopt, which the import reports as a refused row.
    for (const char* yes : {"Yes", "y", "X", "TRUE", "Auto", "F", "follow", "1", "\u2713", "WAHR", "vrai"})
        EXPECT_EQ(CueSheetFollow(yes), true) << yes;
    for (const char* no : {"", " ", "No", "n", "FALSE", "-", "0", "FALSCH", "faux"})
        EXPECT_EQ(CueSheetFollow(no), false) << no;
    for (const char* neither : {"maybe", "F2", "2.5", "Yess"})
        EXPECT_EQ(CueSheetFollow(neither), std::nullopt) << neither;
}

// A new number is inserted as Insert Cue makes a Track cue in tracking mode: it tracks the
// cue before it, whatever Cue Only Mode the show is in, and no other cue changes.
TEST(CueSpreadsheet, ANewCueIsATrackCueAsInsertCueMakesIt)
{
    // The same sheet is planned in both modes. The expected list is built with Cue Only Mode off,
    // so each InsertCue makes the tracking-mode Track cue. The mode is then set back before
    // comparing.
    for (const bool cueOnly : {false, true}) {
        SCOPED_TRACE(cueOnly ? "Cue Only Mode" : "tracking mode");
        auto show = HouseShow();
        show->cueList.cueOnlyMode = cueOnly;
        show->cueList.current = 4;
        // 5.5 carries a Follow mark, so it is inserted as Autostart & Track. 0.5 comes last in the
        // sheet but lands first in the list.
        const TCueSheetPlan plan = Plan(*show, "Cue,Label,Follow\n2.5,Mid,\n5.5,After,Yes\n0.5,First,\n");

        TCueList expected = show->cueList;
        expected.cueOnlyMode = false;
        for (const auto& [number, type, name] :
             {std::tuple{25, kCueTrack, "Mid"}, std::tuple{55, kCueAutostartTrack, "After"},
              std::tuple{5, kCueTrack, "First"}}) {
            ASSERT_TRUE(expected.InsertCue(static_cast<std::uint16_t>(number), type));
            // InsertCue leaves the new cue current, so currentCue() is the cue just made. Current
            // is reset to 4 afterwards, because the plan is expected to keep the index the show
            // had.
            expected.currentCue().name = name;
        }
        expected.cueOnlyMode = cueOnly;
        expected.current = 4;
        EXPECT_TRUE(plan.show->cueList == expected);
        // After the inserts the order is 0.5, 1, 2, 2.5, so position 4 is cue 2.5. Its levels
        // equal the original cue 2's.
        EXPECT_EQ(plan.show->cueList.cue(4).levels, show->cueList.cue(2).levels); // 2.5 tracks 2
    }
}

// A row of a cue the show holds changes its fields; its levels and their mask stay, and a
// Follow mark turns a cue into its Autostart twin and back.
TEST(CueSpreadsheet, ARowChangesTheCuesFieldsNeverItsLevels)
{
    const auto show = HouseShow();
    // The row for cue 2 fills every column. The row for cue 5 only says Follow No, which turns its
    // Autostart & Track back into Track.
    const TCueSheetPlan plan = Plan(*show, "Cue,Label,Up,Down,Delay,Down Delay,Follow,Link,Macro\n"
                                           "2,Evening,1,2,3,4,X,1,5\n"
                                           "5,,,,,,No,,\n");
    ASSERT_TRUE(plan.skippedRows.empty());
    const TCueRecord& two = plan.show->cueList.cue(2);
    EXPECT_EQ(two.name, "Evening");
    EXPECT_EQ(two.type, kCueAutostartTrack);
    // Times become tenths (1 s → 10). Link 1 is stored as cue number 10. The macro is kept as
    // written.
    EXPECT_EQ(std::vector<int>({two.timeUp, two.timeDown, two.delayUp, two.delayDown, two.link, two.macro}),
              std::vector<int>({10, 20, 30, 40, 10, 5}));
    const TCueRecord& five = plan.show->cueList.cue(4);
    EXPECT_EQ(five.type, kCueTrack);
    EXPECT_EQ(five.name, "Blackout"); // an empty label leaves it
    EXPECT_EQ(five.timeDown, 20);     // and so an empty time
    // Every cue's levels and hard mask are compared, so no row may touch them.
    for (int k = 1; k <= show->cueList.count; ++k) {
        EXPECT_EQ(plan.show->cueList.cue(k).levels, show->cueList.cue(k).levels) << k;
        EXPECT_EQ(plan.show->cueList.cue(k).hardMask, show->cueList.cue(k).hardMask) << k;
    }
}

// A row that cannot be taken is listed with every reason, and nothing of it is taken:
// its good cells change nothing either.
TEST(CueSpreadsheet, ARowThatCannotBeTakenIsListedAndNothingOfItIsTaken)
{
    auto show = HouseShow();
    // Cue 1 already links to cue 9, which does not exist. Its row repeats Link 9, so that row is
    // taken unchanged rather than refused.
    show->cueList.cue(1).link = 90; // a link to nothing the show already holds stays as it is
    // Among the rows, cue 20 links to cue 21, which appears only in a refused row, so cue 20 is
    // refused as well. For cue 3, the second row is refused and the first is kept.
    const TCueSheetPlan plan = Plan(*show, "Cue,Label,Up,Link,Macro,Follow\n"
                                           "1,Preset,3,9,,\n"
                                           "2,Renamed,1:99,,3000,maybe\n"
                                           "12A,Twelve,,,,\n"
                                           ",Interval,,,,\n"
                                           "3,Renamed too,,,,\n"
                                           "3,Again,,,,\n"
                                           "1000,Too far,,,,\n"
                                           "20,Links on,,21,,\n"
                                           "21,Links to nothing,,99,,\n");
    // Each skipped row becomes one line, with all its reasons joined by semicolons in the order
    // shown.
    std::vector<std::string> lines;
    for (const TCueSheetSkippedRow& row : plan.skippedRows)
        lines.push_back(CueSheetSkippedRowLine(row));
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "line 3: cue 2: Up \"1:99\" is not a time of 0 to 999.9 s (seconds, m:ss or h:mm:ss); Follow "
                  "\"maybe\" is neither a yes (Yes, X, Auto, F) nor a no; Macro \"3000\" is not a macro of 1 to 2500",
                  "line 4: cue 12A: \"12A\" is not a cue number of 0.1 to 999.9 with at most one decimal",
                  "line 5: it has no cue number",
                  "line 7: cue 3: cue 3 is on line 6 already",
                  "line 8: cue 1000: \"1000\" is not a cue number of 0.1 to 999.9 with at most one decimal",
                  "line 9: cue 20: Link 21: the show holds no cue 21",
                  "line 10: cue 21: Link 99: the show holds no cue 99",
              }));
    // Only the rows for cue 1 and the first cue 3 are taken. Cue 2's good label is dropped along
    // with its bad cells.
    EXPECT_EQ(plan.rowsTaken, 2);
    EXPECT_EQ(plan.show->cueList.cue(2).name, "Warm");
    EXPECT_EQ(plan.show->cueList.cue(2).timeUp, 50);
    EXPECT_EQ(plan.show->cueList.cue(3).name, "Renamed too");
    EXPECT_EQ(plan.show->cueList.count, show->cueList.count);
}

TEST(CueSpreadsheet, NewCuesTakeThePlacesLeftInAFullList)
{
    auto show = std::make_unique<TShow>();
    // The list is filled to kMaxCues, then the last cue is deleted, so exactly one place is left.
    test::FillCueList(show->cueList); // cues 0.1 to 100
    show->cueList.current = kMaxCues;
    show->cueList.DeleteCurrent(); // room for one
    const TCueSheetPlan plan = Plan(*show, "Cue,Label\n300,One\n200,Two\n");
    ASSERT_EQ(plan.skippedRows.size(), 1u);
    EXPECT_EQ(CueSheetSkippedRowLine(plan.skippedRows[0]),
              "line 3: cue 200: the show holds at most 1,000 cues: there is no room for it");
    EXPECT_EQ(plan.show->cueList.count, kMaxCues);
    EXPECT_EQ(plan.show->cueList.cue(kMaxCues).name, "One");
}

TEST(CueSpreadsheet, LabelsTakeTheConsolesCharactersAndTheFormulaGuardComesOff)
{
    const auto show = HouseShow();
    // Typographic quotes and dashes become ASCII. The leading quote is removed only before a
    // formula-like label. é is kept as a single byte and ★ becomes "?". Only that lossy step is
    // reported as a remark.
    const TCueSheetPlan plan = Plan(*show, "Cue,Label\n"
                                           "11,\u201cRomeo\u2019s\u201d \u2013 end\n"
                                           "12,'=SUM(A1)\n"
                                           "13,Caf\u00e9 \u2605\n"
                                           "14,'quoted\n");
    const TCueList& cues = plan.show->cueList;
    EXPECT_EQ(cues.cue(6).name, "\"Romeo's\" - end");
    EXPECT_EQ(cues.cue(7).name, "=SUM(A1)");
    EXPECT_EQ(cues.cue(8).name, "Caf\xE9 ?");
    EXPECT_EQ(cues.cue(9).name, "'quoted"); // no formula behind it: the quote is the label's own
    EXPECT_EQ(plan.remarks,
              std::vector<std::string>{"line 4: cue 13: the label's \u2605 became \"?\": the console cannot hold it"});
}

TEST(CueSpreadsheet, ASheetWithoutHeaderTakesTheColumnsTheUserNames)
{
    const auto show = HouseShow();
    // "Hamlet" fills one cell of a title row. No row holds headings, so there is no header, and
    // all four columns, the widest row's count, are None.
    const TSpreadsheetText sheet = ReadSpreadsheetText("Hamlet\n2,Warm again,4,Act 1\n4,New,2\n");
    const TCueSheetLayout found = FindCueSheetLayout(sheet);
    EXPECT_FALSE(found.header);
    EXPECT_EQ(found.columns, std::vector<TCueSheetColumn>(4, TCueSheetColumn::None));

    // The user's choice names three columns and leaves the fourth None, which is reported as a
    // column nobody chose.
    const TCueSheetLayout chosen = CueSheetLayoutOf(
        sheet, {TCueSheetColumn::Cue, TCueSheetColumn::Label, TCueSheetColumn::Up, TCueSheetColumn::None});
    const TCueSheetPlan plan = PlanCueSheetImport(*show, sheet, chosen);
    ASSERT_EQ(plan.skippedColumns.size(), 1u);
    EXPECT_EQ(CueSheetSkippedColumnLine(plan.skippedColumns[0]), "column 4: no column was chosen for it");
    // Without a header, every row is read as cues, so the title row is refused as a bad cue
    // number.
    ASSERT_EQ(plan.skippedRows.size(), 1u); // the title row: every row is a row of cues
    EXPECT_EQ(CueSheetSkippedRowLine(plan.skippedRows[0]),
              "line 1: cue Hamlet: \"Hamlet\" is not a cue number of 0.1 to 999.9 with at most one decimal");
    EXPECT_EQ(plan.show->cueList.cue(2).name, "Warm again");
    EXPECT_EQ(plan.show->cueList.cue(4).name, "New");
}

// The preview's rules: where the sheet says which column is what, and where the user does.
TEST(CueSpreadsheet, ThePreviewLetsTheUserSayWhichColumnIsWhat)
{
    const auto show = HouseShow();
    TCueSheetPreview withHeader("Hamlet\nQ,Description\n2,Warm again\n");
    EXPECT_FALSE(withHeader.choosesColumns());
    EXPECT_EQ(withHeader.sourceText(), "UTF-8, comma-separated, header on line 2");
    withHeader.refresh(*show);
    ASSERT_TRUE(withHeader.plan());
    EXPECT_EQ(withHeader.plan()->changes.entryCount(), 1u);

    // There is no header here, so the user must name the columns. sample(n) joins column n's
    // cells, 1-based, cutting long cells to 24 characters plus "...".
    TCueSheetPreview preview("12,\"A long label, with a comma\",5\n13,Sunset,8\n,Interval\n13.5,Night,3\n");
    EXPECT_TRUE(preview.refusal().empty());
    EXPECT_TRUE(preview.choosesColumns());
    EXPECT_EQ(preview.sourceText(), "UTF-8, comma-separated, no header recognised");
    EXPECT_EQ(preview.width(), 3);
    EXPECT_EQ(preview.sample(1), "12, 13, 13.5");
    EXPECT_EQ(preview.sample(2), "A long label, with a com..., Sunset, Interval");
    preview.refresh(*show);
    // The plan stays empty until some column is the Cue column.
    EXPECT_FALSE(preview.plan()); // nothing without the Cue column

    preview.setColumn(1, TCueSheetColumn::Cue);
    preview.setColumn(2, TCueSheetColumn::Label);
    preview.setColumn(3, TCueSheetColumn::Label); // twice: taken in the first, the other listed
    EXPECT_EQ(preview.columns(),
              std::vector<TCueSheetColumn>({TCueSheetColumn::Cue, TCueSheetColumn::Label, TCueSheetColumn::Label}));
    preview.refresh(*show);
    ASSERT_TRUE(preview.plan());
    // Cues 12, 13 and 13.5 are added, and ",Interval" has no number, so it is not taken. The
    // second Label column is the one listed.
    EXPECT_EQ(
        CueSheetSummaryLines(*preview.plan()),
        std::vector<std::string>({"Cues: 3 added", "Rows taken: 3; not taken: 1", "Columns not taken: column 3"}));
    EXPECT_EQ(CueSheetSkippedColumnLine(preview.plan()->skippedColumns.at(0)),
              "column 3: a second Label column (column 2 is taken)");
    const TCueSheetPlan plan = preview.takePlan();
    // HouseShow has five cues, so cue 12 is at position 6. Its label is cut to 16 characters.
    EXPECT_EQ(plan.show->cueList.cue(6).name, "A long label, wi");

    // The explicit length 4 keeps the zero byte in the view, and that byte makes the text refused
    // as binary data.
    TCueSheetPreview refused(std::string_view("Cue\0", 4));
    EXPECT_EQ(refused.refusal(), std::string(kMsgNotASpreadsheet) + "\nit holds binary data (line 1)");
}

TEST(CueSpreadsheet, TheExportIsTheStageManagersSheet)
{
    // The label starts with '-', so it gets the guard quote. Its comma and quotes make it a quoted
    // cell with the quotes doubled. Link 70 (tenths) is written as 7. Cue 5's Autostart type is
    // written as Follow Yes.
    auto show = HouseShow();
    show->cueList.cue(1).name = "-5 dB, \"dim\"";
    show->cueList.cue(2).link = 70;
    EXPECT_EQ(CueSheetExportText(*show), "\xEF\xBB\xBF"
                                         "Cue,Label,Up,Up Delay,Down,Down Delay,Follow,Link,Macro\r\n"
                                         "1,\"'-5 dB, \"\"dim\"\"\",3,0,3,0,,,\r\n"
                                         "2,Warm,5,0,0,0,,7,\r\n"
                                         "3,,0,0,0,0,,,\r\n"
                                         "5,Blackout,0,0,2,0,Yes,,\r\n"
                                         "7,Bows,0,0,0,0,,,12\r\n");
}

// Importing an export into the same show changes nothing: a random show, and shows read
// from damaged files (names of any bytes, numbers twice or above 999.9, times above
// 999.9 s, links to nothing) whose rows no import could make.
TEST(CueSpreadsheet, AnExportImportedIntoTheSameShowChangesNothing)
{
    // Each round trip must plan no change, skip no row or column, and leave a cue list equal to
    // the show's own.
    const auto roundTrip = [](const TShow& show) {
        const TCueSheetPlan plan = Plan(show, CueSheetExportText(show));
        EXPECT_TRUE(plan.changesNothing()) << FormatDiffText(plan.changes);
        EXPECT_TRUE(plan.skippedRows.empty()) << CueSheetSkippedRowLine(plan.skippedRows.front());
        EXPECT_TRUE(plan.skippedColumns.empty());
        EXPECT_TRUE(plan.show->cueList == show.cueList);
    };
    auto show = std::make_unique<TShow>();
    test::FillRandomShow(*show, 7, {.cues = 200});
    // These names test the formula guard, single Latin-1 bytes and UTF-8 bytes, which must all
    // come back unchanged.
    show->cueList.cue(1).name = "=HYPERLINK(1)";
    show->cueList.cue(2).name = "Caf\xE9 \xAB"
                                "a\xBB";
    show->cueList.cue(3).name = "Gr\xC3\xB6\xC3\x9F"
                                "e"; // UTF-8 bytes, as some files hold
    roundTrip(*show);

    // The seed is fixed, so the 30 damaged shows are the same on every run.
    std::mt19937 rng(4242);
    const auto corpus = test::ReadSectionCorpus(LUMORA_SECTION_CORPUS);
    for (int i = 0; i < 30; ++i) {
        test::TArbitraryShow arbitrary;
        test::MakeArbitraryShow(arbitrary, *show, rng, corpus);
        // arbitrary.how goes into the trace, so a failing pass names the damage it was built with.
        SCOPED_TRACE(arbitrary.how);
        roundTrip(*show);
    }
}

// Into a show without cues, the export gives every cue back with its fields (the levels
// stay with the show they came from).
TEST(CueSpreadsheet, AnExportGivesTheCuesFieldsToAnotherShow)
{
    auto show = std::make_unique<TShow>();
    test::FillRandomShow(*show, 11, {.cues = 80});
    // As a sheet into a show without cues can carry them: no Multipart cue, and links only
    // to cues of the sheet.
    std::set<int> numbers;
    // The numbers are collected first, so links to a cue the show lacks can be cleared below.
    for (int k = 1; k <= show->cueList.count; ++k)
        numbers.insert(show->cueList.cue(k).number);
    for (int k = 1; k <= show->cueList.count; ++k) {
        TCueRecord& cue = show->cueList.cue(k);
        // A sheet cannot make Multipart cues or links to cues it does not hold, so the source show
        // is reduced to what the import can rebuild.
        if (cue.type == kCueMultipart)
            cue.type = kCuePreset;
        if (numbers.count(cue.link) == 0)
            cue.link = 0;
    }
    // The target is an empty show, so every row adds a new cue.
    const TCueSheetPlan plan = Plan(TShow(), CueSheetExportText(*show));
    EXPECT_TRUE(plan.skippedRows.empty()) << CueSheetSkippedRowLine(plan.skippedRows.front());
    const TCueList& cues = plan.show->cueList;
    ASSERT_EQ(cues.count, show->cueList.count);
    for (int k = 1; k <= cues.count; ++k) {
        const TCueRecord& a = show->cueList.cue(k);
        const TCueRecord& b = cues.cue(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(std::tuple(a.number, a.name, a.timeUp, a.timeDown, a.delayUp, a.delayDown, a.link, a.macro),
                  std::tuple(b.number, b.name, b.timeUp, b.timeDown, b.delayUp, b.delayDown, b.link, b.macro));
        // New cues are always Track cues, so both Autostart types come back as Autostart & Track
        // and every other type as Track.
        EXPECT_EQ(b.type,
                  a.type == kCueAutostartPreset || a.type == kCueAutostartTrack ? kCueAutostartTrack : kCueTrack);
    }
}

// The import is one step of the show's history, named so; Undo takes all of it back. A
// plan that changes nothing makes no step.
TEST(CueSpreadsheet, TheImportIsOneStepOfTheHistory)
{
    test::TRecordingUi ui;
    TShowDocument document(ui);
    document.show() = *HouseShow();
    // catchUp runs before the snapshot of the cue list, so the undo check compares against the
    // state the history holds.
    document.catchUp();
    const TCueList before = document.show().cueList;
    TCueSheetPlan plan = Plan(document.show(), "Cue,Label,Up\n1,Sunrise,8\n1.5,Dawn,2\n9,Bows,1\n");
    // The plan is moved in, and a true result means the import made one history step.
    ASSERT_TRUE(ApplyCueSheetImport(document.state(), std::move(plan)));
    EXPECT_EQ(document.show().cueList.count, 7);
    ASSERT_NE(document.history().undoStep(), nullptr);
    EXPECT_EQ(document.history().undoStep()->by, kCueSheetImportStep);
    document.undo();
    EXPECT_TRUE(document.show().cueList == before);

    // An export imported back changes nothing. Apply then returns false and the history's move
    // count stays the same.
    const std::uint64_t moves = document.history().moves();
    EXPECT_FALSE(ApplyCueSheetImport(document.state(), Plan(document.show(), CueSheetExportText(document.show()))));
    EXPECT_EQ(document.history().moves(), moves);
}

} // namespace
} // namespace lumora
