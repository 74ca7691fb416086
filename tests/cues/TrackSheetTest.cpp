/*
 * Tests TTrackSheet, the tracking editor's session over a working copy of the cue list. The
 * fixture builds a show from TCueSetup lines, whose numbers are in tenths and whose levels are in
 * percent, and then opens the session. Each cell shows a level or an entry kept as typed, red when
 * tracked. The tests cover typing with tracking or in Cue Only Mode, type changes, inserting and
 * deleting, one-row selection with Set Channel Levels, and paste. Edits stay pending until
 * queryClose keeps them, and the tests also undo and redo them.
 */
#include "cues/TrackSheet.h"

#include "CueSessionFixture.h"
#include "show/LumoraError.h"
#include "show/ValueHelpers.h"
#include "support/CloseAnswers.h"
#include "support/CueFixtures.h"
#include "support/RecordingUi.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace lumora {
namespace {

using test::TRecordingUi;
using Answer = IUserInterface::Answer;
using Strings = std::vector<std::string>;

using test::TCueSetup;

// What one cell of the sheet looks like: its text ("" for an empty cell) and whether it
// is drawn red.
struct TCell {
    // The cell's text, or "" when it is empty.
    std::string text;
    bool red;
    friend bool operator==(const TCell&, const TCell&) = default;
};
// Lets gtest print a cell in failure messages, for example "50" red.
std::ostream& operator<<(std::ostream& out, const TCell& cell)
{
    return out << '"' << cell.text << '"' << (cell.red ? " red" : " black");
}

class TrackSheetTest : public test::TCueSessionTest<TTrackSheet> {
protected:
    // Cues 1 (Preset, channel 5 at 50%), 2 and 3 (Track).
    void SetFiftyShow() { SetShow({{10, kCuePreset, {{5, 50}}}, {20, kCueTrack, {}}, {30, kCueTrack, {}}}); }

    TCell Cell(int cue, int channel) const
    {
        // An entry that is not a level is kept and shown as typed, in place of any level.
        if (const std::string* kept = sheet.entryKept(cue, channel))
            return {*kept, sheet.levelTracked(cue, channel)};
        const int shown = sheet.levelShown(cue, channel);
        // A negative shown level stands for an empty cell.
        return {shown < 0 ? std::string() : std::to_string(shown), sheet.levelTracked(cue, channel)};
    }
    std::vector<TCell> Column(int channel) const
    {
        std::vector<TCell> cells;
        for (int cue = 1; cue <= sheet.count(); ++cue)
            cells.push_back(Cell(cue, channel));
        return cells;
    }
    Strings Numbers() const
    {
        Strings numbers;
        for (int cue = 1; cue <= sheet.count(); ++cue)
            numbers.push_back(sheet.cueText(cue));
        return numbers;
    }

    // The session under the name the tests use for it.
    TTrackSheet& sheet = session;
};

// ---- Display and typing with tracking

TEST_F(TrackSheetTest, HardLevelsAreBlackAndTrackedOnesRed)
{
    SetFiftyShow();
    // Cue 1 is a Preset holding 50 hard (black); cues 2 and 3 are track cues that carry it (red).
    EXPECT_EQ(Column(5), (std::vector<TCell>{{"50", false}, {"50", true}, {"50", true}}));
    // An unset 0 is an empty cell: black in a Preset cue, red where a track cue tracks it.
    EXPECT_EQ(Column(6), (std::vector<TCell>{{"", false}, {"", true}, {"", true}}));
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "3"}));
    EXPECT_EQ(sheet.typeText(1), "Preset");
    EXPECT_EQ(sheet.typeText(2), "Track");
}

TEST_F(TrackSheetTest, TypingALevelTracksOnOrStaysInItsCue)
{
    struct TCase {
        bool cueOnly;
        std::vector<TCell> channel5;
    };
    const TCase cases[] = {
        {false, {{"50", false}, {"80", false}, {"80", true}}},
        {true, {{"50", false}, {"80", false}, {"50", false}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.cueOnly ? "Cue Only Mode" : "tracking");
        SetFiftyShow();
        sheet.setCueOnlyMode(c.cueOnly);
        EXPECT_TRUE(sheet.applyLevelText(2, 5, "80"));
        EXPECT_EQ(Column(5), c.channel5);
        EXPECT_TRUE(sheet.pending());
        // Typing makes the edited cue the working list's current cue.
        EXPECT_EQ(sheet.working().current, 2);
        // levels[4] is channel 5. The show itself keeps 50 until the edits are kept.
        EXPECT_TRUE(state.show().cueList.cue(2).levels[4] == PercentToLevel(50)) << "the show waits for the keep";
    }
}

TEST_F(TrackSheetTest, EmptyingAHardCellTracksTheCueBeforeAgain)
{
    SetFiftyShow();
    sheet.applyLevelText(2, 5, "80");
    // Emptying the hard 80 makes cue 2 track cue 1's 50 again, and cue 3 follows.
    EXPECT_TRUE(sheet.applyLevelText(2, 5, ""));
    EXPECT_EQ(Column(5), (std::vector<TCell>{{"50", false}, {"50", true}, {"50", true}}));
}

TEST_F(TrackSheetTest, AHardZeroShowsZero)
{
    SetFiftyShow();
    sheet.applyLevelText(2, 5, "0");
    // A hard 0 prints "0" in black; cue 3 then tracks that 0 and shows an empty red cell.
    EXPECT_EQ(Column(5), (std::vector<TCell>{{"50", false}, {"0", false}, {"", true}}));
}

TEST_F(TrackSheetTest, AnEntryThatIsNotALevelStaysInItsCellAndStopsTheKeep)
{
    SetFiftyShow();
    // 150 is beyond 100 percent, so it is kept as text and the working level stays at 50.
    EXPECT_FALSE(sheet.applyLevelText(2, 5, "150"));
    EXPECT_EQ(Cell(2, 5).text, "150");
    EXPECT_EQ(LevelToPercent(sheet.working().cue(2).levels[4]), 50) << "not applied";
    EXPECT_FALSE(sheet.applyLevelText(3, 9, "x"));

    // Even with Yes to keeping, the close is refused with an error naming the first bad entry, and
    // the show is not marked changed.
    ui.answer(Answer::Yes);
    EXPECT_FALSE(sheet.queryClose());
    EXPECT_EQ(ui.messages().back(), "Out-of-range entry at Cue 2, Channel 5.");
    EXPECT_EQ(ui.shown().back().kind, "error");
    EXPECT_EQ(state.globals.showChanged, 0);

    // Typing a level over it puts it right.
    sheet.applyLevelText(2, 5, "60");
    sheet.applyLevelText(3, 9, "");
    EXPECT_TRUE(sheet.checkTrackLevels());
}

// ---- Type changes

TEST_F(TrackSheetTest, PresetTurnsRedCellsBlackAndTrackMakesHardWhatTheRowAboveShows)
{
    SetShow({{10, kCuePreset, {{5, 50}, {6, 30}}}, {20, kCueTrack, {{7, 40}}}, {30, kCueTrack, {}}});
    // Making cue 2 a Preset turns the levels it showed into hard ones, which stay black.
    sheet.chooseType(2, kCuePreset);
    EXPECT_EQ(sheet.typeText(2), "Preset");
    EXPECT_EQ(Cell(2, 5), (TCell{"50", false}));
    EXPECT_EQ(Cell(2, 6), (TCell{"30", false}));
    EXPECT_EQ(Cell(2, 8), (TCell{"", false}));
    EXPECT_TRUE(sheet.pending());

    // Back as a track cue, its non-zero levels stay hard, but the 0 in channel 8 tracks from the
    // row above again.
    sheet.chooseType(2, kCueTrack);
    EXPECT_EQ(Cell(2, 5), (TCell{"50", false}));
    EXPECT_EQ(Cell(2, 6), (TCell{"30", false}));
    EXPECT_EQ(Cell(2, 8), (TCell{"", true})) << "a 0 above stays tracked";
    EXPECT_EQ(Cell(3, 5), (TCell{"50", true})) << "the row below is not touched";
}

TEST_F(TrackSheetTest, AChangedRowSpellsItsTypeAsTheReportsDoUntilTheSheetIsFilled)
{
    SetFiftyShow();
    // A row whose type was chosen here spells it "MultiPart", like the reports. After a delete
    // refills the sheet, the spelling becomes "Multipart".
    sheet.chooseType(3, kCueMultipart);
    EXPECT_EQ(sheet.typeText(3), "MultiPart");
    EXPECT_EQ(sheet.typeText(2), "Track");
    ui.answerYes();
    sheet.deleteCue(1);
    EXPECT_EQ(sheet.typeText(2), "Multipart");
    // 5 is not a cue type, so choosing it throws.
    EXPECT_THROW(sheet.chooseType(1, 5), ELumoraError);
}

// ---- Insert and delete

TEST_F(TrackSheetTest, InsertingTrackCue25InBothModes)
{
    const std::vector<TCueSetup> show = {
        {10, kCuePreset, {{5, 50}}}, {20, kCueTrack, {{6, 70}}}, {30, kCueTrack, {{8, 10}}}};

    SetShow(show);
    // 25 tenths is cue 2.5, placed between cues 2 and 3. With tracking, it and cue 3 carry cue 2's
    // 50 and 70.
    ASSERT_TRUE(sheet.insertCue(25, kCueTrack));
    EXPECT_EQ(Numbers(), (Strings{"1", "2", "2.5", "3"}));
    EXPECT_EQ(Cell(3, 5), (TCell{"50", true}));
    EXPECT_EQ(Cell(3, 6), (TCell{"70", true}));
    EXPECT_EQ(Cell(4, 6), (TCell{"70", true}));
    EXPECT_TRUE(sheet.pending());

    SetShow(show);
    sheet.setCueOnlyMode(true);
    ASSERT_TRUE(sheet.insertCue(25, kCueTrack));
    // In Cue Only Mode, the new cue gets a hard 0 where cue 2 had a level, while channel 8, which
    // was 0, stays tracked.
    EXPECT_EQ(Cell(3, 5), (TCell{"0", false}));
    EXPECT_EQ(Cell(3, 6), (TCell{"0", false}));
    EXPECT_EQ(Cell(3, 8), (TCell{"", true}));
    EXPECT_EQ(Cell(4, 5), (TCell{"50", false})) << "cue 3 keeps its look, now hard";
    EXPECT_EQ(Cell(4, 6), (TCell{"70", false}));
    EXPECT_EQ(Cell(4, 8), (TCell{"10", false}));
}

TEST_F(TrackSheetTest, InsertRefusals)
{
    SetFiftyShow();
    // Number 20 is already cue 2, so the insert is refused with a warning and leaves nothing
    // pending.
    EXPECT_FALSE(sheet.insertCue(20, kCueTrack));
    EXPECT_EQ(ui.messages(), (Strings{"The cue you entered duplicates one already in the show."}));
    EXPECT_EQ(ui.shown().back().kind, "warning");
    EXPECT_FALSE(sheet.pending());
    EXPECT_EQ(sheet.count(), 3);

    // Fills the cue list, so after reopening no room is left and beforeInsert refuses with an
    // error.
    test::FillCueList(state.show().cueList);
    sheet.open();
    ui.clear();
    EXPECT_FALSE(sheet.beforeInsert());
    EXPECT_EQ(ui.messages(), (Strings{"You cannot insert any more Cues."}));
    EXPECT_EQ(ui.shown().back().kind, "error");
}

TEST_F(TrackSheetTest, DeleteAsksNamingTheCueAndTheSelectionFollowsItsCue)
{
    SetShow({{10, kCuePreset, {{5, 50}}}, {25, kCueTrack, {}}, {30, kCueTrack, {}}});
    // Selects channel 7 of cue 3 (number 30).
    sheet.click(3, 7, TChannelClick::Plain);

    ui.answerNo();
    EXPECT_FALSE(sheet.deleteCue(2));
    // The question names the cue's number (2.5), not its row.
    EXPECT_EQ(ui.messages(), (Strings{"Are you sure you want to delete cue 2.5?"}));
    EXPECT_EQ(sheet.count(), 3);

    ui.answerYes();
    EXPECT_TRUE(sheet.deleteCue(2));
    EXPECT_EQ(Numbers(), (Strings{"1", "3"}));
    // Cue 3 has moved up to row 2, and its selection moves with it.
    EXPECT_EQ(sheet.selectedCue(), 2);
    EXPECT_TRUE(sheet.highlighted(2, 7));

    ui.answerYes();
    sheet.deleteCue(2);
    // Deleting the cue that held the selection clears the selection and makes cue 1 current.
    EXPECT_FALSE(sheet.hasSelection()) << "its cue is gone";
    EXPECT_EQ(sheet.working().current, 1);
}

// ---- Selection and Set Channel Levels

TEST_F(TrackSheetTest, TheSheetOpensWithChannel2OfTheFirstCueSelected)
{
    SetFiftyShow();
    EXPECT_EQ(sheet.selectedCue(), 1);
    EXPECT_EQ(sheet.selectionStart(), 2);
    EXPECT_EQ(sheet.selectionEnd(), 2);
    EXPECT_TRUE(sheet.highlighted(1, 2));

    SetShow({});
    EXPECT_FALSE(sheet.hasSelection());
    // With no cues there is no selection, so Set Channel Levels does nothing and returns false.
    EXPECT_FALSE(sheet.setChannelLevels(50));
}

TEST_F(TrackSheetTest, ClicksSelectARangeInOneRow)
{
    struct TStep {
        int cue;
        int channel; // 0: the cue or type column
        TChannelClick click;
        bool beeps;
        int selCue, selStart, selEnd;
    };
    using C = TChannelClick;
    // A Shift click extends the range from its start within the same row. A channel below the
    // start beeps, and a click in another row changes nothing. A cue or type column (channel 0)
    // changes nothing, an Other click beeps, and a later Plain click starts a new range.
    const TStep steps[] = {
        {2, 10, C::Plain, false, 2, 10, 10}, {2, 14, C::Shift, false, 2, 10, 14}, {2, 12, C::Shift, false, 2, 10, 12},
        {2, 10, C::Shift, false, 2, 10, 10}, {2, 9, C::Shift, true, 2, 10, 10},   {3, 20, C::Shift, false, 2, 10, 10},
        {2, 0, C::Shift, false, 2, 10, 10},  {3, 0, C::Plain, false, 2, 10, 10},  {3, 4, C::Other, true, 2, 10, 10},
        {3, 4, C::Plain, false, 3, 4, 4},
    };
    SetFiftyShow();
    for (const TStep& s : steps) {
        SCOPED_TRACE(testing::Message() << "cue " << s.cue << " channel " << s.channel);
        EXPECT_EQ(!sheet.click(s.cue, s.channel, s.click), s.beeps);
        EXPECT_EQ(sheet.selectedCue(), s.selCue);
        EXPECT_EQ(sheet.selectionStart(), s.selStart);
        EXPECT_EQ(sheet.selectionEnd(), s.selEnd);
    }
    sheet.clearSelection();
    // Without a selection start, a Shift click has nothing to extend and fails.
    EXPECT_FALSE(sheet.click(3, 8, C::Shift)) << "no start";
}

TEST_F(TrackSheetTest, SetChannelLevelsSetsOrNullsTheSelectedChannelsWithTracking)
{
    SetShow({{10, kCuePreset, {{5, 50}, {6, 50}}}, {20, kCueTrack, {}}, {30, kCueTrack, {}}});
    sheet.click(1, 4, TChannelClick::Plain);
    sheet.click(1, 6, TChannelClick::Shift);
    // Channels 4 to 6 become hard 100 in the Preset and track down; channel 7, outside the range,
    // stays empty.
    EXPECT_TRUE(sheet.setChannelLevels(100));
    for (int channel : {4, 5, 6})
        EXPECT_EQ(Column(channel), (std::vector<TCell>{{"100", false}, {"100", true}, {"100", true}}));
    EXPECT_EQ(Cell(1, 7), (TCell{"", false}));
    EXPECT_TRUE(sheet.pending());

    sheet.click(2, 5, TChannelClick::Plain);
    sheet.applyLevelText(2, 5, "20");
    sheet.click(2, 6, TChannelClick::Shift);
    // -1 removes the hard levels on channels 5 and 6 of cue 2, so the typed 20 is gone and cue 2
    // tracks cue 1's 100 again.
    EXPECT_TRUE(sheet.setChannelLevels(-1));
    EXPECT_EQ(Column(5), (std::vector<TCell>{{"100", false}, {"100", true}, {"100", true}}));
}

// ---- Closing

TEST_F(TrackSheetTest, ClosingWithoutChangesAsksNothing)
{
    SetFiftyShow();
    sheet.click(2, 5, TChannelClick::Plain);
    sheet.setCueOnlyMode(true);
    // Neither selecting nor switching Cue Only Mode counts as an edit, so closing asks nothing.
    EXPECT_TRUE(sheet.queryClose());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TrackSheetTest, ClosingKeepsDropsOrStays)
{
    test::ExpectCloseAnswers(
        ui, state, sheet, "Do you want to keep the changes you have made?", [&] { SetFiftyShow(); },
        [&] { sheet.applyLevelText(2, 5, "80"); },
        [&](bool kept) { EXPECT_EQ(LevelToPercent(state.show().cueList.cue(3).levels[4]), kept ? 80 : 50); });
}

TEST_F(TrackSheetTest, OpeningAgainStartsFromTheShowWithCueOnlyModeOff)
{
    SetFiftyShow();
    sheet.setCueOnlyMode(true);
    sheet.applyLevelText(2, 5, "80");
    // Reopening drops the pending edits and turns Cue Only Mode off, so cue 2 tracks 50 again.
    sheet.open();
    EXPECT_FALSE(sheet.cueOnlyMode());
    EXPECT_FALSE(sheet.pending());
    EXPECT_EQ(Cell(2, 5), (TCell{"50", true}));
}

// ---- Undo and Redo of the edits not yet kept

TEST_F(TrackSheetTest, LeavingACellThatHoldsNoLevelGivesTheClosesMessage)
{
    SetFiftyShow();
    EXPECT_FALSE(sheet.applyLevelText(2, 5, "150"));
    EXPECT_TRUE(ui.messages().empty()) << "applying says nothing";
    // checkEntry is what reports the kept entry: it fails on channel 5 and shows the message,
    // while channel 6, which holds no kept entry, passes without another message.
    EXPECT_FALSE(sheet.checkEntry(2, 5));
    EXPECT_TRUE(sheet.checkEntry(2, 6));
    EXPECT_EQ(ui.messages(), Strings{"Out-of-range entry at Cue 2, Channel 5."});
}

TEST_F(TrackSheetTest, APasteIsTypedCellByCellWithTrackingAsOneStep)
{
    SetFiftyShow();
    sheet.click(1, 4, TChannelClick::Plain);
    sheet.click(1, 6, TChannelClick::Shift);
    // Channels 4 to 6 of cue 1 are copied as one tab-separated line: empty, 50, empty.
    EXPECT_EQ(sheet.selectionAsText(), "\t50\t\n");

    // From cue 2's Type: a type by name, then levels; cue 3 tracks what cue 2 gets.
    ASSERT_TRUE(sheet.pasteText("PRESET\t\t\t60\r\nTrack\tx\r\n", 2, kTrackTypeColumn));
    EXPECT_EQ(Column(3), (std::vector<TCell>{{"", false}, {"60", false}, {"60", true}}));
    EXPECT_EQ(Column(5), (std::vector<TCell>{{"50", false}, {"50", false}, {"50", true}})) << "a Preset now";
    EXPECT_EQ(session.working().cue(2).type, kCuePreset);
    // Six cells were tried (two types and four levels), and only "x" was refused, with its reason.
    EXPECT_EQ(ui.messages(),
              Strings{"Pasted 5 of 6 cells.\nNot pasted:\nCue 3, Channel 1 \"x\": " + std::string(kWhyNotALevel)});
    EXPECT_EQ(*sheet.undoName(), "Paste");
    // The whole paste is undone in one step: cue 2's type and the tracked 60 go back, and nothing
    // is pending.
    ASSERT_TRUE(sheet.undo());
    EXPECT_EQ(Column(5), (std::vector<TCell>{{"50", false}, {"50", true}, {"50", true}}));
    EXPECT_EQ(Column(3), (std::vector<TCell>{{"", false}, {"", true}, {"", true}}));
    EXPECT_EQ(session.working().cue(2).type, kCueTrack);
    EXPECT_FALSE(sheet.pending());
}

TEST_F(TrackSheetTest, UndoAllGivesTheOpenedSheetRedoAllTheEditedOne)
{
    SetFiftyShow();
    // Takes a snapshot of the working list, every cell's text and whether edits are pending, so
    // that whole states can be compared.
    const auto shown = [this] {
        std::vector<std::string> cells;
        for (int cue = 1; cue <= sheet.count(); ++cue) {
            cells.push_back(sheet.cueText(cue) + " " + sheet.typeText(cue));
            for (int channel = 1; channel <= 8; ++channel) {
                const std::string* kept = sheet.entryKept(cue, channel);
                cells.push_back(kept ? "kept " + *kept : std::to_string(sheet.levelShown(cue, channel)));
            }
        }
        return std::make_tuple(sheet.working(), cells, sheet.pending());
    };
    const auto opened = shown();

    ASSERT_TRUE(sheet.applyLevelText(2, 5, "70"));   // tracks into cue 3
    // The refused "abc" is still an undo step, the second "Typing".
    EXPECT_FALSE(sheet.applyLevelText(3, 6, "abc")); // kept as typed
    sheet.chooseType(3, kCuePreset);
    ASSERT_TRUE(sheet.click(1, 2, TChannelClick::Plain));
    ASSERT_TRUE(sheet.click(1, 4, TChannelClick::Shift));
    ASSERT_TRUE(sheet.setChannelLevels(30));
    ASSERT_TRUE(sheet.insertCue(15, kCueTrack));
    ui.answerYes();
    ASSERT_TRUE(sheet.deleteCue(1));
    ui.clear();
    const auto edited = shown();
    ASSERT_NE(edited, opened);

    // Undo names come newest first, one for each edit made above.
    const std::vector<std::string> steps = {"Delete Cue", "Insert Cue", "Set Channel Levels",
                                            "Type",       "Typing",     "Typing"};
    ASSERT_NO_FATAL_FAILURE(test::UndoSteps(sheet, steps));
    // Undoing every step returns exactly the opened state, so closing has nothing to keep and asks
    // no question.
    EXPECT_EQ(shown(), opened);
    EXPECT_TRUE(sheet.queryClose()); // nothing to keep: no question
    EXPECT_TRUE(ui.messages().empty());

    ASSERT_NO_FATAL_FAILURE(test::RedoSteps(sheet, steps.size()));
    // Redoing the same number of steps gives back the edited state.
    EXPECT_EQ(shown(), edited);
}

} // namespace
} // namespace lumora
