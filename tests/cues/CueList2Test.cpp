// The cue list screen through its widgets: the grid and its masks, type changes, Insert,
// Delete and Copy Range with their dialogs and messages, Cue Only Mode, closing.

#include "CueDialogAnswers.h"
#include "SheetWindowsSupport.h"

#include "cues/CopyRnge.h"
#include "cues/CueDialogs.h"
#include "cues/CueList2.h"
#include "cues/InsertQ.h"
#include "show/ValueHelpers.h"
#include "support/WindowFixtures.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>

namespace lumora::test {

namespace {

using Col = TCueListColumn;
using Strings = std::vector<std::string>;

} // namespace

class TestCueList2 final : public QObject, TWindowFixture<TfmCueList2> {
    Q_OBJECT

private:
    // The show's stored cue list, which is separate from the grid's working copy reached through
    // sheet().working(). Edits reach it only when a close is answered Yes. Until then, for
    // example, an inserted cue leaves count unchanged.
    TCueList& show() { return m_state->show().cueList; }

    // Cues with these numbers, each named after its position, with a hard level on the
    // channel of its position (cue k: channel k at 10 x k percent).
    void open(const std::vector<std::uint16_t>& numbers)
    {
        // Cue numbers are in tenths: {10, 125} shows as "1" and "12.5". Cue 2 of that call gets
        // channel 2 at 20. Levels wrap through % 101, so cue 11 gets 110 % 101 = 9. Channels wrap
        // through kChannels.
        std::vector<TCueSetup> cues;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            // Only the first cue is a Preset and the rest are Track.
            // choosingTheSameTypeChangesNothing relies on this, because cue 2 is already Track.
            cues.push_back({numbers[i],
                            static_cast<std::uint8_t>(k == 1 ? kCuePreset : kCueTrack),
                            {{(k - 1) % kChannels + 1, (10 * k) % 101}}});
        }
        SetCues(show(), cues);
        // Names go on after SetCues, by position 1..count, so each name follows the order the list
        // ends up in rather than the order of numbers.
        for (int k = 1; k <= show().count; ++k)
            show().cue(k).name = "Cue " + std::to_string(k);
        // The window is shown again so it reads the list just set in the show.
        reopen();
    }
    void reopen()
    {
        showWindow();
        // Lets pending events run before any test checks the grid.
        QCoreApplication::processEvents();
    }
    // Takes rows counted from 1, as show().cue(k) does, and passes CellText the 0-based row.
    // ClickCell and TypeIntoCell are called directly with 0-based rows.
    QString cell(int row, Col column) const { return CellText(grid(), row - 1, C(column)); }
    QStringList numbers() const
    {
        QStringList shown;
        for (int row = 1; row <= grid()->rows(); ++row)
            shown << cell(row, Col::Cue);
        return shown;
    }
    // The first click replaces the selection and the others add to it with Ctrl. {1, 2, 4}
    // therefore leaves three rows selected.
    void selectRows(std::initializer_list<int> rows)
    {
        bool first = true;
        for (int row : rows) {
            ClickCell(grid(), row - 1, C(Col::Cue), first ? Qt::NoModifier : Qt::ControlModifier);
            first = false;
        }
    }
    void insertThroughDialog(const QString& number, int type)
    {
        // The answer is set up before the click because the click is what opens the Insert dialog.
        AnswerInsertCue(number, type);
        clickButton("btnInsert");
    }
    void copyThroughDialog(const QString& number)
    {
        // Types the number and presses Return. If the dialog is still open afterwards, it is
        // rejected so the click that opened it can return.
        WhenModal<TfmCopyRange>([number](TfmCopyRange* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            TypeInto(edit, number);
            QTest::keyClick(edit, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject();
        });
        clickButton("BtnCopyRange");
    }

private slots:
    void init()
    {
        // Each test slot starts with a new window, and cleanup drops it afterwards.
        newWindow();
    }
    void cleanup()
    {
        dropWindow();
    }

    // ---- The grid

    void rowsShowTheCuesFields()
    {
        open({10, 125});
        // These fields are changed in the stored show after open, so the window is hidden and
        // reopened to show them. timeDown 35 appears as "3.5" and link 10 as "1".
        show().cue(2).timeDown = 35;
        show().cue(2).link = 10;
        show().cue(2).macro = 7;
        show().cue(2).type = kCueAutostartPreset;
        m_window->hide();
        reopen();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Cue List"));
        const QAbstractItemModel& model = grid()->gridModel();
        QStringList headings;
        for (int c = 0; c < kCueListColumnCount; ++c)
            headings << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Cue", "Name", "Type", "Time Up", "Time Down", "Delay Up", "Delay Down", "Link",
                                        "Macro"}));
        QStringList row2;
        for (int c = 0; c < kCueListColumnCount; ++c)
            row2 << CellText(grid(), 1, c);
        QCOMPARE(row2, (QStringList{"12.5", "Cue 2", "Autostart & Preset", "0", "3.5", "0", "0", "1", "7"}));
        // Cue 1 has link and macro 0, and these show as empty cells rather than "0".
        QCOMPARE(cell(1, Col::Link), QString());
        QCOMPARE(cell(1, Col::Macro), QString());
        // The Cue column cannot be edited in place; numbers change only through Insert, Delete and
        // Copy Range.
        QVERIFY(!(model.flags(model.index(0, C(Col::Cue))) & Qt::ItemIsEditable));
        QVERIFY(child<QPushButton>("btnDelete")->isEnabled());
        QVERIFY(child<QPushButton>("BtnCopyRange")->isEnabled());
        // The tester checks the model's consistency as it is built and reports any failure through
        // QtTest.
        QAbstractItemModelTester tester(&grid()->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void anEmptyListHasNothingToDeleteOrCopy()
    {
        // With no cues, Insert stays enabled, while Delete and Copy Range are disabled on both
        // their buttons and their menu items.
        open({});
        QVERIFY(!child<QPushButton>("btnDelete")->isEnabled());
        QVERIFY(!child<QPushButton>("BtnCopyRange")->isEnabled());
        QVERIFY(!child<QAction>("mnuDelete")->isEnabled());
        QVERIFY(!child<QAction>("mnuCopyRange")->isEnabled());
        QVERIFY(child<QPushButton>("btnInsert")->isEnabled());
    }

    // Every key stays in the cell; leaving it, a text the column's field refuses gives
    // the store's message and comes back into the cell as typed (nothing is cut to fit).
    void entriesTheFieldsRefuseComeBack_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        const QString times = QStringLiteral("Please check your time entries for Cue No. 2.\n"
                                             "All times need to range from 0.0 to 999.9 seconds.");
        // The refused entries: 1000 is over 999.9, 99.95 has hundredths, "1,5" uses a comma, and
        // 12.34 is a link with hundredths. 2501 is a macro. "1:75" has more than 59 seconds and
        // "1:5" has one seconds digit.
        QTest::newRow("Time Down 1000") << C(Col::TimeDown) << "1000" << times;
        QTest::newRow("Time Down 99.95") << C(Col::TimeDown) << "99.95" << times;
        QTest::newRow("Time Up 1,5") << C(Col::TimeUp) << "1,5" << times;
        QTest::newRow("Link 12.34") << C(Col::Link) << "12.34"
                                    << "Please check your Link entry for Cue No. 2.";
        QTest::newRow("Macro 2501") << C(Col::Macro) << "2501"
                                    << "Please check your Macro entry for Cue No. 2.";
        QTest::newRow("Time Up 1:75") << C(Col::TimeUp) << "1:75" << times;
        QTest::newRow("Time Up 1:5") << C(Col::TimeUp) << "1:5" << times;
        QTest::newRow("Link 1:30") << C(Col::Link) << "1:30"
                                   << "Please check your Link entry for Cue No. 2.";
    }
    void entriesTheFieldsRefuseComeBack()
    {
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        open({10, 20});
        // The comparison shows that the cell keeps exactly what was typed, even though the field
        // refused it.
        QCOMPARE(TypeIntoCell(grid(), 1, column, keys), keys);
        // Exactly one message, an error, is raised for the refused text.
        QCOMPARE(m_ui->messages(), Strings{message.toStdString()});
        QCOMPARE(m_ui->shown().back().kind, std::string("error"));
        // The editor opens again on the same cell with the refused text, so the entry can be
        // corrected in place.
        QTRY_VERIFY(grid()->isEditing());
        QCOMPARE(grid()->currentIndex(), grid()->gridModel().index(1, column));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), keys);
        QTest::keyClick(editor, Qt::Key_Escape); // dropped: the cell keeps the text as typed
        QCOMPARE(CellText(grid(), 1, column), keys);
        // The refused text still counts as an unsaved change after Escape.
        QVERIFY(m_window->sheet().pending());
    }

    // Times typed as the paperwork prints them: minutes and seconds, stored in tenths.
    void timesTypedAsMinutesAndSeconds_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("tenths");
        // Minutes and seconds become tenths. 1:30 is 90 s, which is 900. 2:05.5 is 125.5 s, which
        // is 1255. 16:39.9 is 999.9 s, which is 9999, the top of the range. 0:07 is 70.
        QTest::newRow("Time Up 1:30") << C(Col::TimeUp) << "1:30" << 900;
        QTest::newRow("Time Down 2:05.5") << C(Col::TimeDown) << "2:05.5" << 1255;
        QTest::newRow("Delay Up 16:39.9") << C(Col::DelayUp) << "16:39.9" << 9999;
        QTest::newRow("Delay Down 0:07") << C(Col::DelayDown) << "0:07" << 70;
    }
    void timesTypedAsMinutesAndSeconds()
    {
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(int, tenths);
        open({10, 20});
        QCOMPARE(TypeIntoCell(grid(), 1, column, keys), keys);
        QVERIFY(m_ui->messages().empty());
        // The save question asked on close is answered Yes in advance, so the grid is stored into
        // the show before it is read back.
        m_ui->answerYes();
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        const TCueRecord& cue = show().cue(2);
        const std::uint16_t stored[] = {cue.timeUp, cue.timeDown, cue.delayUp, cue.delayDown};
        // The four time fields sit in the same order as the four time columns, Time Up to Delay
        // Down, which the headings test shows are next to each other. Subtracting C(Col::TimeUp)
        // therefore gives index 0..3.
        QCOMPARE(int(stored[column - C(Col::TimeUp)]), tenths);
    }

    void aNameIsHeldToSixteenCharacters()
    {
        open({10, 20});
        // "Seventeen letters" has 17 characters; the last one is dropped without a message.
        QCOMPARE(TypeIntoCell(grid(), 1, C(Col::Name), QStringLiteral("Seventeen letters")),
                 QStringLiteral("Seventeen letter"));
        QVERIFY(m_ui->messages().empty());
    }

    // Ctrl+C copies several selected rows whole (else the cell under the cursor) as a
    // spreadsheet's rows; Ctrl+V pastes a spreadsheet's block at the cursor, each cell
    // read as typed into its column, as one step, and lists the cells it refused.
    void copyAndPasteWithASpreadsheet()
    {
        open({10, 20, 30});
        selectRows({1, 2});
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        // The copied rows are tab-separated and each ends with a newline. Link and Macro are empty
        // fields because both cues have them at 0.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\tCue 1\tPreset\t0\t0\t0\t0\t\t\n"
                                                                   "2\tCue 2\tTrack\t0\t0\t0\t0\t\t\n"));

        // A spreadsheet's block at the Name of cue 1: a quoted name, a type in its own
        // spelling, a time the field refuses, a name too long for the console.
        QApplication::clipboard()->setText(QStringLiteral("Opening\tpreset\t5\r\n"
                                                          "\"Say \"\"go\"\"\"\tTrack\t1000\r\n"
                                                          "A very long cue label\tMultipart\t2.5\r\n"));
        // The paste starts at cue 1's Name, so the three-column block fills Name, Type and Time Up
        // of rows 1 to 3. That makes 9 cells. One is refused, cue 2's "1000", which leaves 8
        // pasted. The doubled quotes inside the quoted name become single quotes.
        grid()->setCurrentIndex(grid()->gridModel().index(0, C(Col::Name)));
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cell(1, Col::Name), QStringLiteral("Opening"));
        QCOMPARE(cell(1, Col::TimeUp), QStringLiteral("5"));
        QCOMPARE(cell(2, Col::Name), QStringLiteral("Say \"go\""));
        // The refused "1000" leaves cue 2's Time Up at its old value.
        QCOMPARE(cell(2, Col::TimeUp), QStringLiteral("0"));
        // The name is cut to 16 characters, so it keeps its trailing space.
        QCOMPARE(cell(3, Col::Name), QStringLiteral("A very long cue "));
        QCOMPARE(cell(3, Col::Type), QStringLiteral("Multipart"));
        QCOMPARE(cell(3, Col::TimeUp), QStringLiteral("2.5"));
        QCOMPARE(
            m_ui->messages(),
            Strings{"Pasted 8 of 9 cells.\n"
                    "Not pasted:\nCue 2, Time Up \"1000\": All times need to range from 0.0 to 999.9 seconds.\n"
                    "Pasted with a change:\nCue 3, Name \"A very long cue label\": cut to its first 16 characters"});
        // A paste with refused cells ends with a warning, not an error.
        QCOMPARE(m_ui->shown().back().kind, std::string("warning"));

        // One step: one Undo takes the whole paste back.
        QCOMPARE(child<QAction>("mnuUndo")->text(), QStringLiteral("&Undo Paste"));
        trigger("mnuUndo");
        QCOMPARE(cell(1, Col::Name), QStringLiteral("Cue 1"));
        QCOMPARE(cell(3, Col::Type), QStringLiteral("Track"));
        QCOMPARE(cell(3, Col::TimeUp), QStringLiteral("0"));
        // Undoing the paste brings the sheet back to its loaded state, so nothing is left to save.
        QVERIFY(!m_window->sheet().pending());

        // The cursor's cell alone when one row is selected; nothing on the clipboard: a beep.
        ClickCell(grid(), 2, C(Col::Name));
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Cue 3\n"));
        QApplication::clipboard()->clear();
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        // An empty clipboard pastes nothing and beeps once.
        QCOMPARE(m_beeps, 1);
    }

    // ---- Types

    void choosingTheSameTypeChangesNothing()
    {
        open({10, 20});
        // Cue 2 is already Track, so choosing Track marks nothing as changed.
        ChooseFromList(grid(), 1, C(Col::Type), kCueTrack);
        QVERIFY(!m_window->sheet().pending());
        ChooseFromList(grid(), 1, C(Col::Type), kCueMultipart);
        QCOMPARE(cell(2, Col::Type), QStringLiteral("Multipart"));
        QCOMPARE(m_window->sheet().working().cue(2).type, std::uint8_t(kCueMultipart));
        QVERIFY(m_window->sheet().pending());
    }

    // ---- Insert

    void insertPutsTheCueInItsPlace()
    {
        open({10, 20, 30});
        insertThroughDialog(QStringLiteral("2.5"), kCueTrack);
        // 2.5 falls between 2 and 3. The cursor moves to the new row, 0-based row 2.
        QCOMPARE(numbers(), (QStringList{"1", "2", "2.5", "3"}));
        QCOMPARE(cell(3, Col::Type), QStringLiteral("Track"));
        QCOMPARE(grid()->currentIndex().row(), 2);
        QVERIFY(m_ui->messages().empty());
        // The show still holds the three cues loaded by open, which were 1, 2 and 3.
        QCOMPARE(show().count, std::uint16_t(3)); // the show waits for the save
    }

    void insertingADuplicateIsRefused()
    {
        // These are cues 0.3 and 1, so inserting 0.3 is a duplicate.
        open({3, 10});
        insertThroughDialog(QStringLiteral("0.3"), kCuePreset);
        QCOMPARE(m_ui->messages(), Strings{"The cue you entered, 0.3, matches one already in the show."});
        QCOMPARE(m_ui->shown().back().kind, std::string("error"));
        QCOMPARE(grid()->rows(), 2);
    }

    void aFullListRefusesInsert()
    {
        std::vector<std::uint16_t> all;
        for (int k = 1; k <= kMaxCues; ++k)
            all.push_back(static_cast<std::uint16_t>(k));
        open(all);
        // A list already holding kMaxCues cues refuses Insert before any dialog opens.
        clickButton("btnInsert"); // no dialog opens
        QCOMPARE(m_ui->messages(), Strings{"You cannot insert any more cues."});
        QCOMPARE(grid()->rows(), kMaxCues);
    }

    // ---- Delete

    void deleteAsksForTheCurrentRow()
    {
        open({10, 125, 130});
        // ClickCell is 0-based, so row 1 here is cue 12.5.
        ClickCell(grid(), 1, C(Col::Name));
        // The delete confirmation is answered Yes before the click that asks it.
        m_ui->answerYes();
        clickButton("btnDelete");
        QCOMPARE(m_ui->messages(), Strings{"Are you sure you want to delete cue 12.5?"});
        QCOMPARE(numbers(), (QStringList{"1", "13"}));
        QVERIFY(m_window->sheet().pending());
    }

    // ---- Copy Range

    void copyRangeOf1_2And4To10Replaces11()
    {
        // The list holds cues 1, 2, 3, 4, 11 and 12, and rows 1, 2 and 4 are cues 1, 2 and 4.
        // Copying to 10 keeps their spacing from the first one: 1 goes to 10, 2 to 11 and 4 to 13.
        // The copy for 11 replaces the old cue 11 ("Cue 5"), and 12 ("Cue 6") stays.
        open({10, 20, 30, 40, 110, 120});
        const TCueList before = m_window->sheet().working();
        selectRows({1, 2, 4});
        copyThroughDialog(QStringLiteral("10"));
        QCOMPARE(numbers(), (QStringList{"1", "2", "3", "4", "10", "11", "12", "13"}));
        QCOMPARE(cell(5, Col::Name), QStringLiteral("Cue 1"));
        QCOMPARE(cell(6, Col::Name), QStringLiteral("Cue 2")); // the old 11 is replaced
        QCOMPARE(cell(7, Col::Name), QStringLiteral("Cue 6"));
        QCOMPARE(cell(8, Col::Name), QStringLiteral("Cue 4"));
        const TCueList& after = m_window->sheet().working();
        // Each pair gives the new row and the row it was copied from; levels and hard masks come
        // over unchanged.
        for (const auto& [row, original] : {std::pair{5, 1}, std::pair{6, 2}, std::pair{8, 4}}) {
            QVERIFY(after.cue(row).levels == before.cue(original).levels);
            QVERIFY(after.cue(row).hardMask == before.cue(original).hardMask);
        }
        // A finished Copy Range clears the selection.
        QVERIFY(grid()->selectedRows().empty());
        QVERIFY(m_ui->messages().empty());
    }

    void copyRangeWithoutASelectionWarns()
    {
        open({10, 20});
        // Without a selected row, Copy Range warns and no dialog opens.
        clickButton("BtnCopyRange"); // no dialog opens
        QCOMPARE(m_ui->messages(), Strings{"Please select 1 or more cues to copy."});
        QCOMPARE(m_ui->shown().back().kind, std::string("warning"));
    }

    void copiesPast999_9AreDroppedWithAWarning()
    {
        // Cues 2 and 5 are copied to 999.9. Cue 2 becomes 999.9, and cue 5 would become 999.9 +
        // 0.3 = 1000.2, so it is dropped with one warning.
        open({10, 20, 50});
        selectRows({2, 3});
        copyThroughDialog(QStringLiteral("999.9"));
        QCOMPARE(numbers(), (QStringList{"1", "2", "5", "999.9"}));
        QCOMPARE(m_ui->messages(), Strings{"1 cue was not copied: its new number would fall outside 0.1 to 999.9."});
    }

    // ---- Cue Only Mode and closing

    void cueOnlyModeIsKeptBetweenOpenings()
    {
        open({10, 20});
        QVERIFY(!child<QCheckBox>("cbCueOnly")->isChecked());
        // Clicking the check box sets cueOnlyMode in the working list straight away.
        QTest::mouseClick(child<QCheckBox>("cbCueOnly"), Qt::LeftButton);
        QVERIFY(m_window->sheet().working().cueOnlyMode);
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        reopen();
        // After closing and reopening, both the box and the working list still have the mode on.
        QVERIFY(child<QCheckBox>("cbCueOnly")->isChecked());
        QVERIFY(m_window->sheet().working().cueOnlyMode);
    }

    void closingAfterOnlyMovingBetweenRowsAsksNothing()
    {
        open({10, 20, 30});
        // ClickCell is 0-based, while currentRow counts from 1: row 2 here is current row 3.
        ClickCell(grid(), 2, C(Col::Name));
        QCOMPARE(m_window->sheet().currentRow(), 3);
        QTest::keyClick(grid(), Qt::Key_Up);
        QCOMPARE(m_window->sheet().currentRow(), 2);
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        // Moving the cursor alone leaves nothing to save, so closing asks no question.
        QVERIFY(m_ui->messages().empty());
    }

    void ctrlZTakesBackADeleteAndATypedName()
    {
        open({10, 125, 130});
        // This is 0-based row 0, which is cue 1.
        TypeIntoCell(grid(), 0, C(Col::Name), QStringLiteral("Sunrise"));
        QCOMPARE(cell(1, Col::Name), QStringLiteral("Sunrise"));
        ClickCell(grid(), 1, C(Col::Name));
        m_ui->answerYes();
        clickButton("btnDelete");
        QCOMPARE(numbers(), (QStringList{"1", "13"}));
        QCOMPARE(child<QAction>("mnuUndo")->text(), QStringLiteral("&Undo Delete Cue"));

        grid()->setFocus();
        // Ctrl+Z undoes the delete and Ctrl+Shift+Z redoes it. The two Undo commands that follow
        // then take back the delete and the typed name in turn.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(numbers(), (QStringList{"1", "12.5", "13"}));
        QCOMPARE(cell(2, Col::Name), QStringLiteral("Cue 2"));
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(numbers(), (QStringList{"1", "13"}));
        trigger("mnuUndo");
        trigger("mnuUndo");
        QCOMPARE(cell(1, Col::Name), QStringLiteral("Cue 1"));
        // After both undos, the redo item names the typing as the next step it would redo.
        QCOMPARE(child<QAction>("mnuRedo")->text(), QStringLiteral("R&edo Typing"));

        // Clears the recorded messages so that only what the close raises is checked.
        m_ui->clear();
        clickButton("btnClose"); // every edit undone: nothing to save, no question
        expectClosedWithoutQuestion();
    }

    void savingOnCloseStoresTheGridIntoTheShow()
    {
        open({10, 20});
        TypeIntoCell(grid(), 1, C(Col::Name), QStringLiteral("Sunrise"));
        TypeIntoCell(grid(), 1, C(Col::TimeUp), QStringLiteral("12.5"));
        // Emptying cue 1's Time Down is refused when the cell is left.
        TypeIntoCell(grid(), 0, C(Col::TimeDown), QString());
        // An empty time fails the check as the cell is left, and comes back into it; the
        // close waits for it.
        QCOMPARE(m_ui->messages().back(), std::string("Please check your time entries for Cue No. 1.\n"
                                                      "All times need to range from 0.0 to 999.9 seconds."));
        QTRY_VERIFY(grid()->isEditing());
        // Close is refused while the editor holds a refused time: the window stays open and the
        // cursor goes back to the same cell.
        clickButton("btnClose");
        QVERIFY(m_window->isVisible());
        QTRY_VERIFY(grid()->isEditing());
        QCOMPARE(grid()->currentIndex(), grid()->gridModel().index(0, C(Col::TimeDown)));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // The editor is empty after the refusal, so "4" is its whole text, 4 s, stored as 40
        // tenths. Tab leaves the cell so the check passes.
        QTest::keyClicks(editor, QStringLiteral("4"));
        QTest::keyClick(editor, Qt::Key_Tab);
        m_ui->answerYes();
        child<QAction>("mnuClose")->trigger();
        QVERIFY(!m_window->isVisible());
        QVERIFY(show().cue(2).name == "Sunrise");
        // "12.5" is stored as 125 tenths.
        QCOMPARE(show().cue(2).timeUp, std::uint16_t(125));
        QCOMPARE(show().cue(1).timeDown, std::uint16_t(40));
        // Saving on close sets showChanged.
        QCOMPARE(m_state->globals.showChanged, std::uint8_t(1));
    }

    void answeringNoLeavesTheShowAsItWas()
    {
        open({10, 20});
        TypeIntoCell(grid(), 1, C(Col::Name), QStringLiteral("Sunrise"));
        m_ui->answerNo();
        // Closing the window directly also asks the save question; No leaves the stored show and
        // showChanged untouched.
        m_window->close();
        QVERIFY(!m_window->isVisible());
        QVERIFY(show().cue(2).name == "Cue 2");
        QCOMPARE(m_state->globals.showChanged, std::uint8_t(0));
    }
};

std::unique_ptr<QObject> MakeCueList2Test()
{
    // Builds the test object and returns it as a QObject.
    return std::make_unique<TestCueList2>();
}

} // namespace lumora::test

#include "CueList2Test.moc"
