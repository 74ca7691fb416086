// One program for the tests of the Quorvel windows; each window keeps its own test class.

#include "QvWindowsSupport.h"

#include <QAbstractItemView>
#include <QDir>

namespace lumora::test {

QString TypeIntoCell(TGrid* grid, int row, int column, const QString& keys)
{
    // Scrolling and making the cell current before F2 make F2 open that cell's editor.
    const QModelIndex cell = grid->gridModel().index(row, column);
    grid->scrollTo(cell);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    QTest::keyClick(grid, Qt::Key_F2);
    // After F2 the focused widget is the cell editor; when the cell takes no entry there is no
    // line edit, and a null string is returned.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor)
        return {};
    // The user's entry replaces what the cell held.
    editor->selectAll();
    // An empty keys string clears the cell with Backspace. Tab commits the entry and leaves the
    // cell, and what the editor held before the Tab is returned.
    if (keys.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, keys);
    const QString typed = editor->text();
    QTest::keyClick(editor, Qt::Key_Tab);
    return typed;
}

void ChooseFromPopUp(TGrid* grid, int row, int column, const char* action)
{
    const QString name = QString::fromLatin1(action);
    bool chosen = false;
    // The right-click's pop-up runs its own event loop, so the choice is made from a zero-delay
    // timer that fires inside that loop. If the item is missing the menu is closed so the test
    // does not hang, and chosen stays false.
    QTimer::singleShot(0, qApp, [name, &chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->objectName() == name) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        menu->close();
    });
    // The left click first makes the cell current, so the right-click's menu acts on it.
    ClickCell(grid, row, column, Qt::LeftButton);
    ClickCell(grid, row, column, Qt::RightButton);
    QVERIFY2(chosen, qPrintable(QStringLiteral("no pop-up item ") + name));
}

void Screenshot(QWidget* window, const char* name)
{
    const QString folder = qEnvironmentVariable("LUMORA_QV_SHOTS");
    if (folder.isEmpty())
        return;
    // Pending paint events are handled first so the grab shows the latest state.
    QCoreApplication::processEvents();
    window->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

} // namespace lumora::test

int main(int argc, char** argv)
{
    // Runs the five test classes, one per window plus the navigation chain, in this order.
    return lumora::test::RunTestClasses({lumora::test::MakeQVTypeTest, lumora::test::MakeQVDeviceTest,
                                         lumora::test::MakeQVActionTest, lumora::test::MakeQVPositionTest,
                                         lumora::test::MakeQvNavigationTest},
                                        argc, argv);
}
