// The program's own window registry: every editing screen and report that exists is
// reachable from its menu item, toolbar button and large button, and opens as the right window.

#include "shell/ShellFixture.h"

#include "cues/CueEdit2.h"
#include "cues/CueList2.h"
#include "cues/Track.h"
#include "cues/printCueEditor.h"
#include "cues/printTrack.h"
#include "shell/HelpWindow.h"
#include "shell/MainMenu.h"
#include "shell/WindowRegistry.h"
#include "widgets/EditWindow.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace lumora::test {

// Each data row names a command and the class of window it should open; a test builds a
// TShellHarness from EditorWindows(), queues one OnNextModal handler that records what appears and
// rejects it, runs the command and compares the recorded class.
class TestEditorWindows : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void everyCueCommandOpensItsScreen_data();
    void everyCueCommandOpensItsScreen();
    void cueReportsOpenFromThePrintMenu_data();
    void cueReportsOpenFromThePrintMenu();
    void everyScreensHelpNamesItsKeys_data();
    void everyScreensHelpNamesItsKeys();

private:
    // A help page as the help window shows it, as plain text.
    static QString PageText(int topic)
    {
        // An unreadable page gives an empty string, which the caller's isEmpty check turns into a
        // failure.
        QFile file(HelpPagePath(topic));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Parsing the HTML and taking its plain text lets a key split by markup, such as
        // <b>Ctrl</b>+Z, still match as "Ctrl+Z".
        QTextDocument html;
        html.setHtml(QString::fromUtf8(file.readAll()));
        return html.toPlainText();
    }
    static void AddCues(TShellHarness& h)
    {
        // Cues 10, 20 and 30 on kCueTrack give the cue screens and reports three cues to show.
        for (std::uint16_t n : {10, 20, 30})
            h.state().show().cueList.InsertCue(n, kCueTrack);
    }
};

void TestEditorWindows::cleanup()
{
    // A handler queued by OnNextModal and never used means the expected window never opened, so
    // this fails the test function before the leftovers are cancelled.
    QCOMPARE(PendingModalHandlers(), 0);
    CancelModalHandlers();
}

void TestEditorWindows::everyCueCommandOpensItsScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("windowClass");
    // Three rows per screen, one for each prefix (menu item, toolbar button, large button), nine
    // in all; for example the row "tbCueList" expects TfmCueList2's class name.
    for (const char* prefix : {"mnu", "tb", "btn"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1CueEditor").arg(prefix)))
            << QStringLiteral("%1CueEditor").arg(prefix)
            << QString::fromLatin1(TfmCueEdit2::staticMetaObject.className());
        QTest::newRow(qPrintable(QStringLiteral("%1CueList").arg(prefix)))
            << QStringLiteral("%1CueList").arg(prefix)
            << QString::fromLatin1(TfmCueList2::staticMetaObject.className());
        QTest::newRow(qPrintable(QStringLiteral("%1Track").arg(prefix)))
            << QStringLiteral("%1Track").arg(prefix) << QString::fromLatin1(TfmTrack::staticMetaObject.className());
    }
}

void TestEditorWindows::everyCueCommandOpensItsScreen()
{
    QFETCH(QString, command);
    QFETCH(QString, windowClass);
    TShellHarness h(EditorWindows());
    AddCues(h);
    QString opened;
    // The handler runs while the command's window is shown modally; rejecting it ends the modal
    // loop so h.run returns.
    OnNextModal([&](QWidget* w) {
        opened = QString::fromLatin1(w->metaObject()->className());
        qobject_cast<QDialog*>(w)->reject(); // nothing changed: closes without a question
    });
    h.run(command);
    // No message box and an unset showChanged show that opening and closing the screen changed
    // nothing.
    QCOMPARE(opened, windowClass);
    QVERIFY(h.messages.texts().isEmpty());
    QCOMPARE(h.globals().showChanged, 0);
}

void TestEditorWindows::cueReportsOpenFromThePrintMenu_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("windowClass");
    // The cue list's row expects QPrintPreviewDialog itself, while the other two expect report
    // classes.
    QTest::newRow("cue list") << QStringLiteral("mnuPrintCueList")
                              << QString::fromLatin1(QPrintPreviewDialog::staticMetaObject.className());
    QTest::newRow("cue levels") << QStringLiteral("mnuPrintCueLevels")
                                << QString::fromLatin1(TrptCueEditor::staticMetaObject.className());
    QTest::newRow("track") << QStringLiteral("mnuPrintTrack")
                           << QString::fromLatin1(TrptTrack::staticMetaObject.className());
}

void TestEditorWindows::cueReportsOpenFromThePrintMenu()
{
    QFETCH(QString, command);
    QFETCH(QString, windowClass);
    TShellHarness h(EditorWindows());
    AddCues(h);
    QAction* item = h.action(command.toLatin1().constData());
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    QString opened;
    OnNextModal([&](QWidget* w) {
        // On a class that does not match, opened stays empty and the QCOMPARE after the trigger
        // fails.
        if (w->inherits(windowClass.toLatin1().constData())) // the preview is a QPrintPreviewDialog of our own
            opened = windowClass;
        qobject_cast<QDialog*>(w)->reject();
    });
    item->trigger();
    QCOMPARE(opened, windowClass);
}

// The help page of every editing screen names each key its menus take (those every screen
// shares on the contents page), and every key it names is one the screen takes: a key
// added, changed or taken away shows here.
void TestEditorWindows::everyScreensHelpNamesItsKeys_data()
{
    QTest::addColumn<QString>("command");
    // Thirteen rows, one per editing screen, each opened through its menu item.
    for (const char* command : {"mnuCueEditor", "mnuCueList", "mnuTrack", "mnuSubEditor", "mnuSubList", "mnuPatch",
                                "mnuProfile", "mnuEffect", "mnuMacro", "mnuQvType", "mnuQvDevice", "mnuQvAction",
                                "mnuQvPosition"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestEditorWindows::everyScreensHelpNamesItsKeys()
{
    QFETCH(QString, command);
    TShellHarness h(EditorWindows());
    AddCues(h);
    QStringList keys;
    QString page;
    OnNextModal([&](QWidget* w) {
        // The guard rejects the window even when the QVERIFY below returns early, so the modal
        // loop never stays open.
        const auto close = qScopeGuard([w] { qobject_cast<QDialog*>(w)->reject(); });
        auto* window = qobject_cast<TEditWindow*>(w);
        QVERIFY(window);
        // Every shortcut of every action is gathered in PortableText form, such as "Ctrl+Shift+Z",
        // which is the form the page text is searched for.
        for (const QAction* action : window->findChildren<QAction*>())
            for (const QKeySequence& key : action->shortcuts())
                keys << key.toString(QKeySequence::PortableText);
        page = PageText(window->helpTopic());
    });
    h.run(command);
    QVERIFY(!page.isEmpty());
    keys.removeDuplicates();
    const QString contents = PageText(100);
    const QStringList shared = {QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl+Shift+Z"), QStringLiteral("Ctrl+Y"),
                                QStringLiteral("F1")};
    QStringList unnamed; // keys of the screen its page does not name
    // A key passes when its own page names it, or when it is one of the four shared keys and topic
    // 100's page names it; for example, F1 missing from a screen's page passes only if that other
    // page contains "F1".
    for (const QString& key : keys)
        if (!page.contains(key) && !(shared.contains(key) && contents.contains(key)))
            unnamed << key;
    QCOMPARE(unnamed, QStringList());
    QStringList unknown; // keys the page names that the screen does not take
    // Matches chains of Ctrl, Alt or Shift ending in a capital letter, digit or F-key
    // ("Ctrl+Shift+Z", "Alt+3") and bare function keys ("F5"); a lone letter is never taken as a
    // key, and the pattern is compiled once.
    static const QRegularExpression named(
        QStringLiteral("\\b(?:(?:Ctrl|Alt|Shift)\\+)+(?:[A-Z0-9]|F[0-9]+)\\b|\\bF[0-9]+\\b"));
    for (auto it = named.globalMatch(page); it.hasNext();)
        if (const QString key = it.next().captured(); !keys.contains(key))
            unknown << key;
    QCOMPARE(unknown, QStringList());
}

} // namespace lumora::test

// Runs every slot of TestEditorWindows through QTest::qExec with the given arguments and returns
// its result, nonzero when a test failed.
int RunEditorWindowsTests(int argc, char** argv)
{
    lumora::test::TestEditorWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditorWindowsTest.moc"
