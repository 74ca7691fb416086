// The show's history on a full show (1000 cues and every other kind filled): the memory a
// step holds (counters, in bytes) and the time taken to record, undo and redo one.

#include "document/ShowDocument.h"
#include "support/QuietUi.h"
#include "support/RandomShow.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

struct TFullDocument {
    TFullDocument()
    {
        test::FillFullShow(document.show(), 2024);
        document.state().globals.notes = std::string(1024, 'n');
        document.catchUp(); // the full show is the first step
    }
    bench::TQuietUi ui;
    TShowDocument document{ui};
};

// 1,000 keeps of one cue each (one channel level changed): the memory the 1,000 steps hold.
void BM_ThousandOneCueKeeps(benchmark::State& st)
{
    for (auto _ : st) {
        st.PauseTiming();
        TFullDocument full;
        const std::size_t before = full.document.history().memory();
        st.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            TCueRecord& cue = full.document.show().cueList.cue(1 + i % 1000);
            cue.levels[i % 512] = static_cast<std::uint8_t>(cue.levels[i % 512] + 1);
            full.document.state().changedBy("Cue Editor");
        }
        st.counters["steps_bytes"] = static_cast<double>(full.document.history().memory() - before);
        st.counters["steps"] = static_cast<double>(full.document.history().steps().size() - 1);
    }
}
BENCHMARK(BM_ThousandOneCueKeeps)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reset All on a full show: the time to take the step and the memory it holds.
void BM_ResetAllStep(benchmark::State& st)
{
    for (auto _ : st) {
        st.PauseTiming();
        TFullDocument full;
        st.ResumeTiming();
        full.document.reset(TReset::All);
        st.counters["step_bytes"] = static_cast<double>(full.document.history().undoStep()->memory());
    }
}
BENCHMARK(BM_ResetAllStep)->Unit(benchmark::kMillisecond)->Iterations(10);

// Taking the step after a keep of the whole cue list of a full show (every cue's levels
// changed), the show diff's summary included.
void BM_StepAfterFullCueListKeep(benchmark::State& st)
{
    TFullDocument full;
    TShow other;
    test::FillFullShow(other, 7);
    const TCueList lists[2] = {other.cueList, full.document.show().cueList};
    int next = 0;
    for (auto _ : st) {
        st.PauseTiming();
        full.document.show().cueList = lists[next];
        next = 1 - next;
        st.ResumeTiming();
        full.document.state().changedBy("Cue List");
    }
}
BENCHMARK(BM_StepAfterFullCueListKeep)->Unit(benchmark::kMillisecond);

// Taking one cue's keep back in a full show's cue list: the step of a one-level keep.
void BM_StepAfterOneCueKeep(benchmark::State& st)
{
    TFullDocument full;
    int i = 0;
    for (auto _ : st) {
        TCueRecord& cue = full.document.show().cueList.cue(1 + i % 1000);
        cue.levels[i % 512] = static_cast<std::uint8_t>(cue.levels[i % 512] + 1);
        ++i;
        full.document.state().changedBy("Cue Editor");
    }
}
BENCHMARK(BM_StepAfterOneCueKeep)->Unit(benchmark::kMillisecond);

// Undo, then Redo, of Reset All on a full show: one of each per iteration (each takes
// about half the time shown).
void BM_UndoRedoResetAll(benchmark::State& st)
{
    TFullDocument full;
    full.document.reset(TReset::All);
    for (auto _ : st) {
        full.document.undo();
        full.document.redo();
    }
}
BENCHMARK(BM_UndoRedoResetAll)->Unit(benchmark::kMillisecond);

} // namespace
