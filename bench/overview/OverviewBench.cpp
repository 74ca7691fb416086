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
//                           lumora-cli overview writing the picture of the show file;
//   BM_OverviewSvgDense, BM_OverviewSvgDenseProcess
//                           the SVG of a dense show (every cue sets every channel, no level
//                           runs on from one cue to the next), in process and as the whole
//                           lumora-cli process a script starts.
// Times are wall-clock per operation; "bytes" is the size of the file written.

#include "cli/Cli.h"
#include "overview/OverviewView.h"
#include "overview/ShowOverviewWindow.h"
#include "show/ShowFile.h"
#include "support/CueFixtures.h"
#include "support/ProgramRun.h"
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
        window = std::make_unique<TfmShowOverview>(state, nullptr);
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

// A show file of these cues in a folder of its own, for lumora-cli to read.
struct TShowOnDisk {
    QTemporaryDir dir;
    std::string show = dir.filePath(QStringLiteral("show.lmr")).toStdString();

    explicit TShowOnDisk(const TCueList& cues)
    {
        TQuietUi ui;
        TEditorState state(ui);
        state.show().cueList.Assign(cues);
        SaveShowFile(state, show);
    }
    std::string file(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
};

// lumora-cli overview in-process: the show file read, the picture drawn and written.
void MeasureCli(benchmark::State& state, const TCueList& cues, const char* output)
{
    const TShowOnDisk disk(cues);
    const std::string out = disk.file(output);
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream outText, err;
        if (cli::RunCli({"overview", disk.show, "-o", out}, in, outText, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(QString::fromStdString(out)).size());
}

void MeasureCli(benchmark::State& state, const char* output)
{
    MeasureCli(state, *bench::FullShowCues(), output);
}

const TCueList& DenseShowCues()
{
    static const std::unique_ptr<TCueList> cues = [] {
        auto list = std::make_unique<TCueList>();
        test::FillDenseCueList(*list);
        return list;
    }();
    return *cues;
}

void BM_OverviewSvg(benchmark::State& state)
{
    MeasureCli(state, "map.svg");
}
BENCHMARK(BM_OverviewSvg)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OverviewPng(benchmark::State& state)
{
    MeasureCli(state, "map.png");
}
BENCHMARK(BM_OverviewPng)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OverviewSvgDense(benchmark::State& state)
{
    MeasureCli(state, DenseShowCues(), "dense.svg");
}
BENCHMARK(BM_OverviewSvgDense)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole process, as a script runs it: start-up, the read, the picture, the file.
void BM_OverviewSvgDenseProcess(benchmark::State& state)
{
    const TShowOnDisk disk(DenseShowCues());
    const std::string out = disk.file("dense.svg"), err = disk.file("err.txt");
    for (auto _ : state)
        if (test::RunProgram(LUMORA_CLI_PATH, {"overview", disk.show, "-o", out}, err) != 0) {
            state.SkipWithError("lumora-cli overview failed");
            break;
        }
    state.counters["bytes"] = double(QFileInfo(QString::fromStdString(out)).size());
}
BENCHMARK(BM_OverviewSvgDenseProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace lumora

int main(int argc, char** argv)
{
    return lumora::bench::RunWindowBenchmarks(argc, argv);
}
