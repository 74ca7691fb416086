// View > Show Overview... through the main window's real menus and the editor's real
// windows: the double-click that opens the cue editor on a cue and channel, the map drawn
// again after a kept edit and an undo, the tooltip, the zoom, the used channels, the
// printed page, and a show that stays as it was.

#include "shell/ShellFixture.h"

#include "cues/CueEdit2.h"
#include "overview/OverviewPicture.h"
#include "overview/OverviewView.h"
#include "overview/ShowOverviewWindow.h"
#include "print/Preview.h"
#include "show/ValueHelpers.h"
#include "widgets/ThemeQt.h"
#include "support/CueFixtures.h"
#include "support/WindowFixtures.h"
#include "support/WindowTests.h"

#include "support/RecordingUi.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace lumora::test {

namespace {

// A show as a designer builds one: a Preset opening each scene of 40 cues with a third of
// the first 400 channels lit, Track cues changing a few channels each, autostart cues, a
// link back now and then, a few macros and long fades, a blackout Preset, and channels 200..239
// and 401..512 unused.
void TheatreShow(TCueList& list, int count)
{
    // Clearing first lets a list that already holds cues start empty. Cues 1..count are then
    // written in place through cue(k), even before count is raised at the end.
    list.Clear();
    // The fixed seed makes the show the same on every run, so other checks can name cells such as
    // cue 157, channel 45. Each next(n) steps the seed and returns a value in 0..n-1 taken from
    // bit 16 up.
    std::uint32_t seed = 34;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    // Every cue draws from one shared sequence. Adding, removing or reordering any next() call
    // shifts every value drawn after it.
    for (int k = 1; k <= count; ++k) {
        TCueRecord& cue = list.cue(k);
        cue.number = static_cast<std::uint16_t>(k * 10);
        // Scenes open at cues 1, 41, 81 and so on. The blackout is the single cue count/3: with
        // 120 cues that is cue 40, and with 300 cues it is cue 100.
        const bool scene = k % 40 == 1, blackout = k == count / 3;
        // Read the conditional chain as: a scene or the blackout is a Preset; otherwise k % 23 ==
        // 5 (cues 5, 28, 51, ...) makes an Autostart & Track cue; anything else is a Track cue.
        cue.type = scene || blackout ? kCuePreset : k % 23 == 5 ? kCueAutostartTrack : kCueTrack;
        // next(60) is only evaluated when k is not a multiple of 17. Cue 17 is the first to get
        // 250, which reads as a 25 s fade up in the long-fade check below. Other cues get 20..79.
        cue.timeUp = static_cast<std::uint16_t>(k % 17 == 0 ? 250 : 20 + next(60));
        cue.timeDown = static_cast<std::uint16_t>(20 + next(40));
        cue.delayUp = static_cast<std::uint16_t>(k % 7 == 0 ? 20 : 0);
        // Only cues with k % 29 == 3 carry a macro. For example, k = 32 gives macro 32 % 50 + 1 =
        // 33.
        cue.macro = static_cast<std::uint16_t>(k % 29 == 3 ? k % 50 + 1 : 0);
        // The link points at the number of the cue three back: cue 37 links to 340, which is cue
        // 34's number.
        if (k % 37 == 0)
            cue.link = static_cast<std::uint16_t>((k - 3) * 10);
        // A scene makes up to 130 draws and any other cue 2..11. Draws that land in 200..239 are
        // skipped, and a channel drawn twice keeps its later level, so fewer channels than this
        // may be set.
        const int changes = scene ? 130 : static_cast<int>(2 + next(10));
        // The blackout still draws its change count, but its loop body never runs, so it sets no
        // level and no hard flag.
        for (int i = 0; i < changes && !blackout; ++i) {
            // Channels come only from 1..400, so nothing above 400 is ever set.
            const int c = static_cast<int>(1 + next(400));
            // A skipped channel still used up its draw, so the sequence stays the same whether or
            // not a channel is kept.
            if (c >= 200 && c < 240)
                continue;
            // One draw in five writes a level of 0, and the rest write 40..255. levels is
            // zero-based, so channel c sits at index c - 1.
            cue.levels[c - 1] = static_cast<std::uint8_t>(next(5) == 0 ? 0 : 40 + next(216));
            // The hard flag is set for every channel written here, including those given level 0.
            TCueList::SetHard(cue, c, true);
        }
    }
    // count is only set once all cues are written. Retrack runs last, so it sees the full list
    // with cue 1 current.
    list.count = static_cast<std::uint16_t>(count);
    list.current = 1;
    list.Retrack();
}

TfmShowOverview* OpenOverview(TShellHarness& h)
{
    // The window is opened through the real menu action and then fetched back. It is null if the
    // menu made no TfmShowOverview, which callers check with QVERIFY.
    h.trigger("mnuShowOverview");
    auto* window = qobject_cast<TfmShowOverview*>(h.main->viewWindow(TView::ShowOverview));
    // A fixed 1200x800 size keeps the fit zoom and cell positions independent of the screen or of
    // any saved size.
    if (window)
        window->resize(1200, 800);
    // Lets pending layout and resize events reach the view before callers read its zoom, images or
    // cell positions.
    QCoreApplication::processEvents();
    return window;
}

// Whatever fails in a handler of a modal window, the window closes when the handler is left.
auto RejectOnLeaving(QWidget* w)
{
    // A failed QVERIFY or QCOMPARE inside a modal handler only returns from the lambda. Without
    // this guard the dialog would stay open and its event loop would never return. Callers keep
    // the guard in a named const so it lives until the handler ends.
    return qScopeGuard([w] {
        if (w->isVisible())
            qobject_cast<QDialog*>(w)->reject();
    });
}

// Whether a window was told any of some events (WindowBlocked: a modal window holds it).
class TEventRecorder final : public QObject {
public:
    // The recorder filters the watched widget's events from construction onward, so it must be
    // built before the events it should catch.
    TEventRecorder(QWidget* watched, std::initializer_list<QEvent::Type> types) : m_types(types)
    {
        watched->installEventFilter(this);
    }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_seen latches: once any listed type is seen, it stays true.
        m_seen = m_seen || m_types.contains(event->type());
        // The base implementation returns false, so every event still reaches the window. The
        // recorder only watches.
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QEvent::Type> m_types;
    bool m_seen = false;
};

QString ToolTipAt(TOverviewView& view, QPointF point)
{
    const QPoint at = point.toPoint();
    // This is the help event a hover would produce, with the global position mapped from the
    // viewport. sendEvent delivers it at once, so the tooltip is up when the function returns.
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &help);
    // An empty string means no tooltip is showing.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QRgb MapPixel(TOverviewView& view, int cue, int channel)
{
    // The map has one image column per entry of columns(), not per channel number. For example,
    // with used-only on and columns {1, 3, 5}, channel 5 is image column 2. Cue k is row k - 1.
    const auto& columns = view.columns();
    const auto it = std::find(columns.begin(), columns.end(), channel);
    return view.mapImage().pixel(static_cast<int>(it - columns.begin()), cue - 1);
}

QRgb Screen(int paint)
{
    // The palette is taken once, for whatever theme is current at the first call, and then cached.
    // followsTheThemeWhileOpen therefore builds its own colours per theme instead of using this.
    static const std::vector<TRgb> palette = OverviewPalette();
    const TRgb& c = palette[static_cast<std::size_t>(paint)];
    return qRgb(c.r, c.g, c.b);
}

} // namespace

class TestShowOverview final : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after each test function. The print tests install hooks that capture their locals
        // by reference, so the hook must be cleared before those locals are gone.
        SetReportPreviewHook(nullptr);
        // A handler still pending means a modal window that was expected never opened. Cancelling
        // afterwards keeps a leftover from reaching the next test.
        QCOMPARE(PendingModalHandlers(), 0);
        CancelModalHandlers();
    }

    void viewMenuOpensOneWindowOfItsOwnBesideTheMainWindow()
    {
        TShellHarness h(EditorWindows());
        QCOMPARE(h.action("mnuShowOverview")->text(), QStringLiteral("Show &Overview..."));
        QVERIFY(h.action("mnuShowOverview")->isEnabled());
        // The show is written directly, not as an edit step. catchUp follows each such write
        // before any window reads the show.
        TheatreShow(h.state().show().cueList, 120);
        h.main->document().catchUp();
        TfmShowOverview* window = OpenOverview(h);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Show Overview"));
        QCOMPARE(window->overview().cueCount(), 120);
        // One image column per channel while used-only is off, and one row per cue.
        QCOMPARE(window->view().mapImage().size(), QSize(kChannels, 120));
        QCOMPARE(Child<QLabel>(window, "lblSummary")->text(), QString::fromStdString(window->overview().summaryText()));
        // Again: the same window, brought to the front.
        h.trigger("mnuShowOverview");
        // A second trigger yields the same pointer, so the View menu never makes a second
        // overview.
        QCOMPARE(h.main->viewWindow(TView::ShowOverview), window);
        // The tester checks the channel model's consistency for as long as it lives, and reports
        // through QtTest.
        QAbstractItemModelTester tester(&window->channelModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Every control has a name for a screen reader.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTableView*>(w);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            // Only direct children of the window are checked. Controls nested inside other child
            // widgets are not.
            if (control && w->parentWidget() == window)
                QVERIFY2(face && !face->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
        }
        Shoot(window, "overview-window");
    }

    // In the dark theme the map, the chart and the legend are drawn on a dark ground in the
    // same hues, and they follow a change of theme while the window is open.
    void followsTheThemeWhileOpen()
    {
        TShellHarness h(EditorWindows());
        SetCues(h.state().show().cueList, {{10, kCuePreset, {{5, 40}}}, {20, kCueTrack, {}}});
        h.main->document().catchUp();
        TfmShowOverview* window = OpenOverview(h);
        TOverviewView& view = window->view();
        auto* legend = Child<QLabel>(window, "lblLegend");
        // Unlike Screen, this reads the palette of the given theme kind on every call.
        const auto paintIn = [](TThemeKind kind, int paint) {
            const TRgb c = OverviewPalette(kind)[static_cast<std::size_t>(paint)];
            return QColor(c.r, c.g, c.b);
        };
        // The guard puts the desktop theme back even when a check fails partway through the loop.
        const auto closeTheme = qScopeGuard([] { UseThemeChoice(TThemeChoice::Desktop); });
        for (const TThemeChoice choice : {TThemeChoice::Dark, TThemeChoice::Light}) {
            UseThemeChoice(choice);
            // Lets the theme change reach the open window before its images and legend are read.
            QCoreApplication::processEvents();
            const TThemeKind kind = CurrentThemeKind();
            QCOMPARE(kind, choice == TThemeChoice::Dark ? TThemeKind::Dark : TThemeKind::Light);
            // Cue 2 holds channel 5's 40 tracked from the Preset in cue 1, so the paint is
            // kPaintCell plus kTrackedCodeBase plus the 40.
            QCOMPARE(QColor(MapPixel(view, 2, 5)), paintIn(kind, kPaintCell + kTrackedCodeBase + 40));
            QCOMPARE(QColor(MapPixel(view, 1, 9)), paintIn(kind, kPaintUnused));
            QVERIFY(legend->text().contains(paintIn(kind, kPaintUnused).name()));
            // Pixel (1,1) of the viewport is expected to lie outside the map, on the view's
            // background.
            QCOMPARE(view.viewport()->grab().toImage().pixelColor(1, 1), paintIn(kind, kPaintBackground));
            Shoot(window, choice == TThemeChoice::Dark ? "overview-dark" : "overview-light");
        }
    }

    void doubleClickOpensTheCueEditorOnThatCueAndChannel()
    {
        TShellHarness h(EditorWindows());
        TheatreShow(h.state().show().cueList, 300);
        h.main->document().catchUp();
        TfmShowOverview* window = OpenOverview(h);
        TOverviewView& view = window->view();
        // At fit, 300 cues share about 800 pixels of height. Zooming in by 6 makes the cell
        // several pixels across, so its centre maps back to it.
        view.zoomBy(6, QPointF(view.viewport()->width() / 3.0, view.viewport()->height() / 2.0));
        const QPoint at = view.cellCentre(157, 45).toPoint();
        // The centre-to-hit round trip is checked first, because the double-click below relies on
        // it.
        const TOverviewView::THit hit = view.hitAt(at);
        QCOMPARE(hit.area, TOverviewView::TArea::Map);
        QCOMPARE(hit.cue, 157);
        QCOMPARE(hit.channel, 45);

        // Taking the step count before the editor opens shows that closing without keeping adds no
        // step.
        const std::size_t steps = h.main->document().history().steps().size();
        bool opened = false;
        // The handler is registered before the double-click. The editor is modal, so mouseDClick
        // only returns after the handler has closed it.
        OnNextModal("lumora::TfmCueEdit2", [&](QWidget* w) {
            const auto closeAnyway = RejectOnLeaving(w);
            auto* editor = qobject_cast<TfmCueEdit2*>(w);
            QVERIFY(editor);
            opened = true;
            QCOMPARE(editor->session().currentIndex(), 157);
            QCOMPARE(editor->session().cueLabel(), std::string("Cue # 157"));
            QCOMPARE(editor->session().selectionStart(), 45);
            QCOMPARE(editor->session().selectionEnd(), 45);
            auto* grid = w->findChild<TGrid*>(QStringLiteral("tsGrid1"));
            // The grid's current cell is channel 45's level cell, worked out from the grid's own
            // column count.
            QCOMPARE(grid->currentIndex().row(), CueGridLevelRow(45, grid->columns()));
            QCOMPARE(grid->currentIndex().column(), CueGridColumn(45, grid->columns()));
            QTest::mouseClick(Child<QPushButton>(w, "btnClose"), Qt::LeftButton);
        });
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
        // Checked outside the handler, since a failure inside it would only end the lambda.
        QVERIFY(opened);
        QCOMPARE(h.main->document().history().steps().size(), steps); // nothing kept, nothing changed

        // The next opening from the View menu starts at the first cue again.
        OnNextModal("lumora::TfmCueEdit2", [&](QWidget* w) {
            const auto closeAnyway = RejectOnLeaving(w);
            // The cue and channel from the double-click are not carried over: the menu opens at
            // cue 1 with selection start 0.
            QCOMPARE(qobject_cast<TfmCueEdit2*>(w)->session().currentIndex(), 1);
            QCOMPARE(qobject_cast<TfmCueEdit2*>(w)->session().selectionStart(), 0);
            QTest::mouseClick(Child<QPushButton>(w, "btnClose"), Qt::LeftButton);
        });
        h.trigger("mnuCueEditor");
    }

    void keptEditAndUndoInTheMainWindowRedrawTheMap()
    {
        TShellHarness h(EditorWindows());
        // Cue 1 is a Preset with channel 5 at 40. Cues 2 and 3 are Track cues that set nothing.
        SetCues(h.state().show().cueList, {{10, kCuePreset, {{5, 40}}}, {20, kCueTrack, {}}, {30, kCueTrack, {}}});
        h.main->document().catchUp();
        TfmShowOverview* window = OpenOverview(h);
        TOverviewView& view = window->view();
        QCOMPARE(MapPixel(view, 3, 5), Screen(kPaintCell + kTrackedCodeBase + 40));
        QCOMPARE(MapPixel(view, 2, 9), Screen(kPaintUnused));
        // Redraws are counted from here, so each later step can be shown to add exactly one.
        const int before = window->redraws();

        // Cue 1, channel 9 at 70 %, through the cue editor the double-click opens, kept.
        h.messages.answerYes();
        OnNextModal("lumora::TfmCueEdit2", [&](QWidget* w) {
            const auto closeAnyway = RejectOnLeaving(w);
            auto* grid = w->findChild<TGrid*>(QStringLiteral("tsGrid1"));
            // The key clicks below only reach the grid once the editor window is active and the
            // grid has focus. QTRY waits for that.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTRY_VERIFY(grid->hasFocus());
            QCOMPARE(grid->currentIndex(),
                     grid->gridModel().index(CueGridLevelRow(9, grid->columns()), CueGridColumn(9, grid->columns())));
            // Typing 7 on the grid opens an in-place line edit holding the 7. The 0 goes to that
            // line edit, now the focus widget, and Return commits 70.
            QTest::keyClicks(grid, QStringLiteral("7"));
            QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The editor is closed only after editing has ended, so the typed value is in the cue.
            QTRY_VERIFY(!grid->isEditing());
            QTest::mouseClick(Child<QPushButton>(w, "btnClose"), Qt::LeftButton);
        });
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.cellCentre(1, 9).toPoint());
        // Index 8 is channel 9. LevelToPercent turns the stored level back into 70.
        QCOMPARE(LevelToPercent(h.state().show().cueList.cue(1).levels[8]), 70);
        QCOMPARE(window->redraws(), before + 1);
        // Cue 1 holds the 70 itself, so no tracked base is added. Cue 3 gets the same level
        // through tracking from cue 1.
        QCOMPARE(MapPixel(view, 1, 9), Screen(kPaintCell + 70));
        QCOMPARE(MapPixel(view, 3, 9), Screen(kPaintCell + kTrackedCodeBase + 70));
        QCOMPARE(ToolTipAt(view, view.cellCentre(3, 9)), QStringLiteral("cue 3, ch 9: 70 % (tracked from 1)"));

        // Edit > Undo in the main window takes it back, and the map follows.
        h.trigger("mnuUndo");
        QCOMPARE(window->redraws(), before + 2);
        // After the undo, cue 3 channel 9 tracks a 0 from cue 1. The map shows this as unused
        // paint, while the tooltip below still names its source.
        QCOMPARE(MapPixel(view, 3, 9), Screen(kPaintUnused));
        QCOMPARE(ToolTipAt(view, view.cellCentre(3, 9)), QStringLiteral("cue 3, ch 9: 0 % (tracked from 1)"));
        h.trigger("mnuRedo");
        QCOMPARE(MapPixel(view, 3, 9), Screen(kPaintCell + kTrackedCodeBase + 70));

        // Reset Cues and New are steps too; a hidden window reads the show when shown again.
        h.messages.answerYes();
        // The queued yes confirms the reset. After it the show has no cues and the map image is
        // null.
        h.trigger("mnuResetCues");
        QCOMPARE(window->overview().cueCount(), 0);
        QVERIFY(view.mapImage().isNull());
        window->close();
        const int hidden = window->redraws();
        h.trigger("mnuUndo");
        // A closed window is not redrawn when the show changes.
        QCOMPARE(window->redraws(), hidden);
        h.trigger("mnuShowOverview");
        // Showing the window again redraws it once and reads the 3 cues that the undo brought
        // back.
        QCOMPARE(window->redraws(), hidden + 1);
        QCOMPARE(window->overview().cueCount(), 3);
    }

    void tooltipsNameTheCellTheCueAndTheChannel()
    {
        TShellHarness h(EditorWindows());
        SetCues(h.state().show().cueList, {{10, kCuePreset, {{3, 100}}}, {25, kCueAutostartTrack, {{4, 50}}}});
        // Link and times are stored in tenths: link 10 reads back as "link 1" and timeUp 30 as "up
        // 3 s" in the tooltip below. timeDown is left at 0.
        h.state().show().cueList.cue(2).link = 10;
        h.state().show().cueList.cue(2).timeUp = 30;
        h.state().show().cueList.cue(2).name = "Storm";
        h.main->document().catchUp();
        TOverviewView& view = OpenOverview(h)->view();
        view.zoomBy(4, QPointF(100, 100));
        // The stored number 25 prints as cue 2.5. Channel 3 is set only in cue 1, so it reads as
        // tracked.
        QCOMPARE(ToolTipAt(view, view.cellCentre(2, 3)), QStringLiteral("cue 2.5, ch 3: 100 % (tracked from 1)"));
        // Channel 4 is set in cue 2 itself, so it reads as hard.
        QCOMPARE(ToolTipAt(view, view.cellCentre(2, 4)), QStringLiteral("cue 2.5, ch 4: 50 % (hard)"));
        const QPointF cell = view.cellCentre(2, 4);
        // A point 60 pixels in from the viewport's right edge, on cue 2's row, falls in the cue
        // area rather than the map, and gives the cue's name, type, times and link.
        QCOMPARE(ToolTipAt(view, QPointF(view.viewport()->width() - 60, cell.y())),
                 QStringLiteral("cue 2.5 \"Storm\" Autostart & Track: up 3 s, down 0 s, link 1"));
        // y = 4 lies in the channel row above the map, which sums up the whole column.
        QCOMPARE(ToolTipAt(view, QPointF(cell.x(), 4)), QStringLiteral("ch 4: in 1 cue, highest 50 %"));
    }

    void wheelZoomsInAboutTheMouseAndFitShowsTheWholeMap()
    {
        TShellHarness h(EditorWindows());
        TheatreShow(h.state().show().cueList, 1000);
        h.main->document().catchUp();
        TfmShowOverview* window = OpenOverview(h);
        TOverviewView& view = window->view();
        QVERIFY(view.fitting());
        const double fitX = view.zoomX(), fitY = view.zoomY();
        // The window is 800 pixels high, so at fit the 1000 rows must be below one pixel each.
        QVERIFY(fitY < 1); // a thousand cues in less than a thousand pixels
        const QPointF at = view.cellCentre(500, 256);
        // Ten notches of 120. Each notch multiplies both zooms by 1.25, so 1.25^10 is about 9.31
        // times the fit.
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), {}, QPoint(0, 10 * 120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &wheel);
        QVERIFY(!view.fitting());
        QCOMPARE(view.zoomX(), fitX * std::pow(1.25, 10));
        QCOMPARE(view.zoomY(), fitY * std::pow(1.25, 10));
        QCOMPARE(view.hitAt(at.toPoint()).cue, 500); // the cell under the mouse stays there
        QCOMPARE(view.hitAt(at.toPoint()).channel, 256);
        // Out again, no further than the fit.
        QWheelEvent out(at, view.viewport()->mapToGlobal(at), {}, QPoint(0, -20 * 120), Qt::NoButton, {},
                        Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &out);
        QCOMPARE(view.zoomY(), fitY);
        view.zoomBy(4, at);
        QTest::mouseClick(Child<QPushButton>(window, "btnZoomFit"), Qt::LeftButton);
        QVERIFY(view.fitting());
        QCOMPARE(view.zoomX(), fitX);
        Shoot(window, "overview-full-show");
    }

    void usedChannelsOnlyAndTheLongFadeTime()
    {
        TShellHarness h(EditorWindows());
        TheatreShow(h.state().show().cueList, 200);
        h.main->document().catchUp();
        TfmShowOverview* window = OpenOverview(h);
        const int used = window->overview().usedChannelCount();
        // Channels are only drawn from 1..400 less the 40 skipped, so at most 360 can be used.
        QVERIFY(used < 400);
        QTest::mouseClick(Child<QCheckBox>(window, "cbUsedOnly"), Qt::LeftButton);
        // Used-only narrows the view's columns, the map image width and the table's rows to the
        // same count.
        QCOMPARE(static_cast<int>(window->view().columns().size()), used);
        QCOMPARE(window->view().mapImage().width(), used);
        QCOMPARE(window->channelModel().rowCount(), used);
        // Picking a channel in the table outlines its column.
        auto* table = Child<QTableView>(window, "tblChannelUse");
        table->setCurrentIndex(table->model()->index(3, 0));
        // Row 3 maps to the fourth entry of the view's columns.
        QCOMPARE(window->channelOnRow(3), window->view().columns()[3]);

        // Cue 17's fade of 25 s is long at the default 10 s, not at 30 s.
        const auto barColour = [&] {
            // The chart is fetched again on each call, so it reflects the latest long-fade time.
            const QImage& chart = window->view().chartImage();
            const int barsLeft = chart.width() - 240; // the bars' 240 pixels at the chart's right
            return chart.pixel(barsLeft + 4, 2 * 16); // cue 17's fade up, past its start
        };
        // Cue 17's timeUp of 250 tenths is 25 s: over the default 10 s, so it is painted long;
        // under 30 s, so it is not.
        QCOMPARE(barColour(), Screen(kPaintLong));
        // setValue redraws the chart straight away, since the next read has no event processing
        // before it.
        Child<QDoubleSpinBox>(window, "spbLongFade")->setValue(30);
        QCOMPARE(barColour(), Screen(kPaintUp));
    }

    void printPreviewsOnePageOfVectorShapesAndTheShowStaysAsItWas()
    {
        TShellHarness h(EditorWindows());
        TheatreShow(h.state().show().cueList, 250);
        h.main->document().catchUp();
        // The whole show is copied so it can be compared with == after zooming, filtering and
        // printing.
        const TShow before = h.state().show();
        const std::size_t steps = h.main->document().history().steps().size();
        TfmShowOverview* window = OpenOverview(h);
        QList<TReportDocument> printed;
        QStringList titles;
        // The hook captures printed and titles by reference. cleanup clears it before those locals
        // are gone.
        SetReportPreviewHook([&](const TReportDocument& document, const QString& title) {
            printed.push_back(document);
            titles.push_back(title);
        });
        // With the hook set, Print hands over the built document instead of opening a preview.
        QTest::mouseClick(Child<QPushButton>(window, "btnPrint"), Qt::LeftButton);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(titles, QStringList{QStringLiteral("Show Overview")});
        const TReportDocument& document = printed.front();
        QCOMPARE(document.pageCount(), 1);
        QCOMPARE(document.pageLayout.orientation(), QPageLayout::Landscape);
        const TReportPage& page = document.pages.front();
        QVERIFY(page.hasText(QStringLiteral("Show Overview: Untitled")));
        QVERIFY(page.hasText(QString::fromStdString(window->overview().summaryText())));
        // More than 1000 placed boxes shows the map is drawn as shapes rather than as one picture.
        QVERIFY(page.boxes.size() > 1000);
        // Paper size and box rectangles are both in millimetres, so each box must lie on the page.
        const QRectF paper(QPointF(0, 0), document.paperSizeMm());
        for (const TPlacedBox& box : page.boxes)
            QVERIFY2(paper.contains(box.rect), qPrintable(QStringLiteral("%1,%2").arg(box.rect.x()).arg(box.rect.y())));
        // Runs only when the variable names a folder. The page is rendered at 6 pixels per
        // millimetre for a person to look at.
        if (const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOTS"); !folder.isEmpty()) {
            QImage paper(QSizeF(document.paperSizeMm() * 6).toSize(), QImage::Format_RGB32);
            paper.fill(Qt::white);
            QPainter painter(&paper);
            PaintReportPage(painter, document, 0, QRectF(QPointF(0, 0), paper.size()));
            painter.end();
            paper.save(folder + QStringLiteral("/overview-page.png"));
            // The preview as it opens, and the PDF to look at.
            SaveReportPdf(document, folder + QStringLiteral("/overview-page.pdf"), QStringLiteral("Show Overview"));
            TReportPreview preview(document, QStringLiteral("Show Overview"));
            preview.resize(1400, 900); // the size a maximized window has without a window manager
            preview.show();
            // Waits for the preview to finish, then 200 ms more, before grabbing it.
            QTRY_VERIFY(preview.complete());
            QTest::qWait(200);
            preview.grab().save(folder + QStringLiteral("/overview-preview.png"));
        }
        const QString pdf = h.path(QStringLiteral("overview.pdf"));
        // The PDF is written on every run, to the harness's path, and checked for the PDF header.
        QVERIFY(SaveReportPdf(document, pdf, QStringLiteral("Show Overview")));
        QVERIFY(ReadFile(pdf).startsWith("%PDF"));

        // Zoom, the used channels, the long-fade time and printing read the show only.
        window->view().zoomBy(3, QPointF(200, 200));
        QTest::mouseClick(Child<QCheckBox>(window, "cbUsedOnly"), Qt::LeftButton);
        Child<QDoubleSpinBox>(window, "spbLongFade")->setValue(2);
        // None of these choices may change the show or add an undo step.
        QVERIFY(h.state().show() == before);
        QCOMPARE(h.main->document().history().steps().size(), steps);
    }

    // An editing window holds the main window only: the overview, a window of its own,
    // answers the mouse while a cue is edited; a double-click that would open a second
    // editing window says why it does not.
    void readableBesideAnOpenEditingWindow()
    {
        TShellHarness h(EditorWindows());
        TheatreShow(h.state().show().cueList, 300);
        h.main->document().catchUp();
        TfmShowOverview* window = OpenOverview(h);
        QVERIFY(window->isWindow());
        // A top-level window with no parent lies outside the main window's parent chain, so a
        // window-modal editor there does not block it.
        QCOMPARE(window->parentWidget(), nullptr);
        TOverviewView& view = window->view();
        view.zoomBy(4, QPointF(view.viewport()->width() / 3.0, view.viewport()->height() / 2.0));
        // WindowBlocked would reach the overview if an open modal window held it.
        TEventRecorder recorder(window, {QEvent::WindowBlocked});
        bool edited = false;
        OnNextModal("lumora::TfmCueEdit2", [&](QWidget* w) {
            const auto closeAnyway = RejectOnLeaving(w);
            edited = true;
            QCOMPARE(w->windowModality(), Qt::WindowModal);
            QVERIFY(!recorder.seen());
            // The mouse through the window system, as a user's hand moves it.
            QWindow* handle = window->windowHandle();
            const QPoint cell = view.cellCentre(157, 45).toPoint();
            const QPoint at = view.viewport()->mapTo(window, cell);
            // Moving first 4 pixels off and then onto the cell gives the window a hover motion, as
            // real movement would. The tooltip appears later, so QTRY waits.
            QTest::mouseMove(handle, at + QPoint(4, 0)); // the hand comes into the window
            QTest::mouseMove(handle, at);                // and rests on the cell
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), QString::fromStdString(window->overview().cellText(157, 45)));
            // The wheel zooms; the cell under the mouse stays there.
            const double zoom = view.zoomX();
            QWheelEvent wheel(cell, view.viewport()->mapToGlobal(cell), {}, QPoint(0, 120), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view.viewport(), &wheel);
            // One notch of 120 is exactly one factor of 1.25.
            QCOMPARE(view.zoomX(), zoom * 1.25);
            QCOMPARE(view.hitAt(cell).cue, 157);
            // A double-click: the cue editor is open already.
            h.messages.clear();
            QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
            QTRY_COMPARE(h.messages.texts(), QStringList{QString::fromLatin1(kMsgOverviewCloseEditing)});
            // The refusal leaves the first editor as the active modal window, with no second one
            // opened.
            QCOMPARE(QApplication::activeModalWidget(), w);
            QTest::mouseClick(Child<QPushButton>(w, "btnClose"), Qt::LeftButton);
        });
        h.trigger("mnuCueEditor");
        QVERIFY(edited);
        // Even after the editor has closed, the overview was never blocked.
        QVERIFY(!recorder.seen());
        // Closed, the double-click opens the cue editor again.
        OnNextModal("lumora::TfmCueEdit2", [&](QWidget* w) {
            const auto closeAnyway = RejectOnLeaving(w);
            QCOMPARE(qobject_cast<TfmCueEdit2*>(w)->session().currentIndex(), 157);
            QTest::mouseClick(Child<QPushButton>(w, "btnClose"), Qt::LeftButton);
        });
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.cellCentre(157, 45).toPoint());
        // The main window closing closes the overview too, and only then.
        h.messages.answerCancel(); // "Do you want to save this new show?"
        QVERIFY(!h.main->close());
        QVERIFY(window->isVisible());
        h.messages.answerNo();
        QVERIFY(h.main->close());
        QVERIFY(!window->isVisible());
    }

    // The window fits the screen it is on, whatever size it last asked for.
    void opensInsideItsScreen()
    {
        TShellHarness h(EditorWindows());
        // The menu is used directly rather than OpenOverview, whose resize would hide the size the
        // window chose itself.
        h.trigger("mnuShowOverview");
        auto* window = qobject_cast<TfmShowOverview*>(h.main->viewWindow(TView::ShowOverview));
        QVERIFY(window);
        const QRect room = window->screen()->availableGeometry();
        // The window passes if either its frame or its client area lies within the available area.
        QVERIFY2(room.contains(window->frameGeometry()) || room.contains(window->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(window->x())
                                .arg(window->y())
                                .arg(window->width())
                                .arg(window->height())
                                .arg(room.width())
                                .arg(room.height())));
        QCOMPARE(window->screen(), h.main->QWidget::screen());
    }

    // Used channels only and the long-fade time come back the next time; the channel table
    // sorts by any column.
    void choicesAreKeptAndTheTableSortsByAnyColumn()
    {
        // The settings live in a temporary folder, so choices made here never touch other settings
        // and are deleted afterwards.
        QTemporaryDir folder;
        QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        TRecordingUi ui;
        TEditorState state(ui);
        TheatreShow(state.show().cueList, 200);
        {
            // The first window is destroyed at the closing brace, before the second is built from
            // the same settings. Its choices must be stored by then.
            TfmShowOverview window(state, &settings);
            window.show();
            QVERIFY(!Child<QCheckBox>(&window, "cbUsedOnly")->isChecked());
            QCOMPARE(Child<QDoubleSpinBox>(&window, "spbLongFade")->value(), 10.0);
            QTest::mouseClick(Child<QCheckBox>(&window, "cbUsedOnly"), Qt::LeftButton);
            auto* spin = Child<QDoubleSpinBox>(&window, "spbLongFade");
            spin->setFocus();
            spin->selectAll();
            // selectAll lets the typed 25 replace the 10, and Return commits it.
            QTest::keyClicks(spin, QStringLiteral("25"));
            QTest::keyClick(spin, Qt::Key_Return);
            QCOMPARE(spin->value(), 25.0);
        }
        TfmShowOverview again(state, &settings);
        again.show();
        QVERIFY(Child<QCheckBox>(&again, "cbUsedOnly")->isChecked());
        QCOMPARE(Child<QDoubleSpinBox>(&again, "spbLongFade")->value(), 25.0);
        // The restored used-only choice already narrows the columns when the window opens.
        QCOMPARE(static_cast<int>(again.view().columns().size()), again.overview().usedChannelCount());
        QVERIFY(Child<QLabel>(&again, "lblLegend")->text().contains(QStringLiteral("long fade (over 25 s)")));

        // A click on a header sorts by it, a second click the other way.
        auto* table = Child<QTableView>(&again, "tblChannelUse");
        auto* header = table->horizontalHeader();
        const auto click = [&](int column) {
            // Each click lands 5 pixels into the section's visible start, halfway down the header.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        const auto column = [&](int c) {
            QList<double> values;
            for (int r = 0; r < table->model()->rowCount(); ++r)
                values << table->model()->index(r, c).data(TChannelUseModel::SortRole).toDouble();
            return values;
        };
        for (const int c : {int{TChannelUseModel::ColCues}, int{TChannelUseModel::ColHighest},
                            int{TChannelUseModel::ColTracks}, int{TChannelUseModel::ColChannel}}) {
            // The first click may sort either way, so either direction is accepted. The second
            // click must reverse it.
            click(c);
            QList<double> values = column(c);
            QVERIFY2(std::is_sorted(values.begin(), values.end()) || std::is_sorted(values.rbegin(), values.rend()),
                     qPrintable(QString::number(c)));
            const bool ascending = std::is_sorted(values.begin(), values.end());
            click(c);
            values = column(c);
            QVERIFY(ascending ? std::is_sorted(values.rbegin(), values.rend())
                              : std::is_sorted(values.begin(), values.end()));
        }
        // The row picked outlines its channel, however the table is sorted.
        click(TChannelUseModel::ColCues);
        table->setCurrentIndex(table->model()->index(0, 0));
        // Row 0's channel column matches channelOnRow(0), so the picked row is mapped through the
        // sort to its channel.
        QCOMPARE(table->model()->index(0, TChannelUseModel::ColChannel).data().toInt(), again.channelOnRow(0));
        Shoot(&again, "overview-sorted-used-only");
    }

    // The printed page and its PDF: the paper of the locale (Printer Setup not used in this
    // program), the show's name in the PDF's suggested name, and the window's legend words.
    void printsOnTheLocalesPaperAndSuggestsAPdfBesideTheShow()
    {
        TShellHarness h(EditorWindows());
        TheatreShow(h.state().show().cueList, 80);
        h.main->document().catchUp();
        TfmShowOverview* window = OpenOverview(h);
        QList<TReportDocument> printed;
        SetReportPreviewHook([&](const TReportDocument& document, const QString&) { printed.push_back(document); });
        const QByteArray lcAll = qgetenv("LC_ALL"), lcPaper = qgetenv("LC_PAPER"), lang = qgetenv("LANG");
        // The guard puts the locale variables back even when a check fails.
        const auto restore = qScopeGuard([&] {
            qputenv("LC_ALL", lcAll);
            qputenv("LC_PAPER", lcPaper);
            qputenv("LANG", lang);
        });
        // LC_ALL would override LC_PAPER, so it is unset while the paper variable is tried.
        qunsetenv("LC_ALL");
        qputenv("LANG", "en_US.UTF-8");
        // LANG stays en_US while LC_PAPER changes: de_DE gives A4 and es_MX gives Letter, so the
        // paper follows LC_PAPER, read afresh at each print.
        qputenv("LC_PAPER", "de_DE.UTF-8");
        QTest::mouseClick(Child<QPushButton>(window, "btnPrint"), Qt::LeftButton);
        qputenv("LC_PAPER", "es_MX.UTF-8");
        QTest::mouseClick(Child<QPushButton>(window, "btnPrint"), Qt::LeftButton);
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed[0].pageLayout.pageSize().id(), QPageSize::A4);
        QCOMPARE(printed[1].pageLayout.pageSize().id(), QPageSize::Letter);
        for (const TReportDocument& document : printed) {
            QCOMPARE(document.pageLayout.orientation(), QPageLayout::Landscape);
            const QRectF paper(QPointF(0, 0), document.paperSizeMm());
            for (const TPlacedBox& box : document.pages.front().boxes)
                QVERIFY(paper.contains(box.rect));
        }
        // The unsaved show is named Untitled, and the suggested PDF lies in the shows folder.
        QCOMPARE(LastPreviewPdfStart(),
                 QDir(h.main->showsFolder()).filePath(QStringLiteral("Untitled - Show Overview.pdf")));
        // The page says what the window's legend says, colour for colour.
        const QString legend = Child<QLabel>(window, "lblLegend")->text();
        // The legend items are taken for used-only off and the default long-fade time, the
        // window's state here. Each text must be on the page and, HTML-escaped, in the legend
        // label, along with its colour name.
        for (const TLegendItem& item : OverviewLegend(false, kDefaultLongFadeTenths)) {
            const QString text = QString::fromStdString(item.text);
            QVERIFY2(printed[0].pages.front().hasText(text), qPrintable(text));
            QVERIFY2(legend.contains(text.toHtmlEscaped()), qPrintable(text));
            const TRgb c = OverviewPalette()[item.paint];
            QVERIFY2(legend.contains(QColor(c.r, c.g, c.b).name()), qPrintable(text));
        }
    }
};

} // namespace lumora::test

LUMORA_EDITOR_TEST_MAIN(lumora::test::TestShowOverview)

#include "ShowOverviewWindowTest.moc"
