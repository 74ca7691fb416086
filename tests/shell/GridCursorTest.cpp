// The cell cursor of every grid of the program, through the real windows opened from the
// main window: after moving with the keys, the cell that takes typing is the one drawn as
// current. With LUMORA_SCREENSHOTS set to a folder, each window is saved there as it opens,
// after the moves, and enlarged.

#include "shell/ShellFixture.h"

#include "shell/Startup.h"
#include "shell/WindowRegistry.h"
#include "support/RandomShow.h"
#include "support/WindowTests.h"
#include "widgets/Grid.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QtTest>

using namespace lumora;
using namespace lumora::test;

namespace {

void ShootAs(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestGridCursor final : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
    }

    void theCursorIsDrawnWhereTheKeysTakeIt_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QPoint>("end"); // column, row after Right, Down, Down, Right from the first cell
        const QPoint twoDown(2, 2);
        const struct {
            const char* item;
            const char* grid;
            QPoint end;
        } rows[] = {
            {"mnuCueEditor", "tsGrid1", twoDown},    {"mnuCueList", "tsGrid1", twoDown},
            {"mnuTrack", "tsGrid1", twoDown},        {"mnuSubEditor", "tsGrid1", twoDown},
            {"mnuSubList", "tsGrid1", twoDown},      {"mnuPatch", "tsGrid1", twoDown},
            {"mnuProfile", "tsGrid1", QPoint(1, 2)}, {"mnuEffect", "tsGrid1", twoDown},
            {"mnuMacro", "tsGrid1", QPoint(0, 2)},   {"mnuQvType", "tsGrid1", twoDown},
            {"mnuQvDevice", "tsGrid1", twoDown},     {"mnuQvAction", "tsGrid1", twoDown},
            {"mnuQvAction", "tsGrid2", twoDown},     {"mnuQvPosition", "tsGrid1", twoDown},
            {"mnuQvPosition", "tsGrid2", twoDown},
        };
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(r.item, r.grid)))
                << QString::fromLatin1(r.item) << QString::fromLatin1(r.grid) << r.end;
    }

    void theCursorIsDrawnWhereTheKeysTakeIt()
    {
        QFETCH(QString, item);
        QFETCH(QString, grid);
        QFETCH(QPoint, end);
        TShellHarness h(EditorWindows());
        FillRandomShow(h.state().show(), 3);
        // The main window is active first, as the user's click on its menu leaves it.
        h.main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), h.main.get());
        bool looked = false;
        OnNextModal([&](QWidget* w) {
            const auto close = qScopeGuard([w] { qobject_cast<QDialog*>(w)->done(QDialog::Accepted); });
            w->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), w);
            const QString shot = item.mid(3) + (grid == QLatin1String("tsGrid2") ? QStringLiteral("-2") : QString());
            ShootAs(w, shot + QStringLiteral("-open"));
            auto* g = w->findChild<TGrid*>(grid);
            QVERIFY(g);
            ClickCell(g, 0, 0);
            QVERIFY2(g->hasFocus(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                           : QStringLiteral("none")));
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
                QTest::keyClick(g, key);
            QCOMPARE(g->currentIndex(), g->gridModel().index(end.y(), end.x()));
            QVERIFY(CellDrawnAsCursor(g, end.y(), end.x()));
            QVERIFY(!CellDrawnAsCursor(g, 0, 0));
            ShootAs(w, shot + QStringLiteral("-moved"));
            // Larger, a level grid shows more channels a row: the cursor stays on its cell's
            // channel, wherever that cell now is.
            const QString under = g->currentIndex().data().toString();
            w->resize(1580, 940);
            QCoreApplication::processEvents();
            const QModelIndex now = g->currentIndex();
            QCOMPARE(now.data().toString(), under);
            QVERIFY(CellDrawnAsCursor(g, now.row(), now.column()));
            ShootAs(w, shot + QStringLiteral("-large"));
            looked = true;
        });
        h.trigger(qPrintable(item));
        QVERIFY(looked);
    }

    // The Set Patch dialog's two one-row grids, opened from the patch editor.
    void setPatchGridsDrawTheCursor()
    {
        TShellHarness h(EditorWindows());
        h.main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), h.main.get());
        QStringList drawn;
        OnNextModal([&](QWidget* patch) {
            const auto close = qScopeGuard([patch] { qobject_cast<QDialog*>(patch)->done(QDialog::Accepted); });
            patch->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), patch);
            auto* rows = patch->findChild<TGrid*>(QStringLiteral("tsGrid1"));
            ClickCell(rows, 4, 1);
            OnNextModal([&](QWidget* dialog) {
                const auto cancel = qScopeGuard([dialog] { qobject_cast<QDialog*>(dialog)->reject(); });
                dialog->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), dialog);
                for (TGrid* g : dialog->findChildren<TGrid*>()) {
                    ClickCell(g, 0, 0);
                    QTest::keyClick(g, Qt::Key_Right);
                    QTest::keyClick(g, Qt::Key_Right);
                    drawn << QStringLiteral("%1 %2 %3")
                                 .arg(g->objectName())
                                 .arg(CellDrawnAsCursor(g, 0, 2))
                                 .arg(CellDrawnAsCursor(g, 0, 0));
                    ShootAs(dialog, QStringLiteral("SetPatch-") + g->objectName());
                }
            });
            ReleaseOnCell(rows, 4, 1, Qt::RightButton);
        });
        h.trigger("mnuPatch");
        QCOMPARE(drawn, (QStringList{"tsGrid1 1 0", "tsGrid2 1 0"}));
    }
};

LUMORA_EDITOR_TEST_MAIN(TestGridCursor)

#include "GridCursorTest.moc"
