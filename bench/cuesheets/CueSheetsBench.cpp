// The tracking editor on a show of 1000 cues, through its real window on the offscreen
// platform (LUMORA_BENCH_QPA names another, xcb under Xvfb for example):
//   BM_TrackOpen          from show() to the filled sheet painted on screen; the counter
//                         added_MB is what the window added to the process's resident
//                         memory, made and opened once, as the main window does;
//   BM_TrackTypeLevel     a level typed into cue 1 with 999 track cues tracking it: the
//                         retrack and the redraw of the one column;
//   BM_TrackTypeChange    a type chosen for one row (Preset and Track in turn) and the
//                         redraw of that row;
//   BM_TrackPaint         one screenful of cells painted (1280 x 1024 window), scrolled
//                         into the middle of the show.
// Times are wall-clock per operation, events processed until the screen is up to date.

#include "cues/CueDialogs.h"
#include "cues/Track.h"
#include "show/ValueHelpers.h"
#include "support/QuietUi.h"
#include "support/ShowBuilders.h"
#include "support/WindowBench.h"
#include "widgets/Grid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace lumora {
namespace {

using bench::FillTrackingCues;
using bench::ResidentBytes;
using bench::Seconds;
using bench::TQuietUi;

// What making and opening the window added to the resident memory, measured once, after
// Qt itself has been warmed up by a window over an empty show (the running editor has
// loaded its fonts and style long before).
double g_addedMegabytes = -1;

struct TTrackBench {
    TQuietUi ui;
    TEditorState state{ui};
    TCueDialogs dialogs{ui};
    std::unique_ptr<TfmTrack> window;

    TTrackBench()
    {
        FillTrackingCues(state.show().cueList);
        window = std::make_unique<TfmTrack>(state, dialogs);
        window->resize(1280, 1024);
    }
    void show()
    {
        window->show();
        QCoreApplication::processEvents();
    }
};

void MeasureAddedMemory()
{
    {
        TQuietUi ui;
        TEditorState empty(ui);
        TCueDialogs dialogs(ui);
        TfmTrack warmUp(empty, dialogs);
        warmUp.show();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const long before = ResidentBytes();
    TTrackBench bench;
    bench.show();
    g_addedMegabytes = double(ResidentBytes() - before) / (1024 * 1024);
}

void BM_TrackOpen(benchmark::State& state)
{
    TTrackBench bench;
    // Hidden as if last opened on another show: the next opening lays out all its rows anew.
    bench::MeasureOpening(state, *bench.window, bench.window->grid().viewport(), "the sheet was not painted",
                          [&] { bench.window->grid().setDimensions(0, kTrackColumnCount); });
    state.counters["added_MB"] = g_addedMegabytes;
}
BENCHMARK(BM_TrackOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TrackTypeLevel(benchmark::State& state)
{
    TTrackBench bench;
    bench.show();
    TGrid& grid = bench.window->grid();
    const int column = TrackChannelColumn(1);
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        emit grid.cellEdited(0, column, (++turn % 2) ? QStringLiteral("40") : QStringLiteral("90"));
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
    }
    if (LevelToPercent(bench.window->sheet().working().cue(kMaxCues).levels[0]) == 0)
        state.SkipWithError("the level did not track");
}
BENCHMARK(BM_TrackTypeLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TrackTypeChange(benchmark::State& state)
{
    TTrackBench bench;
    bench.show();
    TGrid& grid = bench.window->grid();
    int turn = 0;
    for (auto _ : state) {
        const int code = (++turn % 2) ? kCuePreset : kCueTrack;
        const auto start = std::chrono::steady_clock::now();
        emit grid.listChosen(5, kTrackTypeColumn, code, QString());
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
    }
}
BENCHMARK(BM_TrackTypeChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TrackPaint(benchmark::State& state)
{
    TTrackBench bench;
    bench.show();
    TGrid& grid = bench.window->grid();
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum() / 3);
    QCoreApplication::processEvents();
    bench::MeasureGridPaint(state, grid);
}
BENCHMARK(BM_TrackPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace
} // namespace lumora

int main(int argc, char** argv)
{
    return lumora::bench::RunWindowBenchmarks(argc, argv, lumora::MeasureAddedMemory);
}
