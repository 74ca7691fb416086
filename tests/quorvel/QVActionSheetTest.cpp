/*
 * Tests the QV action editor sheet without widgets. It has a list row per action with Loops and
 * Single Step, and a step grid of position, time and delay for the current action, where times and
 * delays are stored in tenths of a second. Edits stay in the sheet's working copy until store
 * writes them into the show through f. Changing the current action asks, through the fixture's
 * scripted answers, whether to keep the edits. Undo and redo step through each accepted edit, and
 * a refused entry adds no step.
 */
#include "quorvel/QVActionSheet.h"

#include "QVSheetFixtures.h"
#include "quorvel/QVPositionSheet.h"

#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora::test {
namespace {

using L = TQvActionColumn;
using S = TQvStepColumn;
using Answer = IUserInterface::Answer;

class QVActionSheetTest : public TQvSheetTest<TQVActionSheet> {
protected:
    void makeShow() override
    {
        // Action 4 is made continuous and single-step, with one step whose time of 25 and delay of
        // 30 tenths read as 2.5 and 3 seconds.
        TQVAction& a = f.q().action(4);
        a.loops = kQvLoopsContinuous;
        a.singleStep = 1;
        a.positions[0] = 12;
        a.times[0] = 25;
        a.delays[0] = 30;
    }
};

TEST_F(QVActionSheetTest, ListAndStepsShowTheActions)
{
    EXPECT_EQ(sheet.listText(4, L::Loops), "Continuous");
    EXPECT_EQ(sheet.listText(4, L::SingleStep), "Yes");
    // Action 5 is untouched, so its zero loops show as a number and its single step as No.
    EXPECT_EQ(sheet.listText(5, L::Loops), "0");
    EXPECT_EQ(sheet.listText(5, L::SingleStep), "No");
    sheet.setCurrentAction(4);
    EXPECT_EQ(sheet.caption(), "Action # 4");
    EXPECT_EQ(sheet.stepText(1, S::Position), "12");
    EXPECT_EQ(sheet.stepText(1, S::Time), "2.5");
    EXPECT_EQ(sheet.stepText(1, S::Delay), "3");
    EXPECT_EQ(sheet.stepText(2, S::Time), "");
}

// Each entry is stored right away, so every case checks what that text becomes in the show. The
// continuous marker is 0xFFFF, that is 65535, which leaves 65534 as the highest number of loops.
TEST_F(QVActionSheetTest, LoopsEntries)
{
    struct TCase {
        const char* typed;
        const char* shown;
        std::uint16_t stored;
    } cases[] = {{"c", "Continuous", 0xFFFF},
                 {"Continuous", "Continuous", 0xFFFF},
                 {"", "0", 0},
                 {"65534", "65534", 65534},
                 {"7", "7", 7}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        sheet.editLoops(1, c.typed);
        EXPECT_EQ(sheet.listText(1, L::Loops), c.shown);
        sheet.store();
        EXPECT_EQ(f.q().action(1).loops, c.stored);
    }
    // The number 65535 is refused with the range message, and the cell keeps 7 from the last case.
    sheet.editLoops(1, "65535");
    EXPECT_EQ(f.ui.messages(), std::vector<std::string>{kMsgQvLoopsRange});
    EXPECT_EQ(sheet.listText(1, L::Loops), "7");
}

TEST_F(QVActionSheetTest, SingleStepKeysAndDoubleClicks)
{
    sheet.singleStepKey(1, 'y');
    EXPECT_EQ(sheet.listText(1, L::SingleStep), "Yes");
    // A key other than y or n leaves the text as it is.
    sheet.singleStepKey(1, 'x'); // swallowed, but a change
    EXPECT_EQ(sheet.listText(1, L::SingleStep), "Yes");
    sheet.toggleSingleStep(1);
    EXPECT_EQ(sheet.listText(1, L::SingleStep), "No");
    sheet.singleStepKey(1, 'Y');
    sheet.store();
    EXPECT_EQ(f.q().action(1).singleStep, 1);
}

TEST_F(QVActionSheetTest, StepsStore)
{
    // The sheet counts steps from 1 and the show's arrays count from 0, so step 2 is stored at
    // index 1.
    sheet.editStep(2, S::Position, "12");
    sheet.editStep(2, S::Time, "2.5");
    sheet.editStep(3, S::Time, "4"); // a time without a position stores nothing
    sheet.editStep(4, S::Position, "100");
    sheet.editStep(4, S::Delay, "999.9");
    sheet.store();
    const TQVAction& a = f.q().action(1);
    EXPECT_EQ(a.positions[1], 12);
    EXPECT_EQ(a.times[1], 25);
    EXPECT_EQ(a.delays[1], 0);
    EXPECT_EQ(a.times[2], 0);
    // 999.9 seconds is the largest delay the sheet takes and is stored as 9999 tenths.
    EXPECT_EQ(a.delays[3], 9999);

    // A position of 0 clears the step's time and delay too. An empty position does the same, as
    // the zero delay of step 4 shows after the next store.
    sheet.editStep(2, S::Position, "0"); // empties the whole step
    EXPECT_EQ(sheet.stepText(2, S::Time), "");
    sheet.editStep(4, S::Position, "");
    sheet.store();
    // a refers to the show's own action, so after the second store it shows the new values.
    EXPECT_EQ(a.positions[1], 0);
    EXPECT_EQ(a.times[1], 0);
    EXPECT_EQ(a.delays[3], 0);
}

TEST_F(QVActionSheetTest, NoOnChangingActionDropsTheEditsForGood)
{
    sheet.setCurrentAction(4);
    sheet.editLoops(4, "3");
    sheet.singleStepKey(4, 'n');
    sheet.editStep(1, S::Position, "50");
    // The scripted answer is used by the question asked when the action changes. No throws away
    // the loops, single-step and step edits made to action 4.
    f.ui.answer(Answer::No);
    sheet.setCurrentAction(9);
    EXPECT_EQ(sheet.currentAction(), 9);
    EXPECT_EQ(sheet.listText(4, L::Loops), "Continuous"); // the list row is the show's again
    EXPECT_EQ(sheet.listText(4, L::SingleStep), "Yes");
    sheet.editStep(1, S::Position, "5");
    // Yes keeps action 9's edit when moving back to action 4, and the step grid then shows action
    // 4 as the show holds it.
    f.ui.answer(Answer::Yes);
    sheet.setCurrentAction(4);
    EXPECT_EQ(f.q().action(4).loops, kQvLoopsContinuous);
    EXPECT_EQ(f.q().action(4).positions[0], 12);
    EXPECT_EQ(f.q().action(9).positions[0], 5);
    EXPECT_EQ(sheet.stepText(1, S::Position), "12");
}

// Values the grid cannot show or enter stay as loaded when other cells are kept.
TEST_F(QVActionSheetTest, UntouchedCellsKeepWhatTheShowHolds)
{
    TQVAction& a = f.q().action(1);
    // These values lie beyond what the grid can show or take: 12000 tenths is 1200 s, above the
    // 999.9 s entry limit, and there is a time of 40 on step 2, which has no position. store must
    // write only the cells that were edited and leave these as they are.
    a.positions = {3, 0, 7};
    a.times = {12000, 40, 65535}; // above 999.9 s; a time on an unused step
    a.delays = {0, 0, 10001};
    a.loops = 2;
    sheet.open();
    EXPECT_EQ(sheet.stepText(1, S::Time), "1200");
    struct TEdit {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"loops", [&] { sheet.editLoops(1, "5"); }},
        {"single step", [&] { sheet.toggleSingleStep(1); }},
        {"delay of step 1", [&] { sheet.editStep(1, S::Delay, "1"); }},
        {"position of step 3", [&] { sheet.editStep(3, S::Position, "8"); }},
    };
    for (const TEdit& e : edits) {
        SCOPED_TRACE(e.what);
        // Reopening before each edit makes every case start again from the show's values, so each
        // store is tested on its own.
        sheet.open();
        e.edit();
        sheet.store();
        EXPECT_EQ(a.times[0], 12000);
        EXPECT_EQ(a.times[1], 40);
        EXPECT_EQ(a.times[2], 65535);
        EXPECT_EQ(a.delays[2], 10001);
    }
    EXPECT_EQ(a.loops, 5);
    // The delay typed as 1 is stored as 10 tenths.
    EXPECT_EQ(a.delays[0], 10);
    EXPECT_EQ(a.positions[2], 8);
}

// A time the mask lets through follows the rule every time field follows, with its message.
TEST_F(QVActionSheetTest, TimesReadAsEveryTimeFieldReadsThem)
{
    sheet.editStep(1, S::Position, "12");
    // A time ending in a dot is shown without the dot, and stored as 120 tenths.
    sheet.editStep(1, S::Time, "12.");
    EXPECT_EQ(sheet.stepText(1, S::Time), "12");
    // Hundredths are refused with the time-entry message, and the cell stays empty.
    sheet.editStep(1, S::Delay, "12.34");
    EXPECT_EQ(f.ui.messages(), std::vector<std::string>{kMsgQvTimeEntry});
    EXPECT_EQ(sheet.stepText(1, S::Delay), "");
    sheet.store();
    EXPECT_EQ(f.q().action(1).times[0], 120);
}

TEST(QvTenthsTest, ReadsAndWritesSeconds)
{
    // Text is read as seconds with at most one decimal place; a trailing zero is allowed, so 2.50
    // reads as 25. Hundredths, values above 999.9 and negatives give no value. Whole seconds are
    // written without ".0", so 30 tenths is written as 3.
    EXPECT_EQ(QvReadTenths("2.5"), 25);
    EXPECT_EQ(QvReadTenths(".5"), 5);
    EXPECT_EQ(QvReadTenths("999.9"), 9999);
    EXPECT_EQ(QvReadTenths("12."), 120); // as every time field reads it
    EXPECT_EQ(QvReadTenths("2.50"), 25);
    EXPECT_EQ(QvReadTenths("1.25"), std::nullopt);
    EXPECT_EQ(QvReadTenths("1000"), std::nullopt);
    EXPECT_EQ(QvReadTenths("-1"), std::nullopt);
    EXPECT_EQ(QvTenthsText(30), "3");
    EXPECT_EQ(QvTenthsText(9999), "999.9");
}

TEST_F(QVActionSheetTest, UndoAllGivesTheOpenedActionRedoAllTheEditedOne)
{
    sheet.setCurrentAction(4);
    const TQVActionSheet::TWorkingCopy opened = sheet.workingCopy();
    sheet.editLoops(4, "7");
    // This refused entry adds no step, so six steps remain: three typed step edits, two Single
    // Step edits and one Loops edit, undone in reverse order.
    sheet.editLoops(4, "70000"); // refused: no step
    sheet.singleStepKey(4, 'n');
    sheet.toggleSingleStep(4);
    sheet.editStep(1, S::Time, "1.5");
    sheet.editStep(2, S::Position, "3");
    sheet.editStep(1, S::Position, "0");
    const TQVActionSheet::TWorkingCopy edited = sheet.workingCopy();

    std::vector<std::string> undone;
    ASSERT_NO_FATAL_FAILURE(test::UndoAll(sheet, undone));
    EXPECT_EQ(undone, (std::vector<std::string>{"Typing", "Typing", "Typing", "Single Step", "Single Step", "Loops"}));
    EXPECT_TRUE(sheet.workingCopy() == opened);
    // Undoing every step puts back the working copy as it was opened, so the sheet counts as
    // unchanged.
    EXPECT_FALSE(sheet.changed()); // nothing to keep: moving on asks nothing
    EXPECT_EQ(sheet.stepText(1, S::Time), "2.5");

    test::RedoAll(sheet);
    EXPECT_TRUE(sheet.workingCopy() == edited);
    // Redo brings back the cleared position of step 1 as well.
    EXPECT_EQ(sheet.stepText(1, S::Position), "");

    // Kept: the edits are the show's now, not the window's.
    sheet.store();
    // Storing ends the undo history, because the kept edits now belong to the show.
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_EQ(f.q().action(4).loops, 7);
    EXPECT_EQ(f.q().action(4).positions[1], 3);
}

TEST_F(QVActionSheetTest, AHundredAndMoreStepsEndingWithAnotherAction)
{
    for (int i = 0; i < 120; ++i)
        sheet.editLoops(1 + i % 2, std::to_string(i + 1));
    // Edits alternate between the rows of actions 1 and 2. All 120 count as steps, and walking
    // them all back leaves the sheet unchanged.
    EXPECT_EQ(test::UndoCount(sheet), 120);
    EXPECT_FALSE(sheet.changed());
    ASSERT_TRUE(sheet.redo());
    // One redo makes a change again, so moving to action 2 asks. Answering No drops it and clears
    // both the undo and the redo history.
    f.ui.answerNo();
    sheet.setCurrentAction(2);
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_EQ(sheet.redoName(), nullptr);
}

} // namespace
} // namespace lumora::test
