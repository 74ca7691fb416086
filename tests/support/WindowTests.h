#pragma once

// What the window tests of every subsystem share: one program running several Qt Test
// classes, answering a modal dialog from inside its own event loop, typing into a box,
// and reading and clicking the cells of a grid as a user does (rows and columns from 0).

#include "widgets/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>

namespace lumora::test {

// ---- Programs

using TTestClassMaker = std::unique_ptr<QObject> (*)();
// Runs every class one after another; 0 when all passed.
int RunTestClasses(std::initializer_list<TTestClassMaker> makers, int argc, char** argv);
// For the editor's own windows: the application as the editor sets it up (its resources,
// and a last closed window does not end it), then each run; 0 when all passed.
using TTestRun = int (*)(int argc, char** argv);
int RunEditorTests(std::initializer_list<TTestRun> runs, int argc, char** argv);
// One Qt Test class as a run.
template <class TTest> int RunTestClass(int argc, char** argv)
{
    TTest test;
    return QTest::qExec(&test, argc, argv);
}

// ---- Dialogs and boxes

// Runs answer on the modal dialog of type T once an exec() has opened one. The answer
// must close it. A dialog that does not come within five seconds fails the test.
template <class T> void WhenModal(std::function<void(T*)> answer)
{
    auto* poll = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, waited, answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            answer(dialog);
        } else if (++*waited > 500) {
            poll->deleteLater();
            poll->stop();
            QTest::qFail("the expected dialog did not open", __FILE__, __LINE__);
        }
    });
    poll->start(10);
}

// Types text into a line edit as a user would: it is focused, emptied and typed into.
void TypeInto(QLineEdit* edit, const QString& text);

// ---- A grid

QString CellText(TGrid* grid, int row, int column);
QColor CellFont(TGrid* grid, int row, int column);
QColor CellBackground(TGrid* grid, int row, int column);
bool CellChecked(TGrid* grid, int row, int column);
// The cell as the grid paints it now carries the cell cursor: the theme's frame along its
// left and top edges.
bool CellDrawnAsCursor(TGrid* grid, int row, int column);
void ClickCell(TGrid* grid, int row, int column, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton);
void ClickCell(TGrid* grid, int row, int column, Qt::MouseButton button);
void DoubleClickCell(TGrid* grid, int row, int column);
void ReleaseOnCell(TGrid* grid, int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});

} // namespace lumora::test

// The main() of a program that runs one test class over the editor's own windows.
#define LUMORA_EDITOR_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char** argv)                                                                            \
    {                                                                                                          \
        return lumora::test::RunEditorTests({lumora::test::RunTestClass<TestClass>}, argc, argv);              \
    }
