/*
 * Drives the submaster list sheet without widgets. The tests set subs in the show held by an
 * editor state, open the sheet on page 1, edit its cells and types, and then check three things:
 * the cell texts, the questions and messages the recording UI took, and what was written back to
 * the show. Edits stay in the sheet until the page is stored, which happens when a Yes answers the
 * save question on a page change or a close. No drops the edits and Cancel stays on the page.
 * Times are typed and shown in seconds but stored in tenths. A typed row whose times are missing
 * or bad blocks the page change.
 */
#include "subs/SubListSheet.h"

#include "support/RecordingUi.h"
#include "support/UndoSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

using test::TRecordingUi;
using Answer = IUserInterface::Answer;
using Strings = std::vector<std::string>;
using Col = TSubListColumn;

// Members are built in declaration order, so the UI exists before the state that takes it, and the
// state exists before the sheet built on it.
class SubListSheetTest : public ::testing::Test {
protected:
    // Takes the 1-based numbers the sheet uses, so Sub(1, 2) is the sub shown in row 2 of page 1.
    TSub& Sub(int page, int number) { return state.show().sub(page, number); }

    TRecordingUi ui;
    TEditorState state{ui};
    TSubListSheet sheet{state};
};

TEST_F(SubListSheetTest, LoadsAPageAsStoredAndShowsHugeTimesAsZero)
{
    TSub& sub = Sub(1, 2);
    sub.SubType = kSubInhibit;
    sub.Name = "Warm  ";
    // 12000 tenths is 1200 seconds, past the 999.9 the times message allows, so the cell shows 0.
    sub.TimeUp = 12000;
    sub.TimeHold = 25;
    sub.Levels[0] = 99;
    sheet.open();
    EXPECT_EQ(sheet.page(), 1);
    EXPECT_EQ(sheet.cellText(2, Col::Sub), "2");
    EXPECT_EQ(sheet.cellText(2, Col::Name), "Warm  ");
    EXPECT_EQ(sheet.cellText(2, Col::Type), "Inhibit");
    EXPECT_EQ(sheet.cellText(2, Col::TimeUp), "0");
    // 25 tenths shows as 2.5 seconds. Row 1 holds an untouched sub, so its cells are blank.
    EXPECT_EQ(sheet.cellText(2, Col::TimeHold), "2.5");
    EXPECT_EQ(sheet.cellText(1, Col::Name), "");
    EXPECT_EQ(sheet.cellText(1, Col::TimeUp), "");

    // Stored again untouched, the huge time stays; a typed one is taken.
    sheet.editCell(2, Col::Name, "Cool");
    sheet.editCell(2, Col::TimeHold, "2.5");
    // TimeUp was never edited, so storing keeps 12000 instead of the 0 the cell showed, and the
    // levels are not touched.
    sheet.store();
    EXPECT_EQ(sub.TimeUp, 12000);
    EXPECT_EQ(sub.TimeHold, 25);
    EXPECT_EQ(sub.Name, "Cool");
    EXPECT_EQ(sub.Levels[0], 99);
    // The store marks the show changed; in the test where No drops the edit it stays 0.
    EXPECT_EQ(state.globals.showChanged, 1);
}

TEST_F(SubListSheetTest, SoloForAnEmptyRowNeedsItsTimesThenStoresWithOldLevels)
{
    sheet.open();
    sheet.chooseType(4, kSubSolo);
    EXPECT_TRUE(sheet.modified());
    EXPECT_EQ(sheet.cellText(4, Col::Type), "Solo");
    // Row 4 now has a type but no times, so the page change is refused with the times message
    // alone and no save question is asked.
    EXPECT_FALSE(sheet.selectPage(2)); // times still empty
    EXPECT_EQ(ui.messages(), Strings{SubListTimesMessage(4)});
    EXPECT_EQ(SubListTimesMessage(4),
              "Please check your times for Sub 4.\n\nAll times need to be between 0 and 999.9 seconds.");
    ui.answer(Answer::Yes);
    // Even with a Yes queued, closing is refused and the sheet stays on page 1.
    EXPECT_FALSE(sheet.queryClose());
    EXPECT_EQ(sheet.page(), 1);

    sheet.editCell(4, Col::TimeUp, "1");
    sheet.editCell(4, Col::TimeHold, "0");
    sheet.editCell(4, Col::TimeDown, "999.9");
    ui.clear();
    ui.answer(Answer::Yes);
    // With valid times, the queued Yes answers the save question and the page is stored before
    // page 2 is shown.
    EXPECT_TRUE(sheet.selectPage(2));
    EXPECT_EQ(ui.messages(), Strings{kMsgSubListSave});
    const TSub& sub = Sub(1, 4);
    EXPECT_EQ(sub.SubType, kSubSolo);
    EXPECT_EQ(sub.Name, "");
    // Typed seconds are stored in tenths: 1 becomes 10, and 999.9, the highest allowed, becomes
    // 9999.
    EXPECT_EQ(sub.TimeUp, 10);
    EXPECT_EQ(sub.TimeDown, 9999);
    // The new sub keeps the levels the show already held for that slot, here the defaults.
    EXPECT_EQ(sub.Levels, (TSub{}.Levels));
    EXPECT_EQ(sheet.page(), 2);
}

TEST_F(SubListSheetTest, TypingANameIntoAnEmptyRowMakesItNormal)
{
    sheet.open();
    sheet.editCell(7, Col::Name, "Blue");
    EXPECT_EQ(sheet.rowType(7), kSubNormal);
    EXPECT_EQ(sheet.cellText(7, Col::Type), "Normal");
}

TEST_F(SubListSheetTest, TimeTextsTheCheckRefuses)
{
    Sub(1, 9).SubType = kSubNormal;
    sheet.open();
    // For example, 16:40 is 1000 seconds, just over the limit; 1:60 has 60 in the seconds place;
    // an empty text is refused as well.
    for (const char* text : {"1000", "abc", "", "-1", "1:60", "16:40", "1:5"}) {
        ui.clear();
        sheet.editCell(9, Col::TimeDown, text);
        EXPECT_FALSE(sheet.checkTimes()) << text;
        EXPECT_EQ(ui.messages(), Strings{SubListTimesMessage(9)});
    }
}

TEST_F(SubListSheetTest, DeleteThenYesResetsTheSubWithItsLevels)
{
    TSub& sub = Sub(1, 5);
    sub.SubType = kSubNormal;
    sub.Name = "Gone";
    sub.TimeUp = 30;
    sub.Levels.fill(255);
    sheet.open();
    // Row 6 holds no sub, so Delete shows a message, asks nothing and returns false.
    EXPECT_FALSE(sheet.deleteRow(6));
    EXPECT_EQ(ui.messages(), Strings{kMsgSubListEmptyDelete});
    ui.clear();
    ui.answer(Answer::No);
    // This call takes the queued No and keeps the row; the next one takes Yes and clears it in the
    // sheet.
    EXPECT_FALSE(sheet.deleteRow(5));
    ui.answer(Answer::Yes);
    EXPECT_TRUE(sheet.deleteRow(5));
    EXPECT_EQ(sheet.cellText(5, Col::Name), "");
    EXPECT_EQ(sub.SubType, kSubNormal); // not until the page is stored
    ui.answer(Answer::Yes);
    EXPECT_TRUE(sheet.selectPage(3));
    // Storing resets the whole sub, so the 255 levels return to the defaults as well.
    EXPECT_EQ(sub, TSub{});
}

TEST_F(SubListSheetTest, CancelStaysAndNoDrops)
{
    Sub(1, 1).SubType = kSubNormal;
    Sub(2, 1).SubType = kSubSolo;
    sheet.open();
    sheet.editCell(1, Col::Name, "x");
    ui.answer(Answer::Cancel);
    // Cancel at the save question keeps page 1 together with its typed name.
    EXPECT_FALSE(sheet.selectPage(2));
    EXPECT_EQ(sheet.cellText(1, Col::Name), "x");
    ui.answer(Answer::No);
    // No moves on to page 2 and throws the edit away, leaving the show unmarked.
    EXPECT_TRUE(sheet.selectPage(2));
    EXPECT_EQ(Sub(1, 1).Name, "");
    EXPECT_EQ(sheet.cellText(1, Col::Type), "Solo"); // page 2 sub 1
    EXPECT_EQ(state.globals.showChanged, 0);
    EXPECT_TRUE(sheet.queryClose());
}

TEST_F(SubListSheetTest, OpeningSkipsTheTimeCheckOnceAndShowsPageOne)
{
    sheet.open();
    sheet.chooseType(1, kSubNormal); // no times
    ui.answer(Answer::No);
    // With No queued, closing succeeds even though row 1 still lacks its times.
    EXPECT_TRUE(sheet.queryClose());
    sheet.open(); // a fresh page 1, nothing to check
    EXPECT_EQ(sheet.page(), 1);
    EXPECT_FALSE(sheet.modified());
    sheet.chooseType(1, kSubNormal);
    // No answer is queued here: as in the Solo test, the times alone refuse the page change, and
    // allAnswered confirms the earlier No was used.
    EXPECT_FALSE(sheet.selectPage(2)); // the opening is over: checked
    EXPECT_TRUE(ui.allAnswered());
}

TEST_F(SubListSheetTest, UndoAllGivesTheOpenedPageRedoAllTheEditedOne)
{
    TSub& sub = Sub(1, 3);
    sub.SubType = kSubNormal;
    sub.Name = "Front";
    sub.TimeUp = 20;
    sheet.open();
    // Gathers the editable columns of every row, so a whole page can be compared at once.
    const auto texts = [this] {
        std::vector<std::string> all;
        for (int row = 1; row <= kSubsPerPage; ++row)
            for (Col column : {Col::Name, Col::Type, Col::TimeUp, Col::TimeHold, Col::TimeDown})
                all.push_back(sheet.cellText(row, column));
        return all;
    };
    const auto opened = texts();
    sheet.editCell(3, Col::Name, "Back");
    sheet.chooseType(3, kSubSolo);
    sheet.editCell(7, Col::TimeUp, "4.5"); // an empty row becomes a sub
    sheet.editCell(7, Col::TimeHold, "0");
    sheet.editCell(7, Col::TimeDown, "1");
    ui.answer(Answer::Yes);
    // Yes answers the delete question for row 3.
    ASSERT_TRUE(sheet.deleteRow(3));
    const auto edited = texts();
    EXPECT_EQ(*sheet.undoName(), "Delete Sub");

    // Six steps are undone: the name, the type, the three times of row 7 and the delete. After
    // that the page reads as it did when opened.
    EXPECT_EQ(test::UndoCount(sheet), 6);
    EXPECT_EQ(texts(), opened);
    EXPECT_FALSE(sheet.modified()); // nothing left to store: no question on closing
    EXPECT_TRUE(sheet.queryClose());
    test::RedoAll(sheet);
    EXPECT_EQ(texts(), edited);

    // Storing ends the steps: they are the show's history now.
    ui.answer(Answer::Yes);
    // Yes answers the save question, so closing stores the redone page: 4.5 and 1 seconds become
    // 45 and 10 tenths.
    ASSERT_TRUE(sheet.queryClose());
    EXPECT_EQ(Sub(1, 7).TimeUp, 45);
    EXPECT_EQ(Sub(1, 7).TimeDown, 10);
    EXPECT_EQ(Sub(1, 3).SubType, kSubNone); // deleted
    // Once the page is stored, no undo step is left.
    EXPECT_EQ(sheet.undoName(), nullptr);
    EXPECT_FALSE(sheet.undo());
    EXPECT_TRUE(ui.allAnswered());
}

} // namespace
} // namespace lumora
