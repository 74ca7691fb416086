/*
 * Tests TCueListSheet, the grid editor that works on a copy of the show's cue list. Each test
 * builds a show with SetShow, which fills state.show().cueList, retracks it and opens the sheet,
 * so the sheet starts from that list. Cell edits are kept as typed text. They reach
 * sheet.working() only when storeGrid, chooseType, insertCue, deleteCue, copyRange or pasteText
 * stores them. The show itself changes only when queryClose saves. Every message goes to the
 * recording UI, where ui.messages() and ui.shown() read it back; later tests cover undo and redo
 * of unsaved steps and the delta each step keeps.
 */
#include "cues/CueListSheet.h"

#include "cues/CueEditSession.h"

#include "show/LumoraError.h"
#include "show/ValueHelpers.h"
#include "support/CloseAnswers.h"
#include "support/RecordingUi.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

using test::TRecordingUi;
using Answer = IUserInterface::Answer;
using Col = TCueListColumn;
using Strings = std::vector<std::string>;

// Members are built in declaration order, and state takes ui while sheet takes state, so this
// order must stay as it is.
class CueListSheetTest : public ::testing::Test {
protected:
    // Cues with these numbers (tenths): Track cues after a Preset first one, each with a
    // name, times and a level of its own on the channel of its position (cue k on channel
    // k, 10 x k percent, for the first cues).
    void SetShow(const std::vector<std::uint16_t>& numbers)
    {
        TCueList& list = state.show().cueList;
        list.Clear();
        for (std::uint16_t number : numbers) {
            // count is raised first, so k is the 1-based slot being filled and count always equals
            // the number of cues written so far.
            const int k = ++list.count;
            TCueRecord& cue = list.cue(k);
            cue.number = number;
            cue.type = k == 1 ? kCuePreset : kCueTrack;
            cue.name = "Cue " + std::to_string(k);
            // timeUp is k*10+5 tenths, so cue 1 gets 15 (shown 1.5), cue 2 gets 25 and cue 3 gets
            // 35; timeDown 30 shows as 3.
            cue.timeUp = static_cast<std::uint16_t>(k * 10 + 5);
            cue.timeDown = 30;
            // Only cue 2 gets a link (40, shown 4) and only cue 3 gets a macro (12), so those
            // cells are blank in every other row.
            cue.link = k == 2 ? 40 : 0;
            cue.macro = k == 3 ? 12 : 0;
            // Channels wrap at kChannels, so with more cues than channels the positions start over
            // at channel 1.
            const int channel = (k - 1) % kChannels + 1;
            // Taking 10*k % 101 keeps the percent within 0..100: cue 2 gets 20%, and cue 11 gets
            // 110 % 101 = 9%.
            cue.levels[channel - 1] = PercentToLevel(10 * k % 101);
            // The level is hard, so Retrack keeps it instead of copying the cue before's level
            // into this track cue.
            TCueList::SetHard(cue, channel, true);
        }
        // current is 1 for any list with cues and 0 for an empty one.
        list.current = list.count ? 1 : 0;
        // Retrack runs before open, so the sheet loads a list that already obeys tracking.
        list.Retrack();
        sheet.open();
    }

    // Reads every column of one row through cellText, from column 0 up to kCueListColumnCount - 1.
    // This is the order the expected Strings literals follow.
    Strings Row(int row) const
    {
        Strings texts;
        for (int c = 0; c < kCueListColumnCount; ++c)
            texts.push_back(sheet.cellText(row, static_cast<Col>(c)));
        return texts;
    }
    // Reads the Cue column of rows 1..count, giving shown numbers such as "2.5" for number 25.
    Strings Numbers() const
    {
        Strings numbers;
        for (int row = 1; row <= sheet.count(); ++row)
            numbers.push_back(sheet.cellText(row, Col::Cue));
        return numbers;
    }

    TRecordingUi ui;
    TEditorState state{ui};
    TCueListSheet sheet{state};
};

// ---- The grid's texts

TEST_F(CueListSheetTest, RowsShowTheFieldsOfTheirCues)
{
    SetShow({10, 125, 130});
    state.show().cueList.cue(1).name = "  Blue wash ";
    state.show().cueList.cue(3).type = kCueMultipart;
    sheet.open();
    // The name is shown trimmed, and numbers are shown in tenths without a trailing .0: 10 as 1,
    // 125 as 12.5 and 130 as 13.
    EXPECT_EQ(Row(1), (Strings{"1", "Blue wash", "Preset", "1.5", "3", "0", "0", "", ""}));
    EXPECT_EQ(Row(2), (Strings{"12.5", "Cue 2", "Track", "2.5", "3", "0", "0", "4", ""}));
    EXPECT_EQ(Row(3), (Strings{"13", "Cue 3", "Multipart", "3.5", "3", "0", "0", "", "12"}));
    EXPECT_EQ(sheet.working().current, 1);
    EXPECT_FALSE(sheet.pending());
}

// ---- Storing the grid

TEST_F(CueListSheetTest, StoringWritesEveryRowButNotNumbersOrTypes)
{
    SetShow({10, 20});
    // The 18-letter name is cut to 16 characters on store, as checked below.
    sheet.editCell(1, Col::Name, "ABCDEFGHIJKLMNOPQR");
    // 999.9 is the top of the time range and is stored as 9999 tenths.
    sheet.editCell(1, Col::TimeUp, "999.9");
    sheet.editCell(1, Col::TimeDown, "2:05.5"); // minutes and seconds, as the paperwork prints them
    sheet.editCell(1, Col::DelayDown, "0.1");
    // A link is a cue number, so 12.5 is stored as 125.
    sheet.editCell(1, Col::Link, "12.5");
    sheet.editCell(1, Col::Macro, "2500");
    // An empty link and a macro of 0 both store 0.
    sheet.editCell(2, Col::Link, "");
    sheet.editCell(2, Col::Macro, "0");
    // storeGrid does not write the Cue or Type columns, so cue 2 keeps number 20 and type Track
    // below.
    sheet.editCell(2, Col::Cue, "7");
    sheet.editCell(2, Col::Type, "Preset");
    EXPECT_TRUE(sheet.pending());
    ASSERT_TRUE(sheet.storeGrid());
    EXPECT_FALSE(sheet.pending());

    const TCueRecord& one = sheet.working().cue(1);
    EXPECT_EQ(one.name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(one.timeUp, 9999);
    // 2:05.5 is 2 x 60 + 5.5 = 125.5 seconds, stored as 1255 tenths.
    EXPECT_EQ(one.timeDown, 1255);
    EXPECT_EQ(one.delayDown, 1);
    EXPECT_EQ(one.link, 125);
    EXPECT_EQ(one.macro, 2500);
    const TCueRecord& two = sheet.working().cue(2);
    EXPECT_EQ(two.number, 20);
    EXPECT_EQ(two.type, kCueTrack);
    EXPECT_EQ(two.link, 0);
    EXPECT_EQ(two.macro, 0);
    EXPECT_EQ(state.show().cueList.cue(1).timeUp, 15) << "the show waits for the save";
}

TEST_F(CueListSheetTest, AFaultyEntryStopsTheStoreWithItsMessage)
{
    // Messages name the cue by its shown number; row 2 of SetShow({10, 25, 30}) is cue 25, shown
    // 2.5.
    const std::string timeMessage = "Please check your time entries for Cue No. 2.5.\n"
                                    "All times need to range from 0.0 to 999.9 seconds.";
    struct TCase {
        Col column;
        const char* text;
        std::string message; // empty: accepted
    };
    // Times take 0.0 to 999.9 with at most one decimal, or minutes:seconds with seconds under 60,
    // so 16:39.9 is 999.9 s and 16:40 is 1000 s; "12." passes. Links take a cue number with one
    // decimal. Macros take whole numbers up to 2500.
    const TCase cases[] = {
        {Col::TimeUp, "", timeMessage},
        {Col::TimeDown, "1000", timeMessage},
        {Col::DelayUp, "12.34", timeMessage},
        {Col::DelayDown, "12.", ""},
        {Col::DelayDown, "abc", timeMessage},
        {Col::TimeUp, "-1", timeMessage},
        {Col::TimeUp, "1:75", timeMessage}, // never 175 s or 2:15
        {Col::DelayUp, "16:40", timeMessage},
        {Col::DelayUp, "16:39.9", ""},
        {Col::Link, "x", "Please check your Link entry for Cue No. 2.5."},
        {Col::Link, "1000", "Please check your Link entry for Cue No. 2.5."},
        {Col::Link, "1:30", "Please check your Link entry for Cue No. 2.5."}, // a cue, never a time
        {Col::Link, "0", ""},
        {Col::Macro, "2501", "Please check your Macro entry for Cue No. 2.5."},
        {Col::Macro, "1.5", "Please check your Macro entry for Cue No. 2.5."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a fresh show and a cleared UI, so no case sees another's edits or
        // messages.
        SetShow({10, 25, 30});
        ui.clear();
        // A valid edit in row 1 comes first, so a refused store can be seen to store not even the
        // rows above the faulty one.
        sheet.editCell(1, Col::Name, "changed");
        sheet.editCell(2, c.column, c.text);
        // The list is copied before the store, so a refused store can be compared against the list
        // as it was.
        const TCueList before = sheet.working();
        EXPECT_EQ(sheet.storeGrid(), c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(ui.messages().empty());
            continue;
        }
        EXPECT_EQ(ui.messages(), Strings{c.message});
        EXPECT_EQ(ui.shown().back().kind, "error");
        EXPECT_TRUE(sheet.working() == before) << "nothing stored";
        EXPECT_TRUE(sheet.pending());
        EXPECT_EQ(sheet.cellText(2, c.column), c.text) << "the entry stays as typed";
    }
}

TEST_F(CueListSheetTest, RowsAreCheckedTopToBottomEachInItsColumnOrder)
{
    SetShow({10, 20, 30});
    sheet.editCell(3, Col::TimeUp, "");
    sheet.editCell(2, Col::Macro, "x");
    sheet.editCell(2, Col::Link, "x");
    // Row 3's empty time is never reached because row 2 fails first. Within row 2, Link is checked
    // before Macro, even though Macro was typed first.
    EXPECT_FALSE(sheet.storeGrid());
    EXPECT_EQ(ui.messages(), Strings{"Please check your Link entry for Cue No. 2."});
}

// ---- Types

TEST_F(CueListSheetTest, ChoosingTheSameTypeChangesNothing)
{
    SetShow({10, 20});
    // Cue 2 is already Track, so choosing Track leaves nothing pending.
    sheet.chooseType(2, kCueTrack);
    EXPECT_FALSE(sheet.pending());
    // 7 is outside the type codes 0..4, so the call throws.
    EXPECT_THROW(sheet.chooseType(2, 7), ELumoraError);
}

TEST_F(CueListSheetTest, ChoosingATypeStoresTheGridFirstAndGoesOnWhenACheckFails)
{
    SetShow({10, 20, 30});
    sheet.editCell(1, Col::Name, "kept");
    // chooseType first stores the typed grid, so row 1's name reaches the working list, and it
    // makes the chosen cue current.
    sheet.chooseType(2, kCuePreset);
    EXPECT_EQ(sheet.working().cue(2).type, kCuePreset);
    EXPECT_EQ(sheet.working().cue(1).name, "kept");
    EXPECT_EQ(sheet.working().current, 2);
    EXPECT_TRUE(sheet.pending());

    sheet.editCell(1, Col::Name, "typed");
    // The empty time makes the store fail with one message, but the type change still goes
    // through. The working list keeps the earlier stored name, while the grid keeps the new
    // typing.
    sheet.editCell(3, Col::TimeUp, "");
    sheet.chooseType(3, kCueAutostartTrack);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(sheet.working().cue(3).type, kCueAutostartTrack);
    EXPECT_EQ(sheet.cellText(3, Col::Type), "Autostart & Track");
    EXPECT_EQ(sheet.working().cue(1).name, "kept");
    EXPECT_EQ(sheet.cellText(1, Col::Name), "typed") << "the typing is not thrown away";
}

// ---- Insert

TEST_F(CueListSheetTest, InsertedCuesTakeTheirPlaceByNumber)
{
    SetShow({10, 20, 30});
    // Row 3 is current beforehand; after the insert, current is the new cue's sorted row.
    sheet.setCurrentRow(3);
    // 25 sorts between 20 and 30 into row 3, which moves cue 3 down to row 4.
    ASSERT_TRUE(sheet.insertCue(25, kCueTrack));
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "2.5", "3"}));
    EXPECT_EQ(sheet.working().current, 3);
    // A new cue has an empty name and zero times, link and macro.
    EXPECT_EQ(Row(3), (Strings{"2.5", "", "Track", "0", "0", "0", "0", "", ""}));
    EXPECT_EQ(sheet.working().cue(3).levels[1], PercentToLevel(20)) << "tracks cue 2";
    EXPECT_TRUE(sheet.pending());
}

TEST_F(CueListSheetTest, InsertFollowsCueOnlyModeKeptFromTheLastOpening)
{
    SetShow({10, 20, 30});
    // The mode set on the sheet survives open and is copied into the working list's cueOnlyMode.
    sheet.setCueOnlyMode(true);
    sheet.open();
    EXPECT_TRUE(sheet.cueOnlyMode());
    EXPECT_TRUE(sheet.working().cueOnlyMode);
    ASSERT_TRUE(sheet.insertCue(25, kCueTrack));
    EXPECT_EQ(sheet.working().cue(3).levels[1], 0) << "a hard 0 where cue 2 has a level";
    EXPECT_TRUE(TCueList::IsHard(sheet.working().cue(3), 2));
}

TEST_F(CueListSheetTest, InsertRefusals)
{
    SetShow({3, 10});
    // 3 matches cue 0.3, so the insert is refused with an error naming it, and the grid stays as
    // it was with nothing pending.
    EXPECT_FALSE(sheet.insertCue(3, kCuePreset));
    EXPECT_EQ(ui.messages(), Strings{"The cue you entered, 0.3, matches one already in the show."});
    EXPECT_EQ(ui.shown().back().kind, "error");
    EXPECT_EQ(sheet.count(), 2);
    EXPECT_FALSE(sheet.pending());

    // kMaxCues cues fill every slot, so beforeInsert refuses with its own message.
    std::vector<std::uint16_t> full;
    for (int k = 1; k <= kMaxCues; ++k)
        full.push_back(static_cast<std::uint16_t>(k));
    SetShow(full);
    ui.clear();
    EXPECT_FALSE(sheet.beforeInsert());
    EXPECT_EQ(ui.messages(), Strings{"You cannot insert any more cues."});
}

TEST_F(CueListSheetTest, AnInsertAfterAFailedCheckKeepsEveryRowAsTyped)
{
    SetShow({10, 20, 30});
    sheet.editCell(1, Col::Name, "first");
    // Row 3's empty down time makes the store before the insert fail with one message. The insert
    // still goes on, and every row keeps its typing, shifted one down below the new cue.
    sheet.editCell(3, Col::TimeDown, "");
    sheet.editCell(3, Col::Name, "third");
    ASSERT_TRUE(sheet.insertCue(15, kCuePreset));
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(Numbers(), (Strings{"1", "1.5", "2", "3"}));
    EXPECT_EQ(sheet.cellText(1, Col::Name), "first");
    EXPECT_EQ(sheet.cellText(4, Col::Name), "third");
    EXPECT_EQ(sheet.cellText(4, Col::TimeDown), "");
    // The inserted row 2 shows its own zero time, not a neighbour's typing.
    EXPECT_EQ(sheet.cellText(2, Col::TimeDown), "0");
}

// ---- Delete

TEST_F(CueListSheetTest, DeleteAsksNamingTheCue)
{
    SetShow({10, 125, 130});
    // With a No answer the delete is cancelled; the question names the cue by its shown number,
    // 12.5.
    ui.answerNo();
    EXPECT_FALSE(sheet.deleteCue(2));
    EXPECT_EQ(ui.messages(), Strings{"Are you sure you want to delete cue 12.5?"});
    EXPECT_EQ(sheet.count(), 3);
    EXPECT_FALSE(sheet.pending());

    ui.answerYes();
    // Typing in row 3 before the delete moves with its row up to row 2.
    sheet.editCell(3, Col::Name, "last");
    EXPECT_TRUE(sheet.deleteCue(2));
    EXPECT_EQ(Numbers(), (Strings{"1", "13"}));
    EXPECT_EQ(sheet.cellText(2, Col::Name), "last");
    EXPECT_TRUE(sheet.pending());

    ui.answerYes();
    EXPECT_TRUE(sheet.deleteCue(2));
    EXPECT_EQ(sheet.working().current, 1) << "the last row was deleted";
}

// ---- Copy Range

TEST_F(CueListSheetTest, CopyRangeKeepsTheSpacingAndReplacesCuesWithTheSameNumbers)
{
    SetShow({10, 20, 30, 40, 110, 120});
    const TCueList before = sheet.working();
    // Rows 1, 2 and 4 (numbers 10, 20, 40) are copied from 100 on, keeping their offsets 0, 10 and
    // 30, so the copies land at 100, 110 and 130. The copy at 110 replaces the old cue 11, so
    // count goes from 6 to 8 and copyRange returns 3.
    EXPECT_EQ(sheet.copyRange({1, 2, 4}, 100), 3);
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "3", "4", "10", "11", "12", "13"}));
    // Whole records: type, name, times, levels and mask of the cues copied.
    const int copyOf[][2] = {{5, 1}, {6, 2}, {8, 4}};
    // Rows 5, 6 and 8 hold the copies of rows 1, 2 and 4; only the number may differ from the
    // record copied.
    for (const auto& [row, original] : copyOf) {
        TCueRecord expected = before.cue(original);
        expected.number = sheet.working().cue(row).number;
        EXPECT_TRUE(sheet.working().cue(row) == expected) << "row " << row;
    }
    EXPECT_EQ(sheet.cellText(6, Col::Name), "Cue 2") << "the old cue 11 is replaced";
    // Row 7 is the old sixth cue, 12, left untouched.
    EXPECT_EQ(sheet.cellText(7, Col::Name), "Cue 6");
    EXPECT_TRUE(sheet.pending());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CueListSheetTest, CopyRangeNeedsASelection)
{
    SetShow({10, 20});
    // An empty selection is refused with a warning, not an error; any selected row is enough to
    // pass.
    EXPECT_FALSE(sheet.beforeCopyRange({}));
    EXPECT_EQ(ui.messages(), Strings{"Please select 1 or more cues to copy."});
    EXPECT_EQ(ui.shown().back().kind, "warning");
    EXPECT_TRUE(sheet.beforeCopyRange({2}));
}

TEST_F(CueListSheetTest, CopiesBeyond9999AreDroppedWithOneWarning)
{
    SetShow({10, 20, 50});
    // From 9985 the offsets give 9985, 9995 and 10025. The last is above 9999, so it is dropped
    // with one warning and 2 cues are copied.
    EXPECT_EQ(sheet.copyRange({1, 2, 3}, 9985), 2);
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "5", "998.5", "999.5"}));
    EXPECT_EQ(ui.messages(), Strings{"1 cue was not copied: its new number would fall outside 0.1 to 999.9."});
    EXPECT_EQ(ui.shown().back().kind, "warning");

    SetShow({10, 20, 50});
    ui.clear();
    // Rows 2 and 3 (20 and 50) from 9999 give 9999 and 10029: one is copied and one is dropped.
    EXPECT_EQ(sheet.copyRange({2, 3}, 9999), 1);
    EXPECT_EQ(ui.messages(), Strings{"1 cue was not copied: its new number would fall outside 0.1 to 999.9."});
    // Above one dropped cue, CopiesDroppedMessage uses the plural wording.
    EXPECT_EQ(CopiesDroppedMessage(3), "3 cues were not copied: their new numbers would fall outside 0.1 to 999.9.");
}

TEST_F(CueListSheetTest, CopiesThatDoNotFitAFullListAreLeftOut)
{
    // kMaxCues - 1 cues at even numbers leave exactly one free slot.
    std::vector<std::uint16_t> numbers;
    for (int k = 1; k <= kMaxCues - 1; ++k)
        numbers.push_back(static_cast<std::uint16_t>(k * 2));
    SetShow(numbers);
    // The copies go to 5001, 5003 and 5005, which are odd, so none replaces a cue. Only the first
    // fits, and the others are left out without any message.
    EXPECT_EQ(sheet.copyRange({1, 2, 3}, 5001), 1);
    EXPECT_EQ(sheet.count(), kMaxCues);
    EXPECT_EQ(ui.messages(), Strings{});
}

// ---- Closing

TEST_F(CueListSheetTest, ClosingAfterOnlyMovingBetweenRowsAsksNothing)
{
    SetShow({10, 20, 30});
    sheet.setCurrentRow(3);
    sheet.setCurrentRow(2);
    // Moving the current row is not an edit, so queryClose closes without a question.
    EXPECT_TRUE(sheet.queryClose());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CueListSheetTest, ClosingSavesDropsOrStays)
{
    // The last callback is told whether the answer saved, and checks that the show's cue 2 carries
    // the new name exactly then.
    test::ExpectCloseAnswers(
        ui, state, sheet, "Do you want to save your changes?",
        [&] {
            SetShow({10, 20});
        },
        [&] { sheet.editCell(2, Col::Name, "Renamed"); },
        [&](bool saved) { EXPECT_EQ(state.show().cueList.cue(2).name == "Renamed", saved); });
}

TEST_F(CueListSheetTest, SavingWithAFaultyEntryStaysOpen)
{
    SetShow({10, 20});
    sheet.editCell(2, Col::TimeUp, "");
    ui.answerYes();
    // A Yes runs the store. Its failure keeps the sheet open, shows the time message and leaves
    // the show's time at the 25 SetShow gave it.
    EXPECT_FALSE(sheet.queryClose());
    EXPECT_EQ(ui.messages().back(), "Please check your time entries for Cue No. 2.\n"
                                    "All times need to range from 0.0 to 999.9 seconds.");
    EXPECT_EQ(state.show().cueList.cue(2).timeUp, 25);
}

// ---- Undo and Redo of the edits not yet saved

struct TSheetShown {
    // Holds everything the user sees or could save: the working list, the texts of every row and
    // the pending flag. They are compared as a whole with the defaulted ==.
    TCueList list;
    std::vector<Strings> rows;
    bool pending;
    friend bool operator==(const TSheetShown&, const TSheetShown&) = default;
};

TEST_F(CueListSheetTest, UndoAllGivesTheOpenedListRedoAllTheEditedOne)
{
    SetShow({10, 20, 30, 40, 110, 120});
    // Takes a snapshot of the sheet to compare before the edits, after them, after undo and after
    // redo.
    const auto shown = [this] {
        TSheetShown s{sheet.working(), {}, sheet.pending()};
        for (int row = 1; row <= sheet.count(); ++row)
            s.rows.push_back(Row(row));
        return s;
    };
    const TSheetShown opened = shown();

    sheet.typing();
    sheet.editCell(2, Col::Name, "Wash");
    sheet.editCell(3, Col::TimeUp, "x"); // typed, not stored: the insert goes on without it
    ASSERT_TRUE(sheet.insertCue(5, kCuePreset));
    sheet.editCell(4, Col::TimeUp, "4"); // the same row, one down after the insert
    sheet.chooseType(4, kCuePreset);
    ui.answerYes();
    ASSERT_TRUE(sheet.deleteCue(1));
    // After the delete, rows 1 and 2 are numbers 10 and 20, so their copies go to 500 and 510.
    EXPECT_EQ(sheet.copyRange({1, 2}, 500), 2);
    ui.clear();
    const TSheetShown edited = shown();
    ASSERT_NE(edited, opened);

    // The undo names are listed newest first; each typed cell is a Typing step of its own.
    const std::vector<std::string> steps = {"Copy Range", "Delete Cue", "Type",  "Typing",
                                            "Insert Cue", "Typing",     "Typing"};
    // Undoing all seven steps gives back the opened snapshot exactly, with nothing pending.
    ASSERT_NO_FATAL_FAILURE(test::UndoSteps(sheet, steps));
    EXPECT_EQ(shown(), opened);
    EXPECT_TRUE(sheet.queryClose()); // nothing to save: no question
    EXPECT_TRUE(ui.messages().empty());

    ASSERT_NO_FATAL_FAILURE(test::RedoSteps(sheet, steps.size()));
    EXPECT_EQ(shown(), edited);

    ui.answerYes();
    ASSERT_TRUE(sheet.queryClose());
    EXPECT_FALSE(sheet.undoName()) << "saved: the history ends";
    EXPECT_TRUE(state.show().cueList == sheet.working());
}

// ---- Leaving a cell, and pasting a spreadsheet's cells

TEST_F(CueListSheetTest, LeavingACellChecksItWithTheStoresMessage)
{
    SetShow({10, 25});
    sheet.editCell(2, Col::TimeUp, "1000");
    // Leaving a cell shows the same message the store would give for that entry.
    EXPECT_FALSE(sheet.checkCell(2, Col::TimeUp));
    sheet.editCell(2, Col::Link, "12.34"); // a link is a cue number: one decimal, as in the cue editor
    EXPECT_FALSE(sheet.checkCell(2, Col::Link));
    sheet.editCell(2, Col::Name, "anything at all");
    EXPECT_TRUE(sheet.checkCell(2, Col::Name));
    EXPECT_EQ(ui.messages(), (Strings{"Please check your time entries for Cue No. 2.5.\n"
                                      "All times need to range from 0.0 to 999.9 seconds.",
                                      "Please check your Link entry for Cue No. 2.5."}));
    EXPECT_EQ(sheet.cellText(2, Col::TimeUp), "1000") << "kept as typed";
}

TEST_F(CueListSheetTest, APasteReadsEachCellByItsColumnAsOneStep)
{
    SetShow({10, 20, 30});
    const auto before = [this] {
        std::vector<Strings> rows;
        for (int row = 1; row <= sheet.count(); ++row)
            rows.push_back(Row(row));
        return rows;
    }();
    // Whole rows copied elsewhere (as wide as the list) start at the Cue column: a cue's
    // own number passes, another cue's is refused; "track" is Track in any spelling.
    ASSERT_TRUE(sheet.pasteText("2\tWash\tautostart & preset\t3\t4\t0\t0\t1\t7\r\n"
                                "9\tOut\tTrack\t1:75\t0\t0\t0\t\t\r\n",
                                2, Col::Name));
    // Type names are matched in any letter case and shown in the list's own spelling.
    EXPECT_EQ(Row(2), (Strings{"2", "Wash", "Autostart & Preset", "3", "4", "0", "0", "1", "7"}));
    EXPECT_EQ(sheet.cellText(3, Col::Name), "Out");
    EXPECT_EQ(sheet.cellText(3, Col::TimeUp), "3.5") << "refused: left as it was";
    EXPECT_EQ(ui.messages(), Strings{"Pasted 16 of 18 cells.\nNot pasted:\n"
                                     "Cue 3, Cue \"9\": " +
                                     std::string(kWhyCueNumber) +
                                     "\n"
                                     "Cue 3, Time Up \"1:75\": " +
                                     kMsgTimeRange});
    EXPECT_TRUE(sheet.pending());
    // The whole paste is one undo step named Paste; undoing it leaves no step behind.
    EXPECT_EQ(*sheet.undoName(), "Paste");

    ASSERT_TRUE(sheet.undo());
    for (int row = 1; row <= sheet.count(); ++row)
        EXPECT_EQ(Row(row), before[static_cast<std::size_t>(row - 1)]);
    EXPECT_FALSE(sheet.undoName());

    ui.clear();
    EXPECT_FALSE(sheet.pasteText("", 1, Col::Name)); // nothing to paste
    EXPECT_TRUE(ui.messages().empty());
    // cellsAsText gives the chosen rows from Cue through Time Up as tab-separated lines, each
    // ending in a newline.
    EXPECT_EQ(sheet.cellsAsText({1, 3}, Col::Cue, Col::TimeUp), "1\tCue 1\tPreset\t1.5\n3\tCue 3\tTrack\t3.5\n");
}

// A step keeps only the stretch of cues that changed, and gives the list back exactly.
TEST(CueListDeltaTest, KeepsTheChangedStretchOnly)
{
    // Builds a list of numbered cues only; every other field keeps its default.
    const auto list = [](const std::vector<std::uint16_t>& numbers) {
        TCueList l;
        for (std::uint16_t n : numbers)
            l.cue(++l.count).number = n;
        l.current = l.count ? 1 : 0;
        return l;
    };
    // 1000 cues at multiples of 9. inserted lacks the 501st, so going from inserted to many is one
    // insert, and the reverse is one delete.
    std::vector<std::uint16_t> many;
    for (std::uint16_t n = 1; n <= 1000; ++n)
        many.push_back(n * 9);
    std::vector<std::uint16_t> inserted = many;
    inserted.erase(inserted.begin() + 500);
    struct TCase {
        const char* what;
        std::vector<std::uint16_t> base, now;
        // The number of cue records the delta keeps: one per inserted or changed cue, none for
        // deletes or no change, all of them when starting from empty.
        std::size_t stored;
    } cases[] = {
        {"same", {10, 20, 30}, {10, 20, 30}, 0},    {"insert first", {10, 20, 30}, {5, 10, 20, 30}, 1},
        {"delete last", {10, 20, 30}, {10, 20}, 0}, {"change middle", {10, 20, 30}, {10, 25, 30}, 1},
        {"emptied", {10, 20, 30}, {}, 0},           {"from empty", {}, {10, 20}, 2},
        {"insert into 999", inserted, many, 1},     {"delete from 1000", many, inserted, 0},
    };
    for (const TCase& c : cases) {
        const TCueList base = list(c.base);
        TCueList now = list(c.now);
        // now.current differs from base's current in every case, so giving back now exactly also
        // checks that current is restored.
        now.current = now.count;
        const TCueListDelta delta = TCueListDelta::Between(base, now);
        EXPECT_EQ(delta.middle.size(), c.stored) << c.what;
        TCueList back = list({77, 88}); // anything: the delta and the base are all it needs
        delta.applyTo(back, base);
        EXPECT_TRUE(back == now) << c.what;
    }
}

} // namespace
} // namespace lumora
