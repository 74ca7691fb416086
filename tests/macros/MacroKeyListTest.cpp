// The macro editor's rules without its window: the key list of a shown macro, keys and
// specials added, Delete Key Hit, Clear Macro, the store and the navigation.

#include "macros/MacroKeyList.h"

#include "support/MacroFixtures.h"
#include "support/RecordingUi.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumora {
namespace {

using test::TRecordingUi;

// Members are initialized in declaration order: ui is built first, the state takes ui, and keys
// takes the state, so this order must be kept.
class MacroKeyListTest : public ::testing::Test {
protected:
    TRecordingUi ui;
    std::unique_ptr<TEditorState> state = std::make_unique<TEditorState>(ui);
    TMacroKeyList keys{*state};

    TMacro& macro(int n) { return state->show().macro(n); }
    void set(int n, std::initializer_list<std::uint8_t> bytes) { test::SetMacroKeys(macro(n), bytes); }
    // This copies all kMacroKeys bytes, trailing zeros included, so expected values come from
    // Bytes, which pads its list with zeros to the same length.
    std::vector<std::uint8_t> bytes(int n) { return {macro(n).Keys.begin(), macro(n).Keys.end()}; }
    static std::vector<std::uint8_t> Bytes(std::initializer_list<std::uint8_t> b)
    {
        std::vector<std::uint8_t> v(b);
        v.resize(kMacroKeys, 0);
        return v;
    }
};

// The expected 9 bytes are 1+3+2+1+2 for the five rows: RECORD, the sub handle, Run Position 9, a
// lone 9 read as UNDEFINED, and a trailing 253 read as Run Action 0. The 0 and the 255 add no row
// and no bytes.
TEST_F(MacroKeyListTest, ShowsKeystrokesWithTheirSizes)
{
    set(1, {19, 0, 254, 3, 7, 252, 9, 9, 255, 253});
    keys.open();
    EXPECT_EQ(keys.entryCount(), 5);
    EXPECT_EQ(keys.byteCount(), 1 + 3 + 2 + 1 + 2);
    EXPECT_EQ(keys.row(1).text, "RECORD");
    EXPECT_EQ(keys.row(2), (TKeyRow{"Load Sub Handle 3 With 7", 254, 3, 7}));
    EXPECT_EQ(keys.row(3), (TKeyRow{"Run Position 9", 252, 9, 0}));
    EXPECT_EQ(keys.row(4).text, "UNDEFINED");
    EXPECT_EQ(keys.row(5), (TKeyRow{"Run Action 0", 253, 0, 0})); // 255 is skipped
    EXPECT_EQ(keys.row(6), TKeyRow{});
    EXPECT_EQ(keys.currentRow(), 1);
    EXPECT_EQ(keys.listText(1), "1 <-");
    EXPECT_EQ(keys.listText(2), "2");
}

TEST_F(MacroKeyListTest, AKeyGoesInFrontOfTheFirstKeystroke)
{
    set(1, {19, 20});
    keys.open();
    // The current row starts at 1, so 70 goes before RECORD and the current row moves to 2,
    // following the inserted key.
    ASSERT_TRUE(keys.addKey(70));
    EXPECT_EQ(keys.row(1).text, "ENTER");
    EXPECT_EQ(keys.row(2).text, "RECORD");
    EXPECT_EQ(keys.currentRow(), 2);
    keys.store();
    EXPECT_EQ(bytes(1), Bytes({70, 19, 20}));
    EXPECT_EQ(macro(1).KeyCount, 3);
}

TEST_F(MacroKeyListTest, TwentyKeysFillTheMacroAndTheRowStaysOnTheList)
{
    keys.open();
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(keys.addKey(static_cast<std::uint8_t>(69)));
    // Row 20 stays current, with the list's top row at 17.
    EXPECT_EQ(keys.currentRow(), 20);
    EXPECT_EQ(keys.topRow(), 17);
    EXPECT_FALSE(keys.addKey(1));
    EXPECT_EQ(ui.messages().back(), "Keystroke Count Exceeded.\nSorry, but you cannot enter any more keystrokes.");
    // A row past the last entry is clamped back to 20 when all 20 rows are full.
    keys.setCurrentRow(25);
    EXPECT_EQ(keys.currentRow(), 20);
    keys.store();
    EXPECT_EQ(bytes(1), std::vector<std::uint8_t>(20, 69));
}

TEST_F(MacroKeyListTest, SpecialsThatDoNotFitAreRefused)
{
    keys.open();
    for (int i = 0; i < 18; ++i)
        keys.addKey(1);
    // 18 bytes plus a three-byte sub handle would be 21 bytes, so it is refused. An action takes
    // two bytes, uses only its first value (the 99 is dropped) and fills the macro to exactly 20
    // bytes.
    EXPECT_FALSE(keys.addSpecial(TSpecialKind::LoadSubHandle, 1, 2));
    EXPECT_EQ(ui.messages().back(), "Keystroke Exceeded.\nSorry, but you cannot enter any more keystrokes.");
    EXPECT_EQ(keys.byteCount(), 18);
    ASSERT_TRUE(keys.addSpecial(TSpecialKind::RunAction, 42, 99));
    EXPECT_EQ(keys.row(19), (TKeyRow{"Run Action 42", 253, 42, 0}));
    EXPECT_EQ(keys.byteCount(), 20);
    keys.store();
    EXPECT_EQ(bytes(1)[18], 253);
    EXPECT_EQ(bytes(1)[19], 42);
    EXPECT_EQ(macro(1).KeyCount, 19);
}

TEST_F(MacroKeyListTest, ARowBelowTheKeystrokesTakesTheNextFreeRow)
{
    keys.open();
    // In an empty macro, row 5 falls back to row 1, the first free row.
    keys.setCurrentRow(5);
    EXPECT_EQ(keys.currentRow(), 1);
    keys.addKey(19);
    keys.store();
    EXPECT_EQ(bytes(1), Bytes({19}));
}

TEST_F(MacroKeyListTest, DeleteKeyHit)
{
    set(1, {254, 1, 2, 19, 20});
    keys.open();
    EXPECT_EQ(keys.byteCount(), 5);
    // Bytes 254, 1, 2 form one row, so deleting row 1 removes three bytes and leaves 5 - 3 = 2.
    ASSERT_TRUE(keys.deleteKey()); // row 1: the sub handle, 3 bytes
    EXPECT_EQ(keys.currentRow(), 1);
    EXPECT_EQ(keys.byteCount(), 2);
    EXPECT_EQ(keys.row(1).text, "RECORD");
    // Row 3 is past the two remaining entries, so the last entry is deleted instead.
    keys.setCurrentRow(3); // below the last: the last goes
    ASSERT_TRUE(keys.deleteKey());
    EXPECT_EQ(keys.entryCount(), 1);
    EXPECT_EQ(keys.currentRow(), 2);
    ASSERT_TRUE(keys.deleteKey());
    EXPECT_EQ(keys.entryCount(), 0);
    EXPECT_EQ(keys.byteCount(), 0);
    EXPECT_EQ(keys.currentRow(), 1);
    // There is nothing left to delete, so deleteKey returns false; the list still counts as
    // modified against the opened macro.
    EXPECT_FALSE(keys.deleteKey());
    EXPECT_TRUE(keys.modified());
    ui.answerYes();
    // The Yes answer stores the empty macro 1, which removes its list mark.
    ASSERT_TRUE(keys.choose(2));
    keys.choose(1);
    EXPECT_EQ(macro(1).KeyCount, 0);
    EXPECT_EQ(keys.listText(1), "1");
}

TEST_F(MacroKeyListTest, ClearAndTheCloseQuestion)
{
    set(1, {19});
    keys.open();
    ui.answerNo();
    // With the answer No, clearMacro changes nothing and returns false.
    EXPECT_FALSE(keys.clearMacro());
    ui.answerYes();
    ASSERT_TRUE(keys.clearMacro());
    EXPECT_EQ(keys.entryCount(), 0);
    // The clear changes only the working copy; the show keeps KeyCount 1 until a store.
    EXPECT_EQ(macro(1).KeyCount, 1);
    ui.answer(IUserInterface::Answer::Cancel);
    EXPECT_FALSE(keys.queryClose());
    EXPECT_TRUE(keys.modified());
    ui.answerNo();
    // No closes without keeping, and the entry count is back to the show's single key.
    EXPECT_TRUE(keys.queryClose());
    EXPECT_EQ(macro(1).KeyCount, 1);
    EXPECT_EQ(keys.entryCount(), 1);
    // This also checks that every queued answer was used by a question.
    EXPECT_TRUE(ui.allAnswered());
}

TEST_F(MacroKeyListTest, Navigation)
{
    keys.open();
    // With no macro in use, lastMacro gives 1, and nextMacro and prevMacro give 0.
    EXPECT_EQ(keys.lastMacro(), 1);
    EXPECT_EQ(keys.nextMacro(), 0);
    EXPECT_EQ(keys.prevMacro(), 0);
    set(7, {1});
    set(300, {2});
    EXPECT_EQ(keys.nextMacro(), 7);
    EXPECT_EQ(keys.lastMacro(), 300);
    ASSERT_TRUE(keys.choose(300));
    EXPECT_EQ(keys.nextMacro(), 0);
    EXPECT_EQ(keys.prevMacro(), 7);
    ASSERT_TRUE(keys.choose(5));
    // From macro 5, which holds no keys, prevMacro gives 1, although macro 1 holds no keys either.
    EXPECT_EQ(keys.prevMacro(), 1);
    ASSERT_TRUE(keys.choose(kMacros));
    EXPECT_EQ(keys.nextMacro(), 0);
}

TEST_F(MacroKeyListTest, UndoAllGivesTheOpenedMacroRedoAllTheEditedOne)
{
    set(1, {19, 20});
    keys.open();
    const TMacroWorkingCopy opened = keys.workingCopy();
    ASSERT_TRUE(keys.addKey(5));
    ASSERT_TRUE(keys.addSpecial(TSpecialKind::RunAction, 7, 9));
    keys.setCurrentRow(1);
    ASSERT_TRUE(keys.deleteKey());
    ui.answerYes();
    ASSERT_TRUE(keys.clearMacro());
    ASSERT_TRUE(keys.addKey(3));
    const TMacroWorkingCopy edited = keys.workingCopy();

    // The undo names come back newest first, in the reverse order of the five edits above.
    EXPECT_EQ(*keys.undoName(), "Add Key");
    std::vector<std::string> undone;
    ASSERT_NO_FATAL_FAILURE(test::UndoAll(keys, undone));
    EXPECT_EQ(undone, (std::vector<std::string>{"Add Key", "Clear Macro", "Delete Key Hit", "Add Special", "Add Key"}));
    EXPECT_EQ(keys.workingCopy(), opened);
    // Undoing every step gives back the opened working copy, so undo() then has nothing left and
    // returns false.
    EXPECT_FALSE(keys.modified()); // nothing to keep: closing asks nothing
    EXPECT_FALSE(keys.undo());
    test::RedoAll(keys);
    EXPECT_EQ(keys.workingCopy(), edited);

    // Kept: the edits are the show's now, not the window's.
    keys.store();
    EXPECT_EQ(keys.undoName(), nullptr);
    EXPECT_EQ(int(macro(1).KeyCount), 1);
}

TEST_F(MacroKeyListTest, AHundredAndMoreStepsAndTheyEndWithAnotherMacro)
{
    keys.open();
    // Sixty add-and-delete pairs make 120 steps; at least 100 of them stay undoable.
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(keys.addKey(1));
        ASSERT_TRUE(keys.deleteKey());
    }
    EXPECT_GE(test::UndoCount(keys), 100);
    EXPECT_EQ(keys.entryCount(), 0);
    // The list counts as unmodified because the working copy matches the opened empty macro again.
    EXPECT_FALSE(keys.modified());

    ASSERT_TRUE(keys.addKey(1));
    ui.answerNo();
    // Switching macros with No discards the edit and leaves neither an undo step nor a redo step.
    ASSERT_TRUE(keys.choose(2));
    EXPECT_EQ(keys.undoName(), nullptr);
    EXPECT_EQ(keys.redoName(), nullptr);
}

TEST_F(MacroKeyListTest, SpecialValues)
{
    // Only whole numbers from 0 to 255 are accepted; negative, empty and fractional input gives
    // nullopt.
    EXPECT_EQ(ReadSpecialValue("0"), 0);
    EXPECT_EQ(ReadSpecialValue("255"), 255);
    EXPECT_EQ(ReadSpecialValue("256"), std::nullopt);
    EXPECT_EQ(ReadSpecialValue("-1"), std::nullopt);
    EXPECT_EQ(ReadSpecialValue(""), std::nullopt);
    EXPECT_EQ(ReadSpecialValue("1.5"), std::nullopt);
}

} // namespace
} // namespace lumora
