#pragma once

// What the benchmarks of the editor's windows share: elapsed time for manual timing, a
// counter of a widget's paints ("shown" means its cells were painted), a window's opening
// and a grid's painting measured, the resident memory, and the program that runs them
// offscreen (or on the platform named by LUMORA_BENCH_QPA).

#include "widgets/Grid.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace lumora::bench {

inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

class TPaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// One opening of the window an iteration: from show() until the events are processed, the
// window hidden again between openings (and reset, when given, run after each hiding). With
// painted, the run fails with notPainted unless that widget was painted at every opening.
inline void MeasureOpening(benchmark::State& state, QWidget& window, QWidget* painted = nullptr,
                           const char* notPainted = "", const std::function<void()>& reset = {})
{
    const auto hide = [&] {
        window.hide();
        if (reset)
            reset();
        QCoreApplication::processEvents();
    };
    window.show();
    QCoreApplication::processEvents();
    hide();
    TPaintCounter counter;
    if (painted)
        painted->installEventFilter(&counter);
    for (auto _ : state) {
        counter.paints = 0;
        const auto start = std::chrono::steady_clock::now();
        window.show();
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
        if (painted && counter.paints == 0) {
            state.SkipWithError(notPainted);
            break;
        }
        hide();
    }
}

// One screenful of the grid (its frozen columns too) painted an iteration; the counter
// cells is how many cells that screenful holds.
inline void MeasureGridPaint(benchmark::State& state, TGrid& grid)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        grid.viewport()->repaint();
        grid.frozenView()->viewport()->repaint();
        state.SetIterationTime(Seconds(start));
    }
    const QRect area = grid.viewport()->rect();
    state.counters["cells"] = double(long(grid.rowAt(area.bottom()) - grid.rowAt(0) + 1) *
                                     (grid.columnAt(area.right()) - grid.columnAt(0) + 1));
}

// The process's resident memory in bytes.
inline long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The benchmarks' main: before runs once the application and the library are set up.
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& before = {})
{
    const char* qpa = std::getenv("LUMORA_BENCH_QPA");
    qputenv("QT_QPA_PLATFORM", qpa && *qpa ? qpa : "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (before)
        before();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace lumora::bench
