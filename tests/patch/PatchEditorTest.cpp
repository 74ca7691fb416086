// The patch editor and the Set Patch dialog through their widgets: the grid and its
// boxes, Set Patch with increment, park and un-park, pages, Unity, empty cells.

#include "PatchWindowsSupport.h"

#include "patch/InpPatch.h"
#include "patch/PatchEditor.h"
#include "support/WindowFixtures.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace lumora::test {

namespace {

using Col = TPatchColumn;
using F = TSetPatchField;
using Strings = std::vector<std::string>;

} // namespace

class TestPatchEditor final : public QObject, TWindowFixture<TfmPatch> {
    Q_OBJECT

private:
    // Returns the stored page straight from the editor state, so a test can seed dimmers before
    // showWindow and read what the editor stored after it closes.
    TPatch& page(int p) { return m_state->show().patch(p); }
    // Takes a 1-based dimmer number and reads grid row dimmer - 1, so dimmer 700 is row 699.
    QString cell(int dimmer, Col column) const { return CellText(grid(), dimmer - 1, C(column)); }
    bool checked(int dimmer, Col column) const { return CellChecked(grid(), dimmer - 1, C(column)); }
    // Clicks the Dimmer cell of the first row and shift-clicks the last, giving one contiguous
    // selection; a single row needs only the first click.
    void selectRows(int first, int last)
    {
        ClickCell(grid(), first - 1, C(Col::Dimmer));
        if (last != first)
            ClickCell(grid(), last - 1, C(Col::Dimmer), Qt::ShiftModifier);
    }
    // Opens Set Patch with the right button and lets fill do the dialog's part, then OK.
    void setPatch(int overDimmer, std::function<void(TfmInputPatch*)> fill)
    {
        // The handler has to be armed before the right-button release that opens the modal dialog.
        // After fill, OK is clicked; if the dialog refused the values and is still open, it is
        // rejected so the modal loop ends and the test goes on to its checks.
        WhenModal<TfmInputPatch>([fill](TfmInputPatch* dialog) {
            fill(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
        });
        // A right-button release over the Level cell opens Set Patch for the rows already
        // selected; with no selection no dialog opens (see noSelectionNoDialog).
        ReleaseOnCell(grid(), overDimmer - 1, C(Col::Level), Qt::RightButton);
    }
    // Selects dimmers first to last and gives them channels upward from channel: Set Patch
    // over dimmer over, the channel typed and Increment checked.
    void setChannelsUpward(int first, int last, int over, const QString& channel)
    {
        selectRows(first, last);
        // Typing the channel checks its apply box, so only Channel and Increment are set here.
        setPatch(over, [channel](TfmInputPatch* d) {
            typeValue(d, F::Channel, channel);
            clickIncrement(d);
        });
    }
    static void typeValue(TfmInputPatch* dialog, F field, const QString& text)
    {
        // The field enum is the column index in the dialog's one-row value grid.
        TypeIntoCell(&dialog->valueGrid(), 0, static_cast<int>(field), text);
    }
    static void clickValueBox(TfmInputPatch* dialog, F field)
    {
        ClickCell(&dialog->valueGrid(), 0, static_cast<int>(field));
    }
    static void clickIncrement(TfmInputPatch* dialog)
    {
        QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("IncCheckBox")), Qt::LeftButton);
    }
    QStringList channels(int first, int last) const
    {
        QStringList shown;
        // Inclusive on both ends: channels(99, 110) gives twelve texts.
        for (int d = first; d <= last; ++d)
            shown << cell(d, Col::Channel);
        return shown;
    }

private slots:
    void init()
    {
        // The window is created but not yet shown, so a test can seed page data before showWindow.
        newWindow();
        m_window->resize(560, 700);
    }
    void cleanup()
    {
        // Closes without keeping pending edits, so no test leaves stored changes or unanswered
        // questions for the next one.
        CloseDiscarding(*m_window, *m_ui, m_window->sheet().pending());
        dropWindow();
    }

    void opensOnPageOneWithParkedDimmers()
    {
        // Channel 0xFFFF with park set; the grid shows such a channel as "0", and shows the stored
        // profile plus one (4 as "5").
        page(1).dimmer(3) = {0xFFFF, 40, 4, true, true}; // as a section leaves a parked dimmer
        showWindow();
        QAbstractItemModelTester tester(&grid()->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // One row per dimmer, 1 to 1024.
        QCOMPARE(grid()->rows(), 1024);
        QVERIFY(child<QRadioButton>("rbPage1")->isChecked());
        QCOMPARE(cell(3, Col::Channel), QStringLiteral("0"));
        QVERIFY(checked(3, Col::Park));
        QVERIFY(!checked(3, Col::Nondim));
        QCOMPARE(cell(3, Col::Profile), QStringLiteral("5"));
        QCOMPARE(cell(1024, Col::Dimmer), QStringLiteral("1024"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Patch Editor"));
        QCOMPARE(m_window->helpTopic(), 170);
    }

    // Dimmers 100–109 with channel 505 and Increment, opened over dimmer 105: counting starts at
    // the first selected row, not the row under the cursor, so 100→505 … 107→512, and 108 and 109,
    // past 512, get 0. Dimmers 99 and 110 keep their own numbers.
    void incrementFrom505OverTenRows()
    {
        showWindow();
        setChannelsUpward(100, 109, 105, QStringLiteral("505"));
        QCOMPARE(channels(99, 110),
                 (QStringList{"99", "505", "506", "507", "508", "509", "510", "511", "512", "0", "0", "110"}));
        // The changes sit in the sheet as pending until the window stores them.
        QVERIFY(m_window->sheet().pending());
        QVERIFY(m_ui->messages().empty());
    }

    // Channel 0 with Increment does not count upward: every selected dimmer gets 0.
    void incrementFromZero()
    {
        showWindow();
        setChannelsUpward(20, 23, 21, QStringLiteral("0"));
        QCOMPARE(channels(20, 23), (QStringList{"0", "0", "0", "0"}));
    }

    void dialogStartsClearEachTime()
    {
        showWindow();
        setChannelsUpward(5, 5, 5, QStringLiteral("44"));
        // On the second opening the typed channel is still in the value grid, but every apply box
        // and Increment start unchecked; OK then applies nothing.
        setPatch(5, [](TfmInputPatch* d) {
            QCOMPARE(CellText(&d->valueGrid(), 0, static_cast<int>(F::Channel)), QStringLiteral("44"));
            for (int column = 0; column < kSetPatchFieldCount; ++column)
                QVERIFY(!CellChecked(&d->applyGrid(), 0, column));
            QVERIFY(!d->findChild<QCheckBox*>(QStringLiteral("IncCheckBox"))->isChecked());
        });
    }

    // Enter in an open value cell takes the cell and is the dialog's OK at once.
    void enterInAnOpenValueCellIsOk()
    {
        showWindow();
        selectRows(40, 41);
        bool closedByOneEnter = false;
        WhenModal<TfmInputPatch>([&closedByOneEnter](TfmInputPatch* d) {
            TGrid* values = &d->valueGrid();
            values->setFocus();
            // The current cell is Level, so typing "4" opens an editor in that cell.
            values->setCurrentIndex(values->gridModel().index(0, static_cast<int>(F::Level)));
            QTest::keyClicks(values, QStringLiteral("4"));
            QLineEdit* editor = nullptr;
            // The open editor is the one visible QLineEdit among the grid's children; without one
            // no Return is sent and the check below fails.
            for (QLineEdit* edit : values->findChildren<QLineEdit*>())
                if (edit->isVisible())
                    editor = edit;
            if (editor) {
                QTest::keyClick(editor, Qt::Key_Return);
                // Gives the dialog time to close after the Return.
                QTest::qWait(20);
            }
            closedByOneEnter = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        // Row 39 is dimmer 40, one of the two selected rows.
        ReleaseOnCell(grid(), 39, C(Col::Level), Qt::RightButton);
        QVERIFY(closedByOneEnter);
        // Both selected dimmers get the level, since typing checked Level's apply box.
        QCOMPARE(cell(40, Col::Level), QStringLiteral("4"));
        QCOMPARE(cell(41, Col::Level), QStringLiteral("4"));
    }

    void enterAppliesEscapeCancelsAndApplyBoxesUncheck()
    {
        showWindow();
        selectRows(40, 41);
        WhenModal<TfmInputPatch>([](TfmInputPatch* d) {
            typeValue(d, F::Level, QStringLiteral("55"));
            // Escape cancels: level 100 stays and nothing is pending.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ReleaseOnCell(grid(), 39, C(Col::Level), Qt::RightButton);
        QCOMPARE(cell(40, Col::Level), QStringLiteral("100"));
        QVERIFY(!m_window->sheet().pending());

        WhenModal<TfmInputPatch>([](TfmInputPatch* d) {
            typeValue(d, F::Level, QStringLiteral("55"));
            typeValue(d, F::Profile, QStringLiteral("7"));
            // Clicking a box that typing had checked unchecks it, so only Profile is applied
            // below.
            ClickCell(&d->applyGrid(), 0, static_cast<int>(F::Level)); // not applied after all
            QVERIFY(!CellChecked(&d->applyGrid(), 0, static_cast<int>(F::Level)));
            QTest::keyClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::Key_Return);
        });
        ReleaseOnCell(grid(), 39, C(Col::Level), Qt::RightButton);
        QCOMPARE(cell(40, Col::Level), QStringLiteral("100"));
        QCOMPARE(cell(41, Col::Profile), QStringLiteral("7"));
        QVERIFY(m_window->sheet().pending());
    }

    // With no row selected, the right-button release opens nothing; the wait lets any queued
    // opening happen before the check.
    void noSelectionNoDialog()
    {
        showWindow();
        ReleaseOnCell(grid(), 3, C(Col::Level), Qt::RightButton);
        QTest::qWait(50);
        QVERIFY(!m_window->inputPatch().isVisible());
        QVERIFY(!m_window->sheet().pending());
    }

    void parkWithoutChannelKeepsTheStoredChannel()
    {
        // Dimmer 30 stores channel 77 and is not parked.
        page(1).dimmer(30) = {77, 100, 0, false, true};
        showWindow();
        selectRows(30, 31);
        // Only the Park box is clicked; no channel is typed.
        setPatch(30, [](TfmInputPatch* d) { clickValueBox(d, F::Park); });
        QVERIFY(checked(30, Col::Park));
        // Parking without a channel keeps the stored 77 shown.
        QCOMPARE(cell(30, Col::Channel), QStringLiteral("77"));
        // Answers the keep-changes question asked when BitBtn1 closes the window, so the edits are
        // stored.
        m_ui->answerYes();
        clickButton("BitBtn1");
        QVERIFY(!m_window->isVisible());
        QCOMPARE(page(1).dimmer(30), (TPatchEntry{77, 100, 0, true, true}));
        QVERIFY(page(1).dimmer(31).Park);
        // Dimmer 31, parked in the same step, keeps its own channel 31.
        QCOMPARE(page(1).dimmer(31).Channel, std::uint16_t{31});
        QCOMPARE(m_state->globals.showChanged, std::uint8_t{1});
    }

    void unparkingThroughTheGrid()
    {
        page(1).dimmer(9) = {0xFFFF, 50, 2, true, true};
        showWindow();
        // Row 8 is dimmer 9, parked with 0xFFFF; clicking its box un-parks it and the channel
        // shows 0.
        ClickCell(grid(), 8, C(Col::Park));
        QVERIFY(!checked(9, Col::Park));
        QCOMPARE(cell(9, Col::Channel), QStringLiteral("0"));
        ClickCell(grid(), 10, C(Col::Park)); // park dimmer 11: channel 0, non-dim off
        QCOMPARE(cell(11, Col::Channel), QStringLiteral("0"));
        TypeIntoCell(grid(), 10, C(Col::Channel), QStringLiteral("12"));
        QVERIFY(!checked(11, Col::Park)); // a channel un-parks
        // Reject with a Yes answer still stores the edits: dimmer 9 becomes {0, 50, 2, false,
        // false} and dimmer 11 takes the typed 12.
        m_ui->answerYes();
        m_window->reject();
        QCOMPARE(page(1).dimmer(9), (TPatchEntry{0, 50, 2, false, false}));
        QCOMPARE(page(1).dimmer(11), (TPatchEntry{12, 100, 0, false, false}));
    }

    void ctrlZTakesBackATypedCellAndClosingAsksNothing()
    {
        showWindow();
        TypeIntoCell(grid(), 2, C(Col::Level), QStringLiteral("55"));
        QCOMPARE(cell(3, Col::Level), QStringLiteral("55"));
        // The undo menu item names the last edit.
        QCOMPARE(fileMenuItem("mnuUndo"), QStringLiteral("U&ndo Typing"));
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell(3, Col::Level), QStringLiteral("100"));
        // Ctrl+Shift+Z redoes the typing; the menu's Undo then takes it back again.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(cell(3, Col::Level), QStringLiteral("55"));
        child<QAction>("mnuUndo")->trigger();
        QCOMPARE(cell(3, Col::Level), QStringLiteral("100"));
        // With every edit undone, closing asks no question.
        m_window->reject(); // every edit undone: no keep question
        expectClosedWithoutQuestion();
    }

    void cancelOnPageChangeLeavesAll()
    {
        showWindow();
        TypeIntoCell(grid(), 0, C(Col::Channel), QStringLiteral("300"));
        // A Cancel answer to the keep question on a page change leaves page 1 selected with its
        // edit pending.
        m_ui->answer(IUserInterface::Answer::Cancel);
        QTest::mouseClick(child<QRadioButton>("rbPage2"), Qt::LeftButton);
        QVERIFY(child<QRadioButton>("rbPage1")->isChecked());
        QCOMPARE(cell(1, Col::Channel), QStringLiteral("300"));
        QVERIFY(m_window->sheet().pending());
        QCOMPARE(m_ui->messages(), (Strings{"Do you want to keep the changes you have made?"}));
        // With Yes the edit is stored to page 1 before page 2 is shown; page 2's dimmer 1 shows
        // its default 1.
        m_ui->answerYes();
        QTest::mouseClick(child<QRadioButton>("rbPage2"), Qt::LeftButton);
        QVERIFY(child<QRadioButton>("rbPage2")->isChecked());
        QCOMPARE(page(1).dimmer(1).Channel, std::uint16_t{300});
        QCOMPARE(cell(1, Col::Channel), QStringLiteral("1"));
    }

    void unityOnPageTwoOnly()
    {
        page(1).dimmer(1).Channel = 77;
        page(2).dimmer(1).Channel = 88;
        showWindow();
        QTest::mouseClick(child<QRadioButton>("rbPage2"), Qt::LeftButton);
        QCOMPARE(cell(1, Col::Channel), QStringLiteral("88"));
        m_ui->answerYes();
        // Unity asks first; the Yes queued above answers it. Afterwards the stored page 2 already
        // holds channel 1, while page 1 keeps 77.
        clickButton("UnityButton");
        QCOMPARE(cell(1, Col::Channel), QStringLiteral("1"));
        QCOMPARE(page(2).dimmer(1).Channel, std::uint16_t{1});
        QCOMPARE(page(1).dimmer(1).Channel, std::uint16_t{77});
        QCOMPARE(m_ui->messages().back(), std::string("Are you sure you want to apply the Unity Patch?"));
        m_ui->answerYes();
        // Clear, after its own Yes, shows channel 0 on page 2 and leaves page 1's 77.
        m_window->findChild<QAction*>(QStringLiteral("mnuClear"))->trigger();
        QCOMPARE(cell(1, Col::Channel), QStringLiteral("0"));
        QCOMPARE(page(1).dimmer(1).Channel, std::uint16_t{77});
    }

    void emptyCellsRefused()
    {
        showWindow();
        // Row 699 is dimmer 700; its Level is emptied.
        TypeIntoCell(grid(), 699, C(Col::Level), QString());
        QCOMPARE(cell(700, Col::Level), QString());
        // Refused as the cell is left, with the field's message; Escape leaves it empty.
        QCOMPARE(m_ui->messages(), Strings{kMsgLevelBetween});
        QTRY_VERIFY(grid()->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(cell(700, Col::Level), QString());
        // Closing with an empty cell is refused: the window stays open and the message names
        // dimmer 700 with all three ranges.
        m_ui->answerYes();
        clickButton("BitBtn1");
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_ui->messages().back(),
                 std::string("Please enter a Channel (0-512), Level (0-100) and Profile (1-25) for Dimmer 700."));
        m_ui->answerYes();
        // A page change is refused too, and the stored level stays 100.
        QTest::mouseClick(child<QRadioButton>("rbPage2"), Qt::LeftButton);
        QVERIFY(child<QRadioButton>("rbPage1")->isChecked());
        QCOMPARE(page(1).dimmer(700).Level, std::uint8_t{100});
    }

    // A number cell left with a text its field refuses: the field's message, and the text
    // back in the cell to be put right.
    void aNumberItsFieldRefusesComesBack_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        // Each value is one past its field's top: 513 > 512, 150 > 100, 30 > 25.
        QTest::newRow("channel 513") << C(Col::Channel) << "513" << kMsgChannelBetween;
        QTest::newRow("level 150") << C(Col::Level) << "150" << kMsgLevelBetween;
        QTest::newRow("profile 30") << C(Col::Profile) << "30" << kMsgProfileBetween;
    }
    void aNumberItsFieldRefusesComesBack()
    {
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        showWindow();
        // Row 4 is dimmer 5.
        TypeIntoCell(grid(), 4, column, keys);
        QCOMPARE(m_ui->messages(), Strings{message.toStdString()});
        QTRY_VERIFY(grid()->isEditing());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), keys);
        // Typing "5" replaces the returned text rather than appending to it, so the cell holds "5"
        // after Tab.
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(CellText(grid(), 4, column), QStringLiteral("5"));
    }

    // Ctrl+C copies several selected rows whole (the boxes as Yes or No), Ctrl+V pastes a
    // spreadsheet's block at the cursor, each cell as typed or clicked there, as one step.
    void copyAndPasteWithASpreadsheet()
    {
        // Stored profile 2 is shown, and copied, as 3.
        page(1).dimmer(2) = {7, 80, 2, false, true}; // channel 7, profile 3, non-dim
        showWindow();
        selectRows(1, 2);
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        // Tab-separated columns and newline-ended rows: Dimmer, Channel, Level, the non-dim box,
        // Profile, and one more box; boxes are copied as Yes or No.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t1\t100\tNo\t1\tNo\n2\t7\t80\tYes\t3\tNo\n"));

        // Whole rows pasted at a cursor in row 10 start at its first column; the dimmer
        // numbers of other rows are refused and listed.
        grid()->setCurrentIndex(grid()->gridModel().index(9, C(Col::Level)));
        // Pasted from the cursor in row 9 (dimmer 10), the two 6-cell rows give 12 cells. The
        // Dimmer cells "1" and "2" would change dimmer numbers and are refused, so 10 of 12 are
        // pasted.
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(channels(10, 11), (QStringList{"1", "7"}));
        QCOMPARE(cell(11, Col::Level), QStringLiteral("80"));
        QVERIFY(checked(11, Col::Nondim));
        QCOMPARE(cell(11, Col::Profile), QStringLiteral("3"));
        QCOMPARE(m_ui->messages(), Strings{"Pasted 10 of 12 cells.\nNot pasted:\n"
                                           "Dimmer 10, Dimmer \"1\": " +
                                           std::string(kWhyDimmerNumber) +
                                           "\n"
                                           "Dimmer 11, Dimmer \"2\": " +
                                           std::string(kWhyDimmerNumber)});

        // A spreadsheet's column of levels and a box in its own words; one Undo for all.
        QApplication::clipboard()->setText(QStringLiteral("55\tx\r\n120\tTRUE\r\n"));
        // Pasted at Level of dimmer 20: "55" and "x" fill row 20, while "120" and "TRUE" fill row
        // 21.
        grid()->setCurrentIndex(grid()->gridModel().index(19, C(Col::Level)));
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cell(20, Col::Level), QStringLiteral("55"));
        QVERIFY(checked(20, Col::Nondim));
        // 120 is out of range and refused, so dimmer 21 keeps level 100; 3 of the 4 cells are
        // pasted.
        QCOMPARE(cell(21, Col::Level), QStringLiteral("100"));
        QVERIFY(checked(21, Col::Nondim));
        QCOMPARE(m_ui->messages().back(),
                 "Pasted 3 of 4 cells.\nNot pasted:\nDimmer 21, Level \"120\": " + std::string(kMsgLevelBetween));
        // One Undo takes back the whole second paste, both its levels and its boxes.
        child<QAction>("mnuUndo")->trigger();
        QCOMPARE(cell(20, Col::Level), QStringLiteral("100"));
        QVERIFY(!checked(20, Col::Nondim));
        QVERIFY(!checked(21, Col::Nondim));
        QCOMPARE(cell(11, Col::Level), QStringLiteral("80")); // the first paste stays
    }

    // With LUMORA_SCREENSHOTS set to a folder: the editor and the Set Patch dialog.
    void screenshot()
    {
        const QByteArray folder = qgetenv("LUMORA_SCREENSHOTS");
        // Skipped unless the variable names a folder.
        if (folder.isEmpty())
            QSKIP("LUMORA_SCREENSHOTS not set");
        page(1).dimmer(3) = {0xFFFF, 40, 4, true, true};
        page(1).dimmer(5).Nondim = true;
        showWindow();
        selectRows(7, 10);
        setPatch(8, [folder](TfmInputPatch* d) {
            typeValue(d, F::Channel, QStringLiteral("100"));
            clickIncrement(d);
            // The dialog is grabbed while it is open inside the modal handler, before OK closes
            // it.
            QVERIFY(d->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/set-patch.png")));
        });
        QVERIFY(m_window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/patch-editor.png")));
    }

    void emptyChannelInTheDialogIsRefused()
    {
        showWindow();
        selectRows(3, 3);
        WhenModal<TfmInputPatch>([this](TfmInputPatch* d) {
            // An empty channel is refused at OK, and the dialog stays open with the channel
            // message.
            typeValue(d, F::Channel, QString());
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(m_ui->messages().back(), std::string("Please enter a Channel between 0 and 512."));
            d->reject();
        });
        ReleaseOnCell(grid(), 2, C(Col::Level), Qt::RightButton);
        // After the reject, dimmer 3 keeps channel 3 and nothing is pending.
        QCOMPARE(cell(3, Col::Channel), QStringLiteral("3"));
        QVERIFY(!m_window->sheet().pending());
    }
};

std::unique_ptr<QObject> MakePatchEditorTest()
{
    // The caller owns the returned test object.
    return std::make_unique<TestPatchEditor>();
}

} // namespace lumora::test

#include "PatchEditorTest.moc"
