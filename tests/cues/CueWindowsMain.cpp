// One program for the cue windows' tests; each window keeps its own test class.

#include "CueWindowsSupport.h"

#include <QApplication>
#include <QTest>

namespace lumora::test {

// Row and column come from CueGridLevelRow and CueGridColumn, using the grid's column count, so
// the cell follows the grid's layout.
QModelIndex LevelCell(TGrid* grid, int channel)
{
    return grid->gridModel().index(CueGridLevelRow(channel, grid->columns()), CueGridColumn(channel, grid->columns()));
}

QModelIndex ChannelCell(TGrid* grid, int channel)
{
    // A channel's number cell sits in the same column, one row above its level cell.
    return LevelCell(grid, channel).siblingAtRow(CueGridLevelRow(channel, grid->columns()) - 1);
}

QString LevelShown(TGrid* grid, int channel)
{
    return LevelCell(grid, channel).data().toString();
}

QColor LevelColour(TGrid* grid, int channel)
{
    // The level's colour is read from the model's foreground role rather than from the drawn
    // pixels.
    return LevelCell(grid, channel).data(Qt::ForegroundRole).value<QColor>();
}

QColor ChannelBackground(TGrid* grid, int channel)
{
    return ChannelCell(grid, channel).data(Qt::BackgroundRole).value<QColor>();
}

void TypeLevel(TGrid* grid, int channel, const QString& text)
{
    const QModelIndex cell = LevelCell(grid, channel);
    // The offscreen platform gives the window no activation back after a dialog closed.
    grid->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid->window()));
    grid->scrollTo(cell);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    // An empty text opens the editor with F2 and deletes everything in it, since typing nothing
    // would open no editor.
    if (text.isEmpty()) {
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
    } else {
        // The first key, pressed on the grid, opens the cell editor with that key. The rest go to
        // the editor, which now has focus.
        QTest::keyClicks(grid, text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
    }
    // Return commits the edit. QTRY_VERIFY waits until the grid has left editing, so the next step
    // sees the applied level.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!grid->isEditing());
}

void ClickChannel(TGrid* grid, int channel, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cell = ChannelCell(grid, channel);
    grid->scrollTo(cell);
    // Clicks the centre of the channel cell's rectangle on the viewport after scrolling it into
    // view, with the given modifiers.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(cell).center());
}

void RightClickGrid(TGrid* grid, int channel)
{
    const QModelIndex cell = LevelCell(grid, channel);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(cell).center());
}

} // namespace lumora::test

int main(int argc, char** argv)
{
    // Runs the four test classes, one after another, in this one program.
    return lumora::test::RunTestClasses({lumora::test::MakeInsertQTest, lumora::test::MakeCopyRangeTest,
                                         lumora::test::MakeInputLevel2Test, lumora::test::MakeCueEdit2Test},
                                        argc, argv);
}
