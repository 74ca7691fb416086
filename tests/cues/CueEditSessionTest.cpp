/*
 * Tests the cue editor's session without widgets. The base fixture provides the show state, a
 * recording UI that holds queued answers and messages, and the session. Each test sets a cue list
 * with SetShow, opens cues or moves through them, and edits levels, boxes and the type. It then
 * checks the texts the session hands to the editor and what reaches the show. Edits go to a
 * working copy; only a Yes to the keep question writes them to the show and sets showChanged,
 * while No drops them and Cancel stays. Undo and redo cover only edits not yet kept and restart on
 * each cue visited.
 */
#include "cues/CueEditSession.h"

#include "CueSessionFixture.h"
#include "show/LumoraError.h"
#include "show/ValueHelpers.h"
#include "support/CueFixtures.h"
#include "support/RecordingUi.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace lumora {
namespace {

using test::TRecordingUi;
using Answer = IUserInterface::Answer;
using Strings = std::vector<std::string>;

using test::TCueSetup;

// Percent reads the kept show and WorkPercent reads the session's working copy, so a test can tell
// an edit in progress from a kept one. Both take 1-based channels, so channel 3 reads levels[2].
class CueEditSessionTest : public test::TCueSessionTest<TCueEditSession> {
protected:
    // Cues 1 (Preset, channel 3 at 40%), 2 and 3 (Track): channel 3 tracks 40 in both.
    void SetTrackingShow() { SetShow({{10, kCuePreset, {{3, 40}}}, {20, kCueTrack, {}}, {30, kCueTrack, {}}}); }

    int Percent(int cue, int channel) { return LevelToPercent(state.show().cueList.cue(cue).levels[channel - 1]); }
    int WorkPercent(int cue, int channel) const
    {
        return LevelToPercent(session.working().cue(cue).levels[channel - 1]);
    }
};

// ---- Display

TEST_F(CueEditSessionTest, OpensOnTheFirstCueWithItsTextForms)
{
    // Cue numbers and times are held in tenths: cue 125 labels as 12.5 and 130 as 13, and times
    // 25, 30 and 9999 show as 2.5, 3 and 999.9.
    SetShow({{125, kCueTrack, {}}, {130, kCuePreset, {}}});
    TCueRecord& cue = state.show().cueList.cue(1);
    cue.name = "  Blue wash ";
    cue.timeUp = 25;
    cue.timeDown = 30;
    cue.link = 0;
    cue.macro = 0;
    cue.delayUp = 9999;
    // The cue is changed in the show before open, so open is what brings those values into the
    // session's texts.
    session.open();

    EXPECT_EQ(session.cueLabel(), "Cue # 12.5");
    EXPECT_EQ(session.cueNumberText(2), "13");
    EXPECT_EQ(session.fieldText(TCueField::Name), "Blue wash");
    EXPECT_EQ(session.fieldText(TCueField::TimeUp), "2.5");
    EXPECT_EQ(session.fieldText(TCueField::TimeDown), "3");
    // The name shows with its spaces trimmed. The unset delayDown shows as 0, while link 0 and
    // macro 0 show as empty boxes.
    EXPECT_EQ(session.fieldText(TCueField::DelayUp), "999.9");
    EXPECT_EQ(session.fieldText(TCueField::DelayDown), "0");
    EXPECT_EQ(session.fieldText(TCueField::Link), "");
    EXPECT_EQ(session.fieldText(TCueField::Macro), "");
    EXPECT_EQ(session.typeShown(), kCueTrack);
    EXPECT_FALSE(session.canGoBack());
    EXPECT_TRUE(session.canGoForward());
    EXPECT_FALSE(session.pending());
}

// The Show Overview's double-click: the cue at a place of the list, a channel selected as a
// click on its number selects it; what does not exist falls back to the plain opening.
TEST_F(CueEditSessionTest, OpensAtAChosenCueWithAChannelSelected)
{
    // An index outside 1..count (0 or 4 with three cues) falls back to cue 1, and the channel is
    // still selected ({4,7,1,7}). A channel outside 1..512 (0 or 513) leaves no selection,
    // reported as 0.
    SetTrackingShow();
    struct TCase {
        int index, channel;
        int shown, selected;
    };
    for (const TCase c : {TCase{2, 45, 2, 45},
                          {3, 512, 3, 512},
                          {1, 3, 1, 3},
                          {4, 7, 1, 7},
                          {0, 7, 1, 7},
                          {2, 0, 2, 0},
                          {2, 513, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.channel));
        session.openAt(c.index, c.channel);
        EXPECT_EQ(session.currentIndex(), c.shown);
        EXPECT_EQ(session.cueLabel(), "Cue # " + std::to_string(c.shown));
        EXPECT_EQ(session.selectionStart(), c.selected);
        EXPECT_EQ(session.selectionEnd(), c.selected);
        EXPECT_FALSE(session.pending());
        EXPECT_EQ(session.levelText(3), "40");
    }
    // Its rules from there: typing into the selected channel's cue tracks on as usual.
    session.openAt(2, 3);
    ASSERT_TRUE(session.applyLevelText(3, "60"));
    EXPECT_EQ(WorkPercent(3, 3), 60);
    EXPECT_EQ(WorkPercent(1, 3), 40);

    // With no cues, openAt shows the No Cues label and selects nothing, whatever channel it is
    // given.
    SetShow({});
    session.openAt(1, 5);
    EXPECT_EQ(session.cueLabel(), "No Cues");
    EXPECT_EQ(session.selectionStart(), 0);
}

TEST_F(CueEditSessionTest, HardZeroShownTrackedAndUnsetZeroEmpty)
{
    // Cue 1 is a Preset cue with a hard 0 on channel 1 and 55 on channel 2. Cue 2 is a Track cue
    // with a hard 0 on channel 4.
    SetShow({{10, kCuePreset, {{1, 0}, {2, 55}}}, {20, kCueTrack, {{4, 0}}}});
    EXPECT_EQ(session.levelText(1), "0"); // hard 0 in a Preset cue
    EXPECT_EQ(session.levelText(2), "55");
    EXPECT_EQ(session.levelText(3), "");   // unset 0
    EXPECT_FALSE(session.levelTracked(2)); // a Preset cue sets every level
    ASSERT_TRUE(session.goForward());
    // In a Track cue, only a hard 0 shows as "0". A 0 carried from an earlier cue shows empty but
    // still counts as tracked.
    EXPECT_EQ(session.levelText(4), "0"); // hard 0, black
    EXPECT_FALSE(session.levelTracked(4));
    EXPECT_EQ(session.levelText(1), ""); // tracked 0, red
    EXPECT_TRUE(session.levelTracked(1));
    EXPECT_EQ(session.levelText(2), "55");
    EXPECT_TRUE(session.levelTracked(2));
}

// ---- Typing levels

TEST_F(CueEditSessionTest, TypedLevelTurnsHardAndTracksForward)
{
    // The same checks run in tracking mode and in Cue Only Mode, with the show reset on each pass.
    for (const bool cueOnly : {false, true}) {
        SCOPED_TRACE(cueOnly);
        SetTrackingShow();
        session.setCueOnlyMode(cueOnly);
        ASSERT_TRUE(session.goForward());
        EXPECT_EQ(session.levelText(3), "40");
        EXPECT_TRUE(session.levelTracked(3));

        // levelTyped alone makes the cue pending, before any text is applied.
        session.levelTyped();
        EXPECT_TRUE(session.pending());
        ASSERT_TRUE(session.applyLevelText(3, "60"));
        EXPECT_EQ(session.levelText(3), "60");
        EXPECT_FALSE(session.levelTracked(3));
        // Tracking mode passes 60 on to cue 3; Cue Only Mode makes cue 3 hold its 40.
        EXPECT_EQ(WorkPercent(3, 3), cueOnly ? 40 : 60);
        // In Cue Only Mode, cue 3 gets its old 40 as a hard level, so 60 cannot reach it.
        EXPECT_EQ(TCueList::IsHard(session.working().cue(3), 3), cueOnly);
        EXPECT_EQ(Percent(3, 3), 40) << "the show changes only when the cue is kept";
    }
}

TEST_F(CueEditSessionTest, EmptyingAHardCellTracksTheCueBeforeAgain)
{
    // Cue 2 holds a hard 70 over cue 1's 40. Applying an empty text withdraws the 70, and the cell
    // tracks 40 again.
    SetShow({{10, kCuePreset, {{3, 40}}}, {20, kCueTrack, {{3, 70}}}, {30, kCueTrack, {}}});
    ASSERT_TRUE(session.goForward());
    EXPECT_EQ(session.levelText(3), "70");
    ASSERT_TRUE(session.applyLevelText(3, ""));
    EXPECT_EQ(session.levelText(3), "40");
    EXPECT_TRUE(session.levelTracked(3));
    EXPECT_EQ(WorkPercent(3, 3), 40);
}

TEST_F(CueEditSessionTest, LevelTextsThatAreNoLevelsAreRefused)
{
    SetTrackingShow();
    // Each text goes to channel 9. Values above 100 or below 0 are out of range, and a decimal or
    // a letter is invalid.
    const std::pair<const char*, std::string> cases[] = {
        {"101", "Out-of-range entry at channel 9."},
        {"-3", "Out-of-range entry at channel 9."},
        {"5.5", "Invalid entry at channel 9."},
        {"x", "Invalid entry at channel 9."},
    };
    for (const auto& [text, message] : cases) {
        ui.clear();
        EXPECT_FALSE(session.applyLevelText(9, text));
        EXPECT_EQ(ui.messages(), Strings{message});
    }
    // A refused text changes neither the working copy nor the pending state.
    EXPECT_EQ(session.working(), state.show().cueList);
    EXPECT_FALSE(session.pending());
}

// A block of a spreadsheet's cells goes into the channels one after another from the
// selection's start (or the channel given), each read as a typed level, as one step; what
// it refused and what fell beyond channel 512 is listed.
TEST_F(CueEditSessionTest, PastedTextIsTypedChannelAfterChannel)
{
    SetTrackingShow();
    session.goForward(); // cue 2, tracking channel 3 at 40
    // Given channel 1, the three cells of this row go to channels 1, 2 and 3. The trailing CR LF
    // only ends the row, so channel 1 gets 10 and channel 3 gets 30.
    ASSERT_TRUE(session.pasteText("10\t\t30\r\n", 1));
    EXPECT_EQ(session.levelText(1), "10");
    EXPECT_EQ(session.levelText(3), "30");
    EXPECT_FALSE(session.levelTracked(3));
    EXPECT_EQ(WorkPercent(3, 3), 30) << "tracked on, as typing does";
    EXPECT_TRUE(ui.messages().empty());

    // Once a selection starts at 509, it takes over from the channel argument. The six cells flow
    // 509 to 1, 510 to 2 and 511 to 3. "five" is refused at 512, and 5 and 6 fall past 512, giving
    // 3 of 6 pasted.
    session.clickChannel(509, TChannelClick::Plain);
    ASSERT_TRUE(session.pasteText("1\t2\n3\tfive\n5\n6\n", 1));
    EXPECT_EQ(session.levelText(509), "1");
    EXPECT_EQ(session.levelText(511), "3");
    EXPECT_EQ(session.levelText(512), "");
    EXPECT_EQ(ui.messages(),
              Strings{"Pasted 3 of 6 cells.\nNot pasted:\nChannel 512 \"five\": " + std::string(kWhyNotALevel) +
                      "\n2 cells lie beyond the edge and were not pasted."});
    EXPECT_EQ(*session.undoName(), "Paste");
    // One undo takes back the whole second paste, so 509 is empty again while the first paste
    // stays.
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.levelText(509), "");
    EXPECT_EQ(session.levelText(1), "10") << "the first paste is a step of its own";
    // Empty text pastes nothing and returns false.
    EXPECT_FALSE(session.pasteText("", 5));
}

// ---- Edit boxes

TEST_F(CueEditSessionTest, FieldChecks)
{
    // Times take seconds up to 999.9 with one decimal, or m:ss.s up to 16:39.9, which is
    // 16×60+39.9 = 999.9. So 16:40, 1:60, 1000, a comma and an empty box are refused. Link takes a
    // cue number with at most one decimal and below 1000. Macro takes a whole number up to 2500,
    // and empty is accepted.
    SetTrackingShow();
    struct TCase {
        TCueField field;
        const char* text;
        const char* message; // nullptr: accepted
    };
    const TCase cases[] = {
        {TCueField::TimeUp, "12.34", kMsgTimeRange},
        {TCueField::TimeUp, "999.9", nullptr},
        {TCueField::TimeUp, "1:30", nullptr}, // minutes and seconds, as the paperwork prints them
        {TCueField::DelayUp, "16:39.9", nullptr},
        {TCueField::TimeDown, "1:60", kMsgTimeRange},
        {TCueField::DelayDown, "16:40", kMsgTimeRange},
        {TCueField::TimeDown, "1000", kMsgTimeRange},
        {TCueField::DelayUp, "", kMsgTimeRange},
        {TCueField::DelayDown, "2,5", kMsgTimeRange},
        {TCueField::DelayDown, "0", nullptr},
        {TCueField::Link, "", nullptr},
        {TCueField::Link, "0", nullptr},
        {TCueField::Link, "12.34", kMsgLinkRange},
        {TCueField::Link, "1000", kMsgLinkRange},
        {TCueField::Link, "1:30", kMsgLinkRange}, // a cue number, never a time
        {TCueField::Macro, "2501", kMsgMacroRange},
        {TCueField::Macro, "2500", nullptr},
        {TCueField::Macro, "", nullptr},
        {TCueField::Macro, "1.5", kMsgMacroRange},
        {TCueField::Name, "anything at all", nullptr},
    };
    for (const TCase& c : cases) {
        ui.clear();
        session.editField(c.field, c.text);
        // checkField returns true only for an accepted text. Otherwise it shows the field's
        // message through the UI.
        EXPECT_EQ(session.checkField(c.field), c.message == nullptr) << c.text;
        EXPECT_EQ(ui.messages(), c.message ? Strings{c.message} : Strings{}) << c.text;
        // The box is reset to 0, or to an empty name, so a refused text does not stay behind for
        // the next case.
        session.editField(c.field, c.field == TCueField::Name ? "" : "0");
    }
}

TEST_F(CueEditSessionTest, KeepStoresTheBoxesAndTheLevels)
{
    SetTrackingShow();
    // Trace of the keep: the name is cut to its first 16 characters, "A name of twenty". Times are
    // stored in tenths: 2.5→25, 999.9→9999, 0.1→1 and 12→120. A level of 100% is stored as byte
    // 255.
    session.editField(TCueField::Name, "A name of twenty chars");
    session.editField(TCueField::TimeUp, "2.5");
    session.editField(TCueField::TimeDown, "999.9");
    session.editField(TCueField::DelayUp, "0.1");
    session.editField(TCueField::DelayDown, "12");
    session.editField(TCueField::Link, "0");
    session.editField(TCueField::Macro, "0");
    ASSERT_TRUE(session.applyLevelText(3, "100"));
    ui.answer(Answer::Yes);
    ASSERT_TRUE(session.goForward());
    // allAnswered shows the queued Yes was used up by exactly one keep question.
    EXPECT_TRUE(ui.allAnswered());
    EXPECT_EQ(ui.messages(), Strings{kMsgKeepArrows});

    const TCueRecord& kept = state.show().cueList.cue(1);
    EXPECT_EQ(kept.name, "A name of twenty");
    EXPECT_EQ(kept.timeUp, 25);
    EXPECT_EQ(kept.timeDown, 9999);
    EXPECT_EQ(kept.delayUp, 1);
    EXPECT_EQ(kept.delayDown, 120);
    EXPECT_EQ(kept.link, 0);
    EXPECT_EQ(kept.macro, 0);
    EXPECT_EQ(kept.levels[2], 255);
    // The kept 100 also tracks on into cue 3 of the show.
    EXPECT_EQ(Percent(3, 3), 100) << "tracked on into the show";
    EXPECT_EQ(state.globals.showChanged, 1);
    // After the keep, the working copy and the show agree on every cue.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(session.working().cue(k), state.show().cueList.cue(k)) << k;

    ASSERT_TRUE(session.goBack());
    EXPECT_EQ(session.fieldText(TCueField::Macro), "") << "macro 0 shows as an empty box";
    EXPECT_EQ(session.fieldText(TCueField::Link), "");
}

TEST_F(CueEditSessionTest, KeepLeavesLevelsItDidNotTouchByteForByte)
{
    SetTrackingShow();
    // 127 shows as 50%, which reads back as 128: an untouched cell must not be rewritten.
    state.show().cueList.cue(1).levels[6] = 127;
    // Channel 7 is made cue 1's own level, and Retrack carries the 127 on into cue 2 before open
    // reads the list.
    TCueList::SetHard(state.show().cueList.cue(1), 7, true);
    state.show().cueList.Retrack();
    session.open();
    session.editField(TCueField::Name, "Renamed");
    ui.answer(Answer::Yes);
    ASSERT_TRUE(session.goForward());
    // After a keep that only renamed the cue, both the 127 in cue 1 and its tracked copy in cue 2
    // are still 127, not 128.
    EXPECT_EQ(state.show().cueList.cue(1).levels[6], 127);
    EXPECT_EQ(state.show().cueList.cue(2).levels[6], 127);
}

TEST_F(CueEditSessionTest, AFailedCheckOnYesStaysAndStoresNothing)
{
    SetTrackingShow();
    const TCueList before = state.show().cueList;
    // Both boxes are wrong, but only the DelayDown time message follows the keep question. The
    // first failed check ends the keep before the Macro box is reached.
    session.editField(TCueField::DelayDown, "12.34");
    session.editField(TCueField::Macro, "2501");
    ui.answer(Answer::Yes);
    EXPECT_FALSE(session.goForward());
    EXPECT_EQ(ui.messages(), (Strings{kMsgKeepArrows, kMsgTimeRange}));
    EXPECT_EQ(session.currentIndex(), 1);
    EXPECT_TRUE(session.pending());
    // The failed keep leaves the show and showChanged untouched, and the cue stays pending on cue
    // 1.
    EXPECT_EQ(state.show().cueList, before);
    EXPECT_EQ(state.globals.showChanged, 0);
}

TEST_F(CueEditSessionTest, NoLeavesEveryCueAsBefore)
{
    SetTrackingShow();
    ASSERT_TRUE(session.goForward());
    const TCueList before = state.show().cueList;

    session.editField(TCueField::Name, "changed");
    // This and the next three steps change a level that tracks into cue 3, a second level, the
    // type and Cue Only Mode, so the No below has all of them to throw away.
    ASSERT_TRUE(session.applyLevelText(3, "90")); // tracks into cue 3
    ASSERT_TRUE(session.applyLevelText(8, "20"));
    session.changeType(CueTypeName(kCuePreset));
    session.setCueOnlyMode(true);
    ASSERT_NE(session.working(), before);

    ui.answer(Answer::No);
    ASSERT_TRUE(session.goForward());
    EXPECT_EQ(state.show().cueList, before);
    EXPECT_EQ(session.currentIndex(), 3);
    EXPECT_TRUE(session.cueOnlyMode()) << "the box keeps its state";
    // No also undoes the level that had tracked into cue 3 of the working copy.
    EXPECT_EQ(WorkPercent(2, 3), 40);
    EXPECT_EQ(WorkPercent(3, 3), 40);
    EXPECT_EQ(session.working().cue(2).type, kCueTrack);
    EXPECT_EQ(state.globals.showChanged, 0);
}

TEST_F(CueEditSessionTest, QuestionsInTheirOwnWords)
{
    SetTrackingShow();
    // A Cancel is queued before each call because each way of leaving asks once. The arrows and
    // insert share the arrows' question; a pick and closing each have their own.
    session.levelTyped();
    ui.answer(Answer::Cancel);
    EXPECT_FALSE(session.goForward());
    ui.answer(Answer::Cancel);
    EXPECT_FALSE(session.pick(3));
    ui.answer(Answer::Cancel);
    EXPECT_FALSE(session.beforeInsert());
    ui.answer(Answer::Cancel);
    EXPECT_FALSE(session.queryClose());
    EXPECT_EQ(ui.messages(), (Strings{kMsgKeepArrows, kMsgKeepPick, kMsgKeepArrows, kMsgKeepClose}));
    // After four Cancels, the session is still on cue 1 and still pending.
    EXPECT_EQ(session.currentIndex(), 1);
    EXPECT_TRUE(session.pending());

    // No on closing drops the edits and lets the close go ahead.
    ui.answer(Answer::No);
    EXPECT_TRUE(session.queryClose());
    EXPECT_TRUE(ui.allAnswered());
}

TEST_F(CueEditSessionTest, MovingWithoutChangesAsksNothing)
{
    // With nothing pending, no question is asked. goForward fails on the last cue, goBack fails on
    // the first, and a pick of 0 or 4 fails with three cues.
    SetTrackingShow();
    EXPECT_TRUE(session.goForward());
    EXPECT_TRUE(session.goForward());
    EXPECT_FALSE(session.goForward()); // the last cue
    EXPECT_TRUE(session.pick(1));
    EXPECT_FALSE(session.goBack());
    EXPECT_FALSE(session.pick(0));
    EXPECT_FALSE(session.pick(4));
    EXPECT_TRUE(session.queryClose());
    EXPECT_TRUE(ui.messages().empty());
}

// ---- Type

TEST_F(CueEditSessionTest, TypeChangesAtOnceAndRefusesUnknownNames)
{
    SetTrackingShow();
    ASSERT_TRUE(session.goForward());
    // Choosing the type the cue already has does not make it pending.
    session.changeType("Track"); // the type it has: nothing changes
    EXPECT_FALSE(session.pending());
    try {
        // An unknown name throws ELumoraError with the message the editor shows, and the type
        // shown stays Track.
        session.changeType("MultiPart");
        ADD_FAILURE();
    } catch (const ELumoraError& e) {
        EXPECT_STREQ(e.what(), "Invalid cue type.");
    }
    EXPECT_EQ(session.typeShown(), kCueTrack);
    // The type is matched by its display name. The change is immediate, and a Preset type makes
    // every level the cue's own.
    session.changeType("Autostart & Preset");
    EXPECT_EQ(session.typeShown(), kCueAutostartPreset);
    EXPECT_FALSE(session.levelTracked(3)) << "a Preset cue's levels are all its own";
    EXPECT_EQ(session.levelText(3), "40");
    EXPECT_TRUE(session.pending());
}

// ---- Selection, copy and paste, Set Channel Levels

TEST_F(CueEditSessionTest, ChannelSelectionRules)
{
    SetTrackingShow();
    using C = TChannelClick;
    // A Shift click needs a start and a channel above it. A click of the Other kind is refused and
    // leaves the end as it was.
    EXPECT_FALSE(session.clickChannel(5, C::Shift)) << "no start yet";
    EXPECT_TRUE(session.clickChannel(5, C::Plain));
    EXPECT_FALSE(session.clickChannel(5, C::Shift)) << "not greater than the start";
    EXPECT_FALSE(session.clickChannel(4, C::Shift));
    EXPECT_TRUE(session.clickChannel(9, C::Shift));
    EXPECT_EQ(session.selectionStart(), 5);
    EXPECT_EQ(session.selectionEnd(), 9);
    EXPECT_TRUE(session.channelHighlighted(7));
    EXPECT_FALSE(session.channelHighlighted(10));
    EXPECT_FALSE(session.clickChannel(12, C::Other));
    EXPECT_EQ(session.selectionEnd(), 9);
    // A plain click on the current start clears the selection, and channel 512 is a valid start.
    EXPECT_TRUE(session.clickChannel(5, C::Plain)) << "the start again clears the selection";
    EXPECT_FALSE(session.hasSelection());
    EXPECT_TRUE(session.clickChannel(512, C::Plain));
}

TEST_F(CueEditSessionTest, CopyOneToTenPasteAt505WritesToTheLastChannelOnly)
{
    std::vector<std::pair<int, int>> levels;
    for (int c = 1; c <= 10; ++c)
        levels.emplace_back(c, c * 10);
    levels.emplace_back(504, 33);
    // Channels 1..10 hold 10..100, and 504 holds 33 as a check that nothing lands before the paste
    // point.
    SetShow({{10, kCueTrack, levels}});

    EXPECT_FALSE(session.copyLevels()) << "no selection: beep";
    ASSERT_TRUE(session.clickChannel(1, TChannelClick::Plain));
    ASSERT_TRUE(session.clickChannel(10, TChannelClick::Shift));
    ASSERT_TRUE(session.copyLevels());
    EXPECT_TRUE(session.pasteEnabled());
    ASSERT_TRUE(session.clickChannel(505, TChannelClick::Plain));
    // Pasting ten levels at 505 fills 505..512 with 10..80 as hard levels. The 90 and 100 fall
    // past 512 and are dropped, and 504 keeps its 33.
    ASSERT_TRUE(session.pasteLevels());
    for (int c = 505; c <= 512; ++c) {
        EXPECT_EQ(session.levelText(c), std::to_string((c - 504) * 10)) << c;
        EXPECT_FALSE(session.levelTracked(c));
    }
    EXPECT_EQ(session.levelText(504), "33");
    for (int c = 11; c <= 503; ++c)
        EXPECT_EQ(session.levelText(c), "") << c;
    EXPECT_TRUE(session.pending());
}

TEST_F(CueEditSessionTest, PastedBlanksWithdrawTheChannel)
{
    // Cue 2 holds hard 10 and 20 over cue 1's 50 and 60.
    SetShow({{10, kCuePreset, {{1, 50}, {2, 60}}}, {20, kCueTrack, {{1, 10}, {2, 20}}}});
    ASSERT_TRUE(session.goForward());
    ASSERT_TRUE(session.clickChannel(3, TChannelClick::Plain)); // empty, tracked 0
    ASSERT_TRUE(session.copyLevels());
    ASSERT_TRUE(session.clickChannel(1, TChannelClick::Plain));
    // Copying only empty channel 3 and pasting it on channel 1 withdraws channel 1's 10, so cue
    // 1's 50 shows as tracked. Channel 2 keeps its 20.
    ASSERT_TRUE(session.pasteLevels());
    EXPECT_EQ(session.levelText(1), "50");
    EXPECT_TRUE(session.levelTracked(1));
    EXPECT_EQ(session.levelText(2), "20");
}

TEST_F(CueEditSessionTest, SetChannelLevelsAndNullChannels)
{
    SetTrackingShow();
    ASSERT_TRUE(session.goForward());
    // setChannelLevels needs a selection, and without one it fails.
    EXPECT_FALSE(session.setChannelLevels(50)) << "no selection: beep";
    ASSERT_TRUE(session.clickChannel(2, TChannelClick::Plain));
    ASSERT_TRUE(session.clickChannel(4, TChannelClick::Shift));
    // 75 on channels 2..4 clears the selection and tracks on into cue 3.
    ASSERT_TRUE(session.setChannelLevels(75));
    EXPECT_FALSE(session.hasSelection());
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(session.levelText(c), "75");
        EXPECT_EQ(WorkPercent(3, c), 75) << "tracked on";
    }
    ASSERT_TRUE(session.clickChannel(3, TChannelClick::Plain));
    // -1 withdraws the selected channel, so channel 3 tracks cue 1's 40 again.
    ASSERT_TRUE(session.setChannelLevels(-1));
    EXPECT_EQ(session.levelText(3), "40");
    EXPECT_TRUE(session.levelTracked(3));
}

// ---- Insert and delete

TEST_F(CueEditSessionTest, InsertInTheMiddleShowsTheNewCue)
{
    SetTrackingShow();
    ASSERT_TRUE(session.beforeInsert());
    // 25 is cue 2.5, which sorts between cues 2 and 3 and becomes index 3. An insert goes into the
    // show at once and sets showChanged without any keep question.
    ASSERT_TRUE(session.insertCue(25, kCueTrack));
    EXPECT_EQ(session.currentIndex(), 3);
    EXPECT_EQ(session.cueLabel(), "Cue # 2.5");
    EXPECT_EQ(session.levelText(3), "40");
    EXPECT_EQ(state.show().cueList, session.working());
    EXPECT_EQ(state.globals.showChanged, 1);

    ASSERT_TRUE(session.applyLevelText(9, "15"));
    EXPECT_EQ(WorkPercent(3, 9), 15);
    // A level typed on the new cue tracks forward only, so cue 2 before it keeps 0.
    EXPECT_EQ(WorkPercent(2, 9), 0);
}

TEST_F(CueEditSessionTest, DuplicateAndFullListAreRefused)
{
    SetTrackingShow();
    // 20 matches cue 2, and the message gives the number in its shown form, "2".
    EXPECT_FALSE(session.insertCue(20, kCuePreset));
    EXPECT_EQ(ui.messages(), Strings{"The cue you entered, 2, matches one already in the show."});
    EXPECT_EQ(session.count(), 3);

    // With the list filled, beforeInsert refuses at once with the full-list message.
    test::FillCueList(state.show().cueList);
    session.open();
    ui.clear();
    EXPECT_FALSE(session.beforeInsert());
    EXPECT_EQ(ui.messages(), Strings{"Sorry.\n\nYou cannot insert any more Cues."});
}

TEST_F(CueEditSessionTest, DeletingTheLastCueLeavesNoCues)
{
    SetShow({{10, kCuePreset, {{1, 50}}}, {20, kCueTrack, {}}});
    ASSERT_TRUE(session.goForward());
    // No to the delete question keeps cue 2. Yes deletes it, and the index, now past the end,
    // falls back to cue 1.
    ui.answerNo();
    EXPECT_FALSE(session.deleteCurrent());
    ui.answerYes();
    ASSERT_TRUE(session.deleteCurrent());
    EXPECT_EQ(session.currentIndex(), 1) << "past the end: the last cue";
    ui.answerYes();
    ASSERT_TRUE(session.deleteCurrent());
    EXPECT_EQ(ui.messages(),
              (Strings{"Are you sure you want to delete cue 2?", "Are you sure you want to delete cue 2?",
                       "Are you sure you want to delete cue 1?"}));
    EXPECT_FALSE(session.hasCues());
    EXPECT_EQ(session.cueLabel(), "No Cues");
    EXPECT_EQ(state.show().cueList.count, 0);
    // With no cues, count and current are both 0.
    EXPECT_EQ(state.show().cueList.current, 0);
    EXPECT_FALSE(session.pending());
    // With no cues, delete and forward fail, and closing asks nothing.
    EXPECT_FALSE(session.deleteCurrent());
    EXPECT_FALSE(session.goForward());
    EXPECT_TRUE(session.queryClose());
    EXPECT_TRUE(ui.allAnswered());
    EXPECT_EQ(ui.messages().size(), 3u);
}

TEST_F(CueEditSessionTest, ClearDisplayEmptiesTextsButNotTheWorkingCopy)
{
    SetTrackingShow();
    const TCueList before = session.working();
    // clearDisplay empties only the texts. The working list is unchanged, and open fills the texts
    // again.
    session.clearDisplay();
    EXPECT_EQ(session.levelText(3), "");
    EXPECT_EQ(session.fieldText(TCueField::TimeUp), "");
    EXPECT_FALSE(session.typeShown());
    EXPECT_EQ(session.working(), before);
    session.open();
    EXPECT_EQ(session.levelText(3), "40");
}

// ---- Undo and Redo of the edits not yet kept

// The working list and the boxes of the cue on display.
std::pair<TCueList, std::vector<std::string>> Shown(const TCueEditSession& s)
{
    // The fields are read by casting each index 0..kCueFieldCount-1 to a TCueField. Pairing them
    // with the working list lets one comparison cover both the levels and the boxes.
    std::vector<std::string> fields;
    for (int f = 0; f < kCueFieldCount; ++f)
        fields.push_back(s.fieldText(static_cast<TCueField>(f)));
    return {s.working(), fields};
}

TEST_F(CueEditSessionTest, UndoAllGivesTheOpenedCueRedoAllTheEditedOne)
{
    SetTrackingShow();
    ASSERT_TRUE(session.goForward()); // cue 2, tracking into cue 3
    const auto opened = Shown(session);

    session.levelTyped();
    ASSERT_TRUE(session.applyLevelText(3, "60")); // tracks into cue 3
    session.editField(TCueField::Name, "W");
    // Two edits of the same box make one step, while each clicked channel and the copy make none.
    session.editField(TCueField::Name, "Wash"); // typing one box is one step
    session.editField(TCueField::TimeUp, "2.5");
    session.changeType("Preset");
    ASSERT_TRUE(session.clickChannel(5, TChannelClick::Plain));
    ASSERT_TRUE(session.clickChannel(8, TChannelClick::Shift));
    ASSERT_TRUE(session.setChannelLevels(70));
    ASSERT_TRUE(session.clickChannel(5, TChannelClick::Plain));
    ASSERT_TRUE(session.clickChannel(6, TChannelClick::Shift));
    ASSERT_TRUE(session.copyLevels());
    ASSERT_TRUE(session.clickChannel(100, TChannelClick::Plain));
    ASSERT_TRUE(session.pasteLevels());
    ASSERT_TRUE(session.applyLevelText(3, "")); // withdrawn
    EXPECT_FALSE(session.applyLevelText(4, "x")) << "a refused text is no step";
    ui.clear();
    const auto edited = Shown(session);
    ASSERT_NE(edited, opened);

    // Steps are listed newest first, in the order undo reaches them. The last "Typing" is the
    // withdrawal of channel 3, and the first is the typed 60.
    const std::vector<std::string> steps = {"Typing", "Paste", "Set Channel Levels", "Type", "Time Up",
                                            "Name",   "Typing"};
    ASSERT_NO_FATAL_FAILURE(test::UndoSteps(session, steps));
    EXPECT_EQ(Shown(session), opened);
    // Undoing also restores the 40 that the typed 60 had tracked into cue 3.
    EXPECT_EQ(WorkPercent(3, 3), 40) << "the tracked cue back too";
    EXPECT_FALSE(session.pending());
    EXPECT_TRUE(session.queryClose()); // nothing to keep: no question
    EXPECT_TRUE(ui.messages().empty());

    // Redoing all seven steps brings back exactly the edited state.
    ASSERT_NO_FATAL_FAILURE(test::RedoSteps(session, steps.size()));
    EXPECT_EQ(Shown(session), edited);

    // A new edit after an undo drops the undone ones; a keep ends the history.
    session.undo();
    ASSERT_TRUE(session.applyLevelText(9, "9"));
    EXPECT_FALSE(session.redoName());
    ui.answerYes();
    ASSERT_TRUE(session.goBack());
    EXPECT_FALSE(session.undoName());
    // After one undo, the last "Typing" (the withdrawal) is gone but the Set Channel Levels step
    // stays. So the keep stores channel 9's 9 and channel 5's 70.
    EXPECT_EQ(Percent(2, 9), 9);
    EXPECT_EQ(Percent(2, 5), 70);
}

TEST_F(CueEditSessionTest, MoreThanAHundredStepsAndEachVisitStartsAfresh)
{
    SetTrackingShow();
    // Each applied text is its own step, 150 in all.
    for (int c = 1; c <= 150; ++c)
        ASSERT_TRUE(session.applyLevelText(c, "50"));
    EXPECT_GE(test::UndoCount(session), 100);
    // Channel 150 reads empty once the undos are counted, so counting took the typed levels back.
    EXPECT_EQ(session.levelText(150), "");

    ui.answerNo();
    // No is queued because this cue is pending. Moving on discards the edits and starts a new,
    // empty history.
    ASSERT_TRUE(session.goForward());
    EXPECT_FALSE(session.undoName()) << "another cue: a new history";
    EXPECT_FALSE(session.redoName());
}

} // namespace
} // namespace lumora
