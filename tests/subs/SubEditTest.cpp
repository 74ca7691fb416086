// The submaster editor through its widgets: the level grid, the boxes, the page and sub
// entries, the arrows, the menu commands and their questions.

#include "SubWindowsSupport.h"

#include "cues/CueDialogs.h"
#include "cues/InputLev2.h"
#include "shell/WindowRegistry.h"
#include "show/ValueHelpers.h"
#include "subs/SubEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

namespace lumora::test {

namespace {

using Answer = IUserInterface::Answer;
using Strings = std::vector<std::string>;

} // namespace

// Drives the submaster editor window through its real widgets. The fixture creates a fresh window
// before each test and drops it afterwards, so no window state carries over between tests. The
// show state, the recording UI and the beep counter are used to check the outcomes.
class TestSubEdit final : public QObject, TWindowFixture<TfmSubEdit> {
    Q_OBJECT

private:
    TSub& sub(int page, int number) { return m_state->show().sub(page, number); }
    TGrid* grid() const { return child<TGrid>("tsGrid1"); }
    int columns() const { return grid()->columns(); } // 16 channels a row, more when wide
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QComboBox* typeCombo() const { return child<QComboBox>("TypeCombo"); }
    QString label() const { return child<QLabel>("SubLabel")->text(); }
    bool enabled(const char* button) const { return child<QPushButton>(button)->isEnabled(); }

    QModelIndex levelCell(int channel) const
    {
        // Maps a 1-based channel to its grid row and column from the current column count, so the
        // lookups still work when the grid is wider than 16 columns.
        return grid()->gridModel().index(SubGridLevelRow(channel, columns()), SubGridColumn(channel, columns()));
    }
    QString levelShown(int channel) const { return levelCell(channel).data().toString(); }
    void typeLevel(int channel, const QString& text) const
    {
        TypeIntoCell(grid(), SubGridLevelRow(channel, columns()), SubGridColumn(channel, columns()), text);
    }
    void clickChannel(int channel, Qt::KeyboardModifiers modifiers = {}) const
    {
        // Clicks one row above the channel's level row. Selection is done on that row, not on the
        // level cell being typed into.
        ClickCell(grid(), SubGridLevelRow(channel, columns()) - 1, SubGridColumn(channel, columns()), modifiers);
    }
    // Only the type is set, so the sub counts as non-empty and the arrows stop on it.
    void makeSub(int page, int number) { sub(page, number).SubType = kSubNormal; }

    // Types into a box and moves the focus on with Tab, as a user leaves it.
    void typeAndLeave(QLineEdit* box, const QString& text)
    {
        // The window is activated first, so the typing and the Tab reach the box. Processing
        // events lets the focus-out check run before the test asserts.
        m_window->activateWindow();
        TypeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        // Each test gets a new editor window, so selections, pending edits and answers never carry
        // over from the previous test.
        newWindow();
    }
    void cleanup()
    {
        dropWindow();
    }

    // ---- Opening and moving

    void opensOnPageOneAndTheArrowsSkipEmptySubs()
    {
        makeSub(3, 5);
        makeSub(7, 1);
        showWindow();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Submaster Editor"));
        QCOMPARE(label(), QStringLiteral("Page 1, Sub 1"));
        // An empty sub leaves the type combo with no current item, and the combo shows "None" as
        // placeholder text.
        QCOMPARE(typeCombo()->currentIndex(), -1);
        QCOMPARE(typeCombo()->placeholderText(), QStringLiteral("None"));
        QVERIFY(!enabled("LeftButton"));
        QVERIFY(enabled("RightButton"));

        clickButton("RightButton");
        QCOMPARE(label(), QStringLiteral("Page 3, Sub 5"));
        QCOMPARE(edit("PageEdit")->text(), QStringLiteral("3"));
        QCOMPARE(edit("SubEdit")->text(), QStringLiteral("5"));
        QCOMPARE(typeCombo()->currentText(), QStringLiteral("Normal"));
        QVERIFY(!enabled("LeftButton"));
        clickButton("RightButton");
        QCOMPARE(label(), QStringLiteral("Page 7, Sub 1"));
        QVERIFY(!enabled("RightButton"));
        QVERIFY(enabled("LeftButton"));
        QVERIFY(m_ui->messages().empty());
    }

    void typedNameMakesAnEmptySubNormal()
    {
        makeSub(2, 1);
        showWindow();
        m_window->activateWindow();
        // Typing in the name box alone turns the empty sub Normal in the combo.
        TypeInto(edit("NameEdit"), QStringLiteral("Front"));
        QCOMPARE(typeCombo()->currentText(), QStringLiteral("Normal"));
        m_ui->answer(Answer::Yes);
        clickButton("RightButton");
        QCOMPARE(m_ui->messages(), Strings{kMsgSubKeepChanges});
        QCOMPARE(label(), QStringLiteral("Page 2, Sub 1"));
        QCOMPARE(sub(1, 1).SubType, kSubNormal);
        // "Front" is padded with 11 spaces to 16 characters.
        QCOMPARE(sub(1, 1).Name.str(), std::string("Front           "));
        QCOMPARE(m_state->globals.showChanged, std::uint8_t{1});
    }

    // ---- Levels

    void typedLevelsConvertAndUntouchedOnesStayByteForByte()
    {
        makeSub(1, 1);
        TSub& s = sub(1, 1);
        // Gives the channels varied byte values, so the final comparison shows that only the three
        // typed cells changed.
        for (int c = 0; c < 512; ++c)
            s.Levels[c] = static_cast<std::uint8_t>((c * 37 + 11) % 256);
        s.Levels[0] = 2;
        s.Levels[1] = 127;
        const auto before = s.Levels;
        showWindow();
        QCOMPARE(levelShown(1), QStringLiteral("1")); // level 2 shows as the table says
        QCOMPARE(levelShown(2), QStringLiteral("50"));
        typeLevel(3, QStringLiteral("50"));
        typeLevel(4, QStringLiteral("100"));
        typeLevel(5, QString());
        QCOMPARE(levelShown(3), QStringLiteral("50"));
        m_ui->answer(Answer::Yes);
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        auto expected = before;
        // The typed cells store 50 as 128, 100 as 255 and empty as 0. Channel n is index n-1.
        expected[2] = 128;
        expected[3] = 255;
        expected[4] = 0;
        QVERIFY(s.Levels == expected);
    }

    void setChannelLevelsThroughTheSharedDialog()
    {
        showWindow();
        clickChannel(10);
        clickChannel(12, Qt::ShiftModifier);
        // Registers a handler for the level dialog before it opens: it picks the level option,
        // types 70 and presses Return. The right click below then opens the dialog over the
        // selection from 10 to 12.
        WhenModal<TfmInputLevel2>([](TfmInputLevel2* dialog) {
            dialog->findChild<QRadioButton*>(QStringLiteral("rbLevel"))->setChecked(true);
            TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("70"));
            QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("Edit1")), Qt::Key_Return);
        });
        ClickCell(grid(), SubGridLevelRow(11, columns()), SubGridColumn(11, columns()), {}, Qt::RightButton);
        // QTRY_COMPARE waits for the modal dialog to finish and the grid to refresh.
        QTRY_COMPARE(levelShown(12), QStringLiteral("70"));
        QCOMPARE(levelShown(10), QStringLiteral("70"));
        QCOMPARE(levelShown(13), QString());
        QCOMPARE(typeCombo()->currentText(), QStringLiteral("Normal"));
        QVERIFY(!m_window->session().hasSelection());
        // The first set cleared the selection, so a second right click only beeps.
        ClickCell(grid(), SubGridLevelRow(11, columns()), SubGridColumn(11, columns()), {}, Qt::RightButton);
        QCOMPARE(m_beeps, 1); // nothing selected
    }

    void pasteBeforeAnyCopyMarksTheSubChanged()
    {
        showWindow();
        trigger("mnuPaste");
        QCOMPARE(m_beeps, 1); // no selection
        clickChannel(5);
        // With a selection but an empty copy buffer, paste does not beep and changes no cell. It
        // still marks the sub Normal and modified.
        trigger("mnuPaste");
        QCOMPARE(m_beeps, 1);
        QCOMPARE(levelShown(5), QString());
        QCOMPARE(typeCombo()->currentText(), QStringLiteral("Normal"));
        QVERIFY(m_window->session().modified());
        m_ui->answer(Answer::No);
        clickButton("btnClose");
        // No on closing discards that change, so the stored sub stays of type None.
        QCOMPARE(sub(1, 1).SubType, kSubNone);
    }

    void pasteAt510FillsToTheLastChannelAndTheBufferOutlivesTheWindow()
    {
        showWindow();
        for (int c = 1; c <= 5; ++c)
            typeLevel(c, QString::number(c * 10));
        clickChannel(1);
        clickChannel(5, Qt::ShiftModifier);
        // Copies channels 1 to 5, holding 10 to 50. The copy buffer is kept after the window
        // closes and its edits are discarded.
        trigger("mnuCopy");
        m_ui->answer(Answer::No);
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());

        showWindow();
        QCOMPARE(levelShown(1), QString());
        clickChannel(510);
        trigger("mnuPaste");
        // Only three of the five copied values fit from 510 to 512, and channel 509 stays empty.
        // No beep is sounded for the values that are cut off.
        QCOMPARE(levelShown(509), QString());
        QCOMPARE(levelShown(510), QStringLiteral("10"));
        QCOMPARE(levelShown(511), QStringLiteral("20"));
        QCOMPARE(levelShown(512), QStringLiteral("30"));
        QCOMPARE(m_beeps, 0);
    }

    // ---- Boxes

    void timeEntriesAreCheckedOnLeaving_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("two decimals") << QStringLiteral("12.35") << false;
        QTest::newRow("too large") << QStringLiteral("1000") << false;
        QTest::newRow("one decimal") << QStringLiteral("12.3") << true;
    }
    void timeEntriesAreCheckedOnLeaving()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        showWindow();
        typeAndLeave(edit("TimeUpEdit"), text);
        QCOMPARE(m_ui->messages(), accepted ? Strings{} : Strings{kMsgSubValidTime});
        // After a refusal the focus returns to the time box. Typing 0 there makes the later keep
        // pass, so the stored TimeUp is 0.
        if (!accepted) {
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit("TimeUpEdit")));
            TypeInto(edit("TimeUpEdit"), QStringLiteral("0"));
        }
        m_ui->answer(Answer::Yes);
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        // An accepted "12.3" is stored in tenths as 123.
        QCOMPARE(sub(1, 1).TimeUp, std::uint16_t(accepted ? 123 : 0));
    }

    // A stored time above 999.9 s shows whole, tabbing through it says nothing, and it
    // stays as stored when another change is kept.
    void storedTimeAboveTheRangeShowsWholeAndStays()
    {
        makeSub(1, 1);
        sub(1, 1).TimeUp = 65535;
        showWindow();
        QCOMPARE(edit("TimeUpEdit")->text(), QStringLiteral("6553.5"));
        m_window->activateWindow();
        edit("TimeUpEdit")->setFocus();
        // Tabbing out of an untouched box runs the check on leaving, and the stored value of 65535
        // tenths passes with no message.
        QTest::keyClick(edit("TimeUpEdit"), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(m_ui->messages().empty());
        typeLevel(1, QStringLiteral("40"));
        m_ui->answer(Answer::Yes);
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        QCOMPARE(sub(1, 1).TimeUp, std::uint16_t(65535));
        // A typed 40 is stored as 102, while the untouched time keeps 65535.
        QCOMPARE(sub(1, 1).Levels[0], std::uint8_t(102));
    }

    // Yes with a time box that holds no number says why the editor stays.
    void keepWithATimeThatIsNoNumberSaysWhy()
    {
        showWindow();
        // Empties the Down box. Escape then leads to the keep question.
        TypeInto(edit("TimeDownEdit"), QString());
        m_ui->answer(Answer::Yes);
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_COMPARE(m_ui->messages(), (Strings{kMsgSubKeepChanges, kMsgSubAllTimes}));
        QVERIFY(m_window->isVisible());
        // No discards the empty box so the window can close at the end of the test.
        m_ui->answer(Answer::No);
        clickButton("btnClose");
    }

    // The Editor item of the Submaster Setup menu keeps its check mark when picked.
    void editorItemKeepsItsCheckMark()
    {
        showWindow();
        auto* editor = child<QAction>("mnuEditor");
        QVERIFY(editor->isChecked());
        editor->trigger();
        QVERIFY(editor->isChecked());
    }

    void refusedPageOrSubEntryRestoresBothEntries_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("sub");
        QTest::newRow("page 13") << QStringLiteral("13") << QStringLiteral("1");
        QTest::newRow("sub 25") << QStringLiteral("2") << QStringLiteral("25");
        QTest::newRow("a letter") << QStringLiteral("x") << QStringLiteral("3");
    }
    void refusedPageOrSubEntryRestoresBothEntries()
    {
        QFETCH(QString, page);
        QFETCH(QString, sub);
        showWindow();
        TypeInto(edit("PageEdit"), page);
        TypeInto(edit("SubEdit"), sub);
        // Return in the sub entry submits both entries. A refusal puts both boxes back to 1/1 and
        // leaves the label unchanged.
        QTest::keyClick(edit("SubEdit"), Qt::Key_Return);
        QCOMPARE(m_ui->messages(), Strings{kMsgSubInvalidEntry});
        QCOMPARE(edit("PageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(edit("SubEdit")->text(), QStringLiteral("1"));
        QCOMPARE(label(), QStringLiteral("Page 1, Sub 1"));
    }

    void pageAndSubEntryMovesToAnEmptySubToo()
    {
        showWindow();
        TypeInto(edit("PageEdit"), QStringLiteral("4"));
        TypeInto(edit("SubEdit"), QStringLiteral("20"));
        // Tab submits the entries as Return does, and an empty sub is still reached.
        QTest::keyClick(edit("SubEdit"), Qt::Key_Tab);
        QCOMPARE(label(), QStringLiteral("Page 4, Sub 20"));
        QVERIFY(m_ui->messages().empty());
    }

    // ---- Menu commands

    void deleteSubEmptiesTheSubAndLeavesTheShowChanged()
    {
        makeSub(1, 1);
        sub(1, 1).Levels.fill(200);
        showWindow();
        m_ui->answer(Answer::Yes);
        // Yes to the clear question empties the stored sub at once, and the grid and the combo
        // show the empty sub straight away.
        trigger("mnuDelete");
        QCOMPARE(m_ui->messages(), Strings{kMsgSubClearQuestion});
        QVERIFY(sub(1, 1) == TSub{});
        QCOMPARE(levelShown(1), QString());
        QCOMPARE(typeCombo()->currentIndex(), -1);
        QCOMPARE(m_state->globals.showChanged, std::uint8_t{1}); // so quitting asks to save
        clickButton("btnClose");                                       // nothing pending: no question
        QVERIFY(!m_window->isVisible());
    }

    void submasterSetupMenuHandsOverToTheList()
    {
        showWindow();
        typeLevel(1, QStringLiteral("40"));
        auto* menu = child<QMenu>("mnuSetup");
        m_ui->answer(Answer::Cancel);
        // Popping the Setup menu up and closing it asks whether to keep the typed level. Cancel
        // leaves the editor open.
        menu->popup(m_window->mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QTRY_COMPARE(m_ui->messages(), Strings{kMsgSubKeepChanges});
        QVERIFY(m_window->isVisible()); // Cancel stays

        m_ui->answer(Answer::No);
        menu->popup(m_window->mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        // No discards the level and closes the editor, returning kNavSubList as its result.
        QTRY_VERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), kNavSubList);
    }

    void printAndHelpReachTheMainWindow()
    {
        int printed = 0;
        // The print callback folds page and sub into one number, so 2/7 arrives as 207.
        m_window->setPrint([&](int page, int sub) { printed = page * 100 + sub; });
        sub(2, 7).SubType = kSubSolo;
        showWindow();
        // From 1/1 the right arrow reaches 2/7, the only sub that is not empty.
        clickButton("RightButton");
        trigger("mnuPrint");
        QCOMPARE(printed, 207);
        QCOMPARE(helpMenuTopic(), 150);
    }

    // LUMORA_SCREENSHOT_DIR keeps a picture of the window, to look at.
    void screenshotForALook()
    {
        // The test is skipped unless this variable names a folder. The picture shows sample times,
        // a level in every third channel and a selection from 20 to 24.
        const QByteArray dir = qgetenv("LUMORA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LUMORA_SCREENSHOT_DIR not set");
        makeSub(1, 1);
        sub(1, 1).Name = "Front wash";
        sub(1, 1).TimeUp = 25;
        sub(1, 1).TimeDown = 120;
        for (int c = 0; c < 512; c += 3)
            sub(1, 1).Levels[c] = static_cast<std::uint8_t>((c * 11) % 256);
        makeSub(1, 2);
        showWindow();
        clickChannel(20);
        clickChannel(24, Qt::ShiftModifier);
        QVERIFY(m_window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/SubEdit.png")));
    }

    void closeBoxGivesTheCancelResult()
    {
        showWindow();
        // Closing the window any way other than through the editor's own buttons gives a Rejected
        // result.
        m_window->close();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), int(QDialog::Rejected));
    }
};

// Returns a fresh test object, owned by the caller, ready for the Qt test runner.
std::unique_ptr<QObject> MakeSubEditTest()
{
    return std::make_unique<TestSubEdit>();
}

} // namespace lumora::test

#include "SubEditTest.moc"
