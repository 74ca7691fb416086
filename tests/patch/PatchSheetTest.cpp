// The patch editor's rules without its window: loading a page, the edit rules, Set
// Patch with its increment, storing with its checks, page changes, Unity and Clear.

#include "patch/PatchSheet.h"

#include "support/RecordingUi.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <numeric>

namespace lumora {
namespace {

using Col = TPatchColumn;
using F = TSetPatchField;
using Strings = std::vector<std::string>;

// The members are built in the order they are declared, so the recording UI exists before the
// editor state that uses it, and the state exists before the sheet that edits it. Reordering them
// would hand a later member an unbuilt one.
class PatchSheetTest : public ::testing::Test {
protected:
    test::TRecordingUi ui;
    TEditorState state{ui};
    TPatchSheet sheet{state};

    // Returns a reference into the show itself, so writing through it changes stored data that the
    // sheet only sees after open() reloads it.
    TPatch& page(int p) { return state.show().patch(p); }
    // Every test starts with page 1 loaded and nothing pending.
    void SetUp() override { sheet.open(); }

    // Consecutive dimmer numbers, e.g. rows(100, 10) gives 100 to 109.
    std::vector<int> rows(int first, int count)
    {
        std::vector<int> r(static_cast<std::size_t>(count));
        std::iota(r.begin(), r.end(), first);
        return r;
    }
    // The Channel texts of rows first to first+count-1, as the grid shows them.
    Strings channels(int first, int count)
    {
        Strings s;
        for (int d = first; d < first + count; ++d)
            s.push_back(sheet.row(d).channel);
        return s;
    }
};

TEST_F(PatchSheetTest, LoadsThePageAsTheGridShowsIt)
{
    // A stored Profile counts from 0 while the grid shows it from 1, so 4 must show as "5" and 24
    // as "25". A parked entry must show Channel "0" whatever number it holds.
    page(1).dimmer(3) = {0xFFFF, 40, 4, true, true}; // parked, as an unpack leaves it
    page(1).dimmer(4) = {512, 75, 24, false, true};
    sheet.open();
    EXPECT_EQ(sheet.row(1), (TPatchRow{"1", "100", "1", false, false}));
    EXPECT_EQ(sheet.row(3), (TPatchRow{"0", "40", "5", false, true}));
    EXPECT_EQ(sheet.row(4), (TPatchRow{"512", "75", "25", true, false}));
    // On a fresh page the lower rows show their own number as Channel (row 110 shows "110" below),
    // but row 1000 shows "0".
    EXPECT_EQ(sheet.cellText(1000, Col::Dimmer), "1000");
    EXPECT_EQ(sheet.cellText(1000, Col::Channel), "0");
    EXPECT_FALSE(sheet.pending());
    EXPECT_FALSE(ui.busy());
}

TEST_F(PatchSheetTest, EditRules)
{
    // A single box edit is enough to make the sheet pending.
    sheet.editCheck(5, Col::Nondim, true);
    EXPECT_TRUE(sheet.pending());
    sheet.editCheck(5, Col::Park, true);
    // Parking forces Channel to "0" and clears Non-dim. Typing a channel or ticking Non-dim each
    // undo the park.
    EXPECT_EQ(sheet.row(5), (TPatchRow{"0", "100", "1", false, true})) << "park: channel 0, non-dim cleared";
    sheet.editText(5, Col::Channel, "17");
    EXPECT_EQ(sheet.row(5), (TPatchRow{"17", "100", "1", false, false})) << "a channel un-parks";
    sheet.editCheck(6, Col::Park, true);
    sheet.editCheck(6, Col::Nondim, true);
    EXPECT_EQ(sheet.row(6), (TPatchRow{"0", "100", "1", true, false})) << "non-dim un-parks";
}

TEST_F(PatchSheetTest, SetPatchIncrementsAndStopsAtZeroAfter512)
{
    TSetPatchValues v;
    v.show();
    v.editText(F::Channel, "505");
    v.setIncrement(true);
    // The values are checked before they are applied, as the window does.
    ASSERT_TRUE(v.check(ui));
    sheet.applySetPatch(rows(100, 10), v);
    // Counting runs 505 to 512 over the first eight rows. The two rows past 512 get 0 rather than
    // wrapping or going higher.
    EXPECT_EQ(channels(100, 10), (Strings{"505", "506", "507", "508", "509", "510", "511", "512", "0", "0"}));
    EXPECT_EQ(sheet.row(110).channel, "110") << "rows not selected are left";
    EXPECT_TRUE(sheet.pending());

    // Starting from 0, the increment leaves every row at 0 instead of counting up.
    v.editText(F::Channel, "0");
    sheet.applySetPatch(rows(200, 4), v);
    EXPECT_EQ(channels(200, 4), (Strings{"0", "0", "0", "0"}));

    // Without increment every row gets the value; rows come in any order and once each.
    v.setIncrement(false);
    v.editText(F::Channel, "9");
    sheet.applySetPatch({7, 3, 7}, v);
    // channels(3, 5) covers rows 3 to 7. Only 3 and 7 become "9", and the duplicate 7 does no
    // harm.
    EXPECT_EQ(channels(3, 5), (Strings{"9", "4", "5", "6", "9"}));
}

TEST_F(PatchSheetTest, SetPatchValueRowRulesAndApplyBoxes)
{
    TSetPatchValues v;
    v.show();
    // These are the value row's defaults on first show.
    EXPECT_EQ(v.values(), (TPatchRow{"1", "100", "1", false, false})) << "as the program starts";
    v.editCheck(F::Nondim, true);
    v.editCheck(F::Park, true);
    // The value row follows the grid's rules: Park clears Non-dim and sets Channel to 0. Only the
    // boxes edited by hand count as applied, so the Channel that Park zeroed is not.
    EXPECT_EQ(v.values(), (TPatchRow{"0", "100", "1", false, true}));
    EXPECT_TRUE(v.applied(F::Nondim));
    EXPECT_TRUE(v.applied(F::Park));
    EXPECT_FALSE(v.applied(F::Channel));
    v.editText(F::Channel, "3");
    EXPECT_FALSE(v.values().park);
    v.setApplied(F::Nondim, false);
    EXPECT_FALSE(v.applied(F::Nondim));
    v.setIncrement(true);
    // A new show() clears the applied boxes and the increment but keeps the typed values.
    v.show();
    EXPECT_FALSE(v.applied(F::Channel));
    EXPECT_FALSE(v.increment());
    EXPECT_EQ(v.values().channel, "3") << "the values stay from one use to the next";
}

TEST_F(PatchSheetTest, SetPatchRefusesAnEmptyAppliedNumber)
{
    const struct {
        F field;
        const char* message;
    } cases[] = {{F::Channel, kMsgChannelBetween}, {F::Level, kMsgLevelBetween}, {F::Profile, kMsgProfileBetween}};
    // Each case uses a fresh value set, so no applied box carries over from the last field.
    for (const auto& c : cases) {
        TSetPatchValues v;
        v.show();
        // Editing the text also marks the field applied, which is why the check fails.
        v.editText(c.field, "");
        // Messages are cleared first, so the comparison sees only what check() reported.
        ui.clear();
        EXPECT_FALSE(v.check(ui));
        EXPECT_EQ(ui.messages(), Strings{c.message});
        v.setApplied(c.field, false);
        EXPECT_TRUE(v.check(ui)) << "an empty cell that is not applied does not matter";
    }
}

TEST_F(PatchSheetTest, ParkWithoutChannelKeepsTheStoredChannel)
{
    // The stored Channel is 33 and the entry is not parked.
    page(1).dimmer(20) = {33, 100, 0, false, true};
    sheet.open();
    TSetPatchValues v;
    v.show();
    v.editCheck(F::Park, true);
    v.setApplied(F::Park, true);
    // the value row's Channel became 0, but Channel is not applied
    sheet.applySetPatch({20, 21}, v);
    EXPECT_TRUE(sheet.row(20).park);
    // With Channel not applied, the row parks but keeps "33", unlike a Park ticked in the grid.
    EXPECT_EQ(sheet.row(20).channel, "33");
    // Answers the keep-changes question that queryClose asks.
    ui.answerYes();
    ASSERT_TRUE(sheet.queryClose());
    EXPECT_EQ(page(1).dimmer(20), (TPatchEntry{33, 100, 0, true, true}));
    // Dimmer 21 had no stored channel of its own and keeps its default 21 while parked.
    EXPECT_EQ(page(1).dimmer(21), (TPatchEntry{21, 100, 0, true, false}));
    // A store marks the show as changed once.
    EXPECT_EQ(state.globals.showChanged, 1);
}

TEST_F(PatchSheetTest, ChannelAppliedToAParkedRowUnparksIt)
{
    sheet.editCheck(8, Col::Park, true);
    TSetPatchValues v;
    v.show();
    v.editText(F::Channel, "44");
    sheet.applySetPatch({8}, v);
    // An applied Channel unparks the row, and Profile "1" is stored as 0.
    EXPECT_EQ(sheet.row(8), (TPatchRow{"44", "100", "1", false, false}));
    ui.answerYes();
    ASSERT_TRUE(sheet.queryClose());
    EXPECT_EQ(page(1).dimmer(8), (TPatchEntry{44, 100, 0, false, false}));
}

TEST_F(PatchSheetTest, UnparkingShowsAndStoresTheGridChannel)
{
    page(1).dimmer(9) = {0xFFFF, 50, 2, true, true};
    sheet.open();
    sheet.editCheck(9, Col::Park, false);
    EXPECT_EQ(sheet.row(9), (TPatchRow{"0", "50", "3", false, false}));
    ui.answerYes();
    ASSERT_TRUE(sheet.queryClose());
    // Unparking stores the grid's Channel 0, not the number the parked entry held.
    EXPECT_EQ(page(1).dimmer(9), (TPatchEntry{0, 50, 2, false, false}));
}

TEST_F(PatchSheetTest, EmptyCellsAreRefusedAtStoreTime)
{
    for (Col column : {Col::Channel, Col::Level, Col::Profile}) {
        // Reopening reloads the page from the show before each column's case.
        sheet.open();
        // A copy of every page, to prove that a refused store writes nothing.
        const TPatches before = state.show().patches;
        sheet.editText(700, column, "");
        ui.clear();
        ui.answerYes();
        EXPECT_FALSE(sheet.queryClose());
        // The first message is the keep question answered Yes. The second is the refusal naming
        // the dimmer.
        EXPECT_EQ(ui.messages(), (Strings{kMsgPatchKeepChanges, EmptyCellsMessage(700)}));
        ui.answerYes();
        EXPECT_FALSE(sheet.changePage(2)) << "a page change stays too";
        EXPECT_EQ(sheet.page(), 1);
        EXPECT_TRUE(sheet.pending());
        EXPECT_EQ(state.show().patches, before);
    }
    EXPECT_EQ(EmptyCellsMessage(700),
              "Please enter a Channel (0-512), Level (0-100) and Profile (1-25) for Dimmer 700.");
}

// Values the grid cannot take (a channel above 512, a profile above 25, a level above 100)
// loaded from a show neither block keeping another edit nor change unless their cell is edited.
TEST_F(PatchSheetTest, UntouchedCellsKeepWhatTheShowHolds)
{
    page(1).dimmer(5).Channel = 600;
    page(1).dimmer(6).Profile = 40;
    page(1).dimmer(7).Level = 200;
    page(1).dimmer(8).Channel = 700; // its level is edited, its channel is not
    const TPatch before = page(1);
    sheet.open();
    sheet.editText(8, Col::Level, "50");
    sheet.editText(9, Col::Channel, "3");
    ui.answerYes();
    ASSERT_TRUE(sheet.queryClose());
    EXPECT_EQ(ui.messages(), Strings{kMsgPatchKeepChanges});
    TPatch expected = before;
    expected.dimmer(8).Level = 50;
    expected.dimmer(9).Channel = 3;
    EXPECT_EQ(page(1), expected);

    sheet.open();
    // Editing the out-of-range cell makes it subject to the check, and the refusal uses the
    // empty-cells message.
    sheet.editText(5, Col::Channel, "601"); // that very cell changed: checked
    ui.answerYes();
    EXPECT_FALSE(sheet.queryClose());
    EXPECT_EQ(ui.messages().back(), EmptyCellsMessage(5));
}

TEST_F(PatchSheetTest, ParkedRowNeedsNoChannel)
{
    TSetPatchValues v;
    v.show();
    // The row's Channel is emptied, then parked through Set Patch with Channel not applied.
    sheet.editText(12, Col::Channel, "");
    v.editCheck(F::Park, true);
    sheet.applySetPatch({12}, v);
    ui.answerYes();
    EXPECT_TRUE(sheet.queryClose());
    EXPECT_TRUE(page(1).dimmer(12).Park);
    // The stored channel is kept, so the empty cell never blocks the store.
    EXPECT_EQ(page(1).dimmer(12).Channel, 12);
}

TEST_F(PatchSheetTest, RangeCheckOnCloseOnly)
{
    // The level of 150 is above 100.
    sheet.editText(30, Col::Level, "150"); // the mask keeps this out; the check still holds
    ui.answerYes();
    EXPECT_FALSE(sheet.queryClose());
    EXPECT_EQ(ui.messages().back(), "Out-of-range entry for Dimmer 30.");
    ui.answerYes();
    // The same edit that close refused is stored here by the page change.
    EXPECT_TRUE(sheet.changePage(2)) << "a page change stores without the range check";
    EXPECT_EQ(page(1).dimmer(30).Level, 150);
}

TEST_F(PatchSheetTest, PageChangeAnswers)
{
    sheet.editText(1, Col::Channel, "300");
    // Cancel refuses the page change and keeps the edit in place.
    ui.answer(IUserInterface::Answer::Cancel);
    EXPECT_FALSE(sheet.changePage(2));
    EXPECT_EQ(sheet.page(), 1);
    EXPECT_TRUE(sheet.pending());
    EXPECT_EQ(sheet.row(1).channel, "300");

    // No moves on and drops the edit, leaving the show as it was.
    ui.answerNo();
    EXPECT_TRUE(sheet.changePage(2));
    EXPECT_EQ(page(1).dimmer(1).Channel, 1) << "No drops the edit";
    EXPECT_FALSE(sheet.pending());

    sheet.editText(2, Col::Level, "5");
    // Yes stores page 2's edit before moving back to page 1.
    ui.answerYes();
    EXPECT_TRUE(sheet.changePage(1));
    EXPECT_EQ(page(2).dimmer(2).Level, 5);
    EXPECT_EQ(state.globals.showChanged, 1);

    EXPECT_TRUE(sheet.changePage(2)) << "nothing pending: no question";
    // Every queued answer was used, so the last change asked nothing.
    EXPECT_TRUE(ui.allAnswered());
}

TEST_F(PatchSheetTest, UnityAndClearActOnTheCurrentPageOnly)
{
    page(1).dimmer(1).Channel = 77;
    page(2).dimmer(1).Channel = 88;
    // Nothing is pending yet, so this change asks no question.
    ASSERT_TRUE(sheet.changePage(2));
    sheet.editText(5, Col::Level, "1");
    ui.answerNo();
    // No to the Unity question changes nothing and keeps the pending edit.
    EXPECT_FALSE(sheet.unity());
    EXPECT_TRUE(sheet.pending());
    ui.answerYes();
    EXPECT_TRUE(sheet.unity());
    EXPECT_EQ(page(2).dimmer(1).Channel, 1);
    EXPECT_EQ(page(1).dimmer(1).Channel, 77);
    EXPECT_FALSE(sheet.pending());
    // Unity throws away the pending level edit, so row 5 reads the default "100" again.
    EXPECT_EQ(sheet.row(5).level, "100");
    EXPECT_EQ(state.globals.showChanged, 1);
    ui.answerYes();
    EXPECT_TRUE(sheet.clear());
    EXPECT_EQ(sheet.row(5).channel, "0");
    EXPECT_EQ(page(2).dimmer(5).Channel, 0);
    // Unity asked once for each attempt, then Clear asked once.
    EXPECT_EQ(ui.messages(), (Strings{kMsgApplyUnity, kMsgApplyUnity, kMsgClearPatch}));
}

TEST_F(PatchSheetTest, UndoAllGivesTheOpenedPageRedoAllTheEditedOne)
{
    const TPatchWorkingCopy opened = sheet.workingCopy();
    const TPatchRow row5 = sheet.row(5);
    sheet.typing();
    sheet.editText(5, Col::Channel, "17");
    sheet.editCheck(6, Col::Park, true);
    sheet.editCheck(7, Col::Nondim, true);
    TSetPatchValues v;
    v.show();
    v.editText(F::Level, "40");
    v.editText(F::Channel, "100");
    v.setIncrement(true);
    // Increment from 100 over all 1024 rows. It is still one undo step, named "Set Patch".
    sheet.applySetPatch(rows(1, 1024), v);
    sheet.editText(1024, Col::Profile, "3");
    const TPatchWorkingCopy edited = sheet.workingCopy();

    Strings undone;
    ASSERT_NO_FATAL_FAILURE(test::UndoAll(sheet, undone));
    // The steps are undone newest first.
    EXPECT_EQ(undone, (Strings{"Typing", "Set Patch", "Nondim", "Park", "Typing"}));
    EXPECT_EQ(sheet.workingCopy(), opened);
    EXPECT_EQ(sheet.row(5), row5);
    // Undoing back to the opened page leaves nothing to keep.
    EXPECT_FALSE(sheet.pending()); // nothing to keep: closing asks nothing

    test::RedoAll(sheet);
    EXPECT_EQ(sheet.workingCopy(), edited);
    // The redone Set Patch restores the counted channels.
    EXPECT_EQ(channels(1, 3), (Strings{"100", "101", "102"}));

    // Kept: the edits are the show's now, not the window's.
    ASSERT_TRUE(sheet.store(true));
    // After a kept store no undo step remains, and the sheet's own edit record is empty.
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_TRUE(sheet.workingCopy().edited.empty());
}

TEST_F(PatchSheetTest, AHundredAndMoreStepsEndingWithThePage)
{
    // Each iteration is its own step, cycling over rows 1 to 3, with values 0 to 119.
    for (int i = 0; i < 120; ++i)
        sheet.editText(1 + i % 3, Col::Level, std::to_string(i));
    // All 120 steps can be undone, and row 1 returns to its default "100".
    EXPECT_EQ(test::UndoCount(sheet), 120);
    EXPECT_EQ(sheet.row(1).level, "100");
    ASSERT_TRUE(sheet.redo());
    ui.answerNo();
    // A page change, even one answered No, empties both the undo and the redo lists.
    ASSERT_TRUE(sheet.changePage(2));
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_EQ(sheet.redoName(), nullptr);
}

// Leaving a number cell: the field's message for a text out of its range; a cell that
// reads as the show holds it passes, even above the range.
TEST_F(PatchSheetTest, LeavingANumberCellChecksItsField)
{
    page(1).dimmer(4).Channel = 600; // as a damaged or foreign show may hold it
    sheet.open();
    // A loaded Channel of 600 passes because the cell still reads as the show holds it.
    EXPECT_TRUE(sheet.checkCell(4, Col::Channel));
    const struct {
        Col column;
        const char* text;
        const char* message; // nullptr: taken
    } cases[] = {
        {Col::Channel, "513", kMsgChannelBetween},
        {Col::Channel, "", kMsgChannelBetween},
        {Col::Channel, "0", nullptr},
        {Col::Level, "101", kMsgLevelBetween},
        {Col::Level, " 55 ", nullptr},
        {Col::Profile, "26", kMsgProfileBetween},
        {Col::Profile, "x", kMsgProfileBetween},
        {Col::Profile, "25", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Clearing the messages limits each comparison to this case's own message.
        ui.clear();
        sheet.editText(7, c.column, c.text);
        // 513, an empty text, 101, 26 and "x" are refused with their field's message. "0", " 55 "
        // (with spaces) and "25" are taken.
        EXPECT_EQ(sheet.checkCell(7, c.column), c.message == nullptr);
        EXPECT_EQ(ui.messages(), c.message ? Strings{c.message} : Strings{});
        // Even refused text stays in the cell as typed.
        EXPECT_EQ(sheet.cellText(7, c.column), c.text) << "kept as typed";
    }
}

TEST_F(PatchSheetTest, APasteTakesNumbersAndBoxesAsOneStep)
{
    // The columns run Channel, Level, Non-dim, Profile and Park from the Channel column on. "yes"
    // and "TRUE" tick a box, and "No" clears one.
    ASSERT_TRUE(sheet.pasteText("12\t80\tyes\t3\tNo\r\n0\t50\tx\t1\tTRUE\r\n513\t\t\t\tmaybe\r\n", 20, Col::Channel));
    EXPECT_EQ(sheet.row(20), (TPatchRow{"12", "80", "3", true, false}));
    EXPECT_EQ(sheet.row(21), (TPatchRow{"0", "50", "1", false, true})) << "parked: non-dim cleared";
    // Row 22 keeps its defaults. Its 513, empty Level, empty Profile and "maybe" make four of the
    // 15 cells that are not pasted.
    EXPECT_EQ(sheet.row(22), (TPatchRow{"22", "100", "1", false, false}));
    EXPECT_EQ(ui.messages(),
              Strings{std::string("Pasted 11 of 15 cells.\nNot pasted:\n") + "Dimmer 22, Channel \"513\": " +
                      kMsgChannelBetween + "\nDimmer 22, Level \"\": " + kMsgLevelBetween +
                      "\nDimmer 22, Profile \"\": " + kMsgProfileBetween + "\nDimmer 22, Park \"maybe\": " + kWhyBox});
    // Copying writes boxes back as "Yes" and "No", one line per row, starting from the Dimmer
    // column.
    EXPECT_EQ(sheet.cellsAsText({20, 21}, Col::Dimmer, Col::Park), "20\t12\t80\tYes\t3\tNo\n21\t0\t50\tNo\t1\tYes\n");
    // The whole paste is a single undo step, so one undo restores row 20 and leaves no step.
    EXPECT_EQ(*sheet.undoName(), "Paste");
    ASSERT_TRUE(sheet.undo());
    EXPECT_EQ(sheet.row(20), (TPatchRow{"20", "100", "1", false, false}));
    EXPECT_FALSE(sheet.undoName());
}

} // namespace
} // namespace lumora
