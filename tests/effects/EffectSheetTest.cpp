// The effect editor's rules without its window: showing an effect, typed levels and
// their marks, the selection and Set Channel Levels, Clear Effect, and what a store
// writes (or, when it fails, leaves alone).

#include "effects/EffectSheet.h"

#include "show/ValueHelpers.h"
#include "support/RecordingUi.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumora {
namespace {

using test::TRecordingUi;

// Each test gets a fresh recording UI, editor state and sheet. Members are built in declaration
// order, so `ui` must come before `state` and `state` before `sheet`, because each is built from
// the one before it.
class EffectSheetTest : public ::testing::Test {
protected:
    TRecordingUi ui;
    // The state sits behind a pointer, and the sheet is built from `*state`, so the sheet sees the
    // same show that `effect()` reads and writes.
    std::unique_ptr<TEditorState> state = std::make_unique<TEditorState>(ui);
    TEffectSheet sheet{*state};
    int asked = 0;
    // This is the answer the name prompt gives. A test that calls `reset()` makes the prompt
    // return no name, as a cancel would.
    std::optional<std::string> nameAnswer = std::string("Answer");

    // The callback captures `this`. Each call adds one to `asked` and returns whatever
    // `nameAnswer` holds at that moment, so later changes to `nameAnswer` take effect.
    TEffectSheet::TAskName askName()
    {
        return [this] {
            ++asked;
            return nameAnswer;
        };
    }
    TEffect& effect(int n) { return state->show().effect(n); }
    // `k` is 1-based and writes `Entries[k-1]` directly, bypassing the sheet. The braces follow
    // the entry's field order: channel, level, step. `StepCount` is not touched, so tests that use
    // `put` set it themselves.
    void put(int n, int k, std::uint8_t step, std::uint16_t channel, std::uint8_t level)
    {
        effect(n).Entries[k - 1] = {channel, level, step};
    }
};

// With `StepCount` 2 and stored levels 255 and 0, the sheet shows 100% and 0%. It drops the
// trailing blanks from the stored name, and shows the stored 25 tenths as "2.5".
TEST_F(EffectSheetTest, ShowsTheStoredEntriesWithTheirMarks)
{
    TEffect& e = effect(1);
    e.Name.assign("Chase           ");
    e.EffectType = kEffectBounce;
    e.EffectTime = 25;
    e.StepCount = 2;
    put(1, 1, 1, 5, 255);
    put(1, 2, 2, 512, 0);
    put(1, 3, 101, 7, 10); // outside the sheet: skipped
    put(1, 4, 3, 513, 10); // outside the sheet: skipped
    sheet.open();
    EXPECT_EQ(sheet.nameText(), "Chase");
    EXPECT_EQ(sheet.typeText(), "Bounce");
    EXPECT_EQ(sheet.timeText(), "2.5");
    EXPECT_TRUE(sheet.defined());
    EXPECT_EQ(sheet.percent(1, 5), 100);
    EXPECT_EQ(sheet.percent(2, 512), 0); // a stored 0 is a level
    // -1 is the sheet's value for a cell that holds no level at all.
    EXPECT_EQ(sheet.percent(2, 511), -1);
    EXPECT_TRUE(sheet.filledMark(2, 512));
    // Only the two entries that fall inside the grid count. The step-101 entry and the channel-513
    // entry are left out.
    EXPECT_EQ(sheet.filledCells(), 2);
    // The arrow in the list marks effect 1, whose steps exist in the show.
    EXPECT_EQ(sheet.listText(1), "1 <-");
    EXPECT_EQ(sheet.listText(2), "2");
    EXPECT_EQ(sheet.labelText(), "Effect #1");
    EXPECT_FALSE(sheet.modified());
}

// A fresh effect has no steps, so the type box is empty while the time still reads the stored 0.
TEST_F(EffectSheetTest, AnUndefinedEffectShowsNoType)
{
    sheet.open();
    EXPECT_FALSE(sheet.defined());
    EXPECT_EQ(sheet.typeText(), "");
    EXPECT_EQ(sheet.timeText(), "0");
}

// A type and name chosen for an effect without steps are stored; the type shows next
// time and stays through the next store.
TEST_F(EffectSheetTest, AStoredTypeOfAnEffectWithoutStepsShowsAndStays)
{
    sheet.open();
    sheet.editType("Bounce");
    sheet.editName("Chase");
    ASSERT_TRUE(sheet.store(askName()));
    EXPECT_EQ(effect(1).EffectType, kEffectBounce);
    // Opening again reloads from the show, so the type shown here is the one the store wrote.
    sheet.open();
    EXPECT_EQ(sheet.typeText(), "Bounce");
    sheet.editName("Chase 2");
    ASSERT_TRUE(sheet.store(askName()));
    EXPECT_EQ(effect(1).EffectType, kEffectBounce);
}

// Name and time not edited stay as stored: a time above 999.9 s neither blocks the store
// nor changes, a name stays with its blanks.
TEST_F(EffectSheetTest, UntouchedNameAndTimeStayAsStored)
{
    // 12000 tenths is 1200 s, above the 9999 tenths that a typed time may hold. It still shows, as
    // "1200".
    effect(1).EffectTime = 12000;
    effect(1).Name = "  Wave    ";
    sheet.open();
    EXPECT_EQ(sheet.timeText(), "1200");
    // The level edit makes a store needed. The name and time boxes are not edited, so the store
    // writes them back unchanged, and `StepCount` becomes 2 from the step typed here.
    sheet.applyLevelText(2, 7, "40");
    ASSERT_TRUE(sheet.store(askName()));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(effect(1).EffectTime, 12000);
    EXPECT_EQ(effect(1).Name, "  Wave    ");
    EXPECT_EQ(effect(1).StepCount, 2);
}

// Levels are typed out of order. The store writes them sorted by step and then channel: (3,4),
// (3,9), (7,2). It zeroes the entries after the last one and takes 7, the largest step, as
// `StepCount`.
TEST_F(EffectSheetTest, StoresStepsInOrderWithTheLargestStepAsStepCount)
{
    sheet.open();
    ASSERT_TRUE(sheet.applyLevelText(7, 2, "50"));
    ASSERT_TRUE(sheet.applyLevelText(3, 9, "100"));
    ASSERT_TRUE(sheet.applyLevelText(3, 4, "0"));
    sheet.editName("Steps");
    ASSERT_TRUE(sheet.store(askName()));
    const TEffect& e = effect(1);
    EXPECT_EQ(e.StepCount, 7);
    EXPECT_EQ(e.Entries[0], (TEffectEntry{4, 0, 3}));
    EXPECT_EQ(e.Entries[1], (TEffectEntry{9, 255, 3}));
    EXPECT_EQ(e.Entries[2], (TEffectEntry{2, PercentToLevel(50), 7}));
    EXPECT_EQ(e.Entries[3], TEffectEntry{});
    EXPECT_EQ(e.Name, "Steps");
    EXPECT_EQ(e.EffectType, kEffectForward); // empty type box
    // A name was given, so the prompt is never used.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(state->globals.showChanged, 1);
}

// The cell at i goes to step 1+i/10, channel 1+i%10. The last i, 495, gives step 50, channel 6,
// which are the values checked below.
TEST_F(EffectSheetTest, FourHundredNinetySixCellsStoreAndOneMoreChangesNothing)
{
    sheet.open();
    for (int i = 0; i < kEffectEntries; ++i)
        sheet.applyLevelText(1 + i / 10, 1 + i % 10, "40");
    sheet.editName("Full");
    ASSERT_TRUE(sheet.store(askName()));
    EXPECT_EQ(effect(1).Entries[kEffectEntries - 1].EntryChannel, 6);
    EXPECT_EQ(effect(1).StepCount, 50);

    const TEffect before = effect(1);
    // One cell more than the entry table holds makes the store fail. The show stays byte for byte
    // as before, and the sheet keeps its edits as unsaved.
    sheet.applyLevelText(100, 512, "1");
    sheet.editName("Too big");
    sheet.editTime("3");
    EXPECT_FALSE(sheet.store(askName()));
    EXPECT_EQ(ui.messages().back(), "Effect too big.  Remove some channel levels and try again.");
    EXPECT_EQ(effect(1), before);
    EXPECT_TRUE(sheet.modified());
}

// Typing back the percent that is shown must not rebuild the level from that percent. The stored
// 127 survives exactly. Entry 2 is never touched.
TEST_F(EffectSheetTest, AnUntouchedLevelIsStoredAsItCame)
{
    put(1, 1, 1, 1, 127);
    put(1, 2, 1, 2, 127);
    effect(1).StepCount = 1;
    sheet.open();
    const int shown = sheet.percent(1, 1);
    sheet.applyLevelText(1, 1, std::to_string(shown)); // the same percent typed again
    sheet.applyLevelText(1, 3, "10");
    sheet.editName("x");
    ASSERT_TRUE(sheet.store(askName()));
    EXPECT_EQ(effect(1).Entries[0].EntryLevel, 127);
    EXPECT_EQ(effect(1).Entries[1].EntryLevel, 127);
}

// An empty name box makes the store ask for a name. The answer goes into the show only, and the
// box stays empty.
TEST_F(EffectSheetTest, AnEmptyNameIsAskedForAndCancelStoresItEmpty)
{
    sheet.open();
    sheet.editName("");
    sheet.applyLevelText(1, 1, "5");
    ASSERT_TRUE(sheet.store(askName()));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(effect(1).Name, "Answer");
    EXPECT_EQ(sheet.nameText(), ""); // the entry itself is not filled in

    // With no answer, the store still goes ahead and writes an empty name.
    nameAnswer.reset();
    sheet.applyLevelText(1, 1, "6");
    ASSERT_TRUE(sheet.store(askName()));
    EXPECT_EQ(effect(1).Name, "");
}

// Times are read into tenths of a second, from 0 to 9999. Worked examples: "1:30" is 90 s, or 900
// tenths, and "16:39.9" is 999.9 s. More than one decimal, minutes:60 and "16:40" (1000 s) give no
// value, as does "".
TEST_F(EffectSheetTest, TimeTexts)
{
    struct Case {
        const char* text;
        std::optional<std::uint16_t> tenths;
    };
    const Case cases[] = {{"", {}},   {"0", 0},     {"2.5", 25},   {"999.9", 9999}, {"12.", 120},
                          {".5", 5},  {"1.50", 15}, {"12.34", {}}, {"1000", {}},    {"abc", {}},
                          {"-1", {}}, {".", {}},    {"1.2.3", {}}, {"1e2", {}},
                          {"1:30", 900}, {"16:39.9", 9999}, {"1:60", {}}, {"16:40", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadEffectTime(c.text), c.tenths) << c.text;
}

// `checkTime` reports a bad time when the box is left. While the box stays bad, a store is refused
// and the show is unchanged.
TEST_F(EffectSheetTest, ABadTimeIsShownOnLeavingAndStopsTheStore)
{
    sheet.open();
    sheet.editTime("12.34");
    EXPECT_FALSE(sheet.checkTime());
    EXPECT_EQ(ui.messages().back(), "Please enter a time between 0 and 999.9 seconds.");
    sheet.applyLevelText(1, 1, "5");
    const TEffect before = effect(1);
    EXPECT_FALSE(sheet.store(askName()));
    EXPECT_EQ(effect(1), before);
    sheet.editTime("12.3");
    EXPECT_TRUE(sheet.checkTime());
    ASSERT_TRUE(sheet.store(askName()));
    EXPECT_EQ(effect(1).EffectTime, 123);
}

// Any pending edit makes a change of effect ask first, even on an effect without steps. No drops
// the edit, so effect 1 keeps the name the fresh show gave it.
TEST_F(EffectSheetTest, ChangingEffectAsksAboutAnyEditOfDefinedAndUndefinedEffects)
{
    sheet.open();
    sheet.editName("Only a name"); // effect 1 is not defined
    ui.answerNo();
    ASSERT_TRUE(sheet.choose(2, askName()));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Do you want to keep your changes?"});
    EXPECT_EQ(effect(1).Name, "Linear");

    sheet.editTime("4");
    // Cancel keeps the sheet on effect 2 with its unsaved time.
    ui.answer(IUserInterface::Answer::Cancel);
    EXPECT_FALSE(sheet.choose(3, askName()));
    EXPECT_EQ(sheet.current(), 2);
    EXPECT_EQ(sheet.timeText(), "4");

    sheet.editName("Kept");
    // Yes stores into effect 2 before moving on, so "4" becomes 40 tenths. `allAnswered` checks
    // that each queued answer was used.
    ui.answerYes();
    ASSERT_TRUE(sheet.choose(3, askName()));
    EXPECT_EQ(effect(2).Name, "Kept");
    EXPECT_EQ(effect(2).EffectTime, 40);
    EXPECT_EQ(sheet.listText(2), "2 <-");
    EXPECT_TRUE(ui.allAnswered());
}

// Clear empties the sheet at once: no levels, an empty time box and no list arrow. The show keeps
// its data until a store.
TEST_F(EffectSheetTest, ClearThenYesEmptiesTheEffectWithoutATimeCheck)
{
    put(1, 1, 1, 1, 200);
    effect(1).StepCount = 1;
    effect(1).EffectTime = 30;
    sheet.open();
    ui.answerYes();
    ASSERT_TRUE(sheet.clearEffect());
    EXPECT_EQ(sheet.percent(1, 1), -1);
    EXPECT_FALSE(sheet.filledMark(1, 1));
    EXPECT_EQ(sheet.timeText(), "");
    EXPECT_EQ(sheet.listText(1), "1");
    EXPECT_EQ(effect(1).StepCount, 1); // the model waits for the store
    ui.answerYes();
    // The store after a clear writes an empty effect. It does not check the empty time box, which
    // `ReadEffectTime` would refuse, and it does not ask for a name.
    ASSERT_TRUE(sheet.queryClose(askName()));
    const TEffect& e = effect(1);
    EXPECT_EQ(e.Name, "");
    EXPECT_EQ(e.StepCount, 0);
    EXPECT_EQ(e.EffectTime, 0);
    EXPECT_EQ(e.Entries[0], TEffectEntry{});
    EXPECT_EQ(asked, 0);
}

// Typing after a clear ends the cleared state, so the store writes the new level and a `StepCount`
// of 4 instead of an empty effect.
TEST_F(EffectSheetTest, LevelsTypedAfterClearAreStored)
{
    put(1, 1, 1, 1, 200);
    effect(1).StepCount = 1;
    sheet.open();
    ui.answerYes();
    ASSERT_TRUE(sheet.clearEffect());
    sheet.applyLevelText(4, 8, "60");
    EXPECT_FALSE(sheet.cleared());
    ASSERT_TRUE(sheet.store(askName()));
    EXPECT_EQ(effect(1).Entries[0], (TEffectEntry{8, PercentToLevel(60), 4}));
    EXPECT_EQ(effect(1).Entries[1], TEffectEntry{});
    EXPECT_EQ(effect(1).StepCount, 4);
}

// Dropping the cleared edit puts back the arrow, because the show still holds the steps.
TEST_F(EffectSheetTest, ClearThenNoKeepsTheListMarkTrueToTheShow)
{
    effect(1).StepCount = 1;
    put(1, 1, 1, 1, 1);
    sheet.open();
    ui.answerYes();
    sheet.clearEffect();
    ui.answerNo();
    ASSERT_TRUE(sheet.choose(2, askName()));
    EXPECT_EQ(sheet.listText(1), "1 <-");
}

// A Plain click sets the first corner. A Shift click closes the rectangle only if the second
// corner lies after the first; a Shift click on the same cell or an earlier one does not. Steps
// 2-3 by channels 3-5 give 6 cells.
TEST_F(EffectSheetTest, RectangleSelectionAndSetLevels)
{
    sheet.open();
    EXPECT_FALSE(sheet.click(2, 3, TEffectClick::Shift)); // no first corner yet
    EXPECT_TRUE(sheet.click(2, 3, TEffectClick::Plain));
    EXPECT_FALSE(sheet.hasRectangle());
    EXPECT_FALSE(sheet.click(1, 9, TEffectClick::Shift)); // before the first corner
    EXPECT_FALSE(sheet.click(2, 3, TEffectClick::Shift)); // the same cell
    EXPECT_FALSE(sheet.click(3, 5, TEffectClick::Other));
    EXPECT_TRUE(sheet.click(3, 5, TEffectClick::Shift));
    EXPECT_TRUE(sheet.highlighted(2, 4));
    EXPECT_TRUE(sheet.highlighted(3, 3));
    EXPECT_FALSE(sheet.highlighted(3, 6));
    sheet.setLevels(100);
    EXPECT_EQ(sheet.filledCells(), 6);
    EXPECT_EQ(sheet.percent(3, 5), 100);
    EXPECT_TRUE(sheet.gridChanged());

    sheet.clearSelection();
    sheet.click(2, 4, TEffectClick::Plain);
    // The channel range 4..2 is empty, so Null Channels below finds nothing to change.
    sheet.click(3, 2, TEffectClick::Shift); // last channel before the first: no cell
    sheet.setLevels(-1);
    EXPECT_EQ(sheet.filledCells(), 6);

    sheet.click(2, 3, TEffectClick::Plain);
    sheet.click(2, 4, TEffectClick::Shift);
    // A nulled cell reads -1 yet keeps its filled mark. It also drops out of `filledCells`, so the
    // count goes from 6 to 4.
    sheet.setLevels(-1); // Null Channels
    EXPECT_EQ(sheet.percent(2, 3), -1);
    EXPECT_TRUE(sheet.filledMark(2, 3));
    EXPECT_EQ(sheet.filledCells(), 4);
}

// A refused text names the step and channel in its message and leaves the earlier 40% in place.
// Cells outside the grid are refused too.
TEST_F(EffectSheetTest, ATextThatIsNoLevelIsRefused)
{
    sheet.open();
    sheet.applyLevelText(5, 6, "40");
    EXPECT_FALSE(sheet.applyLevelText(5, 6, "101"));
    EXPECT_EQ(ui.messages().back(), "Out-of-range entry at Step 5, Channel 6.");
    EXPECT_EQ(sheet.percent(5, 6), 40);
    EXPECT_FALSE(sheet.applyLevelText(0, 6, "1"));
    EXPECT_FALSE(sheet.applyLevelText(1, 513, "1"));
}

// With nothing pending, close asks nothing. A retime alone is pending, so close asks to save. Yes
// then fails on the bad time and keeps the window open, and No closes without writing.
TEST_F(EffectSheetTest, CloseAsksAboutARetimeAloneAndABadTimeKeepsTheWindowOpen)
{
    sheet.open();
    EXPECT_TRUE(sheet.queryClose(askName())); // nothing pending: no question
    sheet.editTime("99999");
    ui.answerYes();
    EXPECT_FALSE(sheet.queryClose(askName()));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Do you want to save your changes?",
                                                       "Please enter a time between 0 and 999.9 seconds."}));
    ui.answerNo();
    EXPECT_TRUE(sheet.queryClose(askName()));
    EXPECT_EQ(effect(1).EffectTime, 0);
}

// Each edit below is one undo step, except the two name edits, which merge into one. Undoing them
// all must give back exactly the working copy that was opened.
TEST_F(EffectSheetTest, UndoAllGivesTheOpenedEffectRedoAllTheEditedOne)
{
    effect(1).StepCount = 2;
    effect(1).Name.assign("Chase");
    effect(1).EffectTime = 15;
    put(1, 1, 1, 1, 200);
    put(1, 2, 2, 7, 100);
    sheet.open();
    const TEffectWorkingCopy opened = sheet.workingCopy();

    ASSERT_TRUE(sheet.applyLevelText(1, 1, "50"));
    sheet.editName("C");
    sheet.editName("Ch2"); // typing on in the name is one step
    sheet.editType("Random");
    sheet.click(3, 2, TEffectClick::Plain);
    sheet.click(4, 3, TEffectClick::Shift);
    sheet.setLevels(80);
    ui.answerYes();
    ASSERT_TRUE(sheet.clearEffect());
    // An empty text typed into a cell counts as a Typing step too.
    ASSERT_TRUE(sheet.applyLevelText(9, 512, ""));
    sheet.editTime("3");
    const TEffectWorkingCopy edited = sheet.workingCopy();

    std::vector<std::string> undone;
    ASSERT_NO_FATAL_FAILURE(test::UndoAll(sheet, undone));
    EXPECT_EQ(undone, (std::vector<std::string>{"Time", "Typing", "Clear Effect", "Set Channel Levels", "Type", "Name",
                                                "Typing"}));
    EXPECT_EQ(sheet.workingCopy(), opened);
    EXPECT_FALSE(sheet.modified()); // nothing to keep: closing asks nothing
    EXPECT_EQ(sheet.percent(1, 1), LevelToPercent(200));
    EXPECT_EQ(sheet.listText(1), "1 <-");
    // After undoing everything nothing is pending, so close asks no question. The one message is
    // the Clear question.
    EXPECT_TRUE(sheet.queryClose(askName()));
    EXPECT_EQ(ui.messages().size(), 1U); // only the Clear question

    test::RedoAll(sheet);
    EXPECT_EQ(sheet.workingCopy(), edited);
    // After redo, this cell reads -1 because the clear came after Set Channel Levels.
    EXPECT_EQ(sheet.percent(3, 2), -1);

    // Kept: the edits are the show's now, not the window's.
    ASSERT_TRUE(sheet.store(askName())) << ui.messages().back();
    // A successful store leaves nothing to undo.
    EXPECT_EQ(sheet.undoName(), nullptr);
}

// All 150 typed edits stay undoable. Once every one is undone, the cell is empty and the sheet is
// not modified.
TEST_F(EffectSheetTest, AHundredAndMoreStepsThatEndWithAnotherEffect)
{
    sheet.open();
    for (int i = 0; i < 150; ++i)
        ASSERT_TRUE(sheet.applyLevelText(1, 1 + i % 2, std::to_string(i % 100)));
    EXPECT_EQ(test::UndoCount(sheet), 150);
    EXPECT_EQ(sheet.percent(1, 1), -1);
    EXPECT_FALSE(sheet.modified());
    ASSERT_TRUE(sheet.redo());

    ui.answerNo();
    // Moving to another effect and dropping the edits also empties both the undo and redo
    // histories.
    ASSERT_TRUE(sheet.choose(2, askName()));
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_EQ(sheet.redoName(), nullptr);
}

} // namespace
} // namespace lumora
