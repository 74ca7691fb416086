// The sizes of the program's windows, through the real windows: the level grid of the cue
// and submaster editors grows with its window, every dialog is wide enough for its title,
// and a report preview opens at a usable size of its own.

#include "shell/ShellFixture.h"

#include "cues/CueEdit2.h"
#include "cues/CueGrid.h"
#include "cues/InputLev2.h"
#include "subs/SubEdit.h"
#include "widgets/Grid.h"
#include "widgets/WindowSizes.h"

#include "support/ConsistentShow.h"
#include "support/CueFixtures.h"
#include "support/WindowTests.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

QModelIndex LevelAt(TGrid* grid, int channel)
{
    return grid->gridModel().index(CueGridLevelRow(channel, grid->columns()), CueGridColumn(channel, grid->columns()));
}

bool InView(TGrid* grid, const QModelIndex& cell)
{
    return grid->viewport()->rect().contains(grid->visualRect(cell));
}

void ResizeTo(QWidget* w, const QSize& size)
{
    w->resize(size);
    QCoreApplication::processEvents();
}

} // namespace

class TestWindowSizes final : public QObject {
    Q_OBJECT

private slots:
    // A cue editor made as large as a 1600 x 1000 screen shows 32 channels a row, all 512
    // at once; what is typed and clicked there reaches the channel under the mouse; smaller
    // again, it goes back to the console's 16, the cursor on the same channel.
    void cueEditorGridGrowsWithTheWindow()
    {
        TShellHarness h(EditorWindows());
        SetCues(h.state().show().cueList, {{10, kCueTrack, {{1, 100}}}, {20, kCueTrack, {}}});
        auto* editor = qobject_cast<TfmCueEdit2*>(h.main->screen(TScreen::CueEditor));
        QVERIFY(editor->windowFlags() & Qt::WindowMaximizeButtonHint);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        auto* grid = editor->findChild<TGrid*>(QStringLiteral("tsGrid1"));
        QCOMPARE(grid->columns(), kCueGridColumns); // the console's layout at first
        QCOMPARE(grid->rows(), 64);
        const QSize first = editor->size();

        ResizeTo(editor, QSize(1600, 1000));
        QCOMPARE(grid->columns(), 32);
        QCOMPARE(grid->rows(), 32);
        QVERIFY(InView(grid, LevelAt(grid, 1)));
        QVERIFY(InView(grid, LevelAt(grid, 512)));
        QCOMPARE(grid->gridModel().index(0, 31).data().toString(), QStringLiteral("32"));
        QCOMPARE(grid->gridModel().index(2, 0).data().toString(), QStringLiteral("33"));
        // The columns share the width.
        QVERIFY(grid->columnWidth(0) >= 30);
        QVERIFY(grid->horizontalHeader()->length() <= grid->viewport()->width());
        QVERIFY(grid->horizontalHeader()->length() > grid->viewport()->width() - 32);

        // Channel 40 sits in the first row now: typed there, it reaches channel 40.
        const QModelIndex cell = LevelAt(grid, 40);
        QCOMPARE(cell.row(), 3);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        QTest::keyClicks(grid, QStringLiteral("5"));
        auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(typing);
        QTest::keyClicks(typing, QStringLiteral("5"));
        QTest::keyClick(typing, Qt::Key_Return);
        QTRY_VERIFY(!grid->isEditing());
        QCOMPARE(editor->session().levelText(40), std::string("55"));
        // Shift+click along the wider row selects the channels between.
        ClickCell(grid, 2, 2); // channel 35
        ClickCell(grid, 2, 9, Qt::ShiftModifier);
        QCOMPARE(editor->session().selectionStart(), 35);
        QCOMPARE(editor->session().selectionEnd(), 42);

        // Typing is kept when the grid lays itself out again, and the cursor stays put.
        grid->setCurrentIndex(LevelAt(grid, 40));
        QTest::keyClicks(grid, QStringLiteral("7"));
        QVERIFY(grid->isEditing());
        ResizeTo(editor, first);
        QCOMPARE(grid->columns(), kCueGridColumns);
        QCOMPARE(editor->session().levelText(40), std::string("7"));
        QCOMPARE(grid->currentIndex(), LevelAt(grid, 40));
        QCOMPARE(LevelAt(grid, 40).data().toString(), QStringLiteral("7"));

        h.messages.answerNo();
        editor->reject();
    }

    // The submaster editor shares the grid, and with it the rule.
    void subEditorGridGrowsToo()
    {
        TShellHarness h(EditorWindows());
        h.state().show().sub(1, 1).SubType = kSubNormal;
        QDialog* editor = h.main->screen(TScreen::SubEditor);
        QVERIFY(editor->windowFlags() & Qt::WindowMaximizeButtonHint);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        auto* grid = editor->findChild<TGrid*>(QStringLiteral("tsGrid1"));
        QCOMPARE(grid->columns(), kCueGridColumns);
        ResizeTo(editor, QSize(1600, 1000));
        QCOMPARE(grid->columns(), 32);
        QVERIFY(InView(grid, LevelAt(grid, 512)));
        editor->reject();
    }

    // Every dialog of the program, shown, is at least as wide as its title needs: the Set
    // Channel Levels dialog, narrower by its controls, grows to it.
    void everyDialogIsWideEnoughForItsTitle()
    {
        TShellHarness h(EditorWindows());
        FillConsistentFullShow(h.state().show(), 10);
        h.main->createWindows();
        auto* levels = h.main->findChild<TfmInputLevel2*>();
        QVERIFY(levels);
        QCOMPARE(levels->windowTitle(), QStringLiteral("Set Channel Levels"));
        QVERIFY(levels->sizeHint().width() < TitleBarWidth(*levels)); // its controls alone are narrower

        QStringList narrow;
        int dialogs = 0;
        for (QDialog* d : h.main->findChildren<QDialog*>()) {
            if (!d->isWindow() || d->windowTitle().isEmpty() || (d->windowFlags() & Qt::FramelessWindowHint))
                continue;
            ++dialogs;
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            if (d->width() < TitleBarWidth(*d))
                narrow << QStringLiteral("%1 \"%2\": %3 < %4")
                              .arg(d->objectName(), d->windowTitle())
                              .arg(d->width())
                              .arg(TitleBarWidth(*d));
            d->hide();
        }
        QVERIFY(dialogs > 25);
        QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(QLatin1Char('\n'))));
        // Shown again, it stays as it is.
        const QSize once = levels->size();
        levels->show();
        QCOMPARE(levels->size(), once);
        levels->hide();
    }
};

LUMORA_EDITOR_TEST_MAIN(TestWindowSizes)
#include "WindowSizesTest.moc"
