// The Undo and Redo items of the main window's Edit menu and of the editing windows'
// File menus, through the real windows: their texts and enabled state follow the steps
// whenever the steps change (not only when a menu opens), and Ctrl+Z, Ctrl+Shift+Z and
// Ctrl+Y work in both places.

#include "shell/ShellFixture.h"

#include "shell/Startup.h"
#include "shell/WindowRegistry.h"
#include "support/RandomShow.h"
#include "support/WindowTests.h"
#include "widgets/Grid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// "text, enabled" of an item, as a screen reader would find it now.
QString Item(const QWidget* window, const char* name)
{
    const auto* a = window->findChild<QAction*>(QString::fromLatin1(name));
    if (!a)
        return QStringLiteral("(no %1)").arg(QLatin1String(name));
    return a->text() + (a->isEnabled() ? QStringLiteral(", enabled") : QStringLiteral(", disabled"));
}

void Press(QWidget* w, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

// The edit each window is tried with.
enum class TEdit { ClearEffect, TypeTrackLevel, AddMacroKey };

} // namespace

class TestUndoItems final : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
    }

    void editingWindowItemsFollowTheirSteps_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("step");
        QTest::newRow("effect") << QStringLiteral("mnuEffect") << int(TEdit::ClearEffect)
                                << QStringLiteral("Clear Effect");
        QTest::newRow("track") << QStringLiteral("mnuTrack") << int(TEdit::TypeTrackLevel) << QStringLiteral("Typing");
        QTest::newRow("macro") << QStringLiteral("mnuMacro") << int(TEdit::AddMacroKey) << QStringLiteral("Add Key");
    }

    void editingWindowItemsFollowTheirSteps()
    {
        QFETCH(QString, item);
        QFETCH(int, edit);
        QFETCH(QString, step);
        TShellHarness h(EditorWindows());
        FillRandomShow(h.state().show(), 11, {.cues = 5, .everyEffect = true});
        h.main->document().catchUp();
        const std::size_t steps = h.main->document().history().steps().size();
        const QString none = QStringLiteral("&Undo, disabled"), noRedo = QStringLiteral("&Redo, disabled");
        const QString undoStep = QStringLiteral("&Undo %1, enabled").arg(step);
        const QString redoStep = QStringLiteral("&Redo %1, enabled").arg(step);
        QStringList seen;

        OnNextModal([&](QWidget* w) {
            const auto close = RejectOnLeaving(w);
            w->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), w);
            seen << Item(w, "mnuUndo") << Item(w, "mnuRedo");
            switch (TEdit(edit)) {
            case TEdit::ClearEffect:
                h.messages.answerYes();
                w->findChild<QAction*>(QStringLiteral("mnuClearEffect"))->trigger();
                break;
            case TEdit::TypeTrackLevel: {
                auto* grid = w->findChild<TGrid*>(QStringLiteral("tsGrid1"));
                ClickCell(grid, 1, 5);
                QTest::keyClicks(grid, QStringLiteral("4"));
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                QVERIFY(editor);
                QTest::keyClick(editor, Qt::Key_Tab);
                break;
            }
            case TEdit::AddMacroKey:
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnKey19")), Qt::LeftButton);
                break;
            }
            h.messages.clear(); // Clear Effect's own question
            seen << Item(w, "mnuUndo") << Item(w, "mnuRedo");
            Press(w, Qt::Key_Z, Qt::ControlModifier);
            seen << Item(w, "mnuUndo") << Item(w, "mnuRedo");
            Press(w, Qt::Key_Y, Qt::ControlModifier);
            seen << Item(w, "mnuUndo") << Item(w, "mnuRedo");
            Press(w, Qt::Key_Z, Qt::ControlModifier);
            Press(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            seen << Item(w, "mnuUndo");
            Press(w, Qt::Key_Z, Qt::ControlModifier);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        });
        h.trigger(qPrintable(item));
        // Every edit undone: the window closed without asking, and the show has no new step.
        QVERIFY(h.messages.texts().isEmpty());
        QCOMPARE(h.main->document().history().steps().size(), steps);
        QCOMPARE(seen, (QStringList{none, noRedo, undoStep, noRedo, none, redoStep, undoStep, noRedo, undoStep}));

        // Opened again, the window's steps start afresh: nothing to undo or redo.
        OnNextModal([&](QWidget* w) {
            seen = QStringList{Item(w, "mnuUndo"), Item(w, "mnuRedo")};
            qobject_cast<QDialog*>(w)->done(QDialog::Rejected);
        });
        h.trigger(qPrintable(item));
        QCOMPARE(seen, (QStringList{none, noRedo}));
    }

    // The main window's items follow the show's history after every command, Save As
    // included, and Ctrl+Y redoes there too.
    void mainWindowItemsFollowTheHistory()
    {
        TShellHarness h;
        FillRandomShow(h.state().show(), 5);
        h.main->document().catchUp();
        QWidget* main = h.main.get();
        h.messages.answerYes();
        h.trigger("mnuResetAll");
        h.saveAs(QStringLiteral("after-reset.lmr"));
        QCOMPARE(Item(main, "mnuUndo"), QStringLiteral("&Undo Reset All, enabled"));
        QCOMPARE(Item(main, "mnuRedo"), QStringLiteral("&Redo, disabled"));
        main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), main);
        Press(main, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Item(main, "mnuRedo"), QStringLiteral("&Redo Reset All, enabled"));
        QVERIFY(h.state().show().cueList.count > 0);
        Press(main, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(h.state().show().cueList.count, 0);
        QCOMPARE(Item(main, "mnuUndo"), QStringLiteral("&Undo Reset All, enabled"));
        QCOMPARE(h.globals().showChanged, 0); // back at the saved point
    }
};

LUMORA_EDITOR_TEST_MAIN(TestUndoItems)

#include "UndoItemsTest.moc"
