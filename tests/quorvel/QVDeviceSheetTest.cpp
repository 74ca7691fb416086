/*
 * Tests the QV device sheet without widgets. Each device row has an address, a type with its name,
 * and a device name. Rules are applied as a cell is left, and the edits live in a working copy
 * until store or a Yes at queryClose writes them into the show. Numbers the sheet cannot hold show
 * as empty and are kept unless their own cell is edited. Undo and redo walk the accepted edits,
 * and a warning follows the save when a device in use changes its placement.
 */
#include "quorvel/QVDeviceSheet.h"

#include "QVSheetFixtures.h"

#include "support/UndoSteps.h"

#include <gtest/gtest.h>

namespace lumora::test {
namespace {

using Col = TQvDeviceColumn;
using Answer = IUserInterface::Answer;

class QVDeviceSheetTest : public TQvSheetTest<TQVDeviceSheet> {
protected:
    void makeShow() override
    {
        // The type name is padded with spaces and is shown trimmed as Spot.
        f.type(3, "  Spot ", {"Pan"});
        f.device(1, "Left", 3, 101);
        // Device 2 holds a type above 8 and an address above 1,023.
        f.device(2, "Broken", 9, 2000); // numbers no device can have
    }
};

TEST_F(QVDeviceSheetTest, RowsShowDevicesAndOutOfRangeNumbersAsEmpty)
{
    EXPECT_EQ(sheet.cellText(1, Col::Address), "101");
    EXPECT_EQ(sheet.cellText(1, Col::Type), "3");
    EXPECT_EQ(sheet.cellText(1, Col::TypeName), "Spot");
    EXPECT_EQ(sheet.cellText(2, Col::Address), "");
    EXPECT_EQ(sheet.cellText(2, Col::Type), "");
    // Device 3 was never set, so its zero address shows empty. Device 40 still gets a row showing
    // its number.
    EXPECT_EQ(sheet.cellText(3, Col::Address), "");
    EXPECT_EQ(sheet.cellText(40, Col::Device), "40");
}

TEST_F(QVDeviceSheetTest, TypeMenuNamesTypesOnlyOnceAShowWasLoaded)
{
    // Menu entries count from 0, so entry 2 is type 3. It carries its name only once globals mark
    // a show as loaded from a file.
    EXPECT_EQ(sheet.typeMenu()[2], "3");
    f.state.globals.loadedFromFile = 1;
    EXPECT_EQ(sheet.typeMenu()[2], "3 - Spot");
    EXPECT_EQ(sheet.typeMenu()[3], "4");
    sheet.chooseType(5, 3);
    EXPECT_EQ(sheet.cellText(5, Col::Type), "3");
    EXPECT_EQ(sheet.cellText(5, Col::TypeName), "Spot");
    EXPECT_TRUE(sheet.changed());
}

TEST_F(QVDeviceSheetTest, LeavingCellsAppliesTheRules)
{
    // An empty address or an address of 0 becomes 1.
    sheet.editCell(1, Col::Address, "");
    EXPECT_EQ(sheet.cellText(1, Col::Address), "1");
    sheet.editCell(1, Col::Address, "0");
    EXPECT_EQ(sheet.cellText(1, Col::Address), "1");
    for (const char* address : {"1004", "1019", "1023"}) {
        sheet.editCell(1, Col::Address, address);
        EXPECT_EQ(sheet.cellText(1, Col::Address), address);
    }
    // 1023 is the highest address, and 1024 is refused with the cell's text unchanged.
    sheet.editCell(1, Col::Address, "1024"); // refused: the cell keeps its text
    EXPECT_EQ(sheet.cellText(1, Col::Address), "1023");
    // Type 9 is refused and keeps 3. Clearing the type also clears its name.
    sheet.editCell(1, Col::Type, "9");
    EXPECT_EQ(sheet.cellText(1, Col::Type), "3");
    sheet.editCell(1, Col::Type, "");
    EXPECT_EQ(sheet.cellText(1, Col::Type), "");
    EXPECT_EQ(sheet.cellText(1, Col::TypeName), "");
    sheet.editCell(4, Col::Name, "A name longer than sixteen");
    // Names are cut to 16 characters.
    EXPECT_EQ(sheet.cellText(4, Col::Name), "A name longer th");
}

TEST_F(QVDeviceSheetTest, StoreKeepsUnusedDevicesAtAddressZero)
{
    // Clearing the type leaves device 1's address of 101 as it is.
    sheet.editCell(1, Col::Type, "");    // no type any more
    sheet.editCell(5, Col::Name, "New"); // only the name edited: the address stays 0
    sheet.chooseType(6, 3);              // a type, no address: 1
    sheet.store();
    EXPECT_EQ(f.q().device(1).type, 0);
    EXPECT_EQ(f.q().device(1).address, 101);
    EXPECT_EQ(f.q().device(5).address, 0);
    EXPECT_EQ(f.q().device(6).address, 1);
    EXPECT_EQ(f.q().device(6).type, 3);
    EXPECT_EQ(f.q().device(7).address, 0);
    EXPECT_EQ(f.q().device(7).type, 0);
    // Device 2 is untouched, so its out-of-range values are stored as they were, and the store
    // marks the show as changed without a message.
    EXPECT_EQ(f.q().device(2).address, 2000); // untouched: as it was
    EXPECT_EQ(f.state.globals.showChanged, 1);
    EXPECT_TRUE(f.ui.messages().empty());
}

// A type above 8 and an address above 1,023 show empty and stay unless their cell is edited.
TEST_F(QVDeviceSheetTest, UntouchedCellsKeepWhatTheShowHolds)
{
    f.device(3, "   Padded  ", 12, 2000);
    sheet.open();
    EXPECT_EQ(sheet.cellText(3, Col::Type), "");
    EXPECT_EQ(sheet.cellText(3, Col::Address), "");
    sheet.editCell(1, Col::Name, "Right");
    sheet.store();
    EXPECT_EQ(f.q().device(3).type, 12);
    EXPECT_EQ(f.q().device(3).address, 2000);
    EXPECT_EQ(f.q().device(3).name, "   Padded  ");
    EXPECT_EQ(f.q().device(2).type, 9);
    // Editing the address cell writes that cell alone, while the out-of-range type of 12 stays.
    sheet.editCell(3, Col::Address, "5"); // that very cell: written
    sheet.store();
    EXPECT_EQ(f.q().device(3).address, 5);
    EXPECT_EQ(f.q().device(3).type, 12);
}

TEST_F(QVDeviceSheetTest, InUseWarningOnceAfterTheStore)
{
    f.slot(57, 9, 1);
    // Only the address and type edits count toward the in-use check.
    sheet.editCell(1, Col::Name, "Renamed"); // a name is no placement change
    sheet.editCell(1, Col::Address, "200");
    sheet.chooseType(1, 3);
    EXPECT_TRUE(sheet.inUse());
    f.ui.answer(Answer::Yes);
    // With Yes, the edits are saved before the in-use warning is shown, so the warning comes after
    // the save question.
    EXPECT_TRUE(sheet.queryClose());
    EXPECT_EQ(f.ui.messages(), (std::vector<std::string>{"Do you want to save your changes?", kMsgQvDeviceInUse}));
    EXPECT_EQ(f.q().device(1).address, 200);

    sheet.open();
    sheet.editCell(3, Col::Address, "5");
    // Cancel keeps the sheet open. No then closes it and drops the address edit, so device 3 keeps
    // 0.
    f.ui.answer(Answer::Cancel);
    EXPECT_FALSE(sheet.queryClose());
    f.ui.answer(Answer::No);
    EXPECT_TRUE(sheet.queryClose());
    EXPECT_EQ(f.q().device(3).address, 0);
}

TEST_F(QVDeviceSheetTest, UndoAllGivesTheOpenedRowsRedoAllTheEditedOnes)
{
    f.slot(5, 1, 1); // device 1 is in use
    const TQVDeviceSheet::TWorkingCopy opened = sheet.workingCopy();
    sheet.editCell(1, Col::Address, "300");
    sheet.editCell(1, Col::Name, "Front");
    // The refused type adds no step. The four steps left are undone in reverse order: type
    // cleared, type chosen, name, address.
    sheet.editCell(3, Col::Type, "9"); // refused: no step
    sheet.chooseType(3, 3);
    sheet.editCell(2, Col::Type, "");
    const TQVDeviceSheet::TWorkingCopy edited = sheet.workingCopy();

    std::vector<std::string> undone;
    ASSERT_NO_FATAL_FAILURE(test::UndoAll(sheet, undone));
    EXPECT_EQ(undone, (std::vector<std::string>{"Typing", "Type", "Typing", "Typing"}));
    EXPECT_TRUE(sheet.workingCopy() == opened);
    EXPECT_FALSE(sheet.changed()); // nothing to keep: closing asks nothing
    // With the placement edits undone, the in-use warning is no longer pending.
    EXPECT_FALSE(sheet.inUse());
    EXPECT_EQ(sheet.cellText(1, Col::Address), "101");

    test::RedoAll(sheet);
    EXPECT_TRUE(sheet.workingCopy() == edited);
    EXPECT_EQ(sheet.cellText(3, Col::TypeName), "Spot");

    // Kept: the edits are the show's now, not the window's.
    sheet.store();
    EXPECT_EQ(sheet.undoName(), nullptr);
    // The show's device array counts from 0, so index 0 is device 1.
    EXPECT_EQ(f.state.show().quorvel.devices[0].address, 300);
}

TEST_F(QVDeviceSheetTest, AHundredAndMoreSteps)
{
    // Addresses alternate between devices 1 and 2, and every one of the 120 edits is a step.
    // Walking them all back returns device 1 to 101 and leaves the sheet unchanged.
    for (int i = 0; i < 120; ++i)
        sheet.editCell(1 + i % 2, Col::Address, std::to_string(i + 1));
    EXPECT_EQ(test::UndoCount(sheet), 120);
    EXPECT_EQ(sheet.cellText(1, Col::Address), "101");
    EXPECT_FALSE(sheet.changed());
}

} // namespace
} // namespace lumora::test
