// The main window: its look, its menus, toolbar and buttons, the close query, New, the
// Reset commands, the view commands with their navigation loops, print and help.

#include "shell/ErrorHandler.h"
#include "shell/ShellFixture.h"
#include "shell/hlpabout.h"
#include "show/LumoraError.h"
#include "support/SystemReasons.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <QDir>
#include <QFileInfo>

using namespace lumora;
using namespace lumora::test;
using Reply = IMessagePresenter::Reply;
using Icon = IUserInterface::Icon;

namespace {

// A show as the program starts it.
TShow Fresh()
{
    // Builds the show the tests compare against after New and the Reset commands: a default show
    // passed through ResetShow, so `==` against it checks the state a reset leaves.
    TShow show;
    show.ResetShow();
    return show;
}

// Registers a logging fake for all thirteen screens. With every screen present, every view command
// is enabled, and each visit is recorded in log in the order it happens.
TWindowRegistry AllFakeScreens(TScreenLog& log)
{
    return FakeScreens(log, {TScreen::CueEditor, TScreen::CueList, TScreen::Track, TScreen::SubEditor,
                             TScreen::SubList, TScreen::Patch, TScreen::Profile, TScreen::Effect, TScreen::Macro,
                             TScreen::QvType, TScreen::QvDevice, TScreen::QvAction, TScreen::QvPosition});
}

} // namespace

// Each private slot is one QTest test function, run in declaration order by QTest::qExec. A slot
// ending in _data fills the rows for the slot of the same name without the suffix, which then runs
// once per row. cleanup runs after each test function.
class TestMainMenu final : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void startsAsAnEmptyUntitledShow();
    void windowHasTheDescribedLayout();
    void toolbarButtonsCarryIconsTipsAndHints_data();
    void toolbarButtonsCarryIconsTipsAndHints();
    void menusCarryTheirTextsAndShortcuts();
    void commandsOfMissingScreensAndReportsStayDisabled();

    void closeQueryFollowsTheAnswer_data();
    void closeQueryFollowsTheAnswer();
    void closingUnchangedShowAsksNothing();
    void closingUntitledShowAndCancellingSaveAsStaysOpen();
    void closingWhenTheSaveFailsStaysOpen();
    void exitRunsTheCloseQuery();

    void newWithoutChangesAsksOnlyTheQuestion();
    void newWithChangesWarnsAndResets();

    void resetAsksAndResetsOneKind_data();
    void resetAsksAndResetsOneKind();
    void resetAllKeepsTheTitleAndTheCloseQueryAsks();

    void eachViewCommandOpensItsScreen_data();
    void eachViewCommandOpensItsScreen();
    void submasterScreensHandOverToEachOther();
    void quorvelScreensFollowCodesExceptFromTheViewMenu();
    void navigationToAMissingScreenEndsTheChain();
    void trackShowsItsLoadingTextOnlyAfterAnOpen();

    void helpOpensTheContentsTopic();
    void aboutShowsTheVersion();
    void errorOfACommandIsShownAfterItsCleanUp();
    void errorHandlerNamesUnexpectedErrors();

    void titleShowsTheFileNamePart_data();
    void titleShowsTheFileNamePart();
};

// Every test builds its own TShellHarness, so no window or globals carry over between tests; only
// the modal handler queue is shared, and this guards it.
void TestMainMenu::cleanup()
{
    // On failure QCOMPARE returns from cleanup at once, so CancelModalHandlers only runs when the
    // count is already zero; a test that leaves a handler unused is reported here.
    QCOMPARE(PendingModalHandlers(), 0);
    CancelModalHandlers();
}

// ---- Look

void TestMainMenu::startsAsAnEmptyUntitledShow()
{
    // The harness builds the main window as the program starts it, and every assertion below reads
    // the globals straight after construction.
    TShellHarness h;
    // "[*]" is Qt's placeholder for the window-modified mark, so it stays at the end of the title
    // even for an untitled show.
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
    QCOMPARE(h.globals().showChanged, 0);
    QCOMPARE(h.globals().newShow, 1);
    QCOMPARE(h.globals().loadedFromFile, 0);
    QCOMPARE(h.globals().loadedFromDiskette, 0);
    QCOMPARE(h.globals().importing, 0);
    QCOMPARE(h.globals().driveLetter, 'A');
    QVERIFY(h.globals().notes.empty());
    // The folder must be non-empty before back() is read; the && order keeps back() off an empty
    // string.
    QVERIFY(!h.globals().programFolder.empty() && h.globals().programFolder.back() == '/');
    // The status panel stays hidden until a screen load shows it (see
    // trackShowsItsLoadingTextOnlyAfterAnOpen).
    QVERIFY(!h.main->statusPanel()->isVisible());
    QVERIFY(h.main->isVisible());
    // the shows folder is made when missing, and the dialogs start there
    QVERIFY(QFileInfo(h.showsFolder->location()).isDir());
    QCOMPARE(h.main->showsFolder(), h.showsFolder->location());
    QVERIFY(h.messages.boxes.empty());
}

void TestMainMenu::windowHasTheDescribedLayout()
{
    TShellHarness h;
    // client area below the menu bar
    QCOMPARE(h.main->width(), 632);
    QCOMPARE(h.main->height() - h.main->menuBar()->height(), 404);
    // Equal minimum and maximum sizes are what forbid resizing; the missing maximize hint matches
    // that.
    QCOMPARE(h.main->minimumSize(), h.main->maximumSize()); // no resize
    QVERIFY(!(h.main->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(h.main->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(h.main->centralWidget()->palette().color(QPalette::Window), QColor(192, 208, 224));
    QVERIFY(h.main->centralWidget()->autoFillBackground());

    auto* toolBar = h.main->findChild<QToolBar*>(QStringLiteral("ToolBar"));
    QVERIFY(toolBar);
    // A separator has no button, so only real actions are checked. A toolbar too short or too
    // narrow would move buttons into the extension menu, leaving widgetForAction null or hidden.
    QCOMPARE(toolBar->height(), 38);
    // every button fits: none is pushed into the overflow menu
    for (QAction* a : toolBar->actions())
        if (!a->isSeparator())
            QVERIFY2(toolBar->widgetForAction(a) && toolBar->widgetForAction(a)->isVisible(),
                     qPrintable(a->objectName()));

    // the large buttons stand in three columns
    QMap<int, QStringList> columns;
    // The buttons are grouped by their x coordinate. QMap keeps keys sorted, so first(),
    // values().at(1) and last() are the left, middle and right columns; 5 + 5 + 4 gives the
    // fourteen buttons. Within a column the texts follow findChildren order.
    for (QPushButton* b : h.main->centralWidget()->findChildren<QPushButton*>())
        columns[b->x()] << b->text();
    QCOMPARE(columns.size(), 3);
    QCOMPARE(columns.first(), (QStringList{"Cue Editor", "Cue List", "Track", "Submaster Editor", "Submaster List"}));
    QCOMPARE(columns.values().at(1), (QStringList{"Patch", "Profile", "Effect", "Macro", "Show Notes"}));
    QCOMPARE(columns.last(), (QStringList{"QV Type", "QV Device", "QV Action", "QV Position"}));

    // The panel is found by object name elsewhere, so the name is part of what is checked.
    QLabel* panel = h.main->statusPanel();
    QCOMPARE(panel->objectName(), QStringLiteral("StatusPanel"));
    QVERIFY(panel->font().italic());
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(0, 255, 255));
}

void TestMainMenu::toolbarButtonsCarryIconsTipsAndHints_data()
{
    // One row per toolbar action, giving its object name, its short tooltip and the longer
    // status-bar hint. The four QV rows have an empty hint, which skips the hover check below.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("hint");
    const char* rows[][3] = {
        {"tbNew", "New", "Create a new Show"},
        {"tbOpen", "Open", "Open a saved Show"},
        {"tbSave", "Save", "Save the current Show"},
        {"tbCueEditor", "Cue Editor", "Show Cue Editor Screen"},
        {"tbCueList", "Cue List", "Show Cue List Screen"},
        {"tbTrack", "Track", "Show Track Screen"},
        {"tbSubEditor", "Sub Editor", "Show Submaster Editor Screen"},
        {"tbSubList", "Sub List", "Show Submaster List Screen"},
        {"tbPatch", "Patch", "Show Patch Screen"},
        {"tbProfile", "Profile", "Show Profile Screen"},
        {"tbEffects", "Effects", "Show Effects Screen"},
        {"tbMacros", "Macros", "Show Macro Screen"},
        {"tbQvType", "QV Type", ""},
        {"tbQvDevice", "QV Device", ""},
        {"tbQvAction", "QV Action", ""},
        {"tbQvPosition", "QV Position", ""},
        {"tbShowNotes", "Show Notes", "Edit the Show Notes"},
        {"tbHelp", "Help", "System Help"},
    };
    // The object name doubles as the row tag, so a failing row names its button.
    for (const auto& r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << QString::fromLatin1(r[2]);
}

void TestMainMenu::toolbarButtonsCarryIconsTipsAndHints()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QFETCH(QString, hint);
    TShellHarness h;
    auto* toolBar = h.main->findChild<QToolBar*>(QStringLiteral("ToolBar"));
    QStringList order;
    for (QAction* a : toolBar->actions())
        if (!a->isSeparator())
            order << a->objectName();
    // The 18 non-separator actions match the 18 data rows, so together with the contains check
    // every button is covered exactly once.
    QCOMPARE(order.size(), 18);
    QAction* a = h.action(qPrintable(name));
    QVERIFY(a);
    QVERIFY(order.contains(name));
    QCOMPARE(a->toolTip(), tip);
    QCOMPARE(a->statusTip(), hint);
    QVERIFY(!a->icon().isNull());
    // A non-null QIcon can still give no pixmap; asking for 24x24 checks that an image really
    // renders at toolbar size.
    QVERIFY(!a->icon().pixmap(24, 24).isNull());
    // the long hint reaches the status bar when the pointer enters the button
    QWidget* button = toolBar->widgetForAction(a);
    QCOMPARE(button->toolTip(), tip);
    if (!hint.isEmpty()) {
        // Enabling the button first makes the hint check independent of whatever enabled state the
        // window gave it, for example for a screen the harness lacks.
        button->setEnabled(true);
        // The event is delivered directly at local point (4,4), with the matching global point, so
        // the real cursor is never moved.
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), button->mapToGlobal(QPointF(4, 4)));
        QApplication::sendEvent(button, &enter);
        // On enter, the action's status tip must appear in the main window's status bar, not only
        // in the tooltip.
        QCOMPARE(h.main->statusBar()->currentMessage(), hint);
    }
}

void TestMainMenu::menusCarryTheirTextsAndShortcuts()
{
    TShellHarness h;
    // An empty QKeySequence `{}` means the item must have no shortcut. Trailing spaces, as in "QV
    // Type ", are part of the expected text.
    const struct {
        const char* name;
        const char* text;
        QKeySequence shortcut;
    } items[] = {
        {"mnuNew", "&New", QKeySequence(Qt::Key_F2)},
        {"mnuOpen", "&Open", QKeySequence(Qt::Key_F3)},
        {"mnuImport", "&Import...", {}},
        {"mnuSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuSaveAs", "S&ave As...", {}},
        {"mnuReadShowDisk", "&Read Show Disk", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"mnuWriteShowDisk", "&Write Show Disk", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"mnuExit", "E&xit", {}},
        {"mnuQvType", "QV Type ", {}},
        {"mnuQvDevice", "QV Device ", {}},
        {"mnuShowNotes", "S&how Notes", {}},
        {"mnuResetAll", "&All", {}},
        {"mnuPrinterSetup", "Printer Setup...", {}},
        {"mnuContents", "&Contents", {}},
        {"mnuAbout", "&About", {}},
    };
    // QVERIFY returns before a missing action is dereferenced, so an unknown name fails cleanly
    // instead of crashing.
    for (const auto& item : items) {
        QAction* a = h.action(item.name);
        QVERIFY(a);
        QCOMPARE(a->text(), QString::fromLatin1(item.text));
        QCOMPARE(a->shortcut(), item.shortcut);
    }
    QStringList menus;
    for (QAction* a : h.main->menuBar()->actions())
        menus << a->text();
    // The menu titles are compared in bar order, including their & accelerator marks.
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&View", "&Reset", "&Print", "&Tools", "&Help"}));
    QCOMPARE(h.action("mnuResetProfiles")->statusTip(), QStringLiteral("Default Profiles"));
}

void TestMainMenu::commandsOfMissingScreensAndReportsStayDisabled()
{
    TScreenLog log;
    // Only the Patch screen is registered, so every command for another screen must start
    // disabled, across all three control kinds.
    TShellHarness h(FakeScreens(log, {TScreen::Patch}));
    for (const char* name : {"mnuCueEditor", "tbCueEditor", "mnuTrack", "tbSubList", "mnuQvPosition", "tbQvAction"})
        QVERIFY2(!h.action(name)->isEnabled(), name);
    for (const char* name : {"btnCueEditor", "btnSubEditor", "btnQvPosition"})
        QVERIFY2(!h.button(name)->isEnabled(), name);
    QVERIFY(h.action("mnuPatch")->isEnabled());
    QVERIFY(h.action("tbPatch")->isEnabled());
    QVERIFY(h.button("btnPatch")->isEnabled());
    // Show Notes is not among the registered screens, yet stays enabled.
    QVERIFY(h.action("mnuShowNotes")->isEnabled());
    QVERIFY(h.button("btnShowNotes")->isEnabled());

    // no report exists yet: every print entry but Printer Setup is disabled
    auto* print = h.main->findChild<QMenu*>(QStringLiteral("mnuPrint"));
    int entries = 0;
    // Separators, submenu entries and actions not named "mnuPrint..." are skipped. mnuPrinterSetup
    // starts with "mnuPrint", so it is counted: 14 entries, 13 disabled and only Printer Setup
    // enabled.
    for (QAction* a : print->findChildren<QAction*>()) {
        if (a->isSeparator() || a->menu() || !a->objectName().startsWith(QStringLiteral("mnuPrint")))
            continue;
        ++entries;
        QVERIFY2(a->isEnabled() == (a->objectName() == QStringLiteral("mnuPrinterSetup")), qPrintable(a->objectName()));
    }
    QCOMPARE(entries, 14);
    // Printer Setup must also work, not just look enabled: its dialog count rises to 1.
    h.trigger("mnuPrinterSetup");
    QCOMPARE(h.dialogs.printerSetups, 1);
}

// ---- Close query

void TestMainMenu::closeQueryFollowsTheAnswer_data()
{
    // The reply is stored as an int and cast back to Reply in the test.
    QTest::addColumn<int>("reply");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel stays open") << int(Reply::Cancel) << false << false;
    QTest::newRow("No closes without writing") << int(Reply::No) << true << false;
    QTest::newRow("Yes saves, then closes") << int(Reply::Yes) << true << true;
}

void TestMainMenu::closeQueryFollowsTheAnswer()
{
    QFETCH(int, reply);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    TShellHarness h;
    // Saving once gives the show a name, so the query uses the "has changed" wording. Deleting the
    // file afterwards lets the saved column show whether Yes writes it again.
    h.saveAs(QStringLiteral("gala.lmr"));
    QFile::remove(h.path(QStringLiteral("gala.lmr")));
    // Without the changed flag the close would ask nothing (see closingUnchangedShowAsksNothing).
    h.globals().showChanged = 1;

    h.messages.answer(static_cast<Reply>(reply));
    // close() returns whether the close event was accepted, which is what the Cancel row refuses.
    QCOMPARE(h.main->close(), closes);
    QCOMPARE(h.messages.texts(),
             QStringList{QStringLiteral("The project gala.lmr has changed! Do you want to save the changes?")});
    QCOMPARE(h.messages.boxes.back().icon, Icon::Warning);
    QCOMPARE(h.messages.boxes.back().buttons, IMessagePresenter::Buttons::YesNoCancel);
    QCOMPARE(QFileInfo::exists(h.path(QStringLiteral("gala.lmr"))), saved);
    // The single call is h.saveAs's own. In the Yes row the count stays at 1 because saving a
    // named show opens no dialog.
    QCOMPARE(h.dialogs.saveCalls, 1); // Save of a named show asks for no name
    // A refused close must leave the show still marked changed, so the next close asks again.
    if (!closes)
        QCOMPARE(h.globals().showChanged, 1);
}

void TestMainMenu::closingUnchangedShowAsksNothing()
{
    TShellHarness h;
    QVERIFY(h.main->close());
    QVERIFY(h.messages.boxes.empty());
}

void TestMainMenu::closingUntitledShowAndCancellingSaveAsStaysOpen()
{
    TShellHarness h;
    // An untitled changed show gets the "new show" question. Yes then opens Save As, and the
    // queued nullopt cancels it.
    h.globals().showChanged = 1;
    h.messages.answerYes();
    h.dialogs.saveAnswers.push_back(std::nullopt);
    QVERIFY(!h.main->close()); // nothing was saved: the show must not be dropped
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Do you want to save this new show?")});
    QCOMPARE(h.dialogs.saveCalls, 1);
    // An empty shows folder proves the cancelled dialog wrote nothing.
    QVERIFY(QDir(h.showsFolder->location()).isEmpty());
    QCOMPARE(h.globals().showChanged, 1);
    // Answering No on the next try drops the show and lets the window close.
    h.messages.answerNo();
    QVERIFY(h.main->close());
}

void TestMainMenu::closingWhenTheSaveFailsStaysOpen()
{
    TShellHarness h;
    h.globals().showChanged = 1;
    h.messages.answerYes();
    // The chosen path lies in a folder that does not exist, so the write fails after the Yes
    // answer.
    h.dialogs.saveAnswers.push_back(h.path(QStringLiteral("missing-folder/show.lmr")));
    QVERIFY(!h.main->close());
    // Two boxes appear in order: the question, then the write error followed by the system's
    // reason text.
    QCOMPARE(h.messages.texts(), (QStringList{QStringLiteral("Do you want to save this new show?"),
                                              QStringLiteral("Error Writing to LMR File.\n") + QString::fromStdString(test::NoSuchFolderReason())}));
    QCOMPARE(h.globals().showChanged, 1);
    // and the next try asks again
    h.messages.answerNo();
    QVERIFY(h.main->close());
}

void TestMainMenu::exitRunsTheCloseQuery()
{
    TShellHarness h;
    h.globals().showChanged = 1;
    // Exit must go through the same query as closing the window: Cancel keeps it visible, No lets
    // it close.
    h.messages.answerCancel();
    h.trigger("mnuExit");
    QVERIFY(h.main->isVisible());
    h.messages.answerNo();
    h.trigger("mnuExit");
    QVERIFY(!h.main->isVisible());
}

// ---- New

void TestMainMenu::newWithoutChangesAsksOnlyTheQuestion()
{
    TShellHarness h;
    // Notes, newShow and cleared patches are all things New would reset, so an unchanged value
    // after a No proves nothing ran.
    h.globals().notes = "keep";
    h.globals().newShow = 0;
    h.state().show().ClearPatches();
    const TShow before = h.state().show();
    h.messages.answerNo();
    h.trigger("mnuNew");
    // With showChanged at 0 the question is the short one-line form; the changed case below adds
    // the backup lines.
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Are you sure you want to start a new project?")});
    QCOMPARE(h.messages.boxes.back().icon, Icon::Warning);
    QCOMPARE(h.messages.boxes.back().buttons, IMessagePresenter::Buttons::YesNo);
    QVERIFY(h.state().show() == before);
    QCOMPARE(h.globals().notes, std::string("keep"));
    QCOMPARE(h.globals().newShow, 0);
}

void TestMainMenu::newWithChangesWarnsAndResets()
{
    TShellHarness h;
    h.saveAs(QStringLiteral("old.lmr"));
    h.globals().showChanged = 1;
    h.globals().notes = "old notes";
    h.globals().newShow = 0;
    h.globals().loadedFromFile = 1;
    // Seven presence flags are set to a mixed pattern, so an accidental reset to all zeros or all
    // ones would show.
    h.globals().presence = {1, 0, 1, 0, 1, 0, 1};
    h.state().show().ClearPatches();
    // The image bytes are copied before New, because image().file() may view the live buffer and
    // would change along with it.
    const auto image = h.state().image().file();
    const std::vector<std::uint8_t> imageBefore(image.begin(), image.end());

    h.messages.answerYes();
    h.trigger("tbNew");
    // Because the show was marked changed, the question carries the lost-data and backup lines.
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Are you sure you want to start a new project?\n"
                                                            "Any unsaved data will be lost.\n"
                                                            "The changes will be kept as a backup first: File > "
                                                            "Open Backup... brings them back.")});
    // New leaves a show equal to Fresh(), an untitled title, no file name and no notes, and clears
    // the changed flag.
    QVERIFY(h.state().show() == Fresh());
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
    QVERIFY(h.globals().fileName.empty());
    QVERIFY(h.globals().notes.empty());
    QCOMPARE(h.globals().newShow, 1);
    QCOMPARE(h.globals().showChanged, 0);
    // what New does not touch
    QCOMPARE(h.globals().loadedFromFile, 1);
    QCOMPARE(h.globals().presence, (TPresenceFlags{1, 0, 1, 0, 1, 0, 1}));
    const auto after = h.state().image().file();
    QVERIFY(std::equal(after.begin(), after.end(), imageBefore.begin(), imageBefore.end()));
}

// ---- Reset

void TestMainMenu::resetAsksAndResetsOneKind_data()
{
    // Each row names a Reset item, its exact question, and whether cuesReset and effectsReset must
    // fire. Only Cues, Effects and All emit a signal, and All emits both.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("cuesSignal");
    QTest::addColumn<bool>("effectsSignal");
    QTest::newRow("Cues") << "mnuResetCues"
                          << "Are you sure you want to reset all of the Cues?" << true << false;
    QTest::newRow("Subs") << "mnuResetSubs"
                          << "Are you sure you want to reset all of the Submasters?" << false << false;
    QTest::newRow("Patches") << "mnuResetPatches"
                             << "Are you sure you want to reset all of the Patches?" << false << false;
    QTest::newRow("Profiles") << "mnuResetProfiles"
                              << "Are you sure you want to reset all of the Profiles?" << false << false;
    QTest::newRow("Effects") << "mnuResetEffects"
                             << "Are you sure you want to reset all of the Effects?" << false << true;
    QTest::newRow("Macros") << "mnuResetMacros"
                            << "Are you sure you want to reset all of the Macros?" << false << false;
    QTest::newRow("All") << "mnuResetAll"
                         << "Are you sure you want to reset the entire show?" << true << true;
}

void TestMainMenu::resetAsksAndResetsOneKind()
{
    QFETCH(QString, item);
    QFETCH(QString, question);
    QFETCH(bool, cuesSignal);
    QFETCH(bool, effectsSignal);
    TShellHarness h;
    // A saved name gives Reset a title and file name it must keep, and clears showChanged so the
    // No branch can check it stays 0.
    h.saveAs(QStringLiteral("tour.lmr"));
    h.state().show().ClearPatches(); // something for Reset Patches to undo
    // Clearing the patches makes the show differ from Fresh(), so only a Patches or All reset
    // brings the default patches back.
    const TShow changed = h.state().show();
    QSignalSpy cues(h.main.get(), &TfmMain::cuesReset);
    QSignalSpy effects(h.main.get(), &TfmMain::effectsReset);

    // On No the show, the changed flag and both signal counts must stay as they were.
    h.messages.answerNo();
    h.trigger(qPrintable(item));
    QCOMPARE(h.messages.texts(), QStringList{question});
    QCOMPARE(h.messages.boxes.back().icon, Icon::Warning);
    QVERIFY(h.state().show() == changed);
    QCOMPARE(h.globals().showChanged, 0);
    QCOMPARE(cues.count() + effects.count(), 0);

    // On Yes the show is marked changed but keeps its title and file name.
    h.messages.answerYes();
    h.trigger(qPrintable(item));
    QCOMPARE(h.globals().showChanged, 1);
    QCOMPARE(cues.count(), cuesSignal ? 1 : 0);
    QCOMPARE(effects.count(), effectsSignal ? 1 : 0);
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - tour.lmr[*]"));
    QCOMPARE(QString::fromStdString(h.globals().fileName), h.path(QStringLiteral("tour.lmr")));
    // For example, Reset Cues leaves the cleared patches in place, so the comparison with
    // Fresh().patches is false; only Patches and All make it true.
    const bool patchesBack = item == QStringLiteral("mnuResetPatches") || item == QStringLiteral("mnuResetAll");
    QCOMPARE(h.state().show().patches == Fresh().patches, patchesBack);
}

void TestMainMenu::resetAllKeepsTheTitleAndTheCloseQueryAsks()
{
    TShellHarness h;
    h.saveAs(QStringLiteral("opera.lmr"));
    // Reset All must clear both loaded flags and the notes while the title keeps the file name.
    h.globals().loadedFromFile = 1;
    h.globals().loadedFromDiskette = 1;
    h.globals().notes = "act one";

    h.messages.answerYes();
    h.trigger("mnuResetAll");
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - opera.lmr[*]"));
    QCOMPARE(h.globals().loadedFromFile, 0);
    QCOMPARE(h.globals().loadedFromDiskette, 0);
    QVERIFY(h.globals().notes.empty());

    // Clearing the message log leaves texts() holding only the close query.
    h.messages.clear();
    h.messages.answerCancel();
    // Reset All marked the show changed, so closing asks and Cancel keeps the window open.
    QVERIFY(!h.main->close());
    QCOMPARE(h.messages.texts(),
             QStringList{QStringLiteral("The project opera.lmr has changed! Do you want to save the changes?")});
}

// ---- View commands

void TestMainMenu::eachViewCommandOpensItsScreen_data()
{
    // Every screen has three controls (menu item, toolbar button, large button), and all must open
    // the same screen. The screen is stored as an int.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("screen");
    const struct {
        const char* control;
        TScreen screen;
    } rows[] = {
        {"mnuCueEditor", TScreen::CueEditor},
        {"tbCueEditor", TScreen::CueEditor},
        {"btnCueEditor", TScreen::CueEditor},
        {"mnuCueList", TScreen::CueList},
        {"tbCueList", TScreen::CueList},
        {"btnCueList", TScreen::CueList},
        {"mnuTrack", TScreen::Track},
        {"tbTrack", TScreen::Track},
        {"btnTrack", TScreen::Track},
        {"mnuSubEditor", TScreen::SubEditor},
        {"tbSubEditor", TScreen::SubEditor},
        {"btnSubEditor", TScreen::SubEditor},
        {"mnuSubList", TScreen::SubList},
        {"tbSubList", TScreen::SubList},
        {"btnSubList", TScreen::SubList},
        {"mnuPatch", TScreen::Patch},
        {"tbPatch", TScreen::Patch},
        {"btnPatch", TScreen::Patch},
        {"mnuProfile", TScreen::Profile},
        {"tbProfile", TScreen::Profile},
        {"btnProfile", TScreen::Profile},
        {"mnuEffect", TScreen::Effect},
        {"tbEffects", TScreen::Effect},
        {"btnEffect", TScreen::Effect},
        {"mnuMacro", TScreen::Macro},
        {"tbMacros", TScreen::Macro},
        {"btnMacro", TScreen::Macro},
        {"mnuQvType", TScreen::QvType},
        {"tbQvType", TScreen::QvType},
        {"btnQvType", TScreen::QvType},
        {"mnuQvDevice", TScreen::QvDevice},
        {"tbQvDevice", TScreen::QvDevice},
        {"btnQvDevice", TScreen::QvDevice},
        {"mnuQvAction", TScreen::QvAction},
        {"tbQvAction", TScreen::QvAction},
        {"btnQvAction", TScreen::QvAction},
        {"mnuQvPosition", TScreen::QvPosition},
        {"tbQvPosition", TScreen::QvPosition},
        {"btnQvPosition", TScreen::QvPosition},
    };
    for (const auto& r : rows)
        QTest::newRow(r.control) << QString::fromLatin1(r.control) << static_cast<int>(r.screen);
}

void TestMainMenu::eachViewCommandOpensItsScreen()
{
    QFETCH(QString, control);
    QFETCH(int, screen);
    TScreenLog log;
    // All fakes are registered so every control is enabled and can be run.
    TShellHarness h(AllFakeScreens(log));
    h.run(control);
    // Exactly one visit is logged: no follow-on screen opens when no navigation result is set.
    QCOMPARE(log.screens(), std::vector<TScreen>{static_cast<TScreen>(screen)});
    // The screen is hidden again by the time the command returns.
    QVERIFY(!h.main->screen(static_cast<TScreen>(screen))->isVisible());
}

void TestMainMenu::submasterScreensHandOverToEachOther()
{
    TScreenLog log;
    TShellHarness h(AllFakeScreens(log));
    // editor -> list -> editor -> closed
    log.results[TScreen::SubEditor] = {kNavSubList, 1};
    log.results[TScreen::SubList] = {kNavSubEditor};
    h.click("btnSubEditor");
    QCOMPARE(log.screens(), (std::vector<TScreen>{TScreen::SubEditor, TScreen::SubList, TScreen::SubEditor}));

    // a code of another family ends the chain
    log.visits.clear();
    // kNavQvPosition belongs to the QV family, so opening from the Submaster list must not follow
    // it.
    log.results[TScreen::SubList] = {kNavQvPosition};
    h.trigger("mnuSubList");
    QCOMPARE(log.screens(), std::vector<TScreen>{TScreen::SubList});
}

void TestMainMenu::quorvelScreensFollowCodesExceptFromTheViewMenu()
{
    TScreenLog log;
    TShellHarness h(AllFakeScreens(log));
    // Started from the toolbar, QvAction's code to QvPosition is followed: two visits.
    log.results[TScreen::QvAction] = {kNavQvPosition};
    h.trigger("tbQvAction");
    QCOMPARE(log.screens(), (std::vector<TScreen>{TScreen::QvAction, TScreen::QvPosition}));

    log.visits.clear();
    // The same result is set again for the menu run, and there it is not followed, leaving one
    // visit.
    log.results[TScreen::QvAction] = {kNavQvPosition};
    h.trigger("mnuQvAction");
    QCOMPARE(log.screens(), std::vector<TScreen>{TScreen::QvAction});

    log.visits.clear();
    // Trace from mnuQvType: Type, then Device, then Action, then Type again. QvType's list has no
    // second entry for that visit, so the chain stops after four visits.
    log.results[TScreen::QvType] = {kNavQvDevice};
    log.results[TScreen::QvDevice] = {kNavQvAction};
    log.results[TScreen::QvAction] = {kNavQvType};
    log.results[TScreen::QvPosition] = {};
    h.trigger("mnuQvType");
    QCOMPARE(log.screens(),
             (std::vector<TScreen>{TScreen::QvType, TScreen::QvDevice, TScreen::QvAction, TScreen::QvType}));
}

void TestMainMenu::navigationToAMissingScreenEndsTheChain()
{
    TScreenLog log;
    // Only QvType is registered. Its code points at QvDevice, which is missing, so the chain stops
    // after the one visit instead of failing.
    TShellHarness h(FakeScreens(log, {TScreen::QvType}));
    log.results[TScreen::QvType] = {kNavQvDevice};
    h.click("btnQvType");
    QCOMPARE(log.screens(), std::vector<TScreen>{TScreen::QvType});
}

void TestMainMenu::trackShowsItsLoadingTextOnlyAfterAnOpen()
{
    TScreenLog log;
    TShellHarness h(AllFakeScreens(log));
    // Before any Open, newShow is 1 and the Track visit sees the status panel hidden.
    h.trigger("mnuTrack");
    QCOMPARE(log.visits.size(), std::size_t{1});
    QVERIFY(!log.visits[0].statusPanelVisible);
    QVERIFY(!h.main->statusPanel()->isVisible());

    // A real show file is written and opened, so newShow drops to 0 before Track is opened again.
    const QString file = h.path(QStringLiteral("any.lmr"));
    WriteFile(file, ShowFileBytes());
    h.dialogs.openAnswers.push_back(file);
    h.trigger("mnuOpen");
    QCOMPARE(h.globals().newShow, 0);
    h.click("btnTrack");
    QCOMPARE(log.visits.size(), std::size_t{2});
    // On that second visit the panel shows the loading text while the screen runs, and it is
    // hidden again afterwards.
    QVERIFY(log.visits[1].statusPanelVisible);
    QCOMPARE(log.visits[1].statusText, QStringLiteral("Loading Track Screen - Please Wait ..."));
    QVERIFY(!h.main->statusPanel()->isVisible());
}

// ---- Help, About, errors

void TestMainMenu::helpOpensTheContentsTopic()
{
    TShellHarness h;
    h.trigger("mnuContents");
    h.trigger("tbHelp");
    QTest::keyClick(h.main.get(), Qt::Key_F1);
    // The menu item, the toolbar button and F1 must all open the same topic, once each.
    QCOMPARE(h.help.topics, (QList<int>{100, 100, 100}));
}

void TestMainMenu::aboutShowsTheVersion()
{
    TShellHarness h;
    QString version;
    bool frameless = false;
    // The handler runs on the next modal window. It reads the version label and the flags, then
    // clicks OK so the modal loop returns. If the handler were never used, cleanup would fail the
    // test.
    OnNextModal([&](QWidget* w) {
        auto* about = qobject_cast<TfmAbout*>(w);
        QVERIFY(about);
        version = about->lblVersion()->text();
        frameless = about->windowFlags() & Qt::FramelessWindowHint;
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    h.trigger("mnuAbout");
    QCOMPARE(version, QStringLiteral("V 0.1"));
    QVERIFY(frameless);
    // After OK the About box must no longer be visible.
    QVERIFY(!h.main->aboutBox().isVisible());
}

void TestMainMenu::errorOfACommandIsShownAfterItsCleanUp()
{
    TShellHarness h;
    // A name the size check cannot read passes it; the load then fails.
    h.dialogs.openAnswers.push_back(h.path(QStringLiteral("vanished.lmr")));
    h.trigger("mnuOpen");
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Error Reading File.\n") + QString::fromStdString(test::NoSuchFileReason())});
    QCOMPARE(h.messages.boxes[0].icon, Icon::Error);
    // The busy cursor is already gone when the error box appears, so the command's clean-up ran
    // before the message.
    QVERIFY(!h.messages.boxes[0].busyCursor);
    QVERIFY(!h.main->ui().busy());
    // A failed open leaves the title, the file name and the loaded flag as they were.
    QCOMPARE(h.main->windowTitle(), QStringLiteral("Lumora Offline Editor - Untitled[*]"));
    QVERIFY(h.globals().fileName.empty());
    QCOMPARE(h.globals().loadedFromFile, 0);
    // and the program goes on
    QVERIFY(h.main->isVisible());
    // New still asks its question afterwards; the second box shows the command loop was not left
    // stuck.
    h.messages.answerNo();
    h.trigger("mnuNew");
    QCOMPARE(h.messages.boxes.size(), std::size_t{2});
}

void TestMainMenu::errorHandlerNamesUnexpectedErrors()
{
    TShellHarness h;
    // RunCommand returns false when its command throws. An ELumoraError shows its own text;
    // std::bad_alloc shows the generic text with more after it; a non-standard exception such as
    // an int shows the generic text alone. A command that does not throw returns true and shows
    // nothing, so three boxes in all.
    QVERIFY(!RunCommand(h.main->ui(), [] { throw ELumoraError("Invalid cue type."); }));
    QVERIFY(!RunCommand(h.main->ui(), [] { throw std::bad_alloc(); }));
    QVERIFY(!RunCommand(h.main->ui(), [] { throw 42; }));
    QVERIFY(RunCommand(h.main->ui(), [] {}));
    QCOMPARE(h.messages.texts().size(), 3);
    QCOMPARE(h.messages.texts()[0], QStringLiteral("Invalid cue type."));
    QVERIFY(h.messages.texts()[1].startsWith(QStringLiteral("An unexpected error occurred.")));
    QCOMPARE(h.messages.texts()[2], QStringLiteral("An unexpected error occurred."));
}

// ---- Title rule

void TestMainMenu::titleShowsTheFileNamePart_data()
{
    // Each row gives a file path and the title it must produce: only the name after the last slash
    // is shown, and an empty path reads Untitled.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // "[*]" is where the title marks unsaved changes; a name's own "[*]" is doubled to stay text.
    QTest::newRow("untitled") << ""
                              << "Lumora Offline Editor - Untitled[*]";
    QTest::newRow("folder") << "/home/designer/My Shows/Hamlet.lmr"
                            << "Lumora Offline Editor - Hamlet.lmr[*]";
    QTest::newRow("bare name") << "Hamlet.lmr"
                               << "Lumora Offline Editor - Hamlet.lmr[*]";
    // sixty is 56 'x' plus ".lmr", 60 characters, which fits whole. Prefixing "y" makes 61, so the
    // title keeps the first 57 characters ("y" plus 56 'x') and adds "...", again 60 in all.
    const QString sixty = QString(56, u'x') + QStringLiteral(".lmr");
    QTest::newRow("60 characters fit") << "/shows/" + sixty << "Lumora Offline Editor - " + sixty + "[*]";
    QTest::newRow("61 are cut") << "/shows/y" + sixty << "Lumora Offline Editor - y" + sixty.left(56) + "...[*]";
    // The name's own "[*]" is doubled so Qt shows it as text, and only the final "[*]" marks
    // changes.
    QTest::newRow("a [*] of its own") << "/shows/odd [*].lmr"
                                      << "Lumora Offline Editor - odd [*][*].lmr[*]";
}

void TestMainMenu::titleShowsTheFileNamePart()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    // The free function and the window must agree on the title.
    QCOMPARE(MainWindowTitle(path.toStdString()), title);
    TShellHarness h;
    // Marking the show changed first proves that ChangeFileName clears the flag as well as setting
    // the title.
    h.globals().showChanged = 1;
    h.main->ChangeFileName(path.toStdString());
    QCOMPARE(h.main->windowTitle(), title);
    QCOMPARE(h.globals().showChanged, 0);
}

// Entry point for a test runner. qExec runs every slot and returns nonzero when any test fails.
int RunMainMenuTests(int argc, char** argv)
{
    TestMainMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainMenuTest.moc"
