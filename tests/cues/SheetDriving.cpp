// Driving the grids of the cue list screen, the tracking editor and the submaster list as
// a user does: typing into a cell and leaving it, choosing from a cell's list.

#include "SheetWindowsSupport.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace lumora::test {

QString TypeIntoCell(TGrid* grid, int row, int column, const QString& keys)
{
    const QModelIndex cell = grid->gridModel().index(row, column);
    grid->window()->activateWindow();
    grid->scrollTo(cell);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    if (keys.isEmpty()) {
        QTest::keyClick(grid, Qt::Key_F2);
        if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
        }
    } else {
        QTest::keyClicks(grid, keys.left(1));
        if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QTest::keyClicks(editor, keys.mid(1));
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) {
        qWarning("no cell editor opened");
        return {};
    }
    const QString typed = editor->text();
    QTest::keyClick(editor, Qt::Key_Tab);
    return typed;
}

void ChooseFromList(TGrid* grid, int row, int column, int item)
{
    // A list closed before is deleted later: it must not be found in place of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClickCell(grid, row, column);
    auto* combo = grid->cellViewport(column)->findChild<QComboBox*>();
    QVERIFY2(combo, "the list did not open");
    QTRY_VERIFY(combo->view()->isVisible());
    const QModelIndex choice = combo->view()->model()->index(item, 0);
    QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, combo->view()->visualRect(choice).center());
    QTRY_VERIFY(!grid->isEditing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace lumora::test
