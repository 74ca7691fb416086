// The cue editor through its widgets: the level grid, the edit boxes, the list, the
// arrows, the menu commands and their questions.

#include "CueDialogAnswers.h"
#include "CueWindowsSupport.h"

#include "cues/CueDialogs.h"
#include "cues/CueEdit2.h"
#include "cues/InputLev2.h"
#include "cues/InsertQ.h"
#include "show/ValueHelpers.h"
#include "support/WindowFixtures.h"
#include "widgets/ThemeQt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace lumora::test {

namespace {

using Answer = IUserInterface::Answer;
using Strings = std::vector<std::string>;

// The level text colours: red for a level tracked from an earlier cue, black for a level the cue
// holds itself.
const QColor kRed(Qt::red);
const QColor kBlack(Qt::black);

} // namespace

// Each slot test gets a fresh window from init and drops it in cleanup, so no cue list, answer or
// focus carries over between tests.
class TestCueEdit2 final : public QObject, TWindowFixture<TfmCueEdit2> {
    Q_OBJECT

private:
    // This is the show's own cue list, which changes only on a keep. The unkept edits live in
    // m_window->session().working().
    TCueList& show() { return m_state->show().cueList; }
    // The grid of channel numbers and levels that the LevelShown, LevelColour, TypeLevel and Click
    // helpers work on.
    TGrid* grid() const { return m_window->findChild<TGrid*>(QStringLiteral("tsGrid1")); }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QString label() const { return child<QLabel>("CueLabel")->text(); }
    // The key goes to whichever widget has the focus, so callers set the focus first, as
    // copyOneToTenPasteAt505 does with grid()->setFocus().
    void key(int k, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
    }
    // Reads the kept show, not the working copy. The channel is 1-based, so channel 3 reads
    // levels[2].
    int percent(int cue, int channel) { return LevelToPercent(show().cue(cue).levels[channel - 1]); }

    // The editor opened on the cues given, with every question so far answered.
    void open(const std::vector<TCueSetup>& cues)
    {
        // Answers must already be queued on m_ui when open is called, since showing the window can
        // ask a question (see noCuesQuestion).
        SetCues(show(), cues);
        showWindow();
        // Runs the queued events so what the window does on showing has happened before the
        // checks.
        QCoreApplication::processEvents();
    }
    // Cues 1 (Preset, channel 3 at 40%), 2 and 3 (Track, tracking channel 3).
    void openTracking() { open({{10, kCuePreset, {{3, 40}}}, {20, kCueTrack, {}}, {30, kCueTrack, {}}}); }

private slots:
    void init()
    {
        // A fresh window for each test.
        newWindow();
    }
    void cleanup()
    {
        // Drops the window so the next test starts from none.
        dropWindow();
    }

    // ---- Levels

    void trackedLevelShownRedAndRetrackedAfterTyping()
    {
        // Trace: cue 1 sets channel 3 to 40 and cue 2 tracks it, so it shows red "40". Typing 60
        // makes the cell black, but cue 3 keeps 40 until the edit is kept.
        openTracking();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Cue Editor"));
        QCOMPARE(label(), QStringLiteral("Cue # 1"));
        // The left arrow is off on the first cue, and the right arrow is off on the last (checked
        // at the end).
        QVERIFY(!child<QPushButton>("LeftButton")->isEnabled());
        clickButton("RightButton");
        QCOMPARE(label(), QStringLiteral("Cue # 2"));
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40"));
        QCOMPARE(LevelColour(grid(), 3), kRed);

        TypeLevel(grid(), 3, QStringLiteral("60"));
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("60"));
        QCOMPARE(LevelColour(grid(), 3), kBlack);
        QCOMPARE(percent(3, 3), 40); // the show waits for the keep

        // The Yes is queued before the click because moving away with a pending edit asks to keep
        // it.
        m_ui->answer(Answer::Yes);
        clickButton("RightButton");
        QCOMPARE(m_ui->messages(), Strings{"Do want to keep your changes?"});
        QCOMPARE(label(), QStringLiteral("Cue # 3"));
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("60"));
        QCOMPARE(LevelColour(grid(), 3), kRed);
        // The keep stores 60 in cue 2, and tracking carries it into cue 3 as a tracked level, not
        // a hard one.
        QCOMPARE(percent(2, 3), 60);
        QCOMPARE(percent(3, 3), 60);
        QVERIFY(!TCueList::IsHard(show().cue(3), 3));
        // The keep sets the byte flag showChanged to 1.
        QCOMPARE(m_state->globals.showChanged, std::uint8_t(1));
        QVERIFY(!child<QPushButton>("RightButton")->isEnabled());
    }

    void cueOnlyModeKeepsTheNextCue()
    {
        openTracking();
        // With Cue Only Mode ticked, keeping 80 in cue 2 leaves cue 3 at its old 40.
        QTest::mouseClick(child<QCheckBox>("CueCheckBox"), Qt::LeftButton);
        clickButton("RightButton");
        TypeLevel(grid(), 3, QStringLiteral("80"));
        m_ui->answer(Answer::Yes);
        clickButton("RightButton");
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40"));
        QCOMPARE(LevelColour(grid(), 3), kBlack); // held as a hard level now
    }

    void emptyingAHardCellTracksAgain()
    {
        // Cue 2 holds a hard 70 over cue 1's 40. Emptying it withdraws the level, and the cell
        // shows 40 in red again.
        open({{10, kCuePreset, {{3, 40}}}, {20, kCueTrack, {{3, 70}}}});
        clickButton("RightButton");
        QCOMPARE(LevelColour(grid(), 3), kBlack);
        TypeLevel(grid(), 3, QString());
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40"));
        QCOMPARE(LevelColour(grid(), 3), kRed);
    }

    void hardZeroShownTrackedZeroEmpty()
    {
        // A hard 0 shows as "0" and a tracked 0 as an empty red cell. Cue 1's hard 0 on channel 1
        // is empty in cue 2, while cue 2's own 0 on channel 2 shows black.
        open({{10, kCuePreset, {{1, 0}}}, {20, kCueTrack, {{2, 0}}}});
        QCOMPARE(LevelShown(grid(), 1), QStringLiteral("0"));
        QCOMPARE(LevelShown(grid(), 2), QString());
        clickButton("RightButton");
        QCOMPARE(LevelShown(grid(), 1), QString());
        QCOMPARE(LevelColour(grid(), 1), kRed);
        QCOMPARE(LevelShown(grid(), 2), QStringLiteral("0"));
        QCOMPARE(LevelColour(grid(), 2), kBlack);
    }

    void typingTurnsTheCellRedWhenEmpty()
    {
        openTracking();
        const QModelIndex cell = LevelCell(grid(), 5);
        grid()->setCurrentIndex(cell);
        // Typing into a current level cell opens an in-place editor, which takes the focus.
        QTest::keyClicks(grid(), QStringLiteral("5"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->palette().color(QPalette::Text), kBlack);
        QTest::keyClick(editor, Qt::Key_Backspace);
        // The editor's text turns red as soon as it is empty.
        QCOMPARE(editor->palette().color(QPalette::Text), kRed);
        QTest::keyClicks(editor, QStringLiteral("101"));
        QCOMPARE(editor->text(), QStringLiteral("10")); // the level mask
        // Keystrokes in the editor already count as a pending edit, before the cell is committed.
        QVERIFY(m_window->session().pending());
        // Escape abandons the editor so nothing is written to the cell.
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // ---- Edit boxes

    void boxChecksOnLeaving_data()
    {
        // Each row names an edit box, the text typed into it and the message expected when Tab
        // leaves it.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString time = QString::fromLatin1(kMsgTimeRange);
        // A time must be at most 999.9 with one decimal, and an empty time box is refused.
        QTest::newRow("time 12.34") << "TimeUpEdit"
                                    << "12.34" << time;
        QTest::newRow("time 999.9") << "TimeDownEdit"
                                    << "999.9"
                                    << "";
        QTest::newRow("time 1000") << "DelayUpEdit"
                                   << "1000" << time;
        QTest::newRow("time empty") << "DelayDownEdit"
                                    << "" << time;
        // Link accepts 0 and empty and refuses 12.34. Macro accepts 0 and refuses 2501.
        QTest::newRow("link 0") << "LinkEdit"
                                << "0"
                                << "";
        QTest::newRow("link empty") << "LinkEdit"
                                    << ""
                                    << "";
        QTest::newRow("link 12.34") << "LinkEdit"
                                    << "12.34" << QString::fromLatin1(kMsgLinkRange);
        QTest::newRow("macro 2501") << "MacroEdit"
                                    << "2501" << QString::fromLatin1(kMsgMacroRange);
        QTest::newRow("macro 0") << "MacroEdit"
                                 << "0"
                                 << "";
    }
    void boxChecksOnLeaving()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        openTracking();
        // The box name is a QString row value, turned into the const char* object name that edit()
        // takes.
        QLineEdit* field = edit(box.toLatin1().constData());
        TypeInto(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        // Lets the focus-out check run and show its message before the checks below.
        QCoreApplication::processEvents();
        if (message.isEmpty()) {
            QVERIFY(m_ui->messages().empty());
            // Accepted: the focus moved on to the next widget.
            QVERIFY(QApplication::focusWidget() != field);
        } else {
            QCOMPARE(m_ui->messages(), Strings{message.toStdString()});
            QTRY_COMPARE(QApplication::focusWidget(), field); // the box keeps the focus
        }
    }

    // After a keep and a return to cue 1, each box shows its value in its stored form.
    void keptBoxesShowInTheirTextForms()
    {
        openTracking();
        TypeInto(edit("NameEdit"), QStringLiteral("Blue wash"));
        TypeInto(edit("TimeUpEdit"), QStringLiteral("2.50"));
        TypeInto(edit("LinkEdit"), QStringLiteral("0"));
        TypeInto(edit("MacroEdit"), QStringLiteral("0"));
        // setFocus() uses Qt::OtherFocusReason, so the boxes lose focus without a focus-out check
        // before the arrow asks to keep.
        grid()->setFocus();
        m_ui->answer(Answer::Yes);
        clickButton("RightButton");
        clickButton("LeftButton"); // nothing pending: no question
        QCOMPARE(m_ui->messages(), Strings{"Do want to keep your changes?"});
        QCOMPARE(show().cue(1).name, "Blue wash");
        // Times are stored in tenths, so 2.50 becomes 25 and comes back as "2.5"; link 0 and macro
        // 0 come back as empty boxes.
        QCOMPARE(show().cue(1).timeUp, 25);
        QCOMPARE(edit("TimeUpEdit")->text(), QStringLiteral("2.5"));
        QCOMPARE(edit("LinkEdit")->text(), QString());
        QCOMPARE(edit("MacroEdit")->text(), QString());
    }

    void aFailedCheckOnYesStays()
    {
        openTracking();
        // Macro 2501 gets past a move of focus that runs no check, and is caught only when Yes
        // tries the keep.
        TypeInto(edit("MacroEdit"), QStringLiteral("2501"));
        grid()->setFocus(Qt::OtherFocusReason); // no focus-out check for a window's own moves
        // Clearing the messages makes back() the macro message that follows the keep question.
        m_ui->clear();
        m_ui->answer(Answer::Yes);
        clickButton("RightButton");
        QCOMPARE(m_ui->messages().back(), std::string(kMsgMacroRange));
        // The failed keep stays on cue 1 and stores nothing.
        QCOMPARE(label(), QStringLiteral("Cue # 1"));
        QCOMPARE(show().cue(1).macro, 0);
    }

    void invalidTypeNameIsRefused()
    {
        openTracking();
        clickButton("RightButton");
        auto* type = child<QComboBox>("TypeCombo");
        QCOMPARE(type->currentText(), QStringLiteral("Track"));
        type->lineEdit()->setFocus();
        type->lineEdit()->selectAll();
        // Typing an unknown name into the editable type box and pressing Return is refused, and
        // the box goes back to Track.
        QTest::keyClicks(type->lineEdit(), QStringLiteral("Bogus"));
        QTest::keyClick(type->lineEdit(), Qt::Key_Return);
        QCOMPARE(m_ui->messages(), Strings{"Invalid cue type."});
        QCOMPARE(type->currentText(), QStringLiteral("Track"));
        QCOMPARE(LevelColour(grid(), 3), kRed);

        // The index is cleared first to show that the activated handler itself sets the box to
        // Preset. kCuePreset is passed as the row number.
        type->setCurrentIndex(-1);
        emit type->activated(kCuePreset); // chosen from the list
        QCOMPARE(type->currentText(), QStringLiteral("Preset"));
        QCOMPARE(LevelColour(grid(), 3), kBlack); // a Preset cue's levels are all its own
        QVERIFY(m_window->session().pending());
    }

    // ---- Selection, copy and paste, Set Channel Levels

    void shiftClickRightClickAndSetChannelLevels()
    {
        openTracking();
        clickButton("RightButton");
        // A right-click with no channels selected only beeps.
        RightClickGrid(grid(), 5);
        QCOMPARE(m_beeps, 1); // no selection
        ClickChannel(grid(), 5);
        QCOMPARE(ChannelBackground(grid(), 5), ThemeColour(TThemeColour::Selected));
        // A Shift click below the start beeps and leaves the selection as it was.
        ClickChannel(grid(), 3, Qt::ShiftModifier);
        QCOMPARE(m_beeps, 2); // below the start
        // A Ctrl click beeps too, so only plain and Shift clicks select.
        ClickChannel(grid(), 7, Qt::ControlModifier);
        QCOMPARE(m_beeps, 3);
        // Shift on 20 selects every channel from 5 to 20, and 4 and 21 stay unselected.
        ClickChannel(grid(), 20, Qt::ShiftModifier);
        for (int c : {5, 12, 20})
            QCOMPARE(ChannelBackground(grid(), c), ThemeColour(TThemeColour::Selected));
        QCOMPARE(ChannelBackground(grid(), 21), ThemeColour(TThemeColour::ChannelRow));
        QCOMPARE(ChannelBackground(grid(), 4), ThemeColour(TThemeColour::ChannelRow));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(LevelCell(grid(), 30)).center());
        QCOMPARE(ChannelBackground(grid(), 5), ThemeColour(TThemeColour::Selected)); // level cells do not select

        // The dialog's answer is armed before the right-click opens it. Any level row works once
        // there is a selection, so row 60 applies to channels 5..20.
        WhenModal<TfmInputLevel2>([](TfmInputLevel2* dialog) {
            TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("75"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
        });
        RightClickGrid(grid(), 60);
        // 75 is written to channels 5..20 as hard levels, and channel 21 is untouched.
        for (int c = 5; c <= 20; ++c) {
            QCOMPARE(LevelShown(grid(), c), QStringLiteral("75"));
            QCOMPARE(LevelColour(grid(), c), kBlack);
        }
        QCOMPARE(LevelShown(grid(), 21), QString());
        QCOMPARE(ChannelBackground(grid(), 5), ThemeColour(TThemeColour::ChannelRow)); // the selection is cleared

        ClickChannel(grid(), 3);
        WhenModal<TfmInputLevel2>([](TfmInputLevel2* dialog) {
            // The Null choice withdraws the selected channel's level instead of setting one.
            QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("rbNull")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
        });
        RightClickGrid(grid(), 3);
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40")); // withdrawn: tracks cue 1 again
        QCOMPARE(LevelColour(grid(), 3), kRed);

        // Clicking the start channel again clears the selection, and m_beeps still at 3 shows
        // neither click beeped.
        ClickChannel(grid(), 9);
        ClickChannel(grid(), 9);
        QCOMPARE(ChannelBackground(grid(), 9), ThemeColour(TThemeColour::ChannelRow)); // the start again clears
        QCOMPARE(m_beeps, 3);
    }

    void copyOneToTenPasteAt505()
    {
        std::vector<std::pair<int, int>> levels;
        for (int c = 1; c <= 10; ++c)
            levels.emplace_back(c, c * 10);
        // Channels 1..10 hold 10..100 in one Preset cue.
        open({{10, kCuePreset, levels}});
        // Paste is off until something is copied.
        QVERIFY(!child<QAction>("mnuPaste")->isEnabled());
        grid()->setFocus();
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(m_beeps, 1); // nothing selected
        ClickChannel(grid(), 1);
        ClickChannel(grid(), 10, Qt::ShiftModifier);
        key(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(child<QAction>("mnuPaste")->isEnabled());
        // Only 505..512 fit, eight channels: channel c gets (c-504)×10, so 505 gets 10 and 512
        // gets 80. The copied 90 and 100 fall past 512.
        ClickChannel(grid(), 505);
        key(Qt::Key_V, Qt::ControlModifier);
        for (int c = 505; c <= 512; ++c)
            QCOMPARE(LevelShown(grid(), c), QString::number((c - 504) * 10));
        QCOMPARE(LevelShown(grid(), 504), QString());
        // The copied channels keep their levels.
        for (int c = 1; c <= 10; ++c)
            QCOMPARE(LevelShown(grid(), c), QString::number(c * 10));
        // A paste that runs past channel 512 does not beep.
        QCOMPARE(m_beeps, 1);
        QVERIFY(m_window->session().pending());
    }

    // ---- Leaving a cue

    void noLeavesEveryCueAsBefore()
    {
        openTracking();
        const TCueList before = show();
        clickButton("RightButton");
        // Edits on cue 2 include a level that tracks into cue 3, another level, the type and the
        // name, so No has all of them to drop.
        TypeLevel(grid(), 3, QStringLiteral("90"));
        TypeLevel(grid(), 100, QStringLiteral("15"));
        emit child<QComboBox>("TypeCombo")->activated(kCueAutostartPreset);
        TypeInto(edit("NameEdit"), QStringLiteral("changed"));
        grid()->setFocus();
        m_ui->answer(Answer::No);
        clickButton("LeftButton");
        QCOMPARE(m_ui->messages(), Strings{"Do want to keep your changes?"});
        // No restores both the show and the working copy of cues 2 and 3, and showChanged stays 0.
        QVERIFY(show() == before);
        QVERIFY(m_window->session().working().cue(2) == before.cue(2));
        QVERIFY(m_window->session().working().cue(3) == before.cue(3));
        QCOMPARE(m_state->globals.showChanged, std::uint8_t(0));
        // Back on cue 2, it shows its original tracked 40 in red and an empty name.
        clickButton("RightButton");
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40"));
        QCOMPARE(LevelColour(grid(), 3), kRed);
        QCOMPARE(edit("NameEdit")->text(), QString());
    }

    void pickingFromTheList()
    {
        openTracking();
        auto* list = child<QListWidget>("ListBox1");
        // Each list row is a cue number, and the current row follows the cue on display.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1"));
        QCOMPARE(list->currentRow(), 0);
        auto pick = [list](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };
        pick(2);
        QCOMPARE(label(), QStringLiteral("Cue # 3"));
        TypeLevel(grid(), 8, QStringLiteral("33"));
        // A pick asks its own question, worded differently from the arrows' one. Cancel stays on
        // cue 3.
        m_ui->answer(Answer::Cancel);
        pick(0);
        QCOMPARE(m_ui->messages(), Strings{"Do you want to keep the changes you have made?"});
        QCOMPARE(label(), QStringLiteral("Cue # 3"));
        QCOMPARE(list->currentRow(), 2); // the list shows the cue on display again
        // Yes keeps the 33 in cue 3 and then moves to cue 1.
        m_ui->answer(Answer::Yes);
        pick(0);
        QCOMPARE(label(), QStringLiteral("Cue # 1"));
        QCOMPARE(percent(3, 8), 33);
    }

    // ---- Insert and delete

    void insertInTheMiddleShowsTheNewCue()
    {
        openTracking();
        // The dialog's answer is armed before the menu command opens it.
        AnswerInsertCue(QStringLiteral("2.5"), kCueTrack);
        trigger("mnuInsert");
        // Cue 2.5 sorts between cues 2 and 3, and the new cue tracks 40 on channel 3 from the cues
        // before it.
        QCOMPARE(label(), QStringLiteral("Cue # 2.5"));
        QCOMPARE(child<QListWidget>("ListBox1")->currentItem()->text(), QStringLiteral("2.5"));
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40"));
        QCOMPARE(show().count, 4);
        TypeLevel(grid(), 9, QStringLiteral("15"));
        // The new cue is index 3 of the working copy, and channel 9 is levels[8], stored as the
        // byte PercentToLevel(15).
        QCOMPARE(m_window->session().working().cue(3).levels[8], PercentToLevel(15));
    }

    void duplicateAndFullListAreRefused()
    {
        openTracking();
        AnswerInsertCue(QStringLiteral("2"), kCuePreset);
        trigger("mnuInsert");
        // A number that matches an existing cue is refused with a message, and no cue is added.
        QCOMPARE(m_ui->messages(), Strings{"The cue you entered, 2, matches one already in the show."});
        QCOMPARE(show().count, 3);

        // The window is hidden while the list is filled to kMaxCues with numbers 1..kMaxCues, then
        // shown so it opens on the full list.
        m_window->hide();
        show().Clear();
        for (int k = 1; k <= kMaxCues; ++k)
            show().cue(k).number = static_cast<std::uint16_t>(k);
        show().count = kMaxCues;
        m_window->show();
        QCoreApplication::processEvents();
        m_ui->clear();
        // With the list full, Insert refuses before the number dialog opens.
        trigger("mnuInsert"); // no dialog opens
        QCOMPARE(m_ui->messages(), Strings{"Sorry.\n\nYou cannot insert any more Cues."});
    }

    void deletingTheLastCueLeavesNoCues()
    {
        open({{10, kCuePreset, {{1, 50}}}});
        // The Yes is queued before Delete because the delete asks for confirmation.
        m_ui->answerYes();
        trigger("mnuDelete");
        QCOMPARE(m_ui->messages(), Strings{"Are you sure you want to delete cue 1?"});
        // With no cues left, the grid, the boxes, the type and Delete are all off, and the list is
        // empty.
        QCOMPARE(label(), QStringLiteral("No Cues"));
        QVERIFY(!grid()->isEnabled());
        QVERIFY(!edit("NameEdit")->isEnabled());
        QVERIFY(!child<QComboBox>("TypeCombo")->isEnabled());
        QVERIFY(!child<QAction>("mnuDelete")->isEnabled());
        QCOMPARE(child<QListWidget>("ListBox1")->count(), 0);
        QCOMPARE(LevelShown(grid(), 1), QString());
        QCOMPARE(show().count, 0);
        // A delete changes the show at once and sets showChanged.
        QCOMPARE(m_state->globals.showChanged, std::uint8_t(1));
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        // With nothing pending, closing adds no question to the delete's one.
        QCOMPARE(m_ui->messages().size(), std::size_t(1)); // closing asks nothing
    }

    void noCuesQuestion()
    {
        // The No is queued before open because opening on an empty list asks at once.
        m_ui->answerNo();
        open({});
        QCOMPARE(m_ui->messages(), Strings{"There are no cues.\n\nDo you want to insert one?"});
        QCOMPARE(label(), QStringLiteral("No Cues"));
        QVERIFY(!grid()->isEnabled());

        // Yes, then Cancel in the dialog: asked again on the way back.
        m_window->hide();
        m_ui->clear();
        // Answers are queued in the order asked: Yes to insert, Cancel in the number dialog, then
        // No to the repeated question.
        m_ui->answerYes();
        WhenModal<TfmInsertQ>([](TfmInsertQ* dialog) { dialog->reject(); });
        m_ui->answerNo();
        m_window->show();
        QCoreApplication::processEvents();
        // Two questions were asked: the first, and the repeat after the dialog was cancelled.
        QCOMPARE(m_ui->messages().size(), std::size_t(2));

        // Yes, then a number.
        m_window->hide();
        m_ui->clear();
        m_ui->answerYes();
        // Yes and then 5 as a Track cue makes that cue the only one, and the editor comes up on
        // it.
        AnswerInsertCue(QStringLiteral("5"), kCueTrack);
        m_window->show();
        QCoreApplication::processEvents();
        QCOMPARE(label(), QStringLiteral("Cue # 5"));
        QVERIFY(grid()->isEnabled());
        QCOMPARE(show().count, 1);
        QCOMPARE(show().cue(1).type, std::uint8_t(kCueTrack));
    }

    void ctrlZTakesBackATypedLevelAndNothingIsLeftToKeep()
    {
        openTracking();
        clickButton("RightButton");
        TypeLevel(grid(), 3, QStringLiteral("60"));
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("60"));
        // The undo item is named after the step it would take back.
        QCOMPARE(child<QAction>("mnuUndo")->text(), QStringLiteral("&Undo Typing"));

        grid()->setFocus();
        // Ctrl+Z on the grid takes back the typed 60, so the tracked 40 shows red again.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40"));
        QCOMPARE(LevelColour(grid(), 3), kRed);
        QCOMPARE(child<QAction>("mnuRedo")->text(), QStringLiteral("&Redo Typing"));
        // Ctrl+Shift+Z redoes the step.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("60"));
        trigger("mnuUndo");
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40"));
        // None of these keys or menu commands beeped.
        QCOMPARE(m_beeps, 0);
        // Nothing left to undo: the item says so at once, and Ctrl+Z changes nothing.
        QCOMPARE(child<QAction>("mnuUndo")->text(), QStringLiteral("&Undo"));
        QVERIFY(!child<QAction>("mnuUndo")->isEnabled());
        QVERIFY(child<QAction>("mnuRedo")->isEnabled());
        // Ctrl+Z with nothing to undo leaves the cell at 40.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40"));

        clickButton("btnClose"); // every edit undone: no keep question

        expectClosedWithoutQuestion();
        // The show still has cue 2 tracking 40.
        QCOMPARE(percent(2, 3), 40);
    }

    void closingAsksAboutPendingChanges()
    {
        openTracking();
        TypeLevel(grid(), 1, QStringLiteral("10"));
        // Cancel to the close question leaves the window open.
        m_ui->answer(Answer::Cancel);
        clickButton("btnClose");
        QVERIFY(m_window->isVisible());
        m_ui->answer(Answer::Yes);
        // Escape closes the window like Close and asks the same question, and Yes stores 10 in cue
        // 1.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_ui->messages(), (Strings{"Do you want to keep your changes?", "Do you want to keep your changes?"}));
        QCOMPARE(percent(1, 1), 10);

        // Reopened: the first cue, Cue Only Mode cleared.
        child<QCheckBox>("CueCheckBox")->setChecked(true);
        // Reopening starts again on the first cue with Cue Only Mode off, in both the box and the
        // session.
        m_window->show();
        QCoreApplication::processEvents();
        QVERIFY(!child<QCheckBox>("CueCheckBox")->isChecked());
        QVERIFY(!m_window->session().cueOnlyMode());
    }

    void helpOpensTopicTen()
    {
        int topic = 0;
        // The help callback is replaced before the window opens, so F1 reports its topic here
        // instead of opening help.
        m_window->setHelp([&topic](int t) { topic = t; });
        openTracking();
        QTest::keyClick(grid(), Qt::Key_F1);
        QCOMPARE(topic, 10);
    }

    void clearCueEditDisplayEmptiesBoxesAndLevels()
    {
        openTracking();
        m_window->hide();
        // Clearing while hidden empties the level texts, the boxes and the type box but keeps the
        // channel numbers.
        m_window->clearCueEditDisplay();
        QCOMPARE(LevelShown(grid(), 3), QString());
        QCOMPARE(ChannelCell(grid(), 3).data().toString(), QStringLiteral("3")); // the channel numbers stay
        QCOMPARE(edit("TimeUpEdit")->text(), QString());
        QCOMPARE(child<QComboBox>("TypeCombo")->currentText(), QString());
        m_window->show();
        QCoreApplication::processEvents();
        // Showing the window again fills it from the cue list.
        QCOMPARE(LevelShown(grid(), 3), QStringLiteral("40"));
    }
};

std::unique_ptr<QObject> MakeCueEdit2Test()
{
    // Hands the test object out as a QObject, so the class itself stays local to this file.
    return std::make_unique<TestCueEdit2>();
}

} // namespace lumora::test

#include "CueEdit2Test.moc"
