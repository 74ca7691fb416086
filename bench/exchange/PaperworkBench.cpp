// The paperwork lists of a full show, as the editor's Print > Paperwork and `lumora-cli
// report` write them: the rows and their CSV text.
//   BM_PaperworkList/0  channel hookup of both patch pages (2,048 dimmers, every channel);
//   BM_PaperworkList/1  dimmer schedule of both pages;
//   BM_PaperworkList/2  cue sheet of 1,000 named cues.

#include "exchange/Paperwork.h"
#include "support/RandomShow.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lumora {
namespace {

const TShow& FullShow()
{
    static const std::unique_ptr<TShow> show = [] {
        auto s = std::make_unique<TShow>();
        test::FillFullShow(*s, 2026);
        // Every dimmer of both pages patched; some parked and non-dim; names that need
        // the spreadsheet guard now and then.
        for (int p = 1; p <= kPatchPages; ++p)
            for (int d = 1; d <= kDimmers; ++d) {
                TPatchEntry& e = s->patch(p).dimmer(d);
                e = {static_cast<std::uint16_t>((d * 7 + p) % kChannels + 1), 100, static_cast<std::uint8_t>(d % 25),
                     d % 97 == 0, d % 13 == 0};
                if (e.Park)
                    e.Channel = kParkedChannel;
            }
        for (int k = 1; k <= s->cueList.count; ++k)
            s->cueList.cue(k).name = k % 10 == 0 ? "=Blackout" : "Scene change";
        return s;
    }();
    return *show;
}

void BM_PaperworkList(benchmark::State& state)
{
    const TShow& show = FullShow();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<TReportRow> rows = state.range(0) == 0   ? ChannelHookupRows(show)
                                             : state.range(0) == 1 ? DimmerScheduleRows(show)
                                                                   : CueSheetRows(show);
        const std::string text = CsvText(rows);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PaperworkList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumora
