// The stage manager's cue list as a spreadsheet: a sheet of 1,000 rows (the export of a busy
// show's 1,000 cues with every label changed, as a CSV file of about 40 KB), imported as
// the editor does it: read, its header found, the plan made on a copy of the show with its
// change list, the preview's text, and the plan applied to the editor's show. The goal is
// 50 ms or less.
//   BM_CueSheetImportIntoEmptyShow   every row a new cue, inserted as Insert Cue does;
//   BM_CueSheetImportOverFullShow    every row changes the label of a cue the show holds.

#include "exchange/CueSpreadsheet.h"
#include "show/EditorState.h"
#include "support/QuietUi.h"
#include "support/ShowBuilders.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lumora {
namespace {

const TCueList& BusyCues()
{
    static const std::unique_ptr<TCueList> cues = bench::FullShowCues();
    return *cues;
}

// The busy show's export with every label changed: the sheet a stage manager sends back.
const std::string& Sheet()
{
    static const std::string text = [] {
        TShow show;
        show.cueList = BusyCues();
        for (int k = 1; k <= show.cueList.count; ++k)
            show.cueList.cue(k).name = "Q" + std::to_string(k) + " from the SM";
        return CueSheetExportText(show);
    }();
    return text;
}

void ImportSheet(benchmark::State& state, const TCueList& before)
{
    bench::TQuietUi ui;
    TEditorState editor(ui);
    std::size_t changes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.show().cueList = before;
        state.ResumeTiming();
        const TSpreadsheetText sheet = ReadSpreadsheetText(Sheet());
        TCueSheetPlan plan = PlanCueSheetImport(editor.show(), sheet, FindCueSheetLayout(sheet));
        const std::string preview = FormatCueSheetPreview(plan);
        benchmark::DoNotOptimize(preview.data());
        changes = plan.changes.entryCount();
        ApplyCueSheetImport(editor, std::move(plan));
    }
    state.counters["changes"] = static_cast<double>(changes);
    state.counters["bytes"] = static_cast<double>(Sheet().size());
}

void BM_CueSheetImportIntoEmptyShow(benchmark::State& state)
{
    ImportSheet(state, TCueList());
}
BENCHMARK(BM_CueSheetImportIntoEmptyShow)->Unit(benchmark::kMillisecond);

void BM_CueSheetImportOverFullShow(benchmark::State& state)
{
    ImportSheet(state, BusyCues());
}
BENCHMARK(BM_CueSheetImportOverFullShow)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumora
