/*
 * Drives the submaster edit session directly, without widgets, against a recording user interface
 * that returns scripted answers and logs each message it is asked to show. Each test sets up
 * stored subs in the editor state, opens the session, edits through its text-based methods, and
 * then checks three things: what the session shows, which questions it asked, and what `store` or
 * a Yes answer wrote back into the show. The session works on a copy of one sub. Moving, page
 * entry and closing first ask whether to keep pending edits, and Yes validates the times and
 * levels before anything is written. The last test snapshots everything the session shows, to
 * check that undo and redo walk the edit history one step at a time.
 */
#include "subs/SubEditSession.h"

#include "show/LumoraError.h"
#include "show/ValueHelpers.h"
#include "support/RecordingUi.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace lumora {
namespace {

using test::TRecordingUi;
using Answer = IUserInterface::Answer;
using Strings = std::vector<std::string>;

class SubEditSessionTest : public ::testing::Test {
protected:
    // Returns a reference into the stored show, so tests can set up or inspect a sub outside the
    // session's working copy.
    TSub& Sub(int page, int number) { return state.show().sub(page, number); }
    // Gives the sub a type and a name such as "Sub 3/5", so name checks can tell which sub the
    // session landed on.
    void MakeSub(int page, int number, std::uint8_t type = kSubNormal)
    {
        Sub(page, number).SubType = type;
        Sub(page, number).Name = "Sub " + std::to_string(page) + "/" + std::to_string(number);
    }
    // A plain click starts the selection at `from` and a Shift click extends it to `to`. Passing
    // the same channel twice selects just that channel, because the Shift click is skipped.
    void Select(int from, int to)
    {
        ASSERT_TRUE(session.clickChannel(from, TSubClick::Plain));
        if (to != from) {
            ASSERT_TRUE(session.clickChannel(to, TSubClick::Shift));
        }
    }

    // Members are built in declaration order: the state needs the recording UI and the session
    // needs the state. Reordering these three would hand a constructor an unbuilt object.
    TRecordingUi ui;
    TEditorState state{ui};
    TSubEditSession session{state};
};

TEST_F(SubEditSessionTest, OpensOnPageOneSubOneAndArrowsFollowTheNonEmptySubs)
{
    MakeSub(3, 5);
    MakeSub(7, 1);
    // Opening always starts on sub 1/1, even when it is empty and the first sub with content is
    // 3/5.
    session.open();
    EXPECT_EQ(session.label(), "Page 1, Sub 1");
    EXPECT_EQ(session.type(), kSubNone);
    EXPECT_FALSE(session.canGoBack());
    EXPECT_TRUE(session.canGoForward());

    // The forward arrow skips every empty sub between 1/1 and 3/5.
    ASSERT_TRUE(session.goForward());
    EXPECT_EQ(session.label(), "Page 3, Sub 5");
    EXPECT_EQ(session.name(), "Sub 3/5");
    EXPECT_FALSE(session.canGoBack()); // 1/1 is empty
    EXPECT_TRUE(session.canGoForward());
    ASSERT_TRUE(session.goForward());
    EXPECT_EQ(session.label(), "Page 7, Sub 1");
    EXPECT_FALSE(session.canGoForward());
    ASSERT_TRUE(session.goBack());
    EXPECT_EQ(session.label(), "Page 3, Sub 5");
    // Nothing was edited, so no step asked to keep changes.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SubEditSessionTest, SearchPastTheLastSubRaisesOverrun)
{
    session.open();
    // The session's label still shows the sub it was on when the search fails.
    EXPECT_THROW(session.goForward(), ELumoraError); // no sub after 1/1: only a guard
    EXPECT_EQ(session.label(), "Page 1, Sub 1");
}

TEST_F(SubEditSessionTest, LevelsShowThroughTheLevelTableAndOnlyChangedCellsAreConverted)
{
    MakeSub(1, 1);
    TSub& sub = Sub(1, 1);
    // These four bytes are shown through the level table. The later stores prove that a cell not
    // typed over keeps its exact byte, even where showing and retyping its text would give a
    // different byte.
    sub.Levels[0] = 1;   // shows empty
    sub.Levels[1] = 2;   // table says 1
    sub.Levels[2] = 127; // 50, which types back as 128
    sub.Levels[3] = 255;
    session.open();
    EXPECT_EQ(session.levelText(1), "");
    EXPECT_EQ(session.levelText(2), "1");
    EXPECT_EQ(session.levelText(3), "50");
    EXPECT_EQ(session.levelText(4), "100");

    // Channel n is stored in Levels[n-1], so these edits land in indexes 9, 10 and 11. "50" is
    // stored as 128, "100" as 255 and "1" as 3.
    session.editLevel(10, "50");
    session.editLevel(11, "100");
    session.editLevel(12, "1");
    // An emptied cell stores 0. Channel 4 goes from 255 to 0.
    session.editLevel(4, "");
    session.store();
    EXPECT_EQ(sub.Levels[0], 1);
    EXPECT_EQ(sub.Levels[1], 2);
    EXPECT_EQ(sub.Levels[2], 127);
    EXPECT_EQ(sub.Levels[3], 0);
    EXPECT_EQ(sub.Levels[9], 128);
    EXPECT_EQ(sub.Levels[10], 255);
    EXPECT_EQ(sub.Levels[11], 3);
    // Storing sets the show's changed flag and clears the session's modified state.
    EXPECT_EQ(state.globals.showChanged, 1);
    EXPECT_FALSE(session.modified());
}

TEST_F(SubEditSessionTest, FirstChangeMakesAnEmptySubNormalAndYesStoresIt)
{
    MakeSub(2, 1);
    session.open();
    // The first edit to an empty sub turns its type to Normal, so a kept name is not left on a sub
    // of type None.
    session.editName("Front wash");
    EXPECT_EQ(session.type(), kSubNormal);
    ui.answer(Answer::Yes);
    ASSERT_TRUE(session.goForward());
    EXPECT_EQ(ui.messages(), Strings{kMsgSubKeepChanges});
    EXPECT_EQ(Sub(1, 1).SubType, kSubNormal);
    // "Front wash" is 10 characters and is padded with 6 spaces to the 16-character name width.
    EXPECT_EQ(Sub(1, 1).Name, "Front wash      "); // filled to 16
    EXPECT_EQ(session.label(), "Page 2, Sub 1");
}

TEST_F(SubEditSessionTest, TimeEntryCheck)
{
    struct TCase {
        const char* text;
        bool accepted;
    };
    // Times are typed in seconds with at most one decimal, optionally as minutes:seconds, and the
    // limit is 999.9 s. So "16:39.9" (999.9 s) is accepted and "16:40" (1000 s) is refused. "1:60"
    // is refused because the seconds part must stay below 60.
    for (const TCase& c : {TCase{"12.3", true},
                           {"0", true},
                           {"999.9", true},
                           {"1:30", true},
                           {"16:39.9", true},
                           {"1:60", false},
                           {"16:40", false},
                           {"12.35", false},
                           {"1000", false},
                           {"-1", false},
                           {"abc", false},
                           {"", false}}) {
        // Cleared for each case, so every refusal must show the valid-time message exactly once.
        ui.clear();
        session.editTime(TSubTime::Up, c.text);
        EXPECT_EQ(session.checkTime(TSubTime::Up), c.accepted) << c.text;
        EXPECT_EQ(ui.messages(), c.accepted ? Strings{} : Strings{kMsgSubValidTime}) << c.text;
    }
    // Times are stored in tenths of a second. "12.3" becomes 123, and "2:05.5" is 125.5 s, which
    // becomes 1255.
    session.editTime(TSubTime::Up, "12.3");
    session.editTime(TSubTime::Hold, "2:05.5");
    session.store();
    EXPECT_EQ(Sub(1, 1).TimeUp, 123);
    EXPECT_EQ(Sub(1, 1).TimeHold, 1255);
}

// A stored time above 999.9 s shows whole, passes the box's check while untouched, and
// stays as stored when another field is kept; typed over, it follows the rule.
TEST_F(SubEditSessionTest, StoredTimeAboveTheRangeStaysUnlessEdited)
{
    MakeSub(1, 1);
    // 65535 tenths shows as "6553.5". The range check only applies to text the user typed.
    Sub(1, 1).TimeUp = 65535;
    Sub(1, 1).Name = "Console name  \x01 "; // not as the editor pads it
    session.open();
    EXPECT_EQ(session.timeText(TSubTime::Up), "6553.5");
    EXPECT_TRUE(session.checkTime(TSubTime::Up));
    session.editLevel(3, "50");
    ui.answer(Answer::Yes);
    // Keeping the level edit must write neither the untouched time nor the untouched name. Both
    // stay byte for byte.
    ASSERT_TRUE(session.queryClose());
    EXPECT_EQ(ui.messages(), Strings{kMsgSubKeepChanges});
    EXPECT_EQ(Sub(1, 1).TimeUp, 65535);
    EXPECT_EQ(Sub(1, 1).Name, "Console name  \x01 ");
    EXPECT_EQ(Sub(1, 1).Levels[2], 128);

    // Retyping the same text counts as an edit, so the range rule now refuses it.
    session.editTime(TSubTime::Up, "6553.5");
    EXPECT_FALSE(session.checkTime(TSubTime::Up));
    session.editTime(TSubTime::Up, "2.3");
    session.store();
    EXPECT_EQ(Sub(1, 1).TimeUp, 23);
}

TEST_F(SubEditSessionTest, AllTimesCheckOnKeepStaysOnTheSub)
{
    MakeSub(1, 2);
    session.open();
    // "1000" is above the 999.9 s limit. This test never calls `checkTime`: the keep path checks
    // every time box by itself.
    session.editTime(TSubTime::Hold, "1000");
    ui.answer(Answer::Yes);
    // Yes with a failing time shows the all-times message, stays on the sub and writes nothing.
    // The stored 1/1 remains of type None.
    EXPECT_FALSE(session.goForward());
    EXPECT_EQ(ui.messages(), (Strings{kMsgSubKeepChanges, kMsgSubAllTimes}));
    EXPECT_EQ(session.label(), "Page 1, Sub 1");
    EXPECT_TRUE(session.modified());
    EXPECT_EQ(Sub(1, 1).SubType, kSubNone);

    // A text that is no number is refused with the same message: the user learns why.
    ui.clear();
    session.editTime(TSubTime::Hold, "x");
    ui.answer(Answer::Yes);
    EXPECT_FALSE(session.goForward());
    EXPECT_EQ(ui.messages(), (Strings{kMsgSubKeepChanges, kMsgSubAllTimes}));
}

TEST_F(SubEditSessionTest, NoDropsAndCancelStays)
{
    MakeSub(1, 2);
    session.open();
    session.editLevel(1, "40");
    // Cancel keeps both the position and the pending edit.
    ui.answer(Answer::Cancel);
    EXPECT_FALSE(session.goForward());
    EXPECT_EQ(session.levelText(1), "40");
    // No moves on and discards the edit, so neither the level nor the show's changed flag is
    // touched.
    ui.answer(Answer::No);
    EXPECT_TRUE(session.goForward());
    EXPECT_EQ(Sub(1, 1).Levels[0], 0);
    EXPECT_EQ(state.globals.showChanged, 0);
}

TEST_F(SubEditSessionTest, PageAndSubEntry)
{
    struct TCase {
        const char* page;
        const char* sub;
        bool moves;
    };
    // Pages run 1 to 12 and subs 1 to 24, so "12"/"24" is the highest accepted pair. A letter,
    // page 0, page 13 or sub 25 is refused with the invalid-entry message.
    for (const TCase& c : {TCase{"13", "1", false},
                           {"1", "25", false},
                           {"a", "1", false},
                           {"0", "3", false},
                           {"12", "24", true},
                           {"4", "20", true}}) {
        ui.clear();
        EXPECT_EQ(session.enterPageSub(c.page, c.sub), c.moves) << c.page << "/" << c.sub;
        EXPECT_EQ(ui.messages(), c.moves ? Strings{} : Strings{kMsgSubInvalidEntry});
    }
    // Unlike the arrows, page entry lands on a sub even when it is empty.
    EXPECT_EQ(session.label(), "Page 4, Sub 20"); // an empty sub too
}

TEST_F(SubEditSessionTest, PageEntryKeepsTheEditsWhenTheTimesFail)
{
    session.open();
    session.editName("Keep me");
    session.editTime(TSubTime::Down, "1000");
    ui.answer(Answer::Yes);
    // When the time check fails after Yes, page entry stays on 1/1 with the typed name and keeps
    // the pending edit.
    EXPECT_FALSE(session.enterPageSub("2", "2"));
    EXPECT_EQ(ui.messages(), (Strings{kMsgSubKeepChanges, kMsgSubAllTimes}));
    EXPECT_EQ(session.label(), "Page 1, Sub 1");
    EXPECT_EQ(session.name(), "Keep me");
    EXPECT_TRUE(session.modified());
}

TEST_F(SubEditSessionTest, SelectionSetLevelsCopyAndPaste)
{
    session.open();
    // Copy with nothing selected fails, and so does a Shift click with no plain click before it.
    EXPECT_FALSE(session.copyLevels()); // beep without a selection
    EXPECT_FALSE(session.clickChannel(5, TSubClick::Shift));
    Select(5, 8);
    EXPECT_TRUE(session.channelHighlighted(6));
    // A Shift click that ends before the selection start is refused, and so is a click of kind
    // Other. The selection from 5 to 8 stays.
    EXPECT_FALSE(session.clickChannel(3, TSubClick::Shift)); // before the start
    EXPECT_FALSE(session.clickChannel(9, TSubClick::Other));
    // Setting levels fills the selection, clears it and makes an empty sub Normal.
    ASSERT_TRUE(session.setChannelLevels(70));
    EXPECT_FALSE(session.hasSelection());
    EXPECT_EQ(session.levelText(5), "70");
    EXPECT_EQ(session.levelText(8), "70");
    EXPECT_EQ(session.type(), kSubNormal);

    // The copy takes every selected cell, empty ones included: channels 7 to 11 give 5 entries.
    Select(7, 11); // 70 70 empty empty empty
    ASSERT_TRUE(session.copyLevels());
    EXPECT_EQ(session.copyCount(), 5);
    // Pasting from 510 fits only three of the five entries: channels 510 and 511 get 70, and 512
    // gets the empty cell copied from channel 9.
    Select(510, 510);
    ASSERT_TRUE(session.pasteLevels());
    EXPECT_EQ(session.levelText(510), "70");
    EXPECT_EQ(session.levelText(511), "70");
    EXPECT_EQ(session.levelText(512), "");
    EXPECT_EQ(session.selectionStart(), 510); // the selection stays

    Select(7, 8);
    // -1 empties the selected cells instead of setting a level.
    ASSERT_TRUE(session.setChannelLevels(-1)); // Null Channels
    EXPECT_EQ(session.levelText(7), "");
    session.store();
    // Channel 5 maps to Levels[4] and channel 510 to Levels[509]. The nulled channel 7 stores 0.
    EXPECT_EQ(Sub(1, 1).Levels[4], PercentToLevel(70));
    EXPECT_EQ(Sub(1, 1).Levels[6], 0);
    EXPECT_EQ(Sub(1, 1).Levels[509], PercentToLevel(70));
}

TEST_F(SubEditSessionTest, PasteBeforeAnyCopyMarksTheSubChanged)
{
    session.open();
    Select(3, 3);
    // Pasting an empty copy buffer still counts as an edit: the sub becomes Normal and modified,
    // even though no cell changes.
    ASSERT_TRUE(session.pasteLevels());
    EXPECT_TRUE(session.modified());
    EXPECT_EQ(session.type(), kSubNormal);
    EXPECT_EQ(session.levelText(3), "");
}

TEST_F(SubEditSessionTest, CopyBufferOutlivesAnOpening)
{
    session.open();
    session.editLevel(1, "33");
    Select(1, 1);
    ASSERT_TRUE(session.copyLevels());
    // No discards the typed 33 in the sub, but the copy buffer keeps it across closing and
    // reopening the session.
    ui.answer(Answer::No);
    ASSERT_TRUE(session.queryClose());
    session.open();
    EXPECT_EQ(session.levelText(1), "");
    Select(2, 2);
    ASSERT_TRUE(session.pasteLevels());
    EXPECT_EQ(session.levelText(2), "33");
}

TEST_F(SubEditSessionTest, DeleteSubResetsAtOnceAndSetsTheChangedFlag)
{
    MakeSub(1, 1);
    Sub(1, 1).Levels[0] = 200;
    session.open();
    ui.answer(Answer::No);
    // No to the clear question leaves the stored sub untouched.
    EXPECT_FALSE(session.deleteSub());
    EXPECT_EQ(Sub(1, 1).SubType, kSubNormal);
    ui.answer(Answer::Yes);
    // Yes resets the stored sub to a default TSub at once, with no separate keep step, and marks
    // the show changed.
    EXPECT_TRUE(session.deleteSub());
    EXPECT_EQ(Sub(1, 1), TSub{});
    EXPECT_EQ(state.globals.showChanged, 1);
    EXPECT_EQ(session.label(), "Page 1, Sub 1");
    EXPECT_EQ(session.type(), kSubNone);
    EXPECT_EQ(ui.messages(), (Strings{kMsgSubClearQuestion, kMsgSubClearQuestion}));
}

TEST_F(SubEditSessionTest, CloseQueryChecksTimesThenLevels)
{
    session.open();
    // On Yes, the close query checks times first, then levels cell by cell, and names the failing
    // channel in the message. Text that is not a number is invalid. "101" parses but is above 100,
    // so it is out of range.
    session.editLevel(9, "abc");
    ui.answer(Answer::Yes);
    EXPECT_FALSE(session.queryClose());
    EXPECT_EQ(ui.messages(), (Strings{kMsgSubKeepChanges, "Invalid entry at channel 9."}));
    ui.clear();
    session.editLevel(9, "101");
    ui.answer(Answer::Yes);
    EXPECT_FALSE(session.queryClose());
    EXPECT_EQ(ui.messages(), (Strings{kMsgSubKeepChanges, "Out-of-range entry at channel 9."}));
    ui.clear();
    session.editLevel(9, "10");
    ui.answer(Answer::Yes);
    EXPECT_TRUE(session.queryClose());
    EXPECT_EQ(Sub(1, 1).Levels[8], PercentToLevel(10));
    // The successful keep stored the edits, so a second close has nothing pending and asks
    // nothing.
    EXPECT_TRUE(session.queryClose()); // nothing pending any more: no question
}

// ---- Undo and Redo of the edits not yet kept

// What the editor shows of its working copy.
struct TShown {
    // A snapshot of every visible field. The defaulted == compares all of them, so any single
    // difference makes two snapshots unequal.
    std::string name;
    std::array<std::string, 3> times;
    std::uint8_t type;
    std::vector<std::string> cells;
    bool modified;
    friend bool operator==(const TShown&, const TShown&) = default;
};

// Reads the times in the order Up, Hold, Down, and the level text of every channel from 1 to
// kSubChannels.
TShown Shown(const TSubEditSession& s)
{
    TShown shown{s.name(),
                 {s.timeText(TSubTime::Up), s.timeText(TSubTime::Hold), s.timeText(TSubTime::Down)},
                 s.type(),
                 {},
                 s.modified()};
    for (int c = 1; c <= kSubChannels; ++c)
        shown.cells.push_back(s.levelText(c));
    return shown;
}

TEST_F(SubEditSessionTest, UndoAllGivesTheOpenedSubRedoAllTheEditedOne)
{
    // Levels[0] is set to 255 so that the last edit, which empties channel 1, has something to
    // undo.
    state.show().sub(1, 1).SubType = kSubNormal;
    state.show().sub(1, 1).Levels[0] = 255;
    session.open();
    const TShown opened = Shown(session);

    session.editLevel(3, "40");
    session.editName("W");
    session.editName("Wa");
    // The three name edits merge into one undo step. Selecting and copying add no step at all.
    session.editName("Wash"); // typing one name is one step
    session.editTime(TSubTime::Up, "2.5");
    session.chooseType(kSubSolo);
    Select(5, 8);
    ASSERT_TRUE(session.setChannelLevels(70));
    Select(5, 6);
    ASSERT_TRUE(session.copyLevels());
    Select(100, 100);
    ASSERT_TRUE(session.pasteLevels());
    session.editLevel(1, ""); // emptied
    const TShown edited = Shown(session);
    ASSERT_NE(edited, opened);
    EXPECT_EQ(*session.undoName(), "Typing");

    // The undo names run newest first: emptying channel 1, paste, set levels, type, time up, the
    // merged name, and the first level typed.
    const std::vector<std::string> steps = {"Typing", "Paste", "Set Channel Levels", "Type", "Time Up",
                                            "Name",   "Typing"};
    ASSERT_NO_FATAL_FAILURE(test::UndoSteps(session, steps));
    EXPECT_EQ(Shown(session), opened);
    // With every step undone, the working copy equals the opened sub, so there is nothing to keep
    // and no question is asked.
    EXPECT_TRUE(session.askToKeep()); // nothing to keep: no question
    EXPECT_TRUE(ui.messages().empty());

    ASSERT_NO_FATAL_FAILURE(test::RedoSteps(session, steps.size()));
    EXPECT_EQ(Shown(session), edited);

    // A new edit after an undo drops the undone ones; a keep ends the history.
    session.undo();
    session.editLevel(9, "9");
    // A new edit after an undo discards the redo history.
    EXPECT_FALSE(session.redoName());
    session.store();
    // Storing ends the undo history.
    EXPECT_FALSE(session.undoName());
    EXPECT_EQ(LevelToPercent(state.show().sub(1, 1).Levels[8]), 9);
}

} // namespace
} // namespace lumora
