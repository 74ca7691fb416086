// The QV action editor through its widgets: Continuous loops, Single Step keys and
// double-clicks, steps, changing the action with and without keeping the edits.

#include "QvWindowsSupport.h"

#include "quorvel/QVPositionSheet.h"
#include "quorvel/qvAction.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace lumora::test {

namespace {
using L = TQvActionColumn;
using S = TQvStepColumn;
} // namespace

class TestQVAction final : public QObject, TQvWindowFixture<TfmQVAction> {
    Q_OBJECT

private:
    // Both grids belong to the window under test, which the fixture recreates before each test.
    TGrid* list() const { return &m_window->list(); }
    TGrid* steps() const { return &m_window->steps(); }
    // The answer is queued before the click, because Close asks the keep question only when there
    // are changes.
    void close(IUserInterface::Answer answer)
    {
        m_ui->answer(answer);
        clickButton("btnClose");
    }

private slots:
    // Runs before every test slot with a fresh window, and gives action 4 continuous loops and a
    // first step of position 12 at 2.5 seconds.
    void init()
    {
        newWindow();
        TQVAction& a = q().action(4);
        a.loops = kQvLoopsContinuous;
        a.positions[0] = 12;
        a.times[0] = 25;
    }
    void cleanup()
    {
        dropWindow();
    }

    void ctrlZTakesBackATypedStepTime()
    {
        showWindow();
        // Grid rows count from 0, so row 3 selects action 4, as the label shows.
        ClickCell(list(), 3, C(L::Loops));
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lblAction"))->text(), QStringLiteral("Action # 4"));
        TypeIntoCell(steps(), 0, C(S::Time), QStringLiteral("7"));
        QCOMPARE(CellText(steps(), 0, C(S::Time)), QStringLiteral("7"));
        QCOMPARE(fileMenuItem("mnuUndo"), QStringLiteral("&Undo Typing"));
        // Ctrl+Z undoes and Ctrl+Shift+Z redoes in the step grid, and the menu's Undo item does
        // the same.
        QTest::keyClick(steps(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellText(steps(), 0, C(S::Time)), QStringLiteral("2.5"));
        QTest::keyClick(steps(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(CellText(steps(), 0, C(S::Time)), QStringLiteral("7"));
        m_window->findChild<QAction*>(QStringLiteral("mnuUndo"))->trigger();
        QCOMPARE(CellText(steps(), 0, C(S::Time)), QStringLiteral("2.5"));
        clickButton("btnClose"); // every edit undone: no keep question
        expectClosedWithoutQuestion();
    }

    // A step time takes every key, minutes and seconds too (the cell once dropped the colon).
    void aStepTimeInMinutesAndSeconds()
    {
        showWindow();
        ClickCell(list(), 3, C(L::Loops));
        // Minutes and seconds are accepted: 1:30 is 90 seconds and is stored as 900 tenths.
        QCOMPARE(TypeIntoCell(steps(), 0, C(S::Time), QStringLiteral("1:30")), QStringLiteral("1:30"));
        QVERIFY(m_ui->messages().empty());
        // A seconds part of 75 is refused with the time-entry message, while the typed text itself
        // is returned.
        QCOMPARE(TypeIntoCell(steps(), 0, C(S::Delay), QStringLiteral("1:75")), QStringLiteral("1:75"));
        QCOMPARE(m_ui->messages(), std::vector<std::string>{kMsgQvTimeEntry});
        close(IUserInterface::Answer::Yes);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(int(q().action(4).times[0]), 900);
    }

    void continuousLoopsAndSingleStep()
    {
        showWindow();
        // The model tester checks the list model's consistency for as long as it lives, through
        // every edit below.
        QAbstractItemModelTester tester(&list()->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(CellText(list(), 3, C(L::Loops)), QStringLiteral("Continuous"));
        // "c" typed on a Loops cell, and "c" typed after digits.
        list()->setFocus();
        list()->setCurrentIndex(list()->gridModel().index(0, C(L::Loops)));
        // Typing c on a Loops cell writes Continuous and also makes that row's action the current
        // one.
        QTest::keyClick(list(), Qt::Key_C);
        QCOMPARE(CellText(list(), 0, C(L::Loops)), QStringLiteral("Continuous"));
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lblAction"))->text(), QStringLiteral("Action # 1"));
        // Single Step: y writes Yes, a double-click toggles.
        list()->setCurrentIndex(list()->gridModel().index(0, C(L::SingleStep)));
        QTest::keyClick(list(), Qt::Key_Y);
        QCOMPARE(CellText(list(), 0, C(L::SingleStep)), QStringLiteral("Yes"));
        // Two double-clicks toggle the value twice, so it ends where it started.
        DoubleClickCell(list(), 0, C(L::SingleStep));
        DoubleClickCell(list(), 0, C(L::SingleStep));
        QCOMPARE(CellText(list(), 0, C(L::SingleStep)), QStringLiteral("Yes"));
        TypeIntoCell(steps(), 0, C(S::Position), QStringLiteral("12"));
        TypeIntoCell(steps(), 0, C(S::Time), QStringLiteral("2.5"));
        Screenshot(m_window.get(), "qvaction");
        // Yes keeps the edits, and the delay that was never typed is stored as 0.
        close(IUserInterface::Answer::Yes);
        QCOMPARE(q().action(1).loops, kQvLoopsContinuous);
        QCOMPARE(q().action(1).singleStep, std::uint16_t(1));
        QCOMPARE(q().action(1).positions[0], std::uint16_t(12));
        QCOMPARE(q().action(1).times[0], std::uint16_t(25));
        QCOMPARE(q().action(1).delays[0], std::uint16_t(0));
    }

    void loopsAboveTheLimitAreRefused()
    {
        showWindow();
        // The entered text is returned even though the value is refused, and the cell falls back
        // to its earlier 0.
        QCOMPARE(TypeIntoCell(list(), 1, C(L::Loops), QStringLiteral("65535")), QStringLiteral("65535"));
        QCOMPARE(m_ui->messages(), std::vector<std::string>{kMsgQvLoopsRange});
        QCOMPARE(CellText(list(), 1, C(L::Loops)), QStringLiteral("0"));
        // A c typed after digits still turns the cell into Continuous.
        TypeIntoCell(list(), 1, C(L::Loops), QStringLiteral("7c"));
        QCOMPARE(CellText(list(), 1, C(L::Loops)), QStringLiteral("Continuous"));
        close(IUserInterface::Answer::No);
    }

    void changingTheActionAsksAndNoDropsTheEdits()
    {
        showWindow();
        ClickCell(list(), 3, C(L::Loops));
        QCOMPARE(CellText(steps(), 0, C(S::Position)), QStringLiteral("12"));
        TypeIntoCell(list(), 3, C(L::Loops), QStringLiteral("3"));
        // Emptying the position clears the rest of the step, as the empty time shows.
        TypeIntoCell(steps(), 0, C(S::Position), QString()); // empties the whole step
        QCOMPARE(CellText(steps(), 0, C(S::Time)), QString());
        // No drops action 4's edits when row 8, action 9, is clicked, so its loops read Continuous
        // again.
        m_ui->answerNo();
        ClickCell(list(), 8, C(L::Loops));
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lblAction"))->text(), QStringLiteral("Action # 9"));
        QCOMPARE(CellText(list(), 3, C(L::Loops)), QStringLiteral("Continuous"));
        TypeIntoCell(steps(), 1, C(S::Position), QStringLiteral("5"));
        // Yes keeps action 9's step when switching back to action 4, whose grid shows its stored
        // step again.
        m_ui->answerYes();
        ClickCell(list(), 3, C(L::Loops));
        QCOMPARE(q().action(9).positions[1], std::uint16_t(5));
        QCOMPARE(q().action(4).loops, kQvLoopsContinuous);
        QCOMPARE(CellText(steps(), 0, C(S::Position)), QStringLiteral("12"));
        // The edits were already kept, so Close closes the window without needing a queued answer.
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
    }
};

// Hands out the test object as a plain QObject, so its class stays private to this file.
std::unique_ptr<QObject> MakeQVActionTest()
{
    return std::make_unique<TestQVAction>();
}

} // namespace lumora::test

#include "QVActionWindowTest.moc"
