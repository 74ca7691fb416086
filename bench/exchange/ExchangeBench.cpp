// USITT ASCII of a full show: 1,000 cues with all 512 channels at a level, every sub,
// effect, macro and Quorvel record in use (about 5 MB of text with hex levels).
//   BM_AsciiExport          the show to text;
//   BM_AsciiExportPercent   the same with levels in percent;
//   BM_AsciiImport          the text read and taken into an empty show (the report made).

#include "exchange/UsittAscii.h"
#include "support/RandomShow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace lumora {
namespace {

const TShow& FullShow()
{
    static const std::unique_ptr<TShow> show = [] {
        auto s = std::make_unique<TShow>();
        test::FillFullShow(*s, 2026);
        std::mt19937 rng(7);
        for (int k = 1; k <= kMaxCues; ++k)
            for (auto& level : s->cueList.cue(k).levels)
                level = static_cast<std::uint8_t>(1 + rng() % 255);
        return s;
    }();
    return *show;
}

void BM_AsciiExport(benchmark::State& state)
{
    const TShow& show = FullShow();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = ExportUsittAscii(show);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AsciiExport)->Unit(benchmark::kMillisecond);

void BM_AsciiExportPercent(benchmark::State& state)
{
    const TShow& show = FullShow();
    for (auto _ : state) {
        const std::string text = ExportUsittAscii(show, {.percent = true});
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_AsciiExportPercent)->Unit(benchmark::kMillisecond);

void BM_AsciiImport(benchmark::State& state)
{
    const std::string text = ExportUsittAscii(FullShow());
    auto show = std::make_unique<TShow>();
    for (auto _ : state) {
        TAsciiFile file = ReadUsittAscii(text);
        std::vector<TAsciiNote> notes = file.notes;
        TAsciiCounts counts = file.counts;
        ApplyUsittAscii(*show, file, TAsciiTarget::NewShow, notes, counts);
        const std::string report = AsciiReportText(notes, counts);
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_AsciiImport)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumora
