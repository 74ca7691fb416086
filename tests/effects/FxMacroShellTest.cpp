// The effect and macro editors and their reports in the main window: the commands that
// open them, each editor's Print opening its report on the item on show, and the reset
// commands followed by the next opening.

#include "shell/ShellFixture.h"

#include "effects/EffectWindow.h"
#include "effects/rptEffect.h"
#include "macros/Macro2.h"
#include "macros/printMacros4.h"
#include "shell/MainMenu.h"
#include "shell/WindowRegistry.h"

#include <QAction>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

namespace lumora::test {

namespace {

// Opens an editor through this main window command and its Print item inside it; whether
// the report dialog that comes up has the item on show chosen.
bool PrintFromEditorChoosesCurrent(TShellHarness& h, const char* command)
{
    // Starts false, so a report dialog that never opens reads as not chosen; the cleanup check
    // then also finds the inner handler still pending.
    bool current = false;
    // The report's handler is registered from inside the editor's handler, so the first modal
    // caught is the editor and the second is the report that its Print item opens.
    OnNextModal([&](QWidget* w) {
        OnNextModal([&](QWidget* report) {
            current = report->findChild<QRadioButton*>(QStringLiteral("rbCurrent"))->isChecked();
            qobject_cast<QDialog*>(report)->reject();
        });
        w->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
        // The editor is rejected only after Print has run, so the report was opened while the
        // editor still had its item on show.
        qobject_cast<QDialog*>(w)->reject();
    });
    h.trigger(command);
    return current;
}

} // namespace

class TestFxMacroShell final : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // A handler left over means a window the test waited for never opened; the rest are then
        // cancelled so none carries into the next test.
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
    }

    // Eight rows: the menu item, toolbar button and main window button for each of the two
    // editors, plus the two Print menu items that open the reports. Expected class names come from
    // the meta-objects rather than being typed out.
    void commandsOpenTheEditors_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("windowClass");
        const QString effect = QString::fromLatin1(TfmEffect::staticMetaObject.className());
        const QString macro = QString::fromLatin1(TfmMacro2::staticMetaObject.className());
        for (const auto& [name, cls] :
             {std::pair{"mnuEffect", effect}, std::pair{"tbEffects", effect}, std::pair{"btnEffect", effect},
              std::pair{"mnuMacro", macro}, std::pair{"tbMacros", macro}, std::pair{"btnMacro", macro},
              std::pair{"mnuPrintEffects", QString::fromLatin1(TrptEffect::staticMetaObject.className())},
              std::pair{"mnuPrintMacros", QString::fromLatin1(TprintMacros4::staticMetaObject.className())}})
            QTest::newRow(name) << QString::fromLatin1(name) << cls;
    }
    void commandsOpenTheEditors()
    {
        QFETCH(QString, command);
        QFETCH(QString, windowClass);
        TShellHarness h(EditorWindows());
        QString opened;
        // Starts true, so a report opened from a Print menu item passes the check below only if it
        // has an rbCurrent button and that button is disabled.
        bool currentEnabled = true;
        OnNextModal([&](QWidget* w) {
            opened = QString::fromLatin1(w->metaObject()->className());
            if (auto* current = w->findChild<QRadioButton*>(QStringLiteral("rbCurrent")))
                currentEnabled = current->isEnabled();
            qobject_cast<QDialog*>(w)->reject();
        });
        h.run(command);
        QCOMPARE(opened, windowClass);
        if (command.startsWith(QLatin1String("mnuPrint")))
            QVERIFY(!currentEnabled); // the Print menu prints all
        // None of the commands may have put up a message.
        QVERIFY(h.messages.texts().isEmpty());
    }

    void printFromAnEditorChoosesTheItemOnShow()
    {
        TShellHarness h(EditorWindows());
        QVERIFY(PrintFromEditorChoosesCurrent(h, "mnuEffect"));
        QVERIFY(PrintFromEditorChoosesCurrent(h, "mnuMacro"));
    }

    void resetsAreShownOnTheNextOpening()
    {
        TShellHarness h(EditorWindows());
        // Effect 1 gets a step and macro 1 gets a key, so each holds something; the first row of
        // each editor's list then reads "1 <-" instead of "1".
        h.state().show().effect(1).StepCount = 1;
        h.state().show().macro(1).KeyCount = 1;
        h.state().show().macro(1).Keys[0] = 19;
        QString effectRow, macroRow;
        // Opens each editor in turn and keeps the text of its first list row. The effect list is a
        // QListWidget and the macro list a QListView read through its model; a missing list leaves
        // the row text as it was.
        const auto look = [&] {
            OnNextModal([&](QWidget* w) {
                if (auto* list = w->findChild<QListWidget*>(QStringLiteral("ListBox1")))
                    effectRow = list->item(0)->text();
                qobject_cast<QDialog*>(w)->reject();
            });
            h.trigger("mnuEffect");
            OnNextModal([&](QWidget* w) {
                if (auto* list = w->findChild<QListView*>(QStringLiteral("lbxMacNum")))
                    macroRow = list->model()->index(0, 0).data().toString();
                qobject_cast<QDialog*>(w)->reject();
            });
            h.trigger("mnuMacro");
        };
        look();
        QCOMPARE(effectRow, QStringLiteral("1 <-"));
        QCOMPARE(macroRow, QStringLiteral("1 <-"));
        // One Yes is queued for each of the two reset commands that follow, ahead of the
        // confirmations they ask for.
        h.messages.answerYes();
        h.messages.answerYes();
        h.trigger("mnuResetEffects");
        h.trigger("mnuResetMacros");
        look();
        // After the resets, the marker is gone from both rows on the very next opening.
        QCOMPARE(effectRow, QStringLiteral("1"));
        QCOMPARE(macroRow, QStringLiteral("1"));
    }
};

} // namespace lumora::test

QTEST_MAIN(lumora::test::TestFxMacroShell)
#include "FxMacroShellTest.moc"
