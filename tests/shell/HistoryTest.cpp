// Edit > Undo, Redo and History... through the main window's real menus and windows.

#include "shell/ShellFixture.h"

#include "cues/CueEditSession.h"
#include "cues/CueList.h"
#include "cues/CueListSheet.h"
#include "document/StepChanges.h"
#include "shell/HistoryWindow.h"
#include "shell/Startup.h"
#include "shell/WindowRegistry.h"
#include "show/ValueHelpers.h"
#include "store/Recovery.h"
#include "subs/SubEditSession.h"
#include "support/RandomShow.h"
#include "support/WindowTests.h"
#include "widgets/Grid.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QWindow>
#include <QtTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// Compiles the harness's current show into a scratch image and returns the file bytes, so two
// states can be compared byte for byte rather than field by field.
std::vector<std::uint8_t> Compiled(TShellHarness& h)
{
    TShowImage scratch;
    CompileSnapshotImage(h.state(), scratch);
    return {scratch.file().begin(), scratch.file().end()};
}

// The Yes is queued before the trigger so that it is waiting when the reset item asks its
// question; without it the reset would not go through.
void ResetThroughTheMenu(TShellHarness& h, const char* item)
{
    h.messages.answerYes();
    h.trigger(item);
}

// Whatever fails in the handler of an editing window, the window closes when the handler
// is left: the test then fails instead of waiting.
auto RejectOnLeaving(QWidget* w)
{
    // The guard only rejects a window that is still visible, so a window already closed by its own
    // Close button is left alone. The cast assumes every window handed here is a QDialog.
    return qScopeGuard([w] {
        if (w->isVisible())
            qobject_cast<QDialog*>(w)->reject();
    });
}

// Inside the editing window w: types keys into the cell of its level grid at (row, column),
// the first key on the grid and the rest into the cell editor it opens, and leaves the
// cell with Return.
void TypeIntoLevelGrid(QWidget* w, int row, int column, const QString& keys)
{
    // QVERIFY in this helper returns only from the helper, so callers check
    // QTest::currentTestFailed before going on.
    auto* grid = w->findChild<TGrid*>(QStringLiteral("tsGrid1"));
    QVERIFY(grid);
    // Activating and waiting first matters because the key clicks below reach only the focused
    // widget of the active window.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QModelIndex cell = grid->gridModel().index(row, column);
    // Scrolling first keeps the cell on screen, so the editor opens over a visible cell.
    grid->scrollTo(cell);
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    grid->setCurrentIndex(cell);
    // Only the first key goes to the grid: it opens the cell editor. The wait below holds until a
    // line edit has focus, and the remaining keys are then typed into that editor.
    QTest::keyClicks(grid, keys.left(1));
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), keys.mid(1));
    // Return commits the value. The wait that follows ensures editing has ended before the caller
    // reads the show.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!grid->isEditing());
}

} // namespace

// Each test builds its own TShellHarness, and every modal window is answered by a handler queued
// with OnNextModal before the menu item that opens it is triggered.
class TestHistory final : public QObject {
    Q_OBJECT

private slots:
    // After each test no queued modal handler may be left unused. Any that remain are cancelled so
    // they cannot answer a window in the next test.
    void cleanup()
    {
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
    }

    // In a fresh harness Undo starts disabled. Redo carries two shortcuts, Ctrl+Shift+Z first and
    // then Ctrl+Y.
    void editMenuStandsBetweenFileAndViewWithItsShortcuts()
    {
        TShellHarness h;
        QCOMPARE(h.action("mnuUndo")->text(), QStringLiteral("&Undo"));
        QVERIFY(!h.action("mnuUndo")->isEnabled());
        QCOMPARE(h.action("mnuUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(h.action("mnuRedo")->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                                        QKeySequence(Qt::CTRL | Qt::Key_Y)}));
        QCOMPARE(h.action("mnuHistory")->text(), QStringLiteral("&History..."));
    }

    // Typing a level, undoing it and saving must rewrite the saved file byte for byte.
    void keptLevelUndoneThenSavedGivesTheOriginalFile()
    {
        TShellHarness h(EditorWindows());
        for (std::uint16_t n : {10, 20, 30})
            h.state().show().cueList.InsertCue(n, kCueTrack);
        const QString file = h.saveAs(QStringLiteral("levels.lmr"));
        const QByteArray original = ReadFile(file);
        // The saved show file has the fixed size kShowFileSize, so the byte comparison at the end
        // covers the whole file.
        QCOMPARE(original.size(), qsizetype(kShowFileSize));

        h.messages.answerYes(); // keep the changes
        OnNextModal([](QWidget* w) {
            const auto closeAnyway = RejectOnLeaving(w);
            // Types 60 into channel 5's cell of the cue editor's level grid. The check below reads
            // the value back from the cue's levels[4] as a percent.
            TypeIntoLevelGrid(w, CueGridLevelRow(5, kCueGridColumns), CueGridColumn(5, kCueGridColumns),
                              QStringLiteral("60"));
            // On failure the handler returns without clicking Close, and the RejectOnLeaving guard
            // closes the window instead.
            if (QTest::currentTestFailed())
                return;
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        });
        h.trigger("mnuCueEditor");
        QCOMPARE(LevelToPercent(h.state().show().cueList.cue(1).levels[4]), 60);
        QCOMPARE(h.globals().showChanged, 1);
        QCOMPARE(h.action("mnuUndo")->text(), QStringLiteral("&Undo Cue Editor"));

        h.trigger("mnuUndo");
        // Undo brings the show back to the state that was saved, so showChanged drops back to 0.
        QCOMPARE(h.globals().showChanged, 0); // back at the saved point: nothing to ask on exit
        QCOMPARE(h.action("mnuRedo")->text(), QStringLiteral("&Redo Cue Editor"));
        h.trigger("mnuSave");
        QCOMPARE(ReadFile(file), original);
        // The cue editor asked whether to keep the changes, and the queued Yes answered it.
        QVERIFY(h.messages.texts().contains(QStringLiteral("Do you want to keep your changes?")));
    }

    // Reset All has to undo and redo exactly: the show, the notes and the loadedFromFile flag are
    // all compared, along with the compiled bytes.
    void resetAllUndoneBringsEverySectionBack()
    {
        TShellHarness h;
        FillRandomShow(h.state().show(), 17, {.cues = 200, .everySub = true, .everyEffect = true});
        h.globals().notes = "call at six";
        h.globals().loadedFromFile = 1;
        // catchUp takes the direct changes to the state in as a history step of their own, so that
        // Reset All becomes a separate step after them.
        h.main->document().catchUp();
        const TShow before = h.state().show();
        const auto bytesBefore = Compiled(h);

        ResetThroughTheMenu(h, "mnuResetAll");
        QCOMPARE(h.action("mnuUndo")->text(), QStringLiteral("&Undo Reset All"));
        QVERIFY(h.state().show().cueList.count == 0);
        const auto bytesReset = Compiled(h);

        h.trigger("mnuUndo");
        QVERIFY(h.state().show() == before);
        QCOMPARE(h.globals().notes, std::string("call at six"));
        QCOMPARE(h.globals().loadedFromFile, 1);
        QVERIFY(Compiled(h) == bytesBefore);
        QCOMPARE(h.globals().showChanged, 1); // the saved point is the empty show of the start

        h.trigger("mnuRedo");
        QVERIFY(Compiled(h) == bytesReset);
        // Redo clears the notes again, which shows that Reset All covers the globals' notes as
        // well as the show.
        QCOMPARE(h.globals().notes, std::string());
    }

    // After catchUp and four resets there are five steps, and the window lists six rows, newest
    // first, with the start row last. Row 3 is Reset Cues. Going to it leaves two steps applied,
    // the random show and Reset Cues, which is why the position becomes 2 and the show equals
    // shows[1].
    void historyWindowJumpsBackThreeSteps()
    {
        TShellHarness h;
        FillRandomShow(h.state().show(), 5);
        h.main->document().catchUp();
        std::vector<TShow> shows{h.state().show()};
        for (const char* item : {"mnuResetCues", "mnuResetSubs", "mnuResetEffects", "mnuResetMacros"}) {
            ResetThroughTheMenu(h, item);
            shows.push_back(h.state().show());
        }
        // The position counts applied steps: one from catchUp plus four resets gives 5.
        QCOMPARE(h.main->document().history().position(), std::size_t{5});

        OnNextModal([&h](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("fmHistory"));
            auto* view = w->findChild<QTableView*>(QStringLiteral("grdHistory"));
            QVERIFY(view);
            QCOMPARE(view->model()->rowCount(), 6);
            QCOMPARE(view->model()->index(0, THistoryModel::MadeBy).data().toString(), QStringLiteral("Reset Macros"));
            QCOMPARE(view->model()->index(5, THistoryModel::MadeBy).data().toString(),
                     QString::fromLatin1(kHistoryStartRow));
            QVERIFY(view->selectionModel()->isRowSelected(0, {}));
            QVERIFY(!w->findChild<QLabel*>(QStringLiteral("lblDropped"))->isVisible());
            if (qEnvironmentVariableIsSet("LUMORA_HISTORY_SCREENSHOT"))
                w->grab().save(qEnvironmentVariable("LUMORA_HISTORY_SCREENSHOT"));
            view->selectRow(3); // just after Reset Cues: three steps back
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnGoTo")), Qt::LeftButton);
            // After Go To, the row the show now stands at is drawn bold.
            QCOMPARE(view->model()->index(3, THistoryModel::MadeBy).data(Qt::FontRole).value<QFont>().bold(), true);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        });
        h.trigger("mnuHistory");
        QCOMPARE(h.main->document().history().position(), std::size_t{2});
        QVERIFY(h.state().show() == shows[1]); // the first step brought the random show in
        QCOMPARE(h.action("mnuRedo")->text(), QStringLiteral("&Redo Reset Subs"));
        QCOMPARE(h.action("mnuUndo")->text(), QStringLiteral("&Undo Reset Cues"));

        // A new change drops the steps that were taken back.
        ResetThroughTheMenu(h, "mnuResetPatches");
        // Three steps remain: the catchUp step, Reset Cues and the new Reset Patches. The two
        // taken-back steps are gone, so Redo is disabled.
        QCOMPARE(h.main->document().history().steps().size(), std::size_t{3});
        QVERIFY(!h.action("mnuRedo")->isEnabled());
    }

    // Ctrl+Z inside the editor undoes the typing in the grid itself. The Undo text is read before
    // the key is pressed.
    void ctrlZInsideTheSubmasterEditorTakesBackATypedLevel()
    {
        TShellHarness h(EditorWindows());
        // The submaster is set to kSubNormal before the editor opens.
        h.state().show().sub(1, 1).SubType = kSubNormal;
        QString undoText;
        QString cellAfterUndo;
        OnNextModal([&](QWidget* w) {
            const auto closeAnyway = RejectOnLeaving(w);
            TypeIntoLevelGrid(w, SubGridLevelRow(7, kSubGridColumns), SubGridColumn(7, kSubGridColumns),
                              QStringLiteral("5"));
            if (QTest::currentTestFailed())
                return;
            auto* grid = w->findChild<TGrid*>(QStringLiteral("tsGrid1"));
            const QModelIndex cell =
                grid->gridModel().index(SubGridLevelRow(7, kSubGridColumns), SubGridColumn(7, kSubGridColumns));
            QCOMPARE(cell.data().toString(), QStringLiteral("5"));
            undoText = w->findChild<QAction*>(QStringLiteral("mnuUndo"))->text();
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            cellAfterUndo = cell.data().toString();
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        });
        h.trigger("mnuSubEditor");
        QCOMPARE(undoText, QStringLiteral("&Undo Typing"));
        QCOMPARE(cellAfterUndo, QString());
        // With every edit taken back, the editor asks no keep question, and the show stays
        // unchanged.
        QVERIFY(h.messages.texts().isEmpty()); // every edit undone: no keep question
        QCOMPARE(h.globals().showChanged, 0);
    }

    // After the import replaces the show, the cue list's undo step must be summed up as the single
    // cell edit, not as the import.
    void aCellEditAfterAnImportAsANewShowIsSummedUpAsThatEdit()
    {
        TShellHarness h(EditorWindows());
        const QString file = h.path("desk.asc");
        WriteFile(file, "IDENT 3:0\r\nCUE 1\r\nTEXT Opening state of the stage\r\nUP 5\r\nCHAN 1/50\r\nCUE 2\r\nUP "
                        "5\r\nCUE 3\r\nUP 5\r\nCHAN 3/40\r\n"
                        "TEXT Sunrise over the hills\r\nCUE 4\r\nUP 5\r\nCUE 5\r\nUP 5\r\nCUE 6\r\nUP 5\r\nCHAN "
                        "2/70\r\nCUE 7\r\nUP 5\r\nTEXT Blackout at the end of act\r\nENDDATA\r\n");
        // The file-open dialog is answered with this file through the harness's dialogs.
        h.dialogs.fileOpenAnswers.push_back(file);
        OnNextModal([](QWidget* w) {
            auto* newShow = w->findChild<QRadioButton*>(QStringLiteral("rbNewShow"));
            QTest::mouseClick(newShow, Qt::LeftButton, {}, QPoint(6, newShow->height() / 2));
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        h.messages.answerYes(); // start a new project
        h.trigger("mnuImportAscii");
        // The ASCII text holds seven CUE records, so the import gives seven cues.
        QCOMPARE(h.state().show().cueList.count, 7);

        h.messages.answerYes(); // keep the changes
        OnNextModal([](QWidget* w) {
            const auto closeAnyway = RejectOnLeaving(w);
            // Row 1 is cue 2, whose time up is 5 in the import. Typing 3 stores 30 in timeUp, as
            // the check below shows.
            TypeIntoLevelGrid(w, 1, static_cast<int>(TCueListColumn::TimeUp), QStringLiteral("3"));
            if (QTest::currentTestFailed())
                return;
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        });
        h.trigger("mnuCueList");
        QCOMPARE(h.state().show().cueList.cue(2).timeUp, 30);
        QCOMPARE(QString::fromStdString(h.main->document().history().undoStep()->summary),
                 QStringLiteral("cue 2 \u2014 time up: 5 \u2192 3"));
    }

    // The title carries Qt's "[*]": an asterisk while the show holds unsaved changes,
    // following every change, save, undo and redo through the menus.
    void titleMarksUnsavedChangesUntilTheyAreSavedOrTakenBack()
    {
        // windowTitle holds Qt's "[*]" placeholder. The native window's title shows it as "*" only
        // while the window is modified, and as nothing otherwise.
        TShellHarness h;
        h.main->show();
        // This reads the title from the native window handle, and gives an empty string before
        // that handle exists.
        const auto shown = [&h] { return h.main->windowHandle() ? h.main->windowHandle()->title() : QString(); };
        QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
        QCOMPARE(shown(), QStringLiteral("Lumora Offline Editor - Untitled"));

        FillRandomShow(h.state().show(), 11);
        h.main->document().catchUp();
        QVERIFY(h.main->isWindowModified());
        QCOMPARE(shown(), QStringLiteral("Lumora Offline Editor - Untitled*"));
        h.saveAs(QStringLiteral("marked.lmr"));
        QVERIFY(!h.main->isWindowModified());
        QCOMPARE(shown(), QStringLiteral("Lumora Offline Editor - marked.lmr"));

        const struct {
            const char* item;
            bool marked;
        } steps[] = {
            {"mnuResetSubs", true}, {"mnuUndo", false}, {"mnuRedo", true},        {"mnuSave", false},
            {"mnuResetCues", true}, {"mnuUndo", false}, {"mnuResetMacros", true},
        };
        for (const auto& step : steps) {
            // Reset items ask a question first, so they need a queued Yes. Undo, Redo and Save are
            // triggered directly.
            if (QByteArray(step.item).startsWith("mnuReset"))
                ResetThroughTheMenu(h, step.item);
            else
                h.trigger(step.item);
            QVERIFY2(h.main->isWindowModified() == step.marked, step.item);
            // The window's modified flag must follow document().changed() after every step, not
            // just match the expected mark.
            QCOMPARE(h.main->isWindowModified(), h.main->document().changed());
        }
        QCOMPARE(shown(), QStringLiteral("Lumora Offline Editor - marked.lmr*"));

        // Answering Yes to New: the changes go (kept as a backup first), and the mark with them.
        h.messages.answerYes();
        h.trigger("mnuNew");
        QVERIFY(!h.main->isWindowModified());
        // The status bar reports that the unsaved changes were kept.
        QCOMPARE(h.main->statusBar()->currentMessage(), QString::fromLatin1(kMsgUnsavedKept));
    }

    // The window opens wide enough for its columns, marks the step the show file holds,
    // shows the chosen step's whole change list, counts in words, and works from the
    // keyboard alone.
    void historyWindowShowsEverythingAndWorksFromTheKeyboard()
    {
        // The history here holds the catchUp step, then Reset Cues (saved to the file), then Reset
        // Subs, so the window lists three steps plus the start row.
        TShellHarness h;
        FillRandomShow(h.state().show(), 5, {.cues = 120});
        h.main->document().catchUp();
        ResetThroughTheMenu(h, "mnuResetCues");
        h.saveAs(QStringLiteral("history.lmr")); // the file holds the show after Reset Cues
        ResetThroughTheMenu(h, "mnuResetSubs");
        bool ran = false;
        OnNextModal([&](QWidget* w) {
            const auto closeAnyway = RejectOnLeaving(w);
            ran = true;
            QCOMPARE(w->objectName(), QStringLiteral("fmHistory"));
            auto* view = w->findChild<QTableView*>(QStringLiteral("grdHistory"));
            auto* changes = w->findChild<QPlainTextEdit*>(QStringLiteral("memChanges"));
            auto* go = w->findChild<QPushButton*>(QStringLiteral("btnGoTo"));
            auto* close = w->findChild<QPushButton*>(QStringLiteral("btnClose"));
            QVERIFY(view && changes && go && close);
            QAbstractItemModel* model = view->model();
            // The tester checks the model's consistency for as long as it lives and reports
            // through QtTest.
            QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            Shoot(w, "history-default");

            // Row 1 is Reset Cues, the step the file holds.
            QCOMPARE(model->index(1, THistoryModel::MadeBy).data().toString(), QStringLiteral("Reset Cues"));
            QStringList savedColumn;
            for (int row = 0; row < model->rowCount(); ++row)
                savedColumn << model->index(row, THistoryModel::Saved).data().toString();
            // Only row 1, Reset Cues, is marked saved, since the file was written just after it.
            QCOMPARE(savedColumn, (QStringList{QString(), QStringLiteral("saved"), QString(), QString()}));
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblSteps"))->text(), QStringLiteral("3 steps"));

            // Nothing is cut: every column is as wide as its texts, the summary too.
            for (int column = 0; column < THistoryModel::ColumnCount; ++column)
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QModelIndex cell = model->index(row, column);
                    const QVariant font = cell.data(Qt::FontRole);
                    // A cell's own font is used where it sets one, for example the bold current
                    // row, and the view's font otherwise. The column must be at least as wide as
                    // the text drawn in that font.
                    const int needed = QFontMetrics(font.isValid() ? font.value<QFont>() : view->font())
                                           .horizontalAdvance(cell.data().toString());
                    QVERIFY2(view->columnWidth(column) >= needed,
                             qPrintable(QStringLiteral("column %1 row %2").arg(column).arg(row)));
                }
            QVERIFY(view->horizontalHeader()->stretchLastSection());
            // (The summaries are whole unless the window is as wide as the screen lets it be.)

            // The chosen step's whole change list.
            const TShowHistory& history = h.main->document().history();
            // The newest row is chosen at first, and it matches step index 2, Reset Subs.
            QCOMPARE(changes->toPlainText(), QString::fromStdString(StepChangeList(history, 2)));
            // More than three line breaks shows that the whole change list is there, not a single
            // summary line.
            QVERIFY(changes->toPlainText().count(QLatin1Char('\n')) > 3);

            // Names a person would say, and the keyboard: Tab goes round, Down chooses,
            // Enter goes to the step, Escape closes.
            for (QWidget* control : std::initializer_list<QWidget*>{view, changes, go, close})
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            // Tab goes round view, change list, Go To, Close and back to the view.
            QTRY_COMPARE(QApplication::focusWidget(), view);
            QTest::keyClick(view, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), changes);
            QTest::keyClick(changes, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), go);
            QTest::keyClick(go, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), close);
            QTest::keyClick(close, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), view);
            // Two presses of Down move from row 0 to row 2, the catchUp step, which is step index
            // 0.
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Down);
            QCOMPARE(changes->toPlainText(), QString::fromStdString(StepChangeList(history, 0)));
            QTest::keyClick(view, Qt::Key_Return);
            // Return goes to that step, leaving one step applied and two taken back. The window
            // stays open.
            QCOMPARE(history.position(), std::size_t{1});
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblSteps"))->text(),
                     QStringLiteral("3 steps, 2 steps taken back"));
            QVERIFY(w->isVisible());

            w->resize(1400, 760);
            Shoot(w, "history-enlarged");
            QTest::keyClick(view, Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        });
        h.trigger("mnuHistory");
        QVERIFY(ran);
        // Escape only closed the window, so the position reached with Return stays.
        QCOMPARE(h.main->document().history().position(), std::size_t{1});
    }

    // The size is kept in the given settings: the inner scope destroys the first window before the
    // second opens, so the size can come back only through the ini file.
    void historyWindowKeepsTheSizeItWasGiven()
    {
        TShellHarness h;
        const QString file = h.path(QStringLiteral("settings.ini"));
        QSettings settings(file, QSettings::IniFormat);
        QSize opened;
        {
            TfmHistory window(
                h.main->document(), [](std::size_t) {}, &settings);
            opened = window.size();
            QVERIFY(opened.width() >= 640);
            window.resize(opened + QSize(200, 100));
            window.reject();
        }
        TfmHistory again(
            h.main->document(), [](std::size_t) {}, &settings);
        QCOMPARE(again.size(), opened + QSize(200, 100));
    }

    // editUndo is called while the Show Notes window is still open. It must show
    // kMsgCloseEditingFirst and leave the notes as "x".
    void undoIsRefusedWhileAnEditingWindowIsOpen()
    {
        TShellHarness h;
        h.globals().notes = "x";
        // changedBy records the direct change to the notes, so there is a step for undo to refuse.
        h.state().changedBy("Show Notes");
        OnNextModal([&h](QWidget* w) {
            h.main->editUndo();
            qobject_cast<QDialog*>(w)->reject();
        });
        h.trigger("mnuShowNotes");
        QCOMPARE(h.messages.texts(), QStringList{QString::fromLatin1(kMsgCloseEditingFirst)});
        QCOMPARE(h.globals().notes, std::string("x"));
    }
};

LUMORA_EDITOR_TEST_MAIN(TestHistory)

#include "HistoryTest.moc"
