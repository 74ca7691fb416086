// The tracking editor through its widgets: the sheet, typing with tracking, type
// changes, selection and Set Channel Levels, Insert and Delete, closing, and the status
// line. With LUMORA_SCREENSHOT_DIR set, a sheet of 40 cues is also saved there as a PNG.

#include "CueDialogAnswers.h"
#include "SheetWindowsSupport.h"

#include "cues/CueDialogs.h"
#include "cues/InputLev2.h"
#include "cues/InsertQ.h"
#include "cues/Track.h"
#include "show/ValueHelpers.h"
#include "support/WindowFixtures.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace lumora::test {

namespace {

// kRed is the font colour of a level carried from an earlier cue and kBlack that of a level set in
// its own cue, as every expectColumn below shows; empty cells in a preset row and hard zeros are
// black too.
const QColor kRed(Qt::red);
const QColor kBlack(Qt::black);

// Cues 1 (Preset, channel 5 at 50%), 2 and 3 (Track).
const std::vector<TCueSetup> kFiftyShow = {{10, kCuePreset, {{5, 50}}}, {20, kCueTrack, {}}, {30, kCueTrack, {}}};

} // namespace

// Each private slot is one Qt Test function, and Qt Test calls init before and cleanup after each
// of them, so every test starts on a new state and window and sees none of another test's edits.
class TestTrack final : public QObject, TWindowFixture<TfmTrack> {
    Q_OBJECT

private:
    // The cue list the editor reads when it fills the sheet, and the one a close answered with Yes
    // writes back into; the close tests read levels from it.
    TCueList& show() { return m_state->show().cueList; }

    // active: keys are typed (a window under a bare X server is shown, never activated).
    void open(const std::vector<TCueSetup>& cues, bool active = true)
    {
        // The cues go into the show before the window is shown, because the sheet is filled from
        // the show at that point; reopeningStartsAfresh relies on the same refill.
        SetCues(show(), cues);
        showWindow(active);
        // Lets the events queued by showing the window run before a test reads cells, widths or
        // the current index.
        QCoreApplication::processEvents();
    }

    // The cell of a cue (1..) and channel (1..512).
    QString text(int cue, int channel) const { return CellText(grid(), cue - 1, TrackChannelColumn(channel)); }
    // Rows are zero-based, so cue 1 is row 0; the colour tells a hard level (black) from a tracked
    // one (red).
    QColor font(int cue, int channel) const { return CellFont(grid(), cue - 1, TrackChannelColumn(channel)); }
    void type(int cue, int channel, const QString& keys)
    {
        // Goes through a real cell editor, so the sheet's handling of the committed text runs
        // exactly as it does for keys typed by hand.
        TypeIntoCell(grid(), cue - 1, TrackChannelColumn(channel), keys);
    }
    void click(int cue, int channel, Qt::KeyboardModifiers modifiers = {})
    {
        ClickCell(grid(), cue - 1, TrackChannelColumn(channel), modifiers);
    }
    // The column of a channel, as (text, colour) per cue.
    void expectColumn(int channel, const QStringList& texts, const QList<QColor>& colours)
    {
        // The count comes from texts, so colours needs at least as many entries; a column is
        // checked from cue 1 down to that count.
        for (int cue = 1; cue <= texts.size(); ++cue) {
            QCOMPARE(text(cue, channel), texts[cue - 1]);
            QCOMPARE(font(cue, channel), colours[cue - 1]);
        }
    }

    void insertThroughDialog(const QString& number, int type)
    {
        // The answers are set before the click because the click opens the modal insert dialog,
        // which must find them already in place.
        AnswerInsertCue(number, type);
        clickButton("InsertButton");
    }

private slots:
    void init()
    {
        // Each test function gets a state of its own, and the window is made after it so the
        // window is built on that state.
        newState();
        m_state->globals.newShow = 0;
        makeWindow();
    }
    void cleanup()
    {
        // Dropping the window after each test keeps a window from one test out of the next one.
        dropWindow();
    }

    // ---- The sheet

    void sheetHasTheCuesAgainstEveryChannel()
    {
        // Shown before opening, so the test can check that the window hides this status line once
        // the sheet is filled.
        m_ui->showStatus("Loading Track Screen - Please Wait ...");
        // Cue numbers are held in tenths: 10 appears as "1" and 125 as "12.5" in the cue column
        // below.
        open({{10, kCuePreset, {{1, 100}}}, {125, kCueMultipart, {}}});
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Tracking Editor"));
        QCOMPARE(grid()->rows(), 2);
        // 514 columns are the cue column, the type column and 512 channels; the two frozen ones
        // are cue and type.
        QCOMPARE(grid()->columns(), 514);
        QCOMPARE(grid()->frozenColumns(), 2);
        const QAbstractItemModel& model = grid()->gridModel();
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cue"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Type"));
        // The header of column 513 is "512", so the last channel sits in the last column, after
        // the two fixed ones.
        QCOMPARE(model.headerData(513, Qt::Horizontal).toString(), QStringLiteral("512"));
        QCOMPARE(CellText(grid(), 1, 0), QStringLiteral("12.5"));
        QCOMPARE(CellText(grid(), 0, 0), QStringLiteral("1"));
        QCOMPARE(CellText(grid(), 1, 1), QStringLiteral("Multipart"));
        QCOMPARE(text(1, 1), QStringLiteral("100"));
        // The cue column cannot be edited; a cue's number only changes through Insert and Delete.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        // (192, 208, 224) is the background of a cell outside the selection and (80, 112, 160)
        // that of a selected one; the selection tests use the same pair.
        QCOMPARE(CellBackground(grid(), 1, TrackChannelColumn(300)), QColor(192, 208, 224));
        // The selection starts on channel 2 of the first cue.
        QCOMPARE(CellBackground(grid(), 0, TrackChannelColumn(2)), QColor(80, 112, 160));
        QCOMPARE(grid()->currentIndex(), model.index(0, TrackChannelColumn(2)));
        // The main window's status line is hidden once the sheet is filled.
        QCOMPARE(m_ui->shown().back().kind, std::string("hide"));
        QVERIFY(!m_ui->busy());
        QVERIFY(child<QPushButton>("btnDelete")->isEnabled());
        // The tester checks the model's structure when it is built and reports any failure as a
        // QtTest failure; it goes out of scope when the test ends.
        QAbstractItemModelTester tester(&grid()->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void theFrozenColumnsStayWhenTheSheetScrollsSideways()
    {
        // Scrolling to the far right must leave the cue and type columns in view, drawn by the
        // frozen view on top of the sheet.
        open(kFiftyShow);
        grid()->horizontalScrollBar()->setValue(grid()->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QVERIFY(grid()->frozenView()->isVisible());
        QVERIFY(!grid()->frozenView()->isColumnHidden(0));
        QVERIFY(!grid()->frozenView()->isColumnHidden(1));
        // The frozen view shows only columns 0 and 1; from column 2 on, the cells belong to the
        // main view.
        QVERIFY(grid()->frozenView()->isColumnHidden(2));
        // The type column is drawn in the frozen view's viewport, so its cell is still on screen:
        // its left edge is not negative after the scroll.
        QCOMPARE(grid()->cellViewport(1), grid()->frozenView()->viewport());
        QVERIFY(grid()->cellRect(2, 1).left() >= 0);
    }

    void anEmptyShowHasNothingToDelete()
    {
        // With no cues the sheet has zero rows, so Delete is off in both the button and the menu,
        // and a right click has nothing to act on.
        open({});
        QCOMPARE(grid()->rows(), 0);
        QVERIFY(!child<QPushButton>("btnDelete")->isEnabled());
        QVERIFY(!child<QAction>("mnuDelete")->isEnabled());
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, QPoint(50, 50));
        // m_beeps counts the beeps, so exactly one beep came from the right click.
        QCOMPARE(m_beeps, 1);
    }

    // ---- Typing

    void typingTracksOnOrStaysInItsCue_data()
    {
        QTest::addColumn<bool>("cueOnly");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<QColor>>("colours");
        // With tracking, the 80 typed into cue 2 carries on to cue 3 in red; with cue only, cue 3
        // keeps the 50 it showed before, now black, so its look does not change.
        QTest::newRow("tracking") << false << QStringList{"50", "80", "80"} << QList<QColor>{kBlack, kBlack, kRed};
        QTest::newRow("cue only") << true << QStringList{"50", "80", "50"} << QList<QColor>{kBlack, kBlack, kBlack};
    }
    void typingTracksOnOrStaysInItsCue()
    {
        QFETCH(bool, cueOnly);
        QFETCH(QStringList, texts);
        QFETCH(QList<QColor>, colours);
        open(kFiftyShow);
        // Before typing, cues 2 and 3 show cue 1's 50 in red as a tracked level.
        expectColumn(5, {"50", "50", "50"}, {kBlack, kRed, kRed});
        if (cueOnly)
            QTest::mouseClick(child<QCheckBox>("CueCheckBox"), Qt::LeftButton);
        QCOMPARE(m_window->sheet().cueOnlyMode(), cueOnly);
        type(2, 5, "80");
        expectColumn(5, texts, colours);
        // The change stays pending in the sheet; the show itself is written only when closing is
        // answered with Yes.
        QVERIFY(m_window->sheet().pending());
    }

    void emptyingAHardCellTracksAgain()
    {
        // Cue 2 holds a hard 80 that cue 3 tracks.
        open({{10, kCuePreset, {{5, 50}}}, {20, kCueTrack, {{5, 80}}}, {30, kCueTrack, {}}});
        expectColumn(5, {"50", "80", "80"}, {kBlack, kBlack, kRed});
        // Typing an empty text removes cue 2's hard level, so cues 2 and 3 track cue 1's 50 again
        // in red.
        type(2, 5, "");
        expectColumn(5, {"50", "50", "50"}, {kBlack, kRed, kRed});
    }

    // Every key stays in the cell; a text that is no level gives the close's message and
    // comes back into its cell as typed, to be put right or dropped with Escape.
    void aTextThatIsNoLevelComesBack_data()
    {
        QTest::addColumn<QString>("keys");
        // 150 and 1000 are above 100, and "a5" is not a number; all three give the same
        // out-of-range message.
        QTest::newRow("150") << "150";
        QTest::newRow("1000") << "1000";
        QTest::newRow("a5") << "a5";
    }
    void aTextThatIsNoLevelComesBack()
    {
        QFETCH(QString, keys);
        open(kFiftyShow);
        // TypeIntoCell returns the text the editor held, which must be every key typed, none
        // dropped.
        QCOMPARE(TypeIntoCell(grid(), 1, TrackChannelColumn(5), keys), keys);
        QCOMPARE(m_ui->messages(), std::vector<std::string>{"Out-of-range entry at Cue 2, Channel 5."});
        // The editor opens again after the message, possibly later in the event loop, so the check
        // waits for it.
        QTRY_VERIFY(grid()->isEditing());
        QCOMPARE(grid()->currentIndex(), grid()->gridModel().index(1, TrackChannelColumn(5)));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), keys);
        // The column ends at 60, so the new keys replace the text that came back rather than
        // adding to it.
        QTest::keyClicks(editor, QStringLiteral("60"));
        // Tab commits the cell, and the level tracks on to cue 3 as a typed one would.
        QTest::keyClick(editor, Qt::Key_Tab);
        expectColumn(5, {"50", "60", "60"}, {kBlack, kBlack, kRed});
    }

    // Ctrl+C copies the selected channels of the selected cue as a spreadsheet's row;
    // Ctrl+V pastes a spreadsheet's block at the cell cursor, each cell read as typed
    // there with its tracking, as one step, and lists the cells it refused.
    void copyAndPasteWithASpreadsheet()
    {
        open(kFiftyShow);
        click(1, 4);
        // Click and Shift+Click select channels 4 to 6 of cue 1; only channel 5 has a level, so
        // the copied row is three tab-separated cells, with the first and last empty.
        click(1, 6, Qt::ShiftModifier);
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\t50\t\n"));

        // Two rows from cue 2's channel 5 on; cue 3 tracks what cue 2 gets.
        QApplication::clipboard()->setText(QStringLiteral("80\t20\r\n\t101\r\n70\t10\r\n"));
        grid()->setCurrentIndex(grid()->gridModel().index(1, TrackChannelColumn(5)));
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        expectColumn(5, {"50", "80", "80"}, {kBlack, kBlack, kRed});
        // Cue 3's channel 6 shows 20 in red because the refused 101 left it tracking cue 2's 20.
        expectColumn(6, {"", "20", "20"}, {kBlack, kBlack, kRed});
        QCOMPARE(m_ui->messages(), std::vector<std::string>{"Pasted 3 of 6 cells.\n"
                                                            "Not pasted:\nCue 3, Channel 6 \"101\": " +
                                                            std::string(kWhyNotALevel) +
                                                            "\n2 cells lie beyond the edge and were not pasted."});
        // One undo takes back the whole paste, and nothing is left pending.
        trigger("mnuUndo");
        expectColumn(5, {"50", "50", "50"}, {kBlack, kRed, kRed});
        expectColumn(6, {"", "", ""}, {kBlack, kRed, kRed});
        QVERIFY(!m_window->sheet().pending());
    }

    // ---- Types

    void presetAndTrackTypeChanges()
    {
        open({{10, kCuePreset, {{5, 50}, {6, 30}}}, {20, kCueTrack, {}}, {30, kCueTrack, {}}});
        // Making cue 2 a Preset turns the levels it tracked, 50 and 30, into black hard ones, and
        // even its empty channel 7 goes black.
        ChooseFromList(grid(), 1, kTrackTypeColumn, kCuePreset);
        QCOMPARE(CellText(grid(), 1, kTrackTypeColumn), QStringLiteral("Preset"));
        for (int channel : {5, 6})
            QCOMPARE(font(2, channel), kBlack);
        QCOMPARE(text(2, 5), QStringLiteral("50"));
        QCOMPARE(text(2, 6), QStringLiteral("30"));
        QCOMPARE(font(2, 7), kBlack);

        // Back to Track, channel 7, which has no level anywhere above, tracks again in red, and
        // cue 3 keeps tracking cue 2.
        ChooseFromList(grid(), 1, kTrackTypeColumn, kCueTrack);
        QCOMPARE(font(2, 5), kBlack); // hard where the row above shows a level
        QCOMPARE(font(2, 7), kRed);
        QCOMPARE(font(3, 5), kRed);

        ChooseFromList(grid(), 2, kTrackTypeColumn, kCueMultipart);
        QCOMPARE(CellText(grid(), 2, kTrackTypeColumn), QStringLiteral("MultiPart"));
        // A type change is a pending edit just like a typed level.
        QVERIFY(m_window->sheet().pending());
    }

    // ---- Selection and Set Channel Levels

    void setChannelLevelsOnAShiftClickedRange()
    {
        open(kFiftyShow);
        // The click moves the highlight from the starting cell, channel 2, to channel 4.
        click(1, 4);
        QCOMPARE(CellBackground(grid(), 0, TrackChannelColumn(2)), QColor(192, 208, 224)); // the old highlight goes
        // A Shift+Click further along the same row selects the range in between without a beep.
        click(1, 6, Qt::ShiftModifier);
        for (int channel : {4, 5, 6})
            QCOMPARE(CellBackground(grid(), 0, TrackChannelColumn(channel)), QColor(80, 112, 160));
        QCOMPARE(m_beeps, 0);

        // The right button anywhere on the sheet acts on the selection.
        WhenModal<TfmInputLevel2>([](TfmInputLevel2* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            TypeInto(edit, QStringLiteral("100"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // The click lands on cue 3 channel 40, outside the selection, yet the levels go to cue 1's
        // channels 4 to 6 and track on to cues 2 and 3.
        ClickCell(grid(), 2, TrackChannelColumn(40), {}, Qt::RightButton);
        for (int channel : {4, 5, 6})
            expectColumn(channel, {"100", "100", "100"}, {kBlack, kRed, kRed});
        // Channel 7, just past the range, stays empty.
        QCOMPARE(text(1, 7), QString());
        QCOMPARE(CellBackground(grid(), 0, TrackChannelColumn(4)), QColor(192, 208, 224)); // the selection is cleared

        // Without a selection the right button only beeps.
        ClickCell(grid(), 0, TrackChannelColumn(4), {}, Qt::RightButton);
        // The beep count goes from 0 to 1, so only this second right click beeped.
        QCOMPARE(m_beeps, 1);
    }

    void nullChannelsAndACancelClearTheSelection()
    {
        open({{10, kCuePreset, {{5, 50}}}, {20, kCueTrack, {{5, 80}}}, {30, kCueTrack, {}}});
        // Null removes the levels in the selection: cue 2's hard 80 goes, and cues 2 and 3 track
        // cue 1's 50 again.
        WhenModal<TfmInputLevel2>([](TfmInputLevel2* dialog) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("rbNull")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
        });
        click(2, 5);
        ClickCell(grid(), 1, TrackChannelColumn(5), {}, Qt::RightButton);
        expectColumn(5, {"50", "50", "50"}, {kBlack, kRed, kRed});

        // Cancelling the dialog changes no level but still clears the selection.
        WhenModal<TfmInputLevel2>([](TfmInputLevel2* dialog) { dialog->reject(); });
        click(3, 5);
        ClickCell(grid(), 2, TrackChannelColumn(5), {}, Qt::RightButton);
        QVERIFY(!m_window->sheet().hasSelection());
    }

    void clicksThatBeep()
    {
        open(kFiftyShow);
        click(1, 10);
        // A Shift+Click on a channel below the start of the selection is refused with a beep.
        click(1, 9, Qt::ShiftModifier); // lower than the start
        QCOMPARE(m_beeps, 1);
        // A Shift+Click on another row neither beeps nor moves the selection, which stays on cue
        // 1.
        click(2, 12, Qt::ShiftModifier); // another row: nothing
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_window->sheet().selectedCue(), 1);
        // Ctrl+Click is refused with a second beep.
        click(1, 12, Qt::ControlModifier);
        QCOMPARE(m_beeps, 2);
        ClickCell(grid(), 1, kTrackCueColumn); // the cue column selects nothing
        QCOMPARE(m_window->sheet().selectedCue(), 1);
        QCOMPARE(m_beeps, 2);
    }

    // The cell the keys move to is the one highlighted and the one typing goes into:
    // Shift along the row extends the selection that Set Channel Levels then acts on.
    void movingWithTheKeysCarriesTheSelection()
    {
        open(kFiftyShow);
        grid()->setFocus();
        // The cursor starts on cue 1 channel 2; Right, Right, Down takes it to cue 2 channel 4,
        // and the highlight follows.
        QCOMPARE(grid()->currentIndex(), grid()->gridModel().index(0, TrackChannelColumn(2)));
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
            QTest::keyClick(grid(), key);
        QCOMPARE(CellBackground(grid(), 0, TrackChannelColumn(2)), QColor(192, 208, 224));
        QCOMPARE(CellBackground(grid(), 1, TrackChannelColumn(4)), QColor(80, 112, 160));
        // Two Shift+Right presses grow the selection to channels 4 to 6 of cue 2.
        QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
        for (int channel : {4, 5, 6})
            QCOMPARE(CellBackground(grid(), 1, TrackChannelColumn(channel)), QColor(80, 112, 160));
        QCOMPARE(m_beeps, 0);

        // Typing goes into the cell at the cursor, the end of the range.
        QTest::keyClicks(grid(), QStringLiteral("3"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid()->isEditing());
        QCOMPARE(text(2, 6), QStringLiteral("35"));
        // Channel 5 of cue 2 still shows the 50 tracked from cue 1, so the typing touched only
        // channel 6.
        QCOMPARE(text(2, 5), QStringLiteral("50"));

        WhenModal<TfmInputLevel2>([](TfmInputLevel2* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            TypeInto(edit, QStringLiteral("70"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // The typing kept the selection, so the dialog's 70 goes to channels 4 to 6 of cue 2 and
        // tracks on to cue 3, while cue 1 is left as it was.
        ClickCell(grid(), 2, TrackChannelColumn(40), {}, Qt::RightButton);
        for (int channel : {4, 5, 6})
            expectColumn(channel, {channel == 5 ? "50" : "", "70", "70"}, {kBlack, kBlack, kRed});

        // A move to another row starts the selection there; Shift back past its start beeps.
        click(2, 6);
        // Shift+Up moves to cue 1 at channel 6 and starts a new selection there instead of
        // spanning two rows.
        QTest::keyClick(grid(), Qt::Key_Up, Qt::ShiftModifier);
        QVERIFY(m_window->sheet().selectedCue() == 1 && m_window->sheet().selectionStart() == 6);
        // Shift+Left would end the selection below its start of 6, so it beeps and the end stays
        // at 6.
        QTest::keyClick(grid(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_window->sheet().selectionEnd(), 6);
    }

    // Keys that leave a typed cell (Right at the end of the text, Down) carry the
    // selection as any move does.
    void leavingATypedCellWithTheKeysCarriesTheSelection()
    {
        open(kFiftyShow);
        grid()->setFocus();
        // The first key goes to the sheet and opens the editor; the following keys go to that
        // editor, which has the focus.
        QTest::keyClicks(grid(), QStringLiteral("4"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        // Right at the end of "45" commits it and moves to channel 3, where a new selection
        // starts.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(text(1, 2), QStringLiteral("45"));
        QCOMPARE(grid()->currentIndex(), grid()->gridModel().index(0, TrackChannelColumn(3)));
        QVERIFY(m_window->sheet().selectedCue() == 1 && m_window->sheet().selectionStart() == 3);
        QTest::keyClicks(grid(), QStringLiteral("6"));
        // Down commits the 6 and moves to cue 2, carrying the selection start on channel 3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(text(1, 3), QStringLiteral("6"));
        QVERIFY(m_window->sheet().selectedCue() == 2 && m_window->sheet().selectionStart() == 3);
        QCOMPARE(CellBackground(grid(), 1, TrackChannelColumn(3)), QColor(80, 112, 160));
        QCOMPARE(m_beeps, 0);
    }

    // ---- Insert and delete

    void insertingTrackCue25_data()
    {
        QTest::addColumn<bool>("cueOnly");
        QTest::newRow("tracking") << false;
        QTest::newRow("cue only") << true;
    }
    void insertingTrackCue25()
    {
        QFETCH(bool, cueOnly);
        // Cue 2 sets channel 6 to 70 and cue 3 sets channel 8 to 10, so the insert is checked
        // against carried levels from two cues.
        open({{10, kCuePreset, {{5, 50}}}, {20, kCueTrack, {{6, 70}}}, {30, kCueTrack, {{8, 10}}}});
        child<QCheckBox>("CueCheckBox")->setChecked(cueOnly);
        // "2.5" is 25 in tenths, so the new cue goes between 20 and 30, into row 2.
        insertThroughDialog(QStringLiteral("2.5"), kCueTrack);
        QCOMPARE(grid()->rows(), 4);
        QCOMPARE(CellText(grid(), 2, kTrackCueColumn), QStringLiteral("2.5"));
        QCOMPARE(CellText(grid(), 2, kTrackTypeColumn), QStringLiteral("Track"));
        if (!cueOnly) {
            expectColumn(5, {"50", "50", "50", "50"}, {kBlack, kRed, kRed, kRed});
            expectColumn(6, {"", "70", "70", "70"}, {kBlack, kBlack, kRed, kRed});
        } else {
            // In cue-only mode the new cue holds hard zeros where levels would carry in, and cue
            // 3, now row 3, gets 50 and 70 as hard levels so it looks as it did before.
            expectColumn(5, {"50", "50", "0", "50"}, {kBlack, kRed, kBlack, kBlack});
            expectColumn(6, {"", "70", "0", "70"}, {kBlack, kBlack, kBlack, kBlack});
            expectColumn(8, {"", "", "", "10"}, {kBlack, kRed, kRed, kBlack});
        }
        // The cursor moves to the new cue's row.
        QCOMPARE(grid()->currentIndex().row(), 2);
        QVERIFY(m_window->sheet().pending());
    }

    void insertingANumberThatExistsIsRefused()
    {
        open(kFiftyShow);
        insertThroughDialog(QStringLiteral("2"), kCueTrack);
        // The number matches cue 20, so the cue is refused with a warning and no row is added.
        QCOMPARE(m_ui->messages(), std::vector<std::string>{"The cue you entered duplicates one already in the show."});
        QCOMPARE(m_ui->shown().back().kind, std::string("warning"));
        QCOMPARE(grid()->rows(), 3);
    }

    void deleteAsksAndRefillsTheSheet()
    {
        open(kFiftyShow);
        // Delete acts on the cue under the cursor, row 1, which is cue 2.
        grid()->setCurrentIndex(grid()->gridModel().index(1, TrackChannelColumn(5)));
        m_ui->answerYes();
        QTest::mouseClick(child<QPushButton>("btnDelete"), Qt::LeftButton);
        QCOMPARE(m_ui->messages(), std::vector<std::string>{"Are you sure you want to delete cue 2?"});
        QCOMPARE(grid()->rows(), 2);
        // Cue 3 moves up to row 1, and its channel 5 still tracks cue 1's 50.
        QCOMPARE(CellText(grid(), 1, kTrackCueColumn), QStringLiteral("3"));
        expectColumn(5, {"50", "50"}, {kBlack, kRed});

        // Two Yes answers are set for the two deletes that follow, one per question, which empty
        // the sheet.
        m_ui->answerYes();
        m_ui->answerYes();
        child<QAction>("mnuDelete")->trigger();
        child<QAction>("mnuDelete")->trigger();
        QCOMPARE(grid()->rows(), 0);
        QVERIFY(!child<QPushButton>("btnDelete")->isEnabled());
    }

    // ---- Closing

    void closingWithoutChangesAsksNothing()
    {
        open(kFiftyShow);
        click(2, 5);
        // Neither moving the cursor nor switching cue-only mode is a change, so closing asks no
        // question.
        QTest::mouseClick(child<QCheckBox>("CueCheckBox"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("btnClose"), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_ui->messages().empty());
    }

    void ctrlZTakesBackATypedLevelAndNothingIsLeftToKeep()
    {
        open(kFiftyShow);
        type(2, 5, "80");
        expectColumn(5, {"50", "80", "80"}, {kBlack, kBlack, kRed});
        // The Undo menu item is named after the last step, here a typed level.
        QCOMPARE(m_window->findChild<QAction*>(QStringLiteral("mnuUndo"))->text(), QStringLiteral("&Undo Typing"));
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        expectColumn(5, {"50", "50", "50"}, {kBlack, kRed, kRed});
        // Ctrl+Shift+Z redoes the typing.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        expectColumn(5, {"50", "80", "80"}, {kBlack, kBlack, kRed});
        // Undoing once more leaves nothing pending, so closing does not ask about keeping changes.
        m_window->findChild<QAction*>(QStringLiteral("mnuUndo"))->trigger();
        QTest::mouseClick(child<QPushButton>("btnClose"), Qt::LeftButton); // no keep question
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_ui->messages().empty());
        // levels is indexed from 0, so levels[4] is channel 5, still at cue 2's tracked 50.
        QCOMPARE(LevelToPercent(show().cue(2).levels[4]), 50);
    }

    void closingWithYesKeepsTheChangesInTheShow()
    {
        open(kFiftyShow);
        type(2, 5, "80");
        m_ui->answerYes();
        QTest::mouseClick(child<QPushButton>("btnClose"), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_ui->messages().back(), std::string("Do you want to keep the changes you have made?"));
        // Yes writes the sheet into the show: cue 3's channel 5 holds the 80 tracked from cue 2,
        // and the show is marked as changed.
        QCOMPARE(LevelToPercent(show().cue(3).levels[4]), 80);
        QCOMPARE(m_state->globals.showChanged, std::uint8_t(1));
    }

    void closingAppliesTheCellBeingTyped()
    {
        open(kFiftyShow);
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->gridModel().index(2, TrackChannelColumn(9)));
        QTest::keyClicks(grid(), QStringLiteral("4"));
        QVERIFY(grid()->isEditing());
        // Cancel keeps the window open, but closing has already committed the "4" being typed into
        // its cell.
        m_ui->answer(IUserInterface::Answer::Cancel);
        child<QAction>("mnuClose")->trigger();
        QVERIFY(m_window->isVisible());
        QCOMPARE(text(3, 9), QStringLiteral("4"));
        m_ui->answerNo();
        m_window->close();
        QVERIFY(!m_window->isVisible());
        // levels[8] is channel 9, where the 4 was typed.
        QCOMPARE(show().cue(3).levels[8], 0); // No leaves the show as it was
    }

    void reopeningStartsAfresh()
    {
        open(kFiftyShow);
        QTest::mouseClick(child<QCheckBox>("CueCheckBox"), Qt::LeftButton);
        type(2, 5, "80");
        // No drops the typed level; the next show rebuilds the sheet from the show and resets the
        // cue-only box.
        m_ui->answerNo();
        m_window->close();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(!child<QCheckBox>("CueCheckBox")->isChecked());
        QVERIFY(!m_window->sheet().cueOnlyMode());
        QCOMPARE(text(2, 5), QStringLiteral("50"));
    }

    // ---- A look at a real sheet

    void screenshotOfForty()
    {
        const QByteArray dir = qgetenv("LUMORA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LUMORA_SCREENSHOT_DIR is not set");
        std::vector<TCueSetup> cues;
        for (int k = 1; k <= 40; ++k) {
            // Every fourth cue gets an extra 5 tenths, so k = 4 gives 45, shown as "4.5"; cue 1
            // and every multiple of 13 are Presets, multiples of 9 are Autostart Track cues, the
            // rest Track.
            TCueSetup cue{static_cast<std::uint16_t>(k * 10 + (k % 4 == 0 ? 5 : 0)),
                         static_cast<std::uint8_t>(
                             k == 1 || k % 13 == 0 ? kCuePreset : (k % 9 == 0 ? kCueAutostartTrack : kCueTrack)),
                         {}};
            for (int channel = 1; channel <= 40; ++channel)
                if (k == 1 || (channel + k) % 7 == 0)
                    cue.hardPercents.push_back({channel, (channel * 13 + k * 7) % 101});
            cues.push_back(cue);
        }
        // The size is set before showing so the picture has room for many columns and rows.
        m_window->resize(1200, 800);
        // Not activated, as under a bare X server; this test types no keys.
        open(cues, false);
        click(3, 4);
        // A selected range on cue 3 makes the highlight show in the picture.
        click(3, 9, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        const QString path = QString::fromLocal8Bit(dir) + QStringLiteral("/tracking-sheet.png");
        QVERIFY(m_window->grab().save(path));
        qInfo("saved %s", qPrintable(path));
        // Scrolled to the last channels and cues: the cue and type columns stay.
        grid()->horizontalScrollBar()->setValue(grid()->horizontalScrollBar()->maximum());
        grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const QString scrolled = QString::fromLocal8Bit(dir) + QStringLiteral("/tracking-sheet-scrolled.png");
        QVERIFY(m_window->grab().save(scrolled));
        qInfo("saved %s", qPrintable(scrolled));
    }
};

std::unique_ptr<QObject> MakeTrackTest()
{
    // The caller gets sole ownership of the new test object through the unique_ptr.
    return std::make_unique<TestTrack>();
}

} // namespace lumora::test

#include "TrackTest.moc"
