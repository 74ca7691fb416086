#include "exchange/Paperwork.h"

#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace lumora {
namespace {

std::unique_ptr<TShow> SmallPatch()
{
    auto show = std::make_unique<TShow>();
    show->ClearPatches();
    show->patch(1).dimmer(7) = {3, 80, 1, false, true}; // channel 3, profile 2, non-dim
    show->patch(1).dimmer(2) = {3, 100, 0, false, false};
    show->patch(2).dimmer(1) = {1, 50, 0, false, false};
    show->patch(1).dimmer(9) = {kParkedChannel, 40, 0, true, true};
    show->profile(2).name = "Fluoresc\xE9nt";
    return show;
}

TEST(PaperworkLists, ChannelHookupGoesByChannelThenPage)
{
    const auto rows = ChannelHookupRows(*SmallPatch());
    const std::vector<TReportRow> expected = {
        {"Channel", "Page", "Dimmer", "Level", "Profile", "Non-Dim", "Park"},
        {"1", "2", "1", "50", "Linear", "No", "No"},
        {"3", "1", "2", "100", "Linear", "No", "No"},
        {"3", "1", "7", "80", "Fluoresc\xC3\xA9nt", "Yes", "No"},
        {"", "1", "9", "40", "Linear", "Yes", "Yes"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(PaperworkLists, DimmerScheduleGoesByPageThenDimmer)
{
    const auto rows = DimmerScheduleRows(*SmallPatch());
    const std::vector<TReportRow> expected = {
        {"Page", "Dimmer", "Channel", "Level", "Profile", "Non-Dim", "Park"},
        {"1", "2", "3", "100", "Linear", "No", "No"},
        {"1", "7", "3", "80", "Fluoresc\xC3\xA9nt", "Yes", "No"},
        {"1", "9", "", "40", "Linear", "Yes", "Yes"},
        {"2", "1", "1", "50", "Linear", "No", "No"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(PaperworkLists, CueSheetIsTheStageManagersList)
{
    auto show = std::make_unique<TShow>();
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
    EXPECT_EQ(text.substr(0, text.find("\r\n2,")),
              "Cue,Label,Type,Up,Up Delay,Down,Down Delay,Link,Macro\r\n"
              "1.5,\"Door, \"\"slam\"\"\",Autostart & Track,2.5,1,4,0,10,12");
}

TEST(PaperworkLists, AnEmptyShowHasNothingToList)
{
    auto show = std::make_unique<TShow>();
    show->ClearPatches();
    test::TTempDir dir;
    test::TRecordingUi ui;
    EXPECT_EQ(PrintCueSheet(*show, ui, dir.file("a.csv")), TReportOutcome::NothingToPrint);
    EXPECT_EQ(PrintChannelHookup(*show, ui, dir.file("b.csv")), TReportOutcome::NothingToPrint);
    EXPECT_EQ(PrintDimmerSchedule(*show, ui, dir.file("c.csv")), TReportOutcome::NothingToPrint);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{kMsgNoCues, kMsgNothingPatched, kMsgNothingPatched}));
}

TEST(PaperworkLists, NamesBecomeUtf8)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},           // UTF-8 already
        {"caf\xE9", "caf\xC3\xA9"},               // Latin-1
        {"cut \xC3", "cut \xC3\x83"},             // a UTF-8 sequence cut short
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},     // three bytes
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameAsUtf8(c.in), c.out) << c.in;
}

} // namespace
} // namespace lumora
