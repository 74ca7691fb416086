#include "cues/CueList.h"
#include "support/ShowBuilders.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lumora {
namespace {

using bench::TrackingShow;

void BM_RetrackThousandTrackCues(benchmark::State& state)
{
    auto list = TrackingShow();
    std::uint8_t level = 0;
    for (auto _ : state) {
        list->cue(1).levels[0] = ++level; // something for the retrack to carry
        list->Retrack();
        benchmark::DoNotOptimize(list->cue(kMaxCues).levels[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RetrackThousandTrackCues)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_SetLevelOnCueOneTracking(benchmark::State& state)
{
    auto list = TrackingShow();
    list->current = 1;
    std::uint8_t level = 0;
    for (auto _ : state) {
        list->SetLevel(list->currentCue(), 7, ++level);
        benchmark::DoNotOptimize(list->cue(kMaxCues).levels[6]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetLevelOnCueOneTracking)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Not a stated goal, but the same kind of edit: a new track cue near the top of a
// full tracking show, which clears every channel of it (and the delete afterwards).
void BM_InsertAndDeleteTrackCue(benchmark::State& state)
{
    auto list = TrackingShow();
    list->count = kMaxCues - 1;
    list->cue(kMaxCues) = TCueRecord{};
    for (auto _ : state) {
        list->InsertCue(7, kCueTrack);
        list->DeleteCurrent();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InsertAndDeleteTrackCue)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
} // namespace lumora
