// The macro editor, "Add Special Macro" and the macro report dialog through their
// widgets: the list with its marks, the keyboard, the key list, Delete Key Hit, Clear
// Macro, the specials, navigation and closing. With LUMORA_SCREENSHOT_DIR set, the
// editor is also saved there as a PNG.

#include "macros/Macro2.h"
#include "macros/printMacros4.h"

#include "macros/KeyNames.h"
#include "macros/macroSp.h"
#include "print/Preview.h"
#include "print/ReportChoice.h"
#include "support/MacroFixtures.h"
#include "support/TempDir.h"
#include "support/WindowFixtures.h"
#include "widgets/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace lumora::test {

// Each slot runs on a fresh window because init builds one and cleanup drops it, so no slot sees
// another slot's edits. The window, the show state and the recorded user answers come from the
// fixture as m_window, m_state and m_ui.
class TestMacro2 final : public QObject, TWindowFixture<TfmMacro2> {
    Q_OBJECT

private:
    // Macro numbers here are 1-based, like the list rows; listRow and clickListRow subtract one to
    // reach the model row.
    TMacro& macro(int n) { return m_state->show().macro(n); }
    void set(int n, std::initializer_list<std::uint8_t> bytes) { SetMacroKeys(macro(n), bytes); }
    void press(std::uint8_t code)
    {
        // The key button is found by an object name built from the key code, so code 70 looks for
        // btnKey70.
        QTest::mouseClick(child<QPushButton>(QStringLiteral("btnKey%1").arg(code)), Qt::LeftButton);
    }
    void button(const char* name)
    {
        QTest::mouseClick(child<QAbstractButton>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // The row number is 1-based and becomes model row r - 1; a row past the last keystroke reads
    // as an empty QString.
    QString keyRow(int r) const { return m_window->grid().gridModel().index(r - 1, 0).data().toString(); }
    QString listRow(int n) const
    {
        auto* list = m_window->findChild<QListView*>(QStringLiteral("lbxMacNum"));
        return list->model()->index(n - 1, 0).data().toString();
    }
    int listCurrent() const
    {
        // This adds one to the 0-based current row to give a macro number, so row 0 reads as macro
        // 1.
        return m_window->findChild<QListView*>(QStringLiteral("lbxMacNum"))->currentIndex().row() + 1;
    }
    void clickListRow(int n)
    {
        auto* list = child<QListView>(QStringLiteral("lbxMacNum"));
        const QModelIndex i = list->model()->index(n - 1, 0);
        // The list has kMacros rows, so the row is scrolled into view first; otherwise visualRect
        // could lie outside the viewport and the click would miss.
        list->scrollTo(i);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(i).center());
    }
    void clickKeyRow(int r)
    {
        TGrid& g = m_window->grid();
        QTest::mouseClick(g.cellViewport(0), Qt::LeftButton, {}, g.cellRect(r - 1, 0).center());
    }
    void special(const char* kind, const QString& a, const QString& b = {})
    {
        // The handler is registered before btnSpecial is clicked because the dialog runs modally
        // and blocks the click. kind picks the field: "rbSub" types a into edtSubX and b into
        // edtSubY, "rbAction" types a into edtAction, and any other kind types a into edtPosition.
        WhenModal<TfmMacroSp>([kind, a, b](TfmMacroSp* d) {
            QTest::mouseClick(d->findChild<QRadioButton*>(QString::fromLatin1(kind)), Qt::LeftButton);
            const bool sub = QByteArray(kind) == "rbSub";
            const bool action = QByteArray(kind) == "rbAction";
            TypeInto(d->findChild<QLineEdit*>(sub      ? QStringLiteral("edtSubX")
                                              : action ? QStringLiteral("edtAction")
                                                       : QStringLiteral("edtPosition")),
                     a);
            if (sub)
                TypeInto(d->findChild<QLineEdit*>(QStringLiteral("edtSubY")), b);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        button("btnSpecial");
    }

private slots:
    void init()
    {
        newWindow();
        // Print counting starts here, so m_printed counts only the prints made during this slot.
        countPrints();
    }
    void cleanup()
    {
        dropWindow();
    }

    void opensOnMacroOneWithTheListMarked()
    {
        set(1, {19, 254, 3, 7});
        set(2500, {1});
        // Macros 1 and 2500 hold keys, so their rows carry the " <-" mark. Bytes 19, 254, 3, 7
        // read as two rows: RECORD, then the three-byte sub-handle special, for 4 bytes in all.
        showWindow();
        auto* list = child<QListView>(QStringLiteral("lbxMacNum"));
        // The tester checks the list model's consistency for the rest of the slot and reports any
        // breach as a QtTest failure.
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(list->model()->rowCount(), kMacros);
        QCOMPARE(listRow(1), QStringLiteral("1 <-"));
        QCOMPARE(listRow(2), QStringLiteral("2"));
        QCOMPARE(listRow(2500), QStringLiteral("2500 <-"));
        QCOMPARE(listCurrent(), 1);
        QCOMPARE(keyRow(1), QStringLiteral("RECORD"));
        QCOMPARE(keyRow(2), QStringLiteral("Load Sub Handle 3 With 7"));
        QCOMPARE(keyRow(3), QString());
        QCOMPARE(m_window->keyList().byteCount(), 4);
        // QTRY_VERIFY is used because focus arrives through the event loop after the window is
        // shown.
        QTRY_VERIFY(list->hasFocus());
        child<QAction>(QStringLiteral("mnuPrint"))->trigger();
        QCOMPARE(m_printed, 1);
        QCOMPARE(helpMenuTopic(), 200);
    }

    void theKeyboardHoldsEveryKeyInItsGroup()
    {
        // For every console key, this checks the caption, the keyCode property, the enclosing
        // group box title, an accessible name, and the tooltip when a hint is given.
        for (const TConsoleKey& key : kConsoleKeys) {
            auto* b = child<QPushButton>(QStringLiteral("btnKey%1").arg(key.code));
            QCOMPARE(b->text(), QString::fromLatin1(key.caption.data(), key.caption.size()));
            QCOMPARE(b->property("keyCode").toInt(), int(key.code));
            auto* box = qobject_cast<QGroupBox*>(b->parentWidget());
            QVERIFY(box);
            QCOMPARE(box->title(), QString::fromLatin1(key.group.data(), key.group.size()));
            if (!key.hint.empty())
                QCOMPARE(b->toolTip(), QString::fromLatin1(key.hint.data(), key.hint.size()));
            QVERIFY(!b->accessibleName().isEmpty());
        }
        QCOMPARE(m_window->findChildren<QGroupBox*>().size(), 7);
    }

    void aKeyGoesInFrontOfTheFirstKeystroke()
    {
        set(1, {19, 20});
        showWindow();
        // A fresh window's current row is 1, so key 70 is inserted before RECORD instead of being
        // appended.
        press(70);
        QCOMPARE(keyRow(1), QStringLiteral("ENTER"));
        QCOMPARE(keyRow(2), QStringLiteral("RECORD"));
        QCOMPARE(keyRow(3), QStringLiteral("CUE"));
        // The Yes answer is queued before Close so that the keep question stores the edit. The
        // stored bytes then become 70, 19, 20, with KeyCount 3, and the show is flagged as
        // changed.
        m_ui->answerYes();
        button("btnClose");
        QVERIFY(!m_window->isVisible());
        QCOMPARE(int(macro(1).Keys[0]), 70);
        QCOMPARE(int(macro(1).Keys[1]), 19);
        QCOMPARE(int(macro(1).KeyCount), 3);
        QCOMPARE(int(m_state->globals.showChanged), 1);
    }

    void twentyKeysAndNoMore()
    {
        showWindow();
        // Twenty presses of key 69 fill rows 1 to 20; key 69 shows as "1".
        for (int i = 0; i < 20; ++i)
            press(69);
        QCOMPARE(keyRow(20), QStringLiteral("1"));
        QCOMPARE(m_window->keyList().currentRow(), 20);
        // A 21st key is refused with the count-exceeded message, and the entry count stays at 20.
        press(1);
        QCOMPARE(m_ui->messages().back(), std::string(kMsgKeystrokeCountExceeded));
        QCOMPARE(m_window->keyList().entryCount(), 20);
        m_ui->answerNo();
        button("btnClose");
    }

    void eighteenBytesRefuseASubHandleButTakeAnAction()
    {
        showWindow();
        // Eighteen one-byte keys leave 2 of the 20 bytes free.
        for (int i = 0; i < 18; ++i)
            press(1);
        // A sub handle needs three bytes (254, x, y), so it does not fit and is refused.
        special("rbSub", QStringLiteral("3"), QStringLiteral("7"));
        QCOMPARE(m_ui->messages().back(), std::string(kMsgKeystrokeExceeded));
        QCOMPARE(m_window->keyList().byteCount(), 18);
        // An action needs two bytes (253, n), which exactly fills 20 bytes. It lands on row 19 and
        // is stored at Keys[18] and Keys[19].
        special("rbAction", QStringLiteral("42"));
        QCOMPARE(keyRow(19), QStringLiteral("Run Action 42"));
        QCOMPARE(m_window->keyList().byteCount(), 20);
        m_ui->answerYes();
        button("btnClose");
        QCOMPARE(int(macro(1).Keys[18]), 253);
        QCOMPARE(int(macro(1).Keys[19]), 42);
    }

    void aBadSpecialValueKeepsTheDialogOpen()
    {
        showWindow();
        // The dialog opens with rbSub checked and edtAction disabled. The value 256 is above 255,
        // so OK shows kMsgSpecialValue and leaves the dialog open; Cancel then adds nothing and
        // leaves the list unmodified.
        WhenModal<TfmMacroSp>([this](TfmMacroSp* d) {
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("rbSub"))->isChecked());
            QVERIFY(!d->findChild<QLineEdit*>(QStringLiteral("edtAction"))->isEnabled());
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("edtSubX")), QStringLiteral("256"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(m_ui->messages().back(), std::string(kMsgSpecialValue));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        button("btnSpecial");
        QCOMPARE(m_window->keyList().entryCount(), 0);
        QVERIFY(!m_window->keyList().modified());
    }

    void deleteOnRowOneAndThenChoosingAnotherMacroAsks()
    {
        set(1, {19});
        showWindow();
        // Clicking key row 1 makes it the current row, so Delete Key Hit removes the only
        // keystroke.
        clickKeyRow(1);
        button("spbDeleteKey");
        QCOMPARE(keyRow(1), QString());
        QCOMPARE(m_window->keyList().currentRow(), 1);
        button("spbDeleteKey"); // nothing left: nothing happens
        m_ui->answerYes();
        // Choosing another macro asks the keep question once. Yes stores macro 1 as empty, so its
        // " <-" mark goes away.
        clickListRow(2);
        // Only one message is recorded, so the second Delete with nothing left asked nothing.
        QCOMPARE(m_ui->messages(), std::vector<std::string>{kMsgKeepMacroChanges});
        QCOMPARE(int(macro(1).KeyCount), 0);
        QCOMPARE(listRow(1), QStringLiteral("1"));
        QCOMPARE(listCurrent(), 2);
    }

    void clearMacroAndCancelOnClose()
    {
        set(1, {19, 20});
        showWindow();
        // Clear Macro asks first; this Yes answers that question.
        m_ui->answerYes();
        button("spbClearMacro");
        QCOMPARE(keyRow(1), QString());
        // Cancel on the close question keeps the window open with the cleared list. No then closes
        // it and discards the clear, so macro 1 keeps its 2 keys.
        m_ui->answer(IUserInterface::Answer::Cancel);
        button("btnClose");
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->keyList().entryCount(), 0);
        m_ui->answerNo();
        button("btnClose");
        QVERIFY(!m_window->isVisible());
        QCOMPARE(int(macro(1).KeyCount), 2);
    }

    void ctrlZTakesBackAKeyAndClosingAsksNothing()
    {
        set(1, {19});
        showWindow();
        const QString first = keyRow(1);
        clickKeyRow(1);
        // With row 1 current, key 20 goes in before the original keystroke, so row 1 changes.
        press(20);
        QVERIFY(keyRow(1) != first);
        auto* undo = child<QAction>(QStringLiteral("mnuUndo"));
        // aboutToShow is emitted by hand because the Undo text is read only after the File menu is
        // about to show.
        emit child<QMenu>(QStringLiteral("mnuFile"))->aboutToShow();
        QCOMPARE(undo->text(), QStringLiteral("&Undo Add Key"));
        QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(keyRow(1), first);
        QCOMPARE(keyRow(2), QString());
        // Ctrl+Shift+Z redoes the add, which puts the original keystroke back on row 2.
        QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(keyRow(2), first);
        // This undoes the add again, which returns the list to the macro as it was opened.
        QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
        button("btnClose"); // every edit undone: no keep question
        expectClosedWithoutQuestion();
    }

    // Moving with the keys in the key list chooses the row the next key goes into, as a
    // click does; it stops at the first free row.
    void theKeysChooseTheRowOfTheNextKey()
    {
        set(1, {19, 20, 21});
        showWindow();
        const QString third = keyRow(3);
        clickKeyRow(1);
        // The grid's current index is 0-based while the key list's current row is 1-based, so row
        // 2 matches index 1.
        QTest::keyClick(&m_window->grid(), Qt::Key_Down);
        QCOMPARE(m_window->keyList().currentRow(), 2);
        QCOMPARE(m_window->grid().currentIndex().row(), 1);
        // With 3 keystrokes, moving down stops at row 4, the first free row.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&m_window->grid(), Qt::Key_Down);
        QCOMPARE(m_window->keyList().currentRow(), 4);
        QCOMPARE(m_window->grid().currentIndex().row(), 3);
        // Up makes row 3 current, so key 22 pushes the third keystroke down to row 4.
        QTest::keyClick(&m_window->grid(), Qt::Key_Up);
        press(22);
        QCOMPARE(keyRow(4), third); // the new key went in before the third
        m_ui->answerNo();
        button("btnClose");
    }

    void navigationSkipsEmptyMacros()
    {
        set(5, {1});
        set(40, {2});
        showWindow();
        // Only macros 5 and 40 hold keys, so Next jumps from 1 to 5 and then to 40. Byte 1 shows
        // as "AB GO".
        button("NextButton");
        QCOMPARE(listCurrent(), 5);
        QCOMPARE(keyRow(1), QStringLiteral("AB GO"));
        button("NextButton");
        QCOMPARE(listCurrent(), 40);
        button("NextButton"); // the last one in use: nothing
        QCOMPARE(listCurrent(), 40);
        button("PrevButton");
        QCOMPARE(listCurrent(), 5);
        // Prev from 5 reaches macro 1 even though macro 1 holds no keys.
        button("PrevButton");
        QCOMPARE(listCurrent(), 1);
        button("LastButton");
        QCOMPARE(listCurrent(), 40);
        button("FirstButton");
        QCOMPARE(listCurrent(), 1);
        set(5, {});
        set(40, {});
        // Macros 5 and 40 were emptied, so no macro is in use and Last stays on macro 1.
        button("LastButton"); // none in use
        QCOMPARE(listCurrent(), 1);
    }

    void cancelKeepsTheMacroOnShow()
    {
        showWindow();
        press(19);
        // Cancel on the keep question when choosing row 3 keeps macro 1 shown with its unkept key.
        m_ui->answer(IUserInterface::Answer::Cancel);
        clickListRow(3);
        // Pending events are processed so that any queued selection change has happened before the
        // list is checked.
        QCoreApplication::processEvents();
        QCOMPARE(listCurrent(), 1);
        const auto selected =
            child<QListView>(QStringLiteral("lbxMacNum"))->selectionModel()->selectedIndexes(); // the list too
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.front().row(), 0);
        QCOMPARE(keyRow(1), QStringLiteral("RECORD"));
        m_ui->answerNo();
        button("btnClose");
    }

    void reportDialogChecksTheRange()
    {
        TTempDir temp;
        TPlatformReportFolder folder(temp.path().string());
        TprintMacros4 report(*m_state, nullptr, &folder);
        WhenModal<TprintMacros4>([this](TprintMacros4* d) {
            // A plain exec has no current macro, so rbCurrent is disabled and rbAll is checked by
            // default. A range from 10 to 5 is refused with the order message, and the dialog
            // stays open.
            QVERIFY(!d->findChild<QRadioButton*>(QStringLiteral("rbCurrent"))->isEnabled());
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("rbAll"))->isChecked());
            d->findChild<QRadioButton*>(QStringLiteral("rbRange"))->setChecked(true);
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("edtFrom")), QStringLiteral("10"));
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("edtTo")), QStringLiteral("5"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
            QCOMPARE(m_ui->messages().back(), FromToOrderMessage("macro"));
            QVERIFY(d->isVisible());
            d->reject();
        });
        report.exec();
        // Opening for macro 12 checks rbCurrent and leaves the From field empty.
        WhenModal<TprintMacros4>([](TprintMacros4* d) {
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("rbCurrent"))->isChecked());
            QVERIFY(d->findChild<QLineEdit*>(QStringLiteral("edtFrom"))->text().isEmpty());
            d->reject();
        });
        report.openForCurrent(12);

        set(12, {19});
        set(13, {20});
        int previews = 0;
        // The hook holds a reference to previews, so it is cleared before previews goes out of
        // scope.
        SetReportPreviewHook([&previews](const TReportDocument&, const QString& title) {
            ++previews;
            QCOMPARE(title, QStringLiteral("Macros"));
        });
        // Printing the current macro makes one preview titled "Macros" and writes rptmacro.tmp in
        // the temp folder.
        WhenModal<TprintMacros4>([](TprintMacros4* d) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
            d->reject();
        });
        report.openForCurrent(12);
        SetReportPreviewHook(nullptr);
        QCOMPARE(previews, 1);
        // value_or("") turns a missing file into empty text, so the check below fails instead of
        // reading a nullopt.
        const std::string text = ReadReportFile(temp.file("rptmacro.tmp")).value_or("");
        QCOMPARE(text.substr(0, 15), std::string("12,1,RECORD\r\n12"));
        QVERIFY(text.find("\n13,") == std::string::npos); // macro 13 is not printed
    }

    void screenshot()
    {
        // The slot is skipped unless LUMORA_SCREENSHOT_DIR is set; the PNG is saved as macro.png
        // in that folder.
        const QByteArray dir = qgetenv("LUMORA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LUMORA_SCREENSHOT_DIR not set");
        set(1, {37, 99, 70, 252, 4, 254, 2, 9});
        set(3, {1});
        showWindow(false);
        // save returns false when the file cannot be written, so the QVERIFY catches a failed
        // write.
        QVERIFY(m_window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/macro.png")));
        m_window->hide();
    }
};

} // namespace lumora::test

QTEST_MAIN(lumora::test::TestMacro2)
#include "Macro2Test.moc"
