/*
 * Starts the Qt application for window tests and runs each test class or run in turn, giving each
 * its own log file when running under the Wine script. The application gets the program's window
 * rules, and, for the editor's own windows, its shell resources as well. The grid helpers read a
 * cell's text, colours and check state through the grid's model. They click on the viewport that
 * shows the cell's column, after scrolling the cell into view.
 */
#include "support/WindowTests.h"

#include "shell/Startup.h"
#include "widgets/ThemeQt.h"
#include "widgets/WindowSizes.h"

#include <QImage>

#include <functional>
#include <vector>

namespace lumora::test {

namespace {

// Under Wine a test program's standard output never arrives: scripts/wine-qtest.sh names a
// log (LUMORA_QTEST_LOG), each test class writes its own file beside it (LOG.N.txt), and
// the script prints them in order once the program has ended.
int RunLogged(int index, int argc, char** argv, const std::function<int(int, char**)>& run)
{
    // Without the variable the run gets the program's own arguments unchanged.
    const QByteArray log = qgetenv("LUMORA_QTEST_LOG");
    if (log.isEmpty())
        return run(argc, argv);
    // Qt Test's "-o file,format" option: for a log named L and the second class, the file is
    // "L.2.txt" in txt format.
    QByteArray option("-o");
    QByteArray file = log + '.' + QByteArray::number(index) + ".txt,txt";
    // The copy adds the two option strings and keeps a null entry after them, since argv lists end
    // in null; option and file must outlive run, which they do as locals.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(option.data());
    args.push_back(file.data());
    args.push_back(nullptr);
    return run(argc + 2, args.data());
}

} // namespace

int RunTestClasses(std::initializer_list<TTestClassMaker> makers, int argc, char** argv)
{
    // Every class runs in this one application, since Qt Test needs one to exist across qExec
    // calls.
    QApplication app(argc, argv);
    InstallWindowRules(app); // as the program has them
    int failures = 0;
    int index = 0;
    // index numbers the logs from 1 in the order the makers are listed.
    for (TTestClassMaker make : makers) {
        const std::unique_ptr<QObject> test = make();
        // qExec returns the number of failed tests, so failures sums those counts over all
        // classes.
        failures += RunLogged(++index, argc, argv, [&](int c, char** v) { return QTest::qExec(test.get(), c, v); });
    }
    return failures == 0 ? 0 : 1;
}

int RunEditorTests(std::initializer_list<TTestRun> runs, int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallWindowRules(app);
    // Closing a main window in a test must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    InitShellResources();
    int failed = 0;
    int index = 0;
    // Here each failing run counts as one, so the result is the number of runs that failed.
    for (TTestRun run : runs)
        failed += RunLogged(++index, argc, argv, run) != 0 ? 1 : 0;
    return failed;
}

void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    // Selecting all and pressing Backspace empties any existing text before the new keys are
    // typed.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

QString CellText(TGrid* grid, int row, int column)
{
    return grid->gridModel().index(row, column).data().toString();
}

QColor CellFont(TGrid* grid, int row, int column)
{
    return grid->gridModel().index(row, column).data(Qt::ForegroundRole).value<QColor>();
}

QColor CellBackground(TGrid* grid, int row, int column)
{
    return grid->gridModel().index(row, column).data(Qt::BackgroundRole).value<QColor>();
}

bool CellChecked(TGrid* grid, int row, int column)
{
    return grid->gridModel().index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

bool CellDrawnAsCursor(TGrid* grid, int row, int column)
{
    // An invalid rectangle means the cell has no place to be drawn, which counts as not carrying
    // the cursor.
    const QRect cell = grid->cellRect(row, column);
    if (!cell.isValid())
        return false;
    const QImage drawn = grid->cellViewport(column)->grab(cell).toImage();
    const int midX = drawn.width() / 2, midY = drawn.height() / 2;
    // The pixels tested are the first two columns at mid height and the first two rows at mid
    // width, so the cursor's left and top edges must both be present.
    for (const QPoint& p : {QPoint(0, midY), QPoint(1, midY), QPoint(midX, 0), QPoint(midX, 1)})
        if (drawn.pixelColor(p) != ThemeColour(TThemeColour::CursorOuter))
            return false;
    return true;
}

void ClickCell(TGrid* grid, int row, int column, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    // Scrolling first keeps the cell's centre inside the viewport that receives the click.
    grid->scrollTo(grid->gridModel().index(row, column));
    QTest::mouseClick(grid->cellViewport(column), button, modifiers, grid->cellRect(row, column).center());
}

void ClickCell(TGrid* grid, int row, int column, Qt::MouseButton button)
{
    ClickCell(grid, row, column, {}, button);
}

void DoubleClickCell(TGrid* grid, int row, int column)
{
    grid->scrollTo(grid->gridModel().index(row, column));
    const QPoint at = grid->cellRect(row, column).center();
    // A plain click comes before the double-click, so the widget sees the press sequence a user's
    // double-click would give.
    QTest::mouseClick(grid->cellViewport(column), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->cellViewport(column), Qt::LeftButton, {}, at);
}

void ReleaseOnCell(TGrid* grid, int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    grid->scrollTo(grid->gridModel().index(row, column));
    // Only a release is sent, with no press before it, for code that acts on releases alone.
    QTest::mouseRelease(grid->cellViewport(column), button, modifiers, grid->cellRect(row, column).center());
}

} // namespace lumora::test
