// Unpack, compile and load of a full show: 1000 cues and every other kind filled.

#include "show/EditorState.h"
#include "show/Sections.h"
#include "show/ShowFile.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;
// With every presence flag set, compile and unpack cover every section of the show.
constexpr TPresenceFlags kAll{1, 1, 1, 1, 1, 1, 1};

struct TFullShow {
    // The default member initializers below run before this body, so show and image already point
    // at objects here. The compile happens once, outside any timing.
    TFullShow()
    {
        test::FillFullShow(*show, 2024);
        CompileSections(*show, *image, kAll);
    }
    std::unique_ptr<TShow> show = std::make_unique<TShow>();
    std::unique_ptr<TShowImage> image = std::make_unique<TShowImage>();
};

void BM_UnpackFullShow(benchmark::State& st)
{
    TFullShow full;
    // Unpacking goes into a separate TShow, so the source show that produced the image is never
    // overwritten.
    auto target = std::make_unique<TShow>();
    for (auto _ : st) {
        UnpackSections(*target, *full.image, kAll);
        benchmark::DoNotOptimize(target->cueList.count);
    }
}
BENCHMARK(BM_UnpackFullShow)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CompileFullShow(benchmark::State& st)
{
    TFullShow full;
    for (auto _ : st) {
        CompileSections(*full.show, *full.image, kAll);
        benchmark::DoNotOptimize(full.image->file().data());
    }
}
BENCHMARK(BM_CompileFullShow)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// A full show in an editor, and the show file it is saved to.
struct TShowOnFile {
    TShowOnFile() { test::FillFullShow(state.show(), 7); }
    test::TRecordingUi ui;
    TEditorState state{ui};
    test::TTempDir dir;
    const std::string path = dir.file("full.lmr");
};

void BM_LoadShowFileFromCache(benchmark::State& st)
{
    TShowOnFile file;
    // The file is saved once before the loop, so each iteration times only setAllPresent plus the
    // load of the same file.
    SaveShowFile(file.state, file.path);
    for (auto _ : st) {
        file.state.setAllPresent();
        LoadShowFile(file.state, file.path);
        benchmark::DoNotOptimize(file.state.show().cueList.count);
    }
}
BENCHMARK(BM_LoadShowFileFromCache)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_SaveShowFile(benchmark::State& st)
{
    TShowOnFile file;
    // Every iteration overwrites the same path with the same show.
    for (auto _ : st)
        SaveShowFile(file.state, file.path);
}
BENCHMARK(BM_SaveShowFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
