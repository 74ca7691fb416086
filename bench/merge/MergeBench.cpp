// A merge of every kind from a full show into a full show, with its preview (the change
// list and its text), as File > Merge From Show... and `lumora-cli merge` make it.

#include "merge/ShowMerge.h"
#include "support/ConsistentShow.h"
#include "support/MergeChoices.h"
#include "support/RandomShow.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace lumora;

using test::EveryKind;

// Two unrelated consistent full shows whose 1000 cues carry the same numbers: with Replace
// every cue, sub, effect, macro, dimmer, profile and Quorvel object changes, and every cue
// retracks; with Keep only empty places fill.
void BM_MergeEveryKindFullIntoFull(benchmark::State& st)
{
    auto mine = std::make_unique<TShow>();
    test::FillConsistentFullShow(*mine, 1);
    TShowSource source;
    source.show = std::make_unique<TShow>();
    test::FillConsistentFullShow(*source.show, 2);
    for (int k = 1; k <= source.show->cueList.count; ++k)
        source.show->cueList.cue(k).number = mine->cueList.cue(k).number;
    source.notes = "Act 2";
    source.sections.fill(1);
    const TMergeChoice choice = EveryKind(static_cast<TMergePolicy>(st.range(0)));
    const bool text = st.range(1) != 0;
    for (auto _ : st) {
        // The window's preview: the change list and its counts per kind; the companion
        // prints the list as text besides.
        const TMergePlan plan = PlanMerge(*mine, "House", source, choice);
        const auto summary = MergeSummaryLines(plan.changes);
        st.counters["changes"] = static_cast<double>(plan.changes.entryCount());
        benchmark::DoNotOptimize(summary.data());
        if (text) {
            const std::string preview = FormatMergePreview(plan);
            st.counters["bytes"] = static_cast<double>(preview.size());
            benchmark::DoNotOptimize(preview.data());
        }
    }
}
BENCHMARK(BM_MergeEveryKindFullIntoFull)
    ->ArgNames({"policy", "text"})
    ->Args({static_cast<int>(TMergePolicy::Replace), 0})
    ->Args({static_cast<int>(TMergePolicy::Replace), 1})
    ->Args({static_cast<int>(TMergePolicy::Keep), 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
