// The profile editor's rules without its window: the mouse mapping, drawing, smoothing,
// ranges, the level entry, rename, reset, tabs and closing.

#include "patch/ProfileSheet.h"

#include "support/RecordingUi.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Strings = std::vector<std::string>;

class ProfileSheetTest : public ::testing::Test {
protected:
    test::TRecordingUi ui;
    TEditorState state{ui};
    TProfileSheet sheet{state};

    // Each test starts with the sheet already open, so the first profile is current before any
    // step. The members are built in the order they are declared: ui, then state, then sheet. That
    // order is needed because state takes ui and sheet takes state.
    void SetUp() override { sheet.open(); }
    // Collects the chart values of inputs first to last, both ends included. For example,
    // values(8, 12) gives five values, for inputs 8, 9, 10, 11 and 12.
    std::vector<int> values(int first, int last) const
    {
        std::vector<int> v;
        for (int i = first; i <= last; ++i)
            v.push_back(sheet.chartValue(i));
        return v;
    }
};

// The plot runs from x 10 to 522 and from y 300 at the bottom up to y 44 at the top. So x minus
// 10, halved, gives the input, and 300 minus y gives the output.
TEST(ChartMapping, MouseToInputAndOutput)
{
    // A plot 512 pixels wide and 256 high: two pixels an input, one an output step.
    EXPECT_EQ(ChartPointAt(10, 300, 10, 44, 522, 300), (TChartPoint{0, 0}));
    // 3.9 pixels to the right halves to 1.95, which becomes input 1 and not 2: the input is
    // rounded down. Half a pixel up still gives output 0.
    EXPECT_EQ(ChartPointAt(13.9, 299.5, 10, 44, 522, 300), (TChartPoint{1, 0}));
    EXPECT_EQ(ChartPointAt(14, 299, 10, 44, 522, 300), (TChartPoint{2, 1}));
    // The last pixel column, 511 pixels from the left, gives input 255. The top edge gives 256,
    // which is one above the largest level that can be stored.
    EXPECT_EQ(ChartPointAt(521, 44, 10, 44, 522, 300), (TChartPoint{255, 256}));
    // One pixel outside the plot on both sides gives -1 for both values rather than being clamped
    // to 0.
    EXPECT_EQ(ChartPointAt(9, 301, 10, 44, 522, 300), (TChartPoint{-1, -1}));
    EXPECT_EQ(ChartPointAt(0, 0, 10, 10, 10, 10), TChartPoint{}) << "no plot, no point";
}

TEST_F(ProfileSheetTest, OpensOnProfileOne)
{
    EXPECT_EQ(sheet.current(), 1);
    EXPECT_EQ(sheet.workingName(), "Linear");
    EXPECT_EQ(sheet.outText(200), "200");
    EXPECT_FALSE(sheet.changed());
}

// moveTo gives back the first and last inputs it changed, or nothing when it changed nothing.
TEST_F(ProfileSheetTest, DrawingAtTheEdgesAndFastMoves)
{
    sheet.pressLeft();
    EXPECT_FALSE(sheet.moveTo({0, 50})) << "input 0 changes nothing";
    EXPECT_FALSE(sheet.changed());
    sheet.releaseButton();

    sheet.pressLeft();
    // A point at input 1 also sets its neighbours, so inputs 0 to 2 become 50 while input 3 keeps
    // its straight-line value.
    EXPECT_EQ(sheet.moveTo({1, 50}), (std::pair{0, 2}));
    EXPECT_EQ(values(0, 3), (std::vector<int>{50, 50, 50, 3}));
    EXPECT_TRUE(sheet.changed());
    sheet.releaseButton();

    sheet.pressLeft();
    sheet.moveTo({40, 128});
    // The fast move from 40 to 60 fills every input in between, plus one on each side, so a quick
    // stroke leaves no gaps. Inputs 38 and 62 keep their straight-line values.
    EXPECT_EQ(sheet.moveTo({60, 128}), (std::pair{39, 61}));
    for (int i = 39; i <= 61; ++i)
        EXPECT_EQ(sheet.chartValue(i), 128) << i;
    EXPECT_EQ(sheet.chartValue(38), 38);
    EXPECT_EQ(sheet.chartValue(62), 62);
    EXPECT_FALSE(sheet.moveTo({255, 10})) << "input 255 is out of reach";
    EXPECT_FALSE(sheet.moveTo({100, 256})) << "above the top";
    sheet.releaseButton();
    EXPECT_FALSE(sheet.moveTo({100, 10})) << "not drawing";
}

TEST_F(ProfileSheetTest, SmoothingLinearAndASpike)
{
    // On the straight line from 0 to 255 that profile 1 starts with, smoothing changes nothing. It
    // returns false and leaves the sheet unchanged.
    EXPECT_FALSE(sheet.smooth());
    EXPECT_FALSE(sheet.changed()) << "a straight line does not move";

    // A single spike at input 100 is pulled down to 245, and its neighbours are raised. The two
    // end points, 0 and 255, do not move.
    sheet.editOut(100, "255");
    ASSERT_TRUE(sheet.smooth());
    EXPECT_EQ(sheet.chartValue(100), 245);
    EXPECT_GT(sheet.chartValue(99), 99);
    EXPECT_GT(sheet.chartValue(101), 101);
    EXPECT_EQ(sheet.chartValue(0), 0);
    EXPECT_EQ(sheet.chartValue(255), 255);
}

TEST_F(ProfileSheetTest, SmoothingKeepsValuesInRange)
{
    // Even inputs are set to 0 and odd inputs to 255, the sharpest zigzag possible. The smoothing
    // run with 50 must still leave every value in 0..255.
    for (int i = 0; i < kProfilePoints; ++i)
        sheet.editOut(i, i % 2 ? "255" : "0");
    sheet.smooth(50);
    for (int i = 0; i < kProfilePoints; ++i) {
        EXPECT_GE(sheet.chartValue(i), 0);
        EXPECT_LE(sheet.chartValue(i), 255);
    }
}

TEST_F(ProfileSheetTest, EmptyCellCountsAsZeroUntilLeft)
{
    // Until the cell is left, the empty text stays as it is but counts as 0 in the chart. Leaving
    // the cell writes the 0 into it.
    sheet.editOut(10, "");
    EXPECT_EQ(sheet.outText(10), "");
    EXPECT_EQ(sheet.chartValue(10), 0);
    sheet.leaveCell(10);
    EXPECT_EQ(sheet.outText(10), "0");
}

TEST_F(ProfileSheetTest, RangesEitherWayRound)
{
    sheet.setEnd(5);
    EXPECT_FALSE(sheet.hasRange()) << "no anchor, no range";
    // Rows are one above inputs. Rows 10 to 12 are inputs 9 to 11, so values(8, 12) shows 77 in
    // the three middle places.
    sheet.setAnchor(10);
    sheet.setEnd(12);
    EXPECT_EQ(sheet.selectedRows(), (std::pair{10, 12}));
    // Setting the level also clears the range and puts the anchor back to 0.
    sheet.setRangeLevel(77);
    EXPECT_EQ(values(8, 12), (std::vector<int>{8, 77, 77, 77, 12}));
    EXPECT_FALSE(sheet.hasRange());
    EXPECT_EQ(sheet.anchor(), 0);

    // An anchor below the end gives the same ordered pair as the other way round.
    sheet.setAnchor(30);
    sheet.setEnd(28);
    EXPECT_EQ(sheet.selectedRows(), (std::pair{28, 30}));
    sheet.setRangeLevel(5);
    EXPECT_EQ(values(26, 30), (std::vector<int>{26, 5, 5, 5, 30})) << "rows 28..30 are inputs 27..29";
    EXPECT_TRUE(sheet.changed());
}

TEST_F(ProfileSheetTest, LevelEntry)
{
    const struct {
        const char* text;
        std::optional<int> level;
    } cases[] = {{"0", 0},          {"255", 255}, {"256", std::nullopt}, {"-1", std::nullopt}, {"abc", std::nullopt},
                 {"", std::nullopt}};
    // Each rejected text adds exactly one message, and an accepted one adds none. ui is cleared
    // for each case so that the count is per case.
    for (const auto& c : cases) {
        ui.clear();
        EXPECT_EQ(ReadProfileLevel(c.text, ui), c.level) << c.text;
        EXPECT_EQ(ui.messages().size(), c.level ? 0U : 1U) << c.text;
    }
    // Only the last case is left in the messages: the empty text, which was rejected.
    EXPECT_EQ(ui.messages(), Strings{"Please enter a number between 0 and 255."});
}

TEST_F(ProfileSheetTest, EmptyRenameIsKept)
{
    // An empty name is taken as a real change. Answering Yes on close stores it and marks the show
    // as changed.
    sheet.rename("");
    EXPECT_TRUE(sheet.changed());
    ui.answerYes();
    ASSERT_TRUE(sheet.queryClose());
    EXPECT_TRUE(state.show().profile(1).name.empty());
    EXPECT_EQ(state.globals.showChanged, 1);
}

TEST_F(ProfileSheetTest, ResetProfileSeven)
{
    state.show().profile(7).name = "Mine";
    state.show().profile(7).curve.fill(9);
    // The sheet is opened again after profile 7 is edited in the show, and before that profile is
    // chosen.
    sheet.open();
    ASSERT_TRUE(sheet.choose(7));
    sheet.editOut(3, "200");
    ui.answerNo();
    // Answering No keeps the reset from happening, so the typed 200 stays.
    EXPECT_FALSE(sheet.resetProfile());
    EXPECT_EQ(sheet.outText(3), "200");
    ui.answerYes();
    // Answering Yes empties the name and puts the curve back to the straight line, where each
    // input equals its output. It also clears the sheet's changed flag and marks the show as
    // changed.
    ASSERT_TRUE(sheet.resetProfile());
    EXPECT_TRUE(state.show().profile(7).name.empty());
    for (int i = 0; i < kProfilePoints; ++i)
        ASSERT_EQ(state.show().profile(7).curve[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(sheet.outText(3), "3");
    EXPECT_FALSE(sheet.changed());
    EXPECT_EQ(state.globals.showChanged, 1);
    EXPECT_EQ(ui.messages().back(), kMsgResetProfile);
}

TEST_F(ProfileSheetTest, TabsAskAndCancelStays)
{
    // Leaving a profile that has unsaved edits asks whether to keep them. Before asking, the empty
    // cell is already filled with 0.
    sheet.editOut(5, "");
    ui.answer(IUserInterface::Answer::Cancel);
    EXPECT_FALSE(sheet.choose(2));
    EXPECT_EQ(sheet.current(), 1);
    EXPECT_EQ(sheet.outText(5), "0") << "the empty cell was filled first";
    // No throws the edits away. Profile 1's stored curve still has 5 at input 5, and the sheet
    // moves to profile 2.
    ui.answerNo();
    EXPECT_TRUE(sheet.choose(2));
    EXPECT_EQ(state.show().profile(1).curve[5], 5);
    EXPECT_EQ(sheet.workingName(), "Preheat 1");
    // allAnswered shows that every scripted answer was used, so no extra question was asked.
    EXPECT_TRUE(sheet.choose(3)) << "nothing changed: no question";
    EXPECT_TRUE(ui.allAnswered());
}

TEST_F(ProfileSheetTest, KeepStoresNameAndCurve)
{
    sheet.rename("Dim curve");
    // The cell emptied at input 255 is stored as 0 when the profile is kept, and input 254 is left
    // as it was.
    sheet.editOut(255, "");
    ui.answerYes();
    ASSERT_TRUE(sheet.queryClose());
    EXPECT_EQ(state.show().profile(1).name, "Dim curve");
    EXPECT_EQ(state.show().profile(1).curve[255], 0);
    EXPECT_EQ(state.show().profile(1).curve[254], 254);
}

TEST_F(ProfileSheetTest, UndoAllGivesTheOpenedProfileRedoAllTheEditedOne)
{
    const TProfileWorkingCopy opened = sheet.workingCopy();
    // Several edits of the same cell before it is left make a single "Typing" step. Dropping the
    // typing with Escape makes none.
    sheet.editOut(10, "2"); // the keys typed into one cell are one step
    sheet.editOut(10, "25");
    sheet.leaveCell(10);
    sheet.editOut(11, "");
    sheet.dropTyping(11); // Escape: no step
    sheet.editOut(12, "");
    sheet.leaveCell(12); // emptied and left: 0
    sheet.pressLeft();
    sheet.moveTo({40, 128});
    sheet.moveTo({60, 128});
    sheet.releaseButton(); // one stroke, one step
    ASSERT_TRUE(sheet.smooth());
    sheet.setAnchor(100);
    sheet.setEnd(90);
    sheet.setRangeLevel(7);
    sheet.rename("Fluor");
    const TProfileWorkingCopy edited = sheet.workingCopy();

    std::vector<std::string> undone;
    ASSERT_NO_FATAL_FAILURE(test::UndoAll(sheet, undone));
    // The six steps are undone in reverse order. Both the typed cell and the emptied-and-left cell
    // count as "Typing".
    EXPECT_EQ(undone, (std::vector<std::string>{"Rename", "Set Level", "Smoothing", "Drawing", "Typing", "Typing"}));
    EXPECT_EQ(sheet.workingCopy(), opened);
    EXPECT_FALSE(sheet.changed()); // nothing to keep: closing asks nothing
    EXPECT_EQ(values(9, 12), (std::vector<int>{9, 10, 11, 12}));

    test::RedoAll(sheet);
    EXPECT_EQ(sheet.workingCopy(), edited);
    EXPECT_EQ(sheet.chartValue(95), 7);
    EXPECT_EQ(sheet.workingName(), "Fluor");

    // Kept: the edits are the show's now, not the window's.
    ui.answerYes();
    // Once the profile is kept, the undo history is empty.
    ASSERT_TRUE(sheet.queryClose());
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_EQ(state.show().profile(1).name.str(), "Fluor");
}

TEST_F(ProfileSheetTest, AHundredAndMoreStepsEndingWithTheTab)
{
    // The loop switches between cells 1 and 2, and each leave makes its own step: 120 in all.
    // Undoing all of them gives back inputs 1 and 2.
    for (int i = 0; i < 120; ++i) {
        sheet.editOut(1 + i % 2, std::to_string(i));
        sheet.leaveCell(1 + i % 2);
    }
    EXPECT_EQ(test::UndoCount(sheet), 120);
    EXPECT_EQ(values(1, 2), (std::vector<int>{1, 2}));
    ASSERT_TRUE(sheet.redo());
    ui.answerNo();
    // Choosing another tab, after answering No, clears both the undo and the redo history.
    ASSERT_TRUE(sheet.choose(2));
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_EQ(sheet.redoName(), nullptr);
}

} // namespace
} // namespace lumora
