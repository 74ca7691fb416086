// One program for the tests of the patch and profile windows and their reports; each
// window keeps its own test class.

#include "PatchWindowsSupport.h"

namespace lumora::test {

namespace {

// The grid's open cell editor, wherever the focus is.
QLineEdit* OpenEditor(TGrid* grid)
{
    for (QLineEdit* edit : grid->findChildren<QLineEdit*>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

} // namespace

void TypeIntoCell(TGrid* grid, int row, int column, const QString& keys)
{
    const QModelIndex cell = grid->gridModel().index(row, column);
    grid->scrollTo(cell);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    if (keys.isEmpty()) {
        QTest::keyClick(grid, Qt::Key_F2);
        if (QLineEdit* editor = OpenEditor(grid)) {
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
        }
    } else {
        QTest::keyClicks(grid, keys.left(1));
        if (QLineEdit* editor = OpenEditor(grid))
            QTest::keyClicks(editor, keys.mid(1));
    }
    QLineEdit* editor = OpenEditor(grid);
    QVERIFY2(editor, "no cell editor opened");
    QTest::keyClick(editor, Qt::Key_Tab);
}

} // namespace lumora::test

int main(int argc, char** argv)
{
    return lumora::test::RunTestClasses({lumora::test::MakePatchEditorTest, lumora::test::MakeProfileEditorTest,
                                         lumora::test::MakePatchReportWindowsTest},
                                        argc, argv);
}
