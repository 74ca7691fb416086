// The tracking report's data file for a full show without a channel limit (714 pages).

#include "cues/CueReports.h"
#include "support/ShowBuilders.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace lumora {
namespace {

// Adds the process id to the name, so two benchmark processes running at once write to different
// files; both write benchmarks in this file use this same path.
std::string TempFile()
{
    return (std::filesystem::temp_directory_path() / ("lumora-bench-" + std::to_string(::getpid()) + ".tmp")).string();
}

void BM_TrackReportRowsFullShow(benchmark::State& state)
{
    // Built once, before the loop, so only the report work is timed.
    const auto cues = bench::FullShowCues();
    for (auto _ : state) {
        // kChannels as the channel count takes in every channel, the case without a channel limit.
        auto rows = TrackReportRows(*cues, kChannels);
        // Keeps the rows in use, so the build cannot be optimized away.
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_TrackReportRowsFullShow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteTrackReportFullShow(benchmark::State& state)
{
    const auto cues = bench::FullShowCues();
    const std::string path = TempFile();
    for (auto _ : state)
        if (!WriteTrackReport(*cues, kChannels, path))
            state.SkipWithError("write failed");
    // Removed once, after the loop, since every iteration writes to the same path.
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteTrackReportFullShow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteCueListReportFullShow(benchmark::State& state)
{
    const auto cues = bench::FullShowCues();
    const std::string path = TempFile();
    for (auto _ : state)
        if (!WriteCueListReport(*cues, path))
            state.SkipWithError("write failed");
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteCueListReportFullShow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace lumora
