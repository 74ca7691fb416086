// The effect editor and the effect report dialog through their widgets: typing levels,
// the selection and Set Channel Levels, the name, type and time, Clear Effect, choosing
// another effect and closing. With LUMORA_SCREENSHOT_DIR set, the editor is also saved
// there as a PNG.

#include "effects/EffectWindow.h"
#include "effects/rptEffect.h"

#include "cues/CueDialogs.h"
#include "cues/InputLev2.h"
#include "print/Preview.h"
#include "show/ValueHelpers.h"
#include "support/TempDir.h"
#include "support/WindowFixtures.h"
#include "widgets/Grid.h"
#include "widgets/ThemeQt.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace lumora::test {

// Drives TfmEffect through its widgets and checks the show's effects, the window's messages and
// beeps. The fixture supplies the window, the state and a scripted user interface whose queued
// answers reply to questions in order.
class TestEffect final : public QObject, TWindowFixture<TfmEffect> {
    Q_OBJECT

private:
    TEffect& effect(int n) { return m_state->show().effect(n); }
    // Grid row is the step minus 1. The column is the channel itself, because column 0 holds the
    // step numbers.
    QString cell(int step, int channel) const { return grid()->gridModel().index(step - 1, channel).data().toString(); }
    // Types into the cell of a step and channel and leaves it with Tab.
    void type(int step, int channel, const QString& keys)
    {
        const QModelIndex at = grid()->gridModel().index(step - 1, channel);
        grid()->scrollTo(at);
        grid()->setFocus();
        grid()->setCurrentIndex(at);
        // The first key typed on the grid opens the cell editor (asserted below). The remaining
        // keys go into that editor, and Tab commits the cell.
        QTest::keyClicks(grid(), keys.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(editor, "no cell editor opened");
        QTest::keyClicks(editor, keys.mid(1));
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    void click(int step, int channel, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        ClickCell(grid(), step - 1, channel, modifiers, button);
    }
    void chooseEffect(int n)
    {
        auto* list = child<QListWidget>("ListBox1");
        const QRect r = list->visualItemRect(list->item(n - 1));
        list->scrollToItem(list->item(n - 1));
        // The item rectangle is read again after scrolling, so the click lands where the item now
        // is.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(n - 1)).center());
        Q_UNUSED(r);
    }
    void closeWindow() { clickButton("btnClose"); }
    QAction* menuItem(const char* name) const { return child<QAction>(name); }

private slots:
    void init()
    {
        newWindow();
        // Each test gets a new window with print counting started, and cleanup drops it, so no
        // state carries from one test to the next.
        countPrints();
    }
    void cleanup()
    {
        dropWindow();
    }

    void opensOnEffectOneWithItsMarks()
    {
        effect(3).StepCount = 1;
        effect(3).Entries[0] = {5, 255, 1};
        showWindow();
        QAbstractItemModelTester tester(&grid()->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(child<QLabel>("EffectLabel")->text(), QStringLiteral("Effect #1"));
        QCOMPARE(child<QLineEdit>("NameEdit")->text(), QStringLiteral("Linear"));
        QCOMPARE(child<QLineEdit>("TimeEdit")->text(), QStringLiteral("0"));
        // A reset effect has no type selected in the combo, although the model holds Forward.
        QCOMPARE(child<QComboBox>("TypeCombo")->currentText(), QString());
        auto* list = child<QListWidget>("ListBox1");
        QCOMPARE(list->count(), kEffects);
        // "<-" marks a defined effect in the list: effect 3 has a step count here.
        QCOMPARE(list->item(2)->text(), QStringLiteral("3 <-"));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(grid()->rows(), 100);
        // There are 100 step rows and 513 columns: the step-number column plus 512 channels.
        QCOMPARE(grid()->columns(), 513);
        QCOMPARE(cell(100, 0), QStringLiteral("100"));
        chooseEffect(3);
        QCOMPARE(child<QLabel>("EffectLabel")->text(), QStringLiteral("Effect #3"));
        // Level 255 is shown as a percentage, 100.
        QCOMPARE(cell(1, 5), QStringLiteral("100"));
        QCOMPARE(child<QComboBox>("TypeCombo")->currentText(), QStringLiteral("Forward"));
        m_window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
        // The print counter holds 3, the effect shown when Print was triggered.
        QCOMPARE(m_printed, 3);
        QCOMPARE(helpMenuTopic(), 190);
    }

    void stepsThreeAndSevenStoreInOrder()
    {
        showWindow();
        type(7, 2, QStringLiteral("50"));
        type(3, 9, QStringLiteral("100"));
        // A typed 0 still makes an entry, unlike an empty cell.
        type(3, 4, QStringLiteral("0")); // a 0 is an entry
        // The queued Yes answers the question asked on close about keeping the changes.
        m_ui->answerYes();
        closeWindow();
        QVERIFY(!m_window->isVisible());
        const TEffect& e = effect(1);
        // The step count becomes the highest step typed, 7.
        QCOMPARE(int(e.StepCount), 7);
        QVERIFY(e.Entries[0] == (TEffectEntry{4, 0, 3}));
        QVERIFY(e.Entries[1] == (TEffectEntry{9, 255, 3}));
        // Entries are stored sorted by step, then by channel, not in the order they were typed:
        // (3,4), (3,9), (7,2).
        QVERIFY(e.Entries[2] == (TEffectEntry{2, PercentToLevel(50), 7}));
        QVERIFY(e.Entries[3] == TEffectEntry{});
        QCOMPARE(int(m_state->globals.showChanged), 1);
        showWindow();
        QCOMPARE(cell(3, 4), QStringLiteral("0"));
        QCOMPARE(child<QListWidget>("ListBox1")->item(0)->text(), QStringLiteral("1 <-"));
    }

    void fourHundredNinetySixCellsAndNoMore()
    {
        showWindow();
        click(1, 1);
        QCOMPARE(m_beeps, 0);
        // Shift-click from channel 1 to channel 496 on step 1 marks 496 cells, which is the entry
        // limit.
        click(1, 496, Qt::ShiftModifier);
        QCOMPARE(grid()->gridModel().index(0, 300).data(Qt::BackgroundRole).value<QColor>(),
                 ThemeColour(TThemeColour::Selected));
        WhenModal<TfmInputLevel2>([](TfmInputLevel2* d) {
            d->findChild<QRadioButton*>(QStringLiteral("rbLevel"))->setChecked(true);
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("40"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
        });
        // A right-click inside the marked rectangle opens Set Channel Levels, which the handler
        // above fills with 40 percent and applies.
        click(1, 2, {}, Qt::RightButton);
        QCOMPARE(cell(1, 496), QStringLiteral("40"));
        // The level covers only the rectangle, so channel 497 stays empty.
        QCOMPARE(cell(1, 497), QString());
        m_ui->answerYes();
        closeWindow();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(int(effect(1).Entries[495].EntryChannel), 496);

        showWindow();
        const TEffect before = effect(1);
        // A 497th entry goes over the limit. Saving is refused with kMsgEffectTooBig, the window
        // stays open and the effect is left unchanged.
        type(2, 1, QStringLiteral("5"));
        TypeInto(child<QLineEdit>("NameEdit"), QStringLiteral("Bigger"));
        m_ui->answerYes();
        closeWindow();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_ui->messages().back(), std::string(kMsgEffectTooBig));
        QVERIFY(effect(1) == before);
        // No discards the changes, so this second close succeeds.
        m_ui->answerNo();
        closeWindow();
    }

    void plainClickThenRightClickBeeps()
    {
        showWindow();
        click(4, 4);
        click(4, 4, {}, Qt::RightButton);
        // A right-click with no shift-marked rectangle beeps.
        QCOMPARE(m_beeps, 1);
        // A second corner on an earlier step than the first corner is refused with a beep.
        click(2, 9, Qt::ShiftModifier); // before the first corner
        QCOMPARE(m_beeps, 2);
    }

    // The keys choose corners as clicks do, so the rectangle ends at the cursor.
    void shiftWithTheKeysMarksARectangle()
    {
        showWindow();
        click(2, 3);
        QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
        for (int step : {2, 3})
            for (int channel : {3, 4})
                QCOMPARE(grid()->gridModel().index(step - 1, channel).data(Qt::BackgroundRole).value<QColor>(),
                         ThemeColour(TThemeColour::Selected));
        QCOMPARE(m_beeps, 0);
        // A plain arrow key starts a new first corner and drops the rectangle.
        QTest::keyClick(grid(), Qt::Key_Right); // a plain move: the next first corner, nothing marked
        QVERIFY(!m_window->sheet().hasRectangle());
        QVERIFY(grid()->gridModel().index(2, 4).data(Qt::BackgroundRole).value<QColor>() !=
                ThemeColour(TThemeColour::Selected));
    }

    void anEmptyNameIsAskedAndAnEmptyTypeStoresForward()
    {
        showWindow();
        // Leaving the name empty makes the window ask for a name in an input dialog when it stores
        // the effect.
        TypeInto(child<QLineEdit>("NameEdit"), QString());
        type(1, 1, QStringLiteral("10"));
        WhenModal<QInputDialog>([](QInputDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Effect Name"));
            QCOMPARE(d->labelText(), QStringLiteral("Please enter a name for this effect (1-16 char.)"));
            d->setTextValue(QStringLiteral("Typed in the box"));
            d->accept();
        });
        m_ui->answerYes();
        // Choosing another effect asks the keep question, then the name dialog, and then switches.
        chooseEffect(2);
        QCOMPARE(effect(1).Name.str(), std::string("Typed in the box"));
        // An empty type combo is stored as Forward.
        QCOMPARE(int(effect(1).EffectType), int(kEffectForward));
        QCOMPARE(child<QLabel>("EffectLabel")->text(), QStringLiteral("Effect #2"));
    }

    void clearThenYesEmptiesTheEffect()
    {
        effect(1).StepCount = 1;
        effect(1).EffectTime = 50;
        effect(1).Entries[0] = {1, 200, 1};
        showWindow();
        // This Yes answers the Clear question. Clearing empties the grid, the list mark, the time
        // and the name.
        m_ui->answerYes(); // Clear?
        menuItem("mnuClearEffect")->trigger();
        QCOMPARE(cell(1, 1), QString());
        QCOMPARE(child<QListWidget>("ListBox1")->item(0)->text(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>("TimeEdit")->text(), QString());
        m_ui->answerYes(); // keep?
        chooseEffect(4);
        // After Yes to the keep question, the cleared effect is stored with an empty name and no
        // steps.
        QVERIFY(effect(1).Name.empty());
        QCOMPARE(int(effect(1).StepCount), 0);
        QCOMPARE(int(effect(1).EffectTime), 0);
        QVERIFY(effect(1).Entries[0] == TEffectEntry{});
        QCOMPARE(child<QListWidget>("ListBox1")->item(0)->text(), QStringLiteral("1"));
    }

    void clearThenTypingStoresTheTypedLevels()
    {
        effect(1).StepCount = 1;
        effect(1).Entries[0] = {1, 200, 1};
        showWindow();
        m_ui->answerYes();
        menuItem("mnuClearEffect")->trigger();
        type(2, 6, QStringLiteral("70"));
        QCOMPARE(cell(2, 6), QStringLiteral("70"));
        m_ui->answerYes();
        // The name dialog is rejected, yet closing still stores the typed entry.
        WhenModal<QInputDialog>([](QInputDialog* d) { d->reject(); }); // the name was cleared too
        closeWindow();
        QVERIFY(!m_window->isVisible());
        QVERIFY(effect(1).Entries[0] == (TEffectEntry{6, PercentToLevel(70), 2}));
        QVERIFY(effect(1).Entries[1] == TEffectEntry{});
        // Only step 2 holds an entry, but the step count is still 2.
        QCOMPARE(int(effect(1).StepCount), 2);
    }

    void ctrlZTakesBackATypedLevelAndClosingAsksNothing()
    {
        effect(1).StepCount = 1;
        effect(1).Entries[0] = {3, PercentToLevel(40), 1};
        showWindow();
        type(1, 3, QStringLiteral("75"));
        QCOMPARE(cell(1, 3), QStringLiteral("75"));
        // The Undo item is named after the last action.
        QCOMPARE(fileMenuItem("mnuUndo"), QStringLiteral("&Undo Typing"));
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell(1, 3), QStringLiteral("40"));
        // Ctrl+Shift+Z redoes the typing, and the Undo menu item takes it back again.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(cell(1, 3), QStringLiteral("75"));
        menuItem("mnuUndo")->trigger();
        QCOMPARE(cell(1, 3), QStringLiteral("40"));
        // With every edit undone, the window counts as unchanged and closes without asking.
        closeWindow(); // every edit undone: no keep question
        expectClosedWithoutQuestion();
        QCOMPARE(m_beeps, 0);
    }

    void aRetimeAloneAsksOnClose()
    {
        showWindow();
        TypeInto(child<QLineEdit>("TimeEdit"), QStringLiteral("2.5"));
        // Cancel at the keep question leaves the window open.
        m_ui->answer(IUserInterface::Answer::Cancel);
        closeWindow();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_ui->messages(), std::vector<std::string>{kMsgSaveEffectChanges});
        m_ui->answerYes();
        closeWindow();
        QVERIFY(!m_window->isVisible());
        // Times are stored in tenths of a second: 2.5 s is stored as 25.
        QCOMPARE(int(effect(1).EffectTime), 25);
    }

    // A time typed in minutes and seconds, whole: the box cuts nothing off.
    void aTimeInMinutesAndSecondsIsKeptWhole()
    {
        showWindow();
        TypeInto(child<QLineEdit>("TimeEdit"), QStringLiteral("16:39.9"));
        QCOMPARE(child<QLineEdit>("TimeEdit")->text(), QStringLiteral("16:39.9"));
        child<QLineEdit>("NameEdit")->setFocus(Qt::TabFocusReason);
        QVERIFY(m_ui->messages().empty());
        m_ui->answerYes();
        closeWindow();
        QVERIFY(!m_window->isVisible());
        // 16:39.9 is 16 * 60 + 39.9 = 999.9 s, stored as 9999 tenths.
        QCOMPARE(int(effect(1).EffectTime), 9999);
    }

    void aBadTimeIsShownWhenTheEntryIsLeft()
    {
        showWindow();
        auto* time = child<QLineEdit>("TimeEdit");
        TypeInto(time, QStringLiteral("12.34"));
        child<QLineEdit>("NameEdit")->setFocus(Qt::TabFocusReason);
        // 12.34 is refused when focus leaves the box, because of the second decimal place.
        QCOMPARE(m_ui->messages(), std::vector<std::string>{kMsgEffectTime});
        // Focus is sent back to the time box, and QTRY_VERIFY waits for that to happen.
        QTRY_VERIFY(time->hasFocus());
        m_ui->answerNo();
        closeWindow();
    }

    void typeKeysAreIgnoredAndAChosenTypeIsStored()
    {
        showWindow();
        auto* combo = child<QComboBox>("TypeCombo");
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("R"));
        // Typed keys do not pick a type, so the combo stays at no selection (-1).
        QCOMPARE(combo->currentIndex(), -1);
        combo->setCurrentIndex(2);
        // Only an activated choice is stored: index 2 is Reverse.
        emit combo->activated(2);
        m_ui->answerYes();
        closeWindow();
        QCOMPARE(int(effect(1).EffectType), int(kEffectReverse));
    }

    void reportDialogModes()
    {
        TTempDir temp;
        TPlatformReportFolder folder(temp.path().string());
        TrptEffect report(*m_state, nullptr, &folder);
        WhenModal<TrptEffect>([](TrptEffect* d) {
            // Opened with exec, the dialog has no current effect, so only All can be chosen.
            QVERIFY(!d->findChild<QRadioButton*>(QStringLiteral("rbCurrent"))->isEnabled());
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("rbAll"))->isChecked());
            d->reject();
        });
        report.exec();
        WhenModal<TrptEffect>([](TrptEffect* d) {
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("rbCurrent"))->isChecked());
            d->reject();
        });
        report.openForCurrent(7);

        // Print writes the data file of the chosen effect and previews it.
        effect(7).StepCount = 1;
        effect(7).Entries[0] = {3, 255, 1};
        // Effect 8 is also filled, to show that only the chosen effect 7 is written.
        effect(8).StepCount = 1;
        effect(8).Entries[0] = {4, 255, 1};
        int previews = 0;
        SetReportPreviewHook([&previews](const TReportDocument& doc, const QString& title) {
            ++previews;
            QCOMPARE(title, QStringLiteral("Effects"));
            QCOMPARE(doc.pages.size(), 1);
        });
        WhenModal<TrptEffect>([](TrptEffect* d) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
            d->reject();
        });
        report.openForCurrent(7);
        SetReportPreviewHook(nullptr);
        QCOMPARE(previews, 1);
        // Fields: effect 7, name, type, time 0, then step 1, channel 3 and level 255 shown as 100
        // percent.
        QCOMPARE(ReadReportFile(temp.file("rptEffect.tmp")).value_or(""),
                 std::string("7,Linear,Forward,0,1,3,100\r\n"));
    }

    void screenshot()
    {
        const QByteArray dir = qgetenv("LUMORA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LUMORA_SCREENSHOT_DIR not set");
        effect(1).StepCount = 3;
        // Thirty entries spread over steps 1 to 3 and channels 1 to 10, with levels rising from 0
        // to 232.
        for (int i = 0; i < 30; ++i)
            effect(1).Entries[i] = {static_cast<std::uint16_t>(1 + i % 10), static_cast<std::uint8_t>(i * 8),
                                    static_cast<std::uint8_t>(1 + i / 10)};
        effect(1).EffectTime = 15;
        // A fixed size keeps the saved image the same size on every run.
        m_window->resize(1100, 700);
        showWindow(false);
        click(2, 3);
        // Marks steps 2 to 3 and channels 3 to 6, so the selection colour appears in the image.
        click(3, 6, Qt::ShiftModifier);
        QVERIFY(m_window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/effect.png")));
        m_window->hide();
    }
};

} // namespace lumora::test

QTEST_MAIN(lumora::test::TestEffect)
#include "EffectWindowTest.moc"
