// Show Overview on a full show (1000 cues as a busy show has them, every channel in use
// somewhere), through its real window on the offscreen platform (LUMORA_BENCH_QPA names
// another):
//   BM_OverviewOpen         from show() to the window painted, reading the show afresh
//                           (as after any change while it was closed);
//   BM_OverviewMapPaint     the whole 1000 x 512 map (zoomed to fit) and the chart painted;
//   BM_OverviewHistoryStep  a step of the show's history redrawn: the overview read again
//                           from the show, its images made, the whole window painted (the step
//                           itself, a level of cue 1 tracking through 999 cues, is not timed);
//   BM_OverviewSvg, BM_OverviewPng
//                           lumora-cli overview writing the picture of the show file.
// Times are wall-clock per operation.

#include "cli/Cli.h"
#include "overview/OverviewView.h"
#include "overview/ShowOverviewWindow.h"
#include "show/ShowFile.h"
#include "support/QuietUi.h"
#include "support/ShowBuilders.h"
#include "support/WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <sstream>

namespace lumora {
namespace {

using bench::Seconds;
using bench::TQuietUi;

struct TOverviewBench {
    TQuietUi ui;
    TEditorState state{ui};
    std::unique_ptr<TfmShowOverview> window;

    TOverviewBench()
    {
        state.show().cueList.Assign(*bench::FullShowCues());
        window = std::make_unique<TfmShowOverview>(state);
        window->resize(1280, 900);
    }
};

void BM_OverviewOpen(benchmark::State& state)
{
    TOverviewBench b;
    bench::MeasureOpening(state, *b.window, b.window->view().viewport(), "the map was not painted",
                          [&] { b.window->showChanged(); });
    state.counters["redraws"] = b.window->redraws();
}
BENCHMARK(BM_OverviewOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OverviewMapPaint(benchmark::State& state)
{
    TOverviewBench b;
    b.window->show();
    QCoreApplication::processEvents();
    QWidget* viewport = b.window->view().viewport();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        viewport->repaint();
        state.SetIterationTime(Seconds(start));
    }
    state.counters["cells"] = double(b.window->view().mapImage().width()) * b.window->view().mapImage().height();
}
BENCHMARK(BM_OverviewMapPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OverviewHistoryStep(benchmark::State& state)
{
    TOverviewBench b;
    b.window->show();
    QCoreApplication::processEvents();
    TCueList& cues = b.state.show().cueList;
    cues.current = 1;
    std::uint8_t level = 0;
    for (auto _ : state) {
        cues.SetLevel(cues.currentCue(), 3, level += 37); // channel 3 tracks through every track cue
        const auto start = std::chrono::steady_clock::now();
        b.window->showChanged();
        b.window->repaint(); // the map, the chart, the table and the summary
        state.SetIterationTime(Seconds(start));
    }
}
BENCHMARK(BM_OverviewHistoryStep)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// lumora-cli overview in-process: the show file read, the picture drawn and written.
void MeasureCli(benchmark::State& state, const char* extension)
{
    QTemporaryDir dir;
    const std::string show = dir.filePath(QStringLiteral("full.lmr")).toStdString();
    const std::string out = dir.filePath(QStringLiteral("map.")).toStdString() + extension;
    {
        TQuietUi ui;
        TEditorState full(ui);
        full.show().cueList.Assign(*bench::FullShowCues());
        SaveShowFile(full, show);
    }
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream outText, err;
        if (cli::RunCli({"overview", show, "-o", out}, in, outText, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(QString::fromStdString(out)).size());
}

void BM_OverviewSvg(benchmark::State& state)
{
    MeasureCli(state, "svg");
}
BENCHMARK(BM_OverviewSvg)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OverviewPng(benchmark::State& state)
{
    MeasureCli(state, "png");
}
BENCHMARK(BM_OverviewPng)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace lumora

int main(int argc, char** argv)
{
    return lumora::bench::RunWindowBenchmarks(argc, argv);
}
