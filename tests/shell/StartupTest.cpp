// Program start: splash steps, the other windows made on first use and kept, the status panel.

#include "shell/Notes.h"
#include "shell/ShellFixture.h"
#include "shell/splash3.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

class TestStartup final : public QObject {
    Q_OBJECT

private slots:
    void windowsAreMadeOnFirstUseAndKept();
    void statusPanelSaysLoadingWhileStarting();
};

void TestStartup::windowsAreMadeOnFirstUseAndKept()
{
    // Counts factory calls, so the test can tell when a window is actually built and not just
    // registered.
    int made = 0;
    TWindowRegistry windows;
    // Two screens and one report are registered; TScreen::Track is left out, so asking for it
    // shows what an unregistered screen gives.
    for (TScreen s : {TScreen::CueEditor, TScreen::QvPosition})
        windows.addScreen(s, [&made](TShellContext&, QWidget* parent) -> QDialog* {
            ++made;
            return new QDialog(parent);
        });
    windows.addReport(TReport::Macros, [&made](TShellContext&, QWidget* parent) -> QDialog* {
        ++made;
        return new QDialog(parent);
    });
    TShellHarness h(std::move(windows));
    // Building the harness starts the editor, yet none of the registered windows has been made.
    QCOMPARE(made, 0);
    QCOMPARE(h.trace.splashSteps, 14);
    QCOMPARE(h.trace.splashBarAtEnd, 141);
    // A screen or report is built on its first request: after the cue editor and the Macros
    // report, made is 2.
    QDialog* cueEditor = h.main->screen(TScreen::CueEditor);
    QVERIFY(!cueEditor->isVisible());
    QVERIFY(!h.main->report(TReport::Macros)->isVisible());
    QVERIFY(!h.main->notesWindow().isVisible());
    QVERIFY(h.main->screen(TScreen::Track) == nullptr);
    QCOMPARE(made, 2);
    // createWindows builds only what is still missing, here QvPosition, which takes made from 2 to
    // 3.
    h.main->createWindows();
    QCOMPARE(made, 3);
    QCOMPARE(h.main->screen(TScreen::CueEditor), cueEditor); // asking again makes nothing new
    // The print item follows registration: Macros has a report, Patches has none.
    QVERIFY(h.action("mnuPrintMacros")->isEnabled());
    QVERIFY(!h.action("mnuPrintPatches")->isEnabled());

    // the splash is gone, the main window is up, the panel hidden
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TfmSplash3*>(w));
    QVERIFY(h.main->isVisible());
    QVERIFY(!h.main->statusPanel()->isVisible());
}

void TestStartup::statusPanelSaysLoadingWhileStarting()
{
    TShellHarness h(TWindowRegistry{});
    // The trace keeps the panel text captured while the editor was loading; once started, the
    // panel is hidden.
    QCOMPARE(h.trace.statusWhileLoading, QStringLiteral("Loading Editor - Please Wait . . ."));
    QVERIFY(!h.main->statusPanel()->isVisible());
}

int RunStartupTests(int argc, char** argv)
{
    // qExec runs each private slot in turn and returns nonzero when any of them fails.
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartupTest.moc"
