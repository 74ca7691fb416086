/*
 * Checks the paperwork lists a show yields: the channel hookup, the dimmer schedule and the cue
 * sheet. Each list is a set of text rows with a header row first. The row builders are tested
 * directly. The Print functions are tested through the CSV files they write into a temporary
 * directory, with a recording UI catching the messages shown when there is nothing to list.
 * PaperworkPrintRows turns written cells back into what a printed page shows, and PaperworkTime
 * and NameAsUtf8 are checked on their own.
 */
#include "exchange/Paperwork.h"

#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace lumora {
namespace {

// Builds a show with four dimmers spread over both patch pages, one of them parked, and a profile
// whose name is in Latin-1, so the lists must convert it.
std::unique_ptr<TShow> SmallPatch()
{
    auto show = std::make_unique<TShow>();
    show->ClearPatches();
    // Stored profile numbers count from zero: the 1 here names profile(2), as the Fluorescent
    // cells below show. Of the two flags, the last turns on Non-Dim and the one before it turns on
    // Park.
    show->patch(1).dimmer(7) = {3, 80, 1, false, true}; // channel 3, profile 2, non-dim
    show->patch(1).dimmer(2) = {3, 100, 0, false, false};
    show->patch(2).dimmer(1) = {1, 50, 0, false, false};
    // This dimmer is parked and flagged non-dim at once. The lists show its Channel as empty,
    // Non-Dim as No and Park as Yes, and put it after every channel.
    show->patch(1).dimmer(9) = {kParkedChannel, 40, 0, true, true};
    show->profile(2).name = "Fluoresc\xE9nt";
    return show;
}

TEST(PaperworkLists, ChannelHookupGoesByChannelThenPage)
{
    // Channel 1 on page 2 comes before channel 3 on page 1, and the two dimmers of channel 3
    // follow their dimmer numbers.
    const auto rows = ChannelHookupRows(*SmallPatch());
    const std::vector<TReportRow> expected = {
        {"Channel", "Page", "Dimmer", "Level", "Profile", "Non-Dim", "Park"},
        {"1", "2", "1", "50", "Linear", "No", "No"},
        {"3", "1", "2", "100", "Linear", "No", "No"},
        {"3", "1", "7", "80", "Fluoresc\xC3\xA9nt", "Yes", "No"},
        {"", "1", "9", "40", "Linear", "No", "Yes"}, // parked: no non-dim, as the patch report says
    };
    EXPECT_EQ(rows, expected);
}

TEST(PaperworkLists, DimmerScheduleGoesByPageThenDimmer)
{
    // Here the page is the first key, so page 2's dimmer moves to the end and the parked dimmer
    // keeps its place by dimmer number.
    const auto rows = DimmerScheduleRows(*SmallPatch());
    const std::vector<TReportRow> expected = {
        {"Page", "Dimmer", "Channel", "Level", "Profile", "Non-Dim", "Park"},
        {"1", "2", "3", "100", "Linear", "No", "No"},
        {"1", "7", "3", "80", "Fluoresc\xC3\xA9nt", "Yes", "No"},
        {"1", "9", "", "40", "Linear", "No", "Yes"},
        {"2", "1", "1", "50", "Linear", "No", "No"},
    };
    EXPECT_EQ(rows, expected);
}

// A dimmer fed by a channel the console does not have (only a damaged or diskette show
// holds one) is listed with a remark, after the console's channels, never left out; the
// Remark column is there only then, so every other list stays as it was.
TEST(PaperworkLists, ADimmerFedByAChannelAbove512IsListedWithARemark)
{
    auto show = SmallPatch();
    // Channel 600 sorts after channel 3 in the hookup but still before the parked dimmer; in the
    // schedule it simply takes its dimmer's place.
    show->patch(1).dimmer(4) = {600, 100, 0, false, false};
    const std::vector<TReportRow> hookup = {
        {"Channel", "Page", "Dimmer", "Level", "Profile", "Non-Dim", "Park", "Remark"},
        {"1", "2", "1", "50", "Linear", "No", "No", ""},
        {"3", "1", "2", "100", "Linear", "No", "No", ""},
        {"3", "1", "7", "80", "Fluoresc\xC3\xA9nt", "Yes", "No", ""},
        {"600", "1", "4", "100", "Linear", "No", "No", "channel above 512"},
        {"", "1", "9", "40", "Linear", "No", "Yes", ""},
    };
    EXPECT_EQ(ChannelHookupRows(*show), hookup);
    const std::vector<TReportRow> schedule = {
        {"Page", "Dimmer", "Channel", "Level", "Profile", "Non-Dim", "Park", "Remark"},
        {"1", "2", "3", "100", "Linear", "No", "No", ""},
        {"1", "4", "600", "100", "Linear", "No", "No", "channel above 512"},
        {"1", "7", "3", "80", "Fluoresc\xC3\xA9nt", "Yes", "No", ""},
        {"1", "9", "", "40", "Linear", "No", "Yes", ""},
        {"2", "1", "1", "50", "Linear", "No", "No", ""},
    };
    EXPECT_EQ(DimmerScheduleRows(*show), schedule);
    // Page 2 alone holds none: no remark column there.
    EXPECT_EQ(DimmerScheduleRows(*show, TPaperworkPages::Page2).front().size(), 7u);
}

TEST(PaperworkLists, CueSheetIsTheStageManagersList)
{
    auto show = std::make_unique<TShow>();
    // Cue numbers and times are kept in tenths: number 15 prints as 1.5, timeUp 25 as 2.5, delayUp
    // 10 as 1 and the link to 100 as 10. The macro number 12 is printed unchanged.
    TCueRecord cue = TCueList::MakeEmptyCue();
    cue.number = 15;
    cue.name = "Door, \"slam\"";
    cue.type = kCueAutostartTrack;
    cue.timeUp = 25;
    cue.delayUp = 10;
    cue.timeDown = 40;
    cue.link = 100;
    cue.macro = 12;
    show->cueList.InsertSorted(cue);
    cue = TCueList::MakeEmptyCue();
    cue.number = 20;
    show->cueList.InsertSorted(cue);
    // The second cue, left as MakeEmptyCue made it, shows as a Preset with zero times and empty
    // Link and Macro cells.
    const auto rows = CueSheetRows(*show);
    const std::vector<TReportRow> expected = {
        {"Cue", "Label", "Type", "Up", "Up Delay", "Down", "Down Delay", "Link", "Macro"},
        {"1.5", "Door, \"slam\"", "Autostart & Track", "2.5", "1", "4", "0", "10", "12"},
        {"2", "", "Preset", "0", "0", "0", "0", "", ""},
    };
    EXPECT_EQ(rows, expected);
    // One header line, fields quoted where they must be, CR LF.
    test::TTempDir dir;
    test::TRecordingUi ui;
    ASSERT_EQ(PrintCueSheet(*show, ui, dir.file("sheet.csv")), TReportOutcome::Written);
    std::ifstream in(dir.file("sheet.csv"), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Everything before the second data row is compared, so the header and the first row must
    // match byte for byte, including the doubled quotes inside the quoted label.
    EXPECT_EQ(text.substr(0, text.find("\r\n2,")), "Cue,Label,Type,Up,Up Delay,Down,Down Delay,Link,Macro\r\n"
                                                   "1.5,\"Door, \"\"slam\"\"\",Autostart & Track,2.5,1,4,0,10,12");
}

TEST(PaperworkLists, AnEmptyShowHasNothingToList)
{
    auto show = std::make_unique<TShow>();
    // With the patches cleared and no cues, each Print call returns NothingToPrint and shows one
    // message, in the order the calls were made.
    show->ClearPatches();
    test::TTempDir dir;
    test::TRecordingUi ui;
    EXPECT_EQ(PrintCueSheet(*show, ui, dir.file("a.csv")), TReportOutcome::NothingToPrint);
    EXPECT_EQ(PrintChannelHookup(*show, ui, dir.file("b.csv")), TReportOutcome::NothingToPrint);
    EXPECT_EQ(PrintDimmerSchedule(*show, ui, dir.file("c.csv")), TReportOutcome::NothingToPrint);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{kMsgNoCues, kMsgNothingPatched, kMsgNothingPatched}));
}

// Names a spreadsheet would run as formulas get the usual ' guard; the program's own
// numbers stay numbers. Read back with the CSV reader, as a spreadsheet reads the file.
TEST(PaperworkLists, TextsThatWouldRunAsFormulasAreGuarded)
{
    const struct {
        const char* name;
        const char* cell;
    } cases[] = {
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"+1", "'+1"},
        {"-2 dB", "'-2 dB"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\rCR", "'\rCR"},
        {"Door = slam", "Door = slam"},
        {"'quoted", "'quoted"},
        {"", ""},
    };
    auto show = std::make_unique<TShow>();
    int number = 10;
    for (const auto& c : cases) {
        TCueRecord cue = TCueList::MakeEmptyCue();
        // Cue numbers 10, 20 up to 90 are written as 1 to 9, so the Cue column holds plain numbers
        // that need no guard.
        cue.number = static_cast<std::uint16_t>(number);
        cue.name = c.name;
        // 750 tenths are written as 75 in the file and as 1:15 on the printed page.
        cue.timeUp = 750;
        number += 10;
        show->cueList.InsertSorted(cue);
    }
    show->profile(1).name = "-6dB curve";
    // Setting dimmer 1 to the first profile changes page 1 from the default, so the hookup lists
    // it. Its profile name begins with a minus and must be guarded too.
    show->patch(1).dimmer(1).Profile = 0;
    test::TTempDir dir;
    test::TRecordingUi ui;
    ASSERT_EQ(PrintCueSheet(*show, ui, dir.file("sheet.csv")), TReportOutcome::Written);
    ASSERT_EQ(PrintChannelHookup(*show, ui, dir.file("hookup.csv")), TReportOutcome::Written);
    std::ifstream in(dir.file("sheet.csv"), std::ios::binary);
    const auto rows = ParseCsv(std::string{std::istreambuf_iterator<char>(in), {}});
    // The file must hold one header row plus one row per cue, so the embedded tab and CR
    // characters must not split a record.
    ASSERT_EQ(rows.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The guard is a leading apostrophe. A name that already starts with one, has an equals
        // sign further in, or is empty stays as typed.
        EXPECT_EQ(rows[i + 1][1], cases[i].cell);
        EXPECT_EQ(rows[i + 1][0], std::to_string(i + 1)); // numbers as they are
        EXPECT_EQ(rows[i + 1][3], "75");
    }
    std::ifstream hookupIn(dir.file("hookup.csv"), std::ios::binary);
    const auto hookup = ParseCsv(std::string{std::istreambuf_iterator<char>(hookupIn), {}});
    ASSERT_GT(hookup.size(), 1u);
    EXPECT_EQ(hookup[1][4], "'-6dB curve");

    // The printed page shows the names as typed.
    std::vector<TReportRow> printed = rows;
    // Strips the guard apostrophe from the labels and rewrites the time cells as minutes and
    // seconds.
    PaperworkPrintRows(printed, true);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(printed[i + 1][1], std::string(cases[i].name)) << i;
    EXPECT_EQ(printed[1][3], "1:15");
}

TEST(PaperworkLists, PrintedTimesOfAMinuteOrMoreAreMinutesAndSeconds)
{
    // Times below 600 tenths are seconds, with a tenth shown only when it is not zero. From 600
    // they become minutes and seconds, so 8042 is 804.2 seconds, shown as 13:24.2.
    const std::pair<std::uint16_t, const char*> cases[] = {{0, "0"},          {25, "2.5"},      {599, "59.9"},
                                                           {600, "1:00"},     {750, "1:15"},    {605, "1:00.5"},
                                                           {8042, "13:24.2"}, {9999, "16:39.9"}};
    for (const auto& [tenths, text] : cases)
        EXPECT_EQ(PaperworkTime(tenths), text) << tenths;
    std::vector<TReportRow> rows = {{"Cue", "Label", "Type", "Up", "Up Delay", "Down", "Down Delay", "Link"},
                                    {"1", "x", "Preset", "75", "802.4", "0.5", "60", "90"}};
    PaperworkPrintRows(rows, true);
    // Only the four time columns are rewritten: 802.4 seconds becomes 13:22.4 and 60 becomes 1:00,
    // while Link 90 and the 0.5 second Down time stay as they are.
    EXPECT_EQ(rows[1], (TReportRow{"1", "x", "Preset", "1:15", "13:22.4", "0.5", "1:00", "90"}));
}

// The hookup and the dimmer schedule list the pages chosen; by default the pages that
// hold a patch other than the untouched 1:1 default, and page 1 when neither does.
TEST(PaperworkLists, PagesChosenAndTheUntouchedDefaultLeftOut)
{
    enum Page { Untouched, Changed, Cleared };
    const struct {
        Page one, two;
        TPaperworkPages choice;
        std::vector<std::string> pages; // the Page column's values, in order of first sight
    } cases[] = {
        {Untouched, Untouched, TPaperworkPages::Default, {"1"}},
        {Changed, Untouched, TPaperworkPages::Default, {"1"}},
        {Untouched, Changed, TPaperworkPages::Default, {"2"}},
        {Changed, Changed, TPaperworkPages::Default, {"1", "2"}},
        {Changed, Untouched, TPaperworkPages::Both, {"1", "2"}},
        {Changed, Changed, TPaperworkPages::Page2, {"2"}},
        {Cleared, Untouched, TPaperworkPages::Default, {}}, // page 1 holds nothing: nothing to print
        {Untouched, Cleared, TPaperworkPages::Page1, {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.one) + " " + std::to_string(c.two) + " " +
                     std::to_string(static_cast<int>(c.choice)));
        auto show = std::make_unique<TShow>(); // both pages untouched
        // A changed page has dimmer 600 moved to channel 3, so it differs from the 1:1 default; a
        // cleared page holds no patch at all.
        for (const auto& [page, state] : {std::pair{1, c.one}, std::pair{2, c.two}}) {
            if (state == Changed)
                show->patch(page).dimmer(600).Channel = 3;
            if (state == Cleared)
                show->patch(page).Clear();
        }
        const auto rows = DimmerScheduleRows(*show, c.choice);
        std::vector<std::string> pages;
        // The schedule is sorted by page, so collapsing repeated neighbours leaves each page once,
        // in order.
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (pages.empty() || pages.back() != rows[r][0])
                pages.push_back(rows[r][0]);
        EXPECT_EQ(pages, c.pages);
        const auto hookup = ChannelHookupRows(*show, c.choice);
        // Both lists hold one row per listed dimmer, so for any choice of pages their lengths
        // match.
        EXPECT_EQ(hookup.size(), rows.size());
    }
}

TEST(PaperworkLists, NamesBecomeUtf8)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},       // UTF-8 already
        {"caf\xE9", "caf\xC3\xA9"},           // Latin-1
        {"cut \xC3", "cut \xC3\x83"},         // a UTF-8 sequence cut short
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"}, // three bytes
        {"\xFF", "\xC3\xBF"},
    };
    // A name that is valid UTF-8 is kept; otherwise every byte is taken as Latin-1. So a lone lead
    // byte 0xC3 becomes C3 83, and 0xFF becomes C3 BF.
    for (const auto& c : cases)
        EXPECT_EQ(NameAsUtf8(c.in), c.out) << c.in;
}

} // namespace
} // namespace lumora
