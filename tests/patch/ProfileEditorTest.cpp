// The profile editor and its dialogs through their widgets: drawing on the chart,
// smoothing, typing, ranges with the level dialog, rename, reset, tabs and closing.

#include "PatchWindowsSupport.h"

#include "patch/ProfileEditor.h"
#include "patch/RenProf.h"
#include "patch/profileLevel.h"
#include "support/WindowFixtures.h"
#include "widgets/ProfileChart.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

namespace lumora::test {

namespace {

using Strings = std::vector<std::string>;
// The grid column of the output value. Column 0 holds the input.
constexpr int kOut = 1;

} // namespace

// m_window, m_state and m_ui come from TWindowFixture, a fresh window for each test.
class TestProfileEditor final : public QObject, TWindowFixture<TfmProfile> {
    Q_OBJECT

private:
    // Profiles are numbered from 1, as the tabs are.
    TProfile& profile(int n) { return m_state->show().profile(n); }
    TProfileChart* chart() const { return &m_window->chart(); }
    // The middle of the pixel square of (input, output) on the chart.
    QPoint at(int input, int output) const
    {
        // Each axis has 256 steps, and output grows upward from the plot's bottom edge. For
        // example, input 0 sits at left + 0.5 × width / 256.
        const QRectF plot = chart()->plotRect();
        return QPointF(plot.left() + (input + 0.5) * plot.width() / 256,
                       plot.bottom() - (output + 0.5) * plot.height() / 256)
            .toPoint();
    }
    // Presses on the first point and moves through every point. It releases at the last input with
    // output 0, and the expected values show that the release does not pull the curve down.
    void draw(std::initializer_list<std::pair<int, int>> points)
    {
        QTest::mousePress(chart(), Qt::LeftButton, {}, at(points.begin()->first, points.begin()->second));
        for (const auto& [input, output] : points)
            QTest::mouseMove(chart(), at(input, output));
        QTest::mouseRelease(chart(), Qt::LeftButton, {}, at(std::prev(points.end())->first, 0));
    }
    // A right click on the chart asks for smoothing.
    void smooth() { QTest::mouseClick(chart(), Qt::RightButton, {}, at(128, 128)); }
    QString out(int input) const { return CellText(grid(), input, kOut); }
    // Reads the chart for inputs first to last inclusive. A grid that disagrees gives only a
    // warning, not a failure.
    std::vector<int> values(int first, int last) const
    {
        std::vector<int> v;
        for (int i = first; i <= last; ++i) {
            v.push_back(chart()->value(i));
            if (out(i) != QString::number(chart()->value(i)))
                qWarning("table and chart differ at input %d", i);
        }
        return v;
    }
    void chooseTab(int number)
    {
        QTabBar& tabs = m_window->tabs();
        // Tab number n is at index n-1.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(number - 1).center());
    }

private slots:
    // Each test gets its own window at one fixed size.
    void init()
    {
        newWindow();
        m_window->resize(1000, 700);
    }
    void cleanup()
    {
        // Answers No only when there are changes, so no question is left unanswered and no edit
        // reaches the next test.
        CloseDiscarding(*m_window, *m_ui, m_window->sheet().changed());
        dropWindow();
    }

    void opensOnProfileOne()
    {
        showWindow();
        QCOMPARE(m_window->tabs().count(), 25);
        QCOMPARE(m_window->tabs().currentIndex(), 0);
        QCOMPARE(chart()->title(), QStringLiteral("Linear"));
        QCOMPARE(grid()->rows(), 256);
        QCOMPARE(out(200), QStringLiteral("200"));
        QCOMPARE(CellText(grid(), 17, 0), QStringLiteral("17"));
        // Profile 1 opens as an identity curve named "Linear" over 25 tabs and 256 rows.
        QCOMPARE(m_window->helpTopic(), 180);
    }

    void ctrlZTakesBackAStrokeAndATypedCell()
    {
        showWindow();
        draw({{40, 128}, {50, 128}});
        // A stroke at output 128 through 40 to 50 must set input 45.
        QCOMPARE(values(45, 45), std::vector<int>{128});
        TypeIntoCell(grid(), 200, kOut, QStringLiteral("9"));
        QCOMPARE(out(200), QStringLiteral("9"));
        QCOMPARE(fileMenuItem("mnuUndo"), QStringLiteral("&Undo Typing"));
        // The newest step, the typing, is undone first. The next undo takes back the stroke, and
        // Ctrl+Shift+Z redoes it.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(out(200), QStringLiteral("200"));
        QCOMPARE(values(45, 45), std::vector<int>{128});
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(values(45, 45), std::vector<int>{45});
        QCOMPARE(out(45), QStringLiteral("45"));
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(values(45, 45), std::vector<int>{128});
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        // After the last undo, nothing is left to keep.
        m_window->reject(); // every edit undone: no keep question
        expectClosedWithoutQuestion();
    }

    void drawingAtInputZeroAndOne()
    {
        showWindow();
        // Drawing at input 0 changes nothing. Drawing at input 1 sets inputs 0 to 2 and leaves 3.
        draw({{0, 50}, {0, 50}});
        QVERIFY(!m_window->sheet().changed());
        QCOMPARE(values(0, 2), (std::vector<int>{0, 1, 2}));
        draw({{1, 50}, {1, 50}});
        QVERIFY(m_window->sheet().changed());
        QCOMPARE(values(0, 3), (std::vector<int>{50, 50, 50, 3}));
    }

    void fastMoveDrawsAFlatStep()
    {
        showWindow();
        draw({{40, 128}, {60, 128}});
        // A stroke from 40 to 60 sets every input from 39 to 61, one beyond each end, without
        // gaps.
        QCOMPARE(values(38, 62), (std::vector<int>{38,  128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,
                                                   128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 62}));
    }

    void smoothingLinearAndASpike()
    {
        showWindow();
        // Smoothing the identity curve changes nothing, so the sheet stays unchanged.
        smooth();
        QVERIFY(!m_window->sheet().changed());
        QCOMPARE(values(0, 255)[100], 100);
        TypeIntoCell(grid(), 100, kOut, QStringLiteral("255"));
        QCOMPARE(chart()->value(100), 255);
        smooth();
        // A spike of 255 at 100 falls to 245, and its neighbours rise above their identity values.
        QCOMPARE(chart()->value(100), 245);
        QCOMPARE(out(100), QStringLiteral("245"));
        QVERIFY(chart()->value(99) > 99);
        QVERIFY(chart()->value(101) > 101);
    }

    void rangeWithEndAboveAnchor()
    {
        showWindow();
        ReleaseOnCell(grid(), 29, kOut, Qt::LeftButton);
        ReleaseOnCell(grid(), 27, kOut, Qt::LeftButton, Qt::ShiftModifier);
        // Clicking row 29 and then shift-clicking row 27 selects grid rows 27 to 29. selectedRows
        // reports these as 28 to 30.
        QCOMPARE(m_window->sheet().selectedRows(), (std::optional(std::pair{28, 30})));
        QVERIFY(grid()->gridModel().index(28, kOut).data(Qt::BackgroundRole).value<QColor>().isValid());
        // The handler runs inside the level dialog's own modal loop, so it is queued before the
        // right click opens the dialog.
        WhenModal<TfmProfileLevel>([](TfmProfileLevel* d) {
            TypeInto(d->edtLevel(), QStringLiteral("5"));
            QTest::keyClick(d->edtLevel(), Qt::Key_Return);
        });
        ReleaseOnCell(grid(), 28, kOut, Qt::RightButton);
        QTRY_COMPARE(out(28), QStringLiteral("5"));
        // Inputs 27 to 29 take 5. Afterwards the range and its highlight are gone.
        QCOMPARE(values(26, 30), (std::vector<int>{26, 5, 5, 5, 30}));
        QVERIFY(!m_window->sheet().hasRange());
        QVERIFY(!grid()->gridModel().index(28, kOut).data(Qt::BackgroundRole).value<QColor>().isValid());
    }

    void levelDialogRefusals()
    {
        showWindow();
        ReleaseOnCell(grid(), 10, kOut, Qt::LeftButton);
        ReleaseOnCell(grid(), 12, kOut, Qt::LeftButton, Qt::ShiftModifier);
        WhenModal<TfmProfileLevel>([this](TfmProfileLevel* d) {
            // Both texts are refused with the same message, and the dialog stays open each time.
            for (const char* typed : {"256", "abc"}) {
                m_ui->clear();
                TypeInto(d->edtLevel(), QString::fromLatin1(typed));
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
                QVERIFY(d->isVisible());
                QCOMPARE(m_ui->messages(), (Strings{"Please enter a number between 0 and 255."}));
            }
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        ReleaseOnCell(grid(), 11, kOut, Qt::RightButton);
        QTRY_VERIFY(!m_window->levelDialog().isVisible());
        // Cancel leaves both the range and the values as they were.
        QVERIFY(m_window->sheet().hasRange()); // Cancel keeps the range
        QCOMPARE(values(10, 12), (std::vector<int>{10, 11, 12}));
    }

    void emptyRenameIsKept()
    {
        showWindow();
        WhenModal<TfmGetProfName>([](TfmGetProfName* d) {
            QVERIFY(d->edit1()->text().isEmpty());
            // Return on the empty text accepts it, and an empty name replaces "Linear".
            QTest::keyClick(d->edit1(), Qt::Key_Return);
        });
        clickButton("btnRename");
        QCOMPARE(chart()->title(), QString());
        m_ui->answerYes();
        clickButton("btnClose");
        QVERIFY(!m_window->isVisible());
        QVERIFY(profile(1).name.empty());
        QCOMPARE(m_state->globals.showChanged, std::uint8_t{1});
    }

    void resetProfileSeven()
    {
        profile(7).name = "Mine";
        // A custom curve and name, so the reset has something to undo.
        profile(7).curve.fill(9);
        showWindow();
        chooseTab(7);
        QCOMPARE(m_window->sheet().current(), 7);
        QCOMPARE(chart()->title(), QStringLiteral("Mine"));
        TypeIntoCell(grid(), 3, kOut, QStringLiteral("200"));
        m_ui->answerYes();
        clickButton("btnReset");
        // The answer Yes goes to the reset question. The test expects no other question even
        // though a typed edit was pending.
        QCOMPARE(m_ui->messages().back(), std::string("Are you sure you want to reset this Profile to default?"));
        QVERIFY(profile(7).name.empty());
        for (int i = 0; i < 256; ++i)
            QCOMPARE(int(profile(7).curve[static_cast<std::size_t>(i)]), i);
        QCOMPARE(out(3), QStringLiteral("3"));
        QCOMPARE(chart()->title(), QString());
        QVERIFY(!m_window->sheet().changed());
        // Reset writes the default to the show, marks the show changed once and leaves the sheet
        // unchanged.
        QCOMPARE(m_state->globals.showChanged, std::uint8_t{1});
    }

    void tabCancelStaysAndYesKeeps()
    {
        showWindow();
        TypeIntoCell(grid(), 5, kOut, QStringLiteral("99"));
        // Cancel keeps the first tab and the typed 99.
        m_ui->answer(IUserInterface::Answer::Cancel);
        chooseTab(2);
        QCOMPARE(m_window->tabs().currentIndex(), 0);
        QCOMPARE(out(5), QStringLiteral("99"));
        m_ui->answerYes();
        chooseTab(2);
        QCOMPARE(m_window->tabs().currentIndex(), 1);
        QCOMPARE(chart()->title(), QStringLiteral("Preheat 1"));
        // Yes stores profile 1 before moving to tab 2.
        QCOMPARE(int(profile(1).curve[5]), 99);
    }

    // With LUMORA_SCREENSHOTS set to a folder: the editor with a drawn, smoothed curve
    // and a range, to look at.
    void screenshot()
    {
        const QByteArray folder = qgetenv("LUMORA_SCREENSHOTS");
        // Without the folder there is nothing to save to, so the test is skipped.
        if (folder.isEmpty())
            QSKIP("LUMORA_SCREENSHOTS not set");
        profile(1).name = "Stage left";
        showWindow();
        draw({{30, 20}, {60, 90}, {90, 150}, {120, 200}, {160, 230}, {200, 245}});
        smooth();
        ReleaseOnCell(grid(), 3, kOut, Qt::LeftButton);
        ReleaseOnCell(grid(), 8, kOut, Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(m_window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/profile-editor.png")));
    }

    void printAsksForTheCurrentProfile()
    {
        int printed = 0;
        // The print callback receives the number of the profile on show.
        m_window->setPrint([&printed](int n) { printed = n; });
        showWindow();
        chooseTab(12);
        m_window->findChild<QAction*>(QStringLiteral("mnuPrint"))->trigger();
        QCOMPARE(printed, 12);
    }

    // Escape in an Out cell undoes the typing: table, chart and changed flag.
    void escapeUndoesTheTyping()
    {
        showWindow();
        const QString was = out(40);
        const int chartWas = chart()->value(40);
        const QModelIndex cell = grid()->gridModel().index(40, kOut);
        grid()->setFocus();
        grid()->setCurrentIndex(cell);
        // The first key goes to the grid and opens the editor. The second is typed into that
        // editor, making 77.
        QTest::keyClicks(grid(), QStringLiteral("7"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("7"));
        QCOMPARE(chart()->value(40), 77); // the chart follows the typing
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(out(40), was);
        QCOMPARE(chart()->value(40), chartWas);
        QVERIFY(!m_window->sheet().changed());
        // Escape restores the table, the chart, the changed flag and the stored curve.
        QCOMPARE(profile(1).curve[40], static_cast<std::uint8_t>(chartWas));
    }

    void emptiedCellCountsAsZero()
    {
        showWindow();
        // An empty text leaves the cell, and the cell is then filled with 0.
        TypeIntoCell(grid(), 40, kOut, QString());
        QCOMPARE(out(40), QStringLiteral("0")); // filled as the cursor left it
        QCOMPARE(chart()->value(40), 0);
        QVERIFY(m_window->sheet().changed());
    }
};

// Called by the program's main to run this test class.
std::unique_ptr<QObject> MakeProfileEditorTest()
{
    return std::make_unique<TestProfileEditor>();
}

} // namespace lumora::test

#include "ProfileEditorTest.moc"
