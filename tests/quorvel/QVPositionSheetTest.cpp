/*
 * Checks TQVPositionSheet's rules without widgets, on the show makeShow builds: position 1's slots
 * point at devices of several types, one with no type and one number no device has. Edits stay in
 * the sheet's working copy until storeAttributes or storeSlots writes them into the position's
 * maps, or a Yes to the question asked by goToPosition, queryClose or a slot's device change does.
 * The tests trace where each value, width flag and time lands, which attributes near the end of
 * the map can be shown or edited, the warnings for entries out of range, the picker's parsing and
 * the undo stack, which a kept store or a move to another position empties.
 */
#include "quorvel/QVPositionSheet.h"

#include "QVSheetFixtures.h"

#include "support/UndoSteps.h"

#include <gtest/gtest.h>

namespace lumora::test {
namespace {

using SC = TQvSlotColumn;
using AC = TQvAttrColumn;

class QVPositionSheetTest : public TQvSheetTest<TQVPositionSheet> {
protected:
    // Device 5 (type 1, address 10) carries a 16-bit Pan, Tilt, an unnamed third attribute and
    // Iris; device 6 (type 2) has five 8-bit attributes from address 1020; device 7 (type 3) has
    // two 16-bit attributes from 1022.
    void makeShow() override
    {
        f.type(1, "Mover", {"Pan:16", "Tilt", "", "Iris"});
        f.type(2, "Five", {"A", "B", "C", "D", "E"});
        f.device(5, "Left", 1, 10);
        f.device(6, "Edge", 2, 1020);
        f.type(3, "Two16", {"Pan:16", "Tilt:16"});
        f.device(7, "End", 3, 1022); // Tilt's high byte would fall at 1024
        f.device(8, "Lost", 0, 30);  // no type
        // Slots 1 to 5 of position 1 hold devices 5, 6, 7, 8 and 77, so slot rows 1 to 5 each
        // reach one case; only slot 1 has a master, 200.
        f.slot(1, 1, 5, 200);
        f.slot(1, 2, 6);
        f.slot(1, 3, 7);
        f.slot(1, 4, 8);
        f.slot(1, 5, 77); // no such device
        // Filling timeMap with kQvNoTime lets the tests tell an untouched time from one the sheet
        // wrote.
        f.q().position(1).timeMap.fill(kQvNoTime);
    }
    // Sets the answer the recording UI gives to the next question the sheet asks.
    void answer(bool yes) { f.ui.answer(yes ? IUserInterface::Answer::Yes : IUserInterface::Answer::No); }
};

TEST_F(QVPositionSheetTest, SlotsShowTheirDevices)
{
    EXPECT_EQ(sheet.caption(), "Position #1");
    EXPECT_EQ(sheet.slotText(1, SC::Device), "5");
    EXPECT_EQ(sheet.slotText(1, SC::DeviceName), "Left");
    EXPECT_EQ(sheet.slotText(1, SC::Master), "200");
    EXPECT_EQ(sheet.slotText(1, SC::Type), "1");
    // Slot 4's device 8 has type 0, so its Type cell is empty rather than "0".
    EXPECT_EQ(sheet.slotText(4, SC::Type), "");
    EXPECT_EQ(sheet.slotText(5, SC::Device), ""); // 77 names no device
    // The type caption follows the selected slot row, which is row 1 after open: device 5's type
    // 1.
    EXPECT_EQ(sheet.typeCaption(), "QV Type #1 - Mover");
}

// Device 5 sits at address 10, so its maps start at index 9. Pan's 1000 is 0x03E8, stored low byte
// first at valueMap[9] and [10], and Tilt's 255 takes the next byte, 11. Times and width flags
// take one index per attribute: Pan at 9 with flag 1, Tilt at 10 with flag 0, and 2.5 s is kept in
// tenths as 25.
TEST_F(QVPositionSheetTest, SixteenBitThenEightBitAtAddressTen)
{
    ASSERT_TRUE(sheet.editAttribute(1, AC::Value, "1000"));
    ASSERT_TRUE(sheet.editAttribute(2, AC::Value, "255"));
    ASSERT_TRUE(sheet.editAttribute(2, AC::Time, "2.5"));
    EXPECT_FALSE(sheet.attributeShown(3)); // unnamed
    EXPECT_FALSE(sheet.editAttribute(3, AC::Value, "1"));
    ASSERT_TRUE(sheet.storeAttributes());
    const TQVPosition& p = f.q().position(1);
    EXPECT_EQ(p.valueMap[9], 0xE8);
    EXPECT_EQ(p.valueMap[10], 0x03);
    EXPECT_EQ(p.valueMap[11], 0xFF);
    EXPECT_EQ(p.widthMap[9], 1);
    EXPECT_EQ(p.widthMap[10], 0);
    EXPECT_EQ(p.timeMap[10], 25);
    EXPECT_EQ(p.timeMap[9], kQvNoTime);
    EXPECT_EQ(sheet.attributeText(2, AC::Time), "2.5");
}

TEST_F(QVPositionSheetTest, ShowingWritesNothing)
{
    // A full copy of the Quorvel data is compared after every slot row is selected and the sheet
    // moves on with no answer set: showing alone writes nothing.
    const TQuorvel before = f.q();
    for (int row : {2, 3, 4, 5, 1})
        ASSERT_TRUE(sheet.selectSlotRow(row));
    sheet.goToPosition(2);
    EXPECT_TRUE(f.q() == before);
}

TEST_F(QVPositionSheetTest, EndOfTheMap)
{
    ASSERT_TRUE(sheet.selectSlotRow(2)); // address 1020, five 8-bit attributes
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(sheet.attributeShown(row)) << row;
    // The fifth attribute would lie past the end of the map, so its row is hidden while rows 1 to
    // 4 show.
    EXPECT_FALSE(sheet.attributeShown(5));

    ASSERT_TRUE(sheet.selectSlotRow(3)); // address 1022: Pan at 1021..1022, Tilt at 1023..1024
    EXPECT_TRUE(sheet.attributeEditable(1, AC::Value));
    EXPECT_TRUE(sheet.attributeShown(2));
    // Tilt's row shows with an editable time, but its value would need a byte past the map, so the
    // value cell is empty and refuses entries.
    EXPECT_FALSE(sheet.attributeEditable(2, AC::Value));
    EXPECT_EQ(sheet.attributeText(2, AC::Value), "");
    EXPECT_TRUE(sheet.attributeEditable(2, AC::Time));
    EXPECT_FALSE(sheet.editAttribute(2, AC::Value, "7"));
    ASSERT_TRUE(sheet.editAttribute(1, AC::Value, "65535"));
    ASSERT_TRUE(sheet.editAttribute(2, AC::Time, "1"));
    // The byte at 1023 is set by hand so the store can be seen to write only Pan's two bytes and
    // Tilt's time and width flag.
    f.q().position(1).valueMap[1023] = 0x5A;
    ASSERT_TRUE(sheet.storeAttributes());
    const TQVPosition& p = f.q().position(1);
    EXPECT_EQ(p.valueMap[1021], 0xFF);
    EXPECT_EQ(p.valueMap[1022], 0xFF);
    EXPECT_EQ(p.valueMap[1023], 0x5A); // never written
    // 1 s is stored in tenths, 10, at Tilt's per-attribute index 1022, where its 16-bit flag also
    // goes.
    EXPECT_EQ(p.timeMap[1022], 10);
    EXPECT_EQ(p.widthMap[1022], 1);
}

TEST_F(QVPositionSheetTest, UntouchedAttributesAndSlotsKeepWhatTheShowHolds)
{
    // Device 5 at address 10: Pan (16 bit) times at index 9, Tilt at 10, Iris at 12.
    TQVPosition& p = f.q().position(1);
    // 12000 tenths is 1200 s, shown as "1200" though no entry could set it; left unedited, it must
    // survive the store.
    p.timeMap[9] = 12000;  // above 999.9 s
    p.widthMap[11] = 7;    // the unnamed third attribute's flag: never written
    p.slotDevices[5] = 99; // slot 6: a device number no device has
    p.slotMasters[5] = 44;
    // The sheet is opened again so it reads the values just set by hand.
    sheet.open();
    EXPECT_EQ(sheet.attributeText(1, AC::Time), "1200");
    ASSERT_TRUE(sheet.editAttribute(2, AC::Value, "9"));
    ASSERT_TRUE(sheet.editSlot(2, SC::Master, "3"));
    // Yes to the question goToPosition asks keeps both edits; only the edited attribute and slot
    // fields are written.
    answer(true);
    ASSERT_TRUE(sheet.goToPosition(2));
    EXPECT_EQ(p.timeMap[9], 12000);
    EXPECT_EQ(p.widthMap[11], 7);
    EXPECT_EQ(p.slotDevices[5], 99);
    EXPECT_EQ(p.slotMasters[5], 44);
    EXPECT_EQ(p.valueMap[11], 9);
    EXPECT_EQ(p.slotMasters[1], 3);
}

TEST_F(QVPositionSheetTest, NoDeviceNoEditing)
{
    // Rows 4, 5 and 6 hold a device without a type, a number no device has and a slot never set;
    // none gives a caption or an editable attribute.
    for (int row : {4, 5, 6}) {
        ASSERT_TRUE(sheet.selectSlotRow(row));
        EXPECT_EQ(sheet.typeCaption(), "");
        EXPECT_FALSE(sheet.attributeEditable(1, AC::Time));
        EXPECT_FALSE(sheet.attributeShown(1));
    }
}

TEST_F(QVPositionSheetTest, EntriesOutOfRangeAreRefusedWithTheirWarnings)
{
    struct TCase {
        bool slot;
        int row;
        int column;
        const char* text;
        const char* message;
    } cases[] = {
        {true, 6, static_cast<int>(SC::Device), "41", kMsgQvDeviceNumber},
        {true, 6, static_cast<int>(SC::Master), "256", kMsgQvMasterNumber},
        {false, 2, static_cast<int>(AC::Value), "256", kMsgQvValueNumber},
        {false, 1, static_cast<int>(AC::Value), "65536", kMsgQvValueNumber},
        {false, 2, static_cast<int>(AC::Time), "12.34", kMsgQvTimeEntry},
        {false, 2, static_cast<int>(AC::Time), "1000", kMsgQvTimeEntry},
    };
    // Each case starts with the message list cleared, so the single expected warning is that
    // case's own.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        f.ui.clear();
        const bool ok = c.slot ? sheet.editSlot(c.row, static_cast<SC>(c.column), c.text)
                               : sheet.editAttribute(c.row, static_cast<AC>(c.column), c.text);
        EXPECT_FALSE(ok);
        EXPECT_EQ(f.ui.messages(), std::vector<std::string>{c.message});
    }
    // No refused entry counts as a change, so closing afterwards would ask nothing.
    EXPECT_FALSE(sheet.slotsChanged());
    EXPECT_FALSE(sheet.attributesChanged());
}

TEST_F(QVPositionSheetTest, ChangingTheSlotsDeviceAsksAboutAttributeEditsFirst)
{
    // A slot's device change with an attribute edit pending asks first; Yes stores the edit for
    // device 5 before the sheet switches to device 6.
    ASSERT_TRUE(sheet.editAttribute(2, AC::Value, "42"));
    answer(true);
    ASSERT_TRUE(sheet.editSlot(1, SC::Device, "6"));
    EXPECT_EQ(f.q().position(1).valueMap[11], 42); // stored for device 5
    EXPECT_EQ(sheet.currentDevice(), 6);
    EXPECT_EQ(sheet.slotText(1, SC::DeviceName), "Edge");
    EXPECT_EQ(f.q().position(1).slotDevices[0], 5); // the slot itself not yet
    // Clearing the device also clears its master cell; storeSlots then writes device 0 into the
    // slot.
    ASSERT_TRUE(sheet.editSlot(1, SC::Device, ""));
    EXPECT_EQ(sheet.slotText(1, SC::Master), "");
    sheet.storeSlots();
    EXPECT_EQ(f.q().position(1).slotDevices[0], 0);
}

TEST_F(QVPositionSheetTest, NoKeepsTheFlagsSoTheQuestionComesAgain)
{
    ASSERT_TRUE(sheet.editSlot(6, SC::Device, "7"));
    answer(false);
    // After No the move still happens and position 2 shows its own empty slot 6, yet slotsChanged
    // stays true, so queryClose asks the question a second time.
    ASSERT_TRUE(sheet.goToPosition(2));
    EXPECT_EQ(sheet.slotText(6, SC::Device), "");
    EXPECT_TRUE(sheet.slotsChanged());
    answer(false);
    EXPECT_TRUE(sheet.queryClose());
    EXPECT_EQ(f.ui.messages().size(), 2u);
}

TEST_F(QVPositionSheetTest, NextPositionShowsItsFirstSlotsDeviceForEditing)
{
    f.slot(2, 1, 7);
    f.device(7, "End", 1, 50);
    // Moving to position 2 selects its slot 1, device 7, now type 1 at address 50, so attribute
    // rows are editable at once.
    ASSERT_TRUE(sheet.goToPosition(2));
    EXPECT_EQ(sheet.currentDevice(), 7);
    ASSERT_TRUE(sheet.editAttribute(4, AC::Value, "9"));
    answer(true);
    // queryClose with Yes stores the pending Iris value into position 2.
    EXPECT_TRUE(sheet.queryClose());
    EXPECT_EQ(f.q().position(2).valueMap[49 + 3], 9); // Pan 2 bytes, Tilt 1, then Iris
}

TEST_F(QVPositionSheetTest, PickerTakesOnlyNumbersOneToHundred)
{
    // Empty text, a word, 0, 101 and a fraction are each refused with one warning.
    for (const char* text : {"", "x", "0", "101", "1.5"}) {
        f.ui.clear();
        EXPECT_EQ(ReadPickedPosition(text, f.ui), std::nullopt) << text;
        EXPECT_EQ(f.ui.messages(), std::vector<std::string>{kMsgQvPickPosition});
    }
    // Surrounding spaces are ignored, and 100 is the top of the accepted range.
    EXPECT_EQ(ReadPickedPosition(" 100 ", f.ui), 100);
}

TEST_F(QVPositionSheetTest, UndoAllGivesTheOpenedPositionRedoAllTheEditedOne)
{
    // Snapshots of the working copy are compared with == after the undo and redo runs.
    const TQVPositionSheet::TWorkingCopy opened = sheet.workingCopy();
    ASSERT_TRUE(sheet.editSlot(3, SC::Master, "9"));
    ASSERT_TRUE(sheet.editSlot(6, SC::Device, "6"));
    // Selecting a row adds no step, so the undo names are only those of the three edits.
    ASSERT_TRUE(sheet.selectSlotRow(2)); // not an edit
    ASSERT_TRUE(sheet.editAttribute(2, AC::Time, "1.5"));
    const TQVPositionSheet::TWorkingCopy edited = sheet.workingCopy();

    ASSERT_EQ(*sheet.undoName(), "Typing");
    ASSERT_TRUE(sheet.undo());
    EXPECT_EQ(sheet.slotRow(), 2); // back to before the edit on the row it was made
    EXPECT_EQ(sheet.attributeText(2, AC::Time), "");
    std::vector<std::string> undone{"Typing"};
    // UndoAll undoes down to the first step, adding each step's name after the one recorded by
    // hand above.
    ASSERT_NO_FATAL_FAILURE(test::UndoAll(sheet, undone));
    EXPECT_EQ(undone, (std::vector<std::string>{"Typing", "Slot", "Slot"}));
    EXPECT_TRUE(sheet.workingCopy() == opened);
    EXPECT_FALSE(sheet.slotsChanged()); // nothing to keep: closing asks nothing
    EXPECT_FALSE(sheet.attributesChanged());
    EXPECT_EQ(sheet.slotRow(), 1);

    test::RedoAll(sheet);
    EXPECT_TRUE(sheet.workingCopy() == edited);

    // Kept: the edits are the show's now, not the window's.
    answer(true);
    // Keeping through queryClose writes the edits into the show and empties the undo stack.
    ASSERT_TRUE(sheet.queryClose());
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_EQ(f.q().position(1).slotDevices[5], 6);
}

TEST_F(QVPositionSheetTest, AHundredAndMoreStepsEndingWithAnotherPosition)
{
    // 120 edits alternate slot 10's master between 1 and 2, more than a hundred steps, and each
    // one stays on the stack.
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(sheet.editSlot(10, SC::Master, std::to_string(i % 2 + 1)));
    EXPECT_EQ(test::UndoCount(sheet), 120);
    // slotsChanged is false after UndoCount, so the sheet is back at the opened slots before the
    // redo.
    EXPECT_FALSE(sheet.slotsChanged());
    ASSERT_TRUE(sheet.redo());
    // One redo makes a change again; No answers the keep question, and after the move both the
    // undo and the redo stack are empty.
    answer(false);
    ASSERT_TRUE(sheet.goToPosition(2));
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_EQ(sheet.redoName(), nullptr);
}

} // namespace
} // namespace lumora::test
