// USITT ASCII of a full show: 1,000 cues with all 512 channels at a level, every sub,
// effect, macro and Quorvel record in use, 1,024 characters of notes (about 5 MB of text
// with hex levels), as the editor and lumora-cli do it.
//   BM_AsciiExport          the show to text, with its notes and the image it was read with;
//   BM_AsciiExportPercent   the same with levels in percent;
//   BM_AsciiImport          the text read and taken into the editor's show as a new show
//                           (the report made);
//   BM_AsciiImportMoves     the text read and landed as moves on the cues of another full
//                           show (every cue's levels differ: each becomes hard and tracks on);
//   BM_AsciiPreview         the import preview of that: the show after it worked out on a
//                           copy and compared with the show now, every change listed.

#include "exchange/AsciiPreview.h"
#include "exchange/UsittAscii.h"
#include "show/EditorState.h"
#include "show/Sections.h"
#include "support/QuietUi.h"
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

// What the show file holds besides the show: its notes and the image it was read with.
const std::string& Notes()
{
    static const std::string notes = [] {
        std::string text;
        while (text.size() < 1024)
            text += "Act 2: check the gobo in spot 3 before the half. ";
        return text.substr(0, 1024);
    }();
    return notes;
}

const TShowImage& Image()
{
    static const std::unique_ptr<TShowImage> image = [] {
        auto i = std::make_unique<TShowImage>();
        CompileSections(FullShow(), *i, TPresenceFlags{1, 1, 1, 1, 1, 1, 1});
        return i;
    }();
    return *image;
}

void BM_AsciiExport(benchmark::State& state)
{
    const TShow& show = FullShow();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = ExportUsittAscii(show, {.notes = &Notes(), .image = &Image()});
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
        const std::string text = ExportUsittAscii(show, {.percent = true, .notes = &Notes(), .image = &Image()});
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_AsciiExportPercent)->Unit(benchmark::kMillisecond);

void BM_AsciiImport(benchmark::State& state)
{
    const std::string text = ExportUsittAscii(FullShow(), {.notes = &Notes(), .image = &Image()});
    bench::TQuietUi ui;
    TEditorState editor(ui);
    for (auto _ : state) {
        TAsciiFile file = ReadUsittAscii(text);
        std::vector<TAsciiNote> notes = file.notes;
        TAsciiCounts counts = file.counts;
        ApplyUsittAscii(editor, file, {TAsciiTarget::NewShow}, notes, counts);
        const std::string report = AsciiReportText(notes, counts);
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_AsciiImport)->Unit(benchmark::kMillisecond);

// Another full show of Track cues, every level its own: what the file's cues land on.
const TShow& OtherShow()
{
    static const std::unique_ptr<TShow> show = [] {
        auto s = std::make_unique<TShow>(FullShow());
        std::mt19937 rng(11);
        for (int k = 1; k <= kMaxCues; ++k) {
            TCueRecord& cue = s->cueList.cue(k);
            cue.type = kCueTrack;
            for (auto& level : cue.levels)
                level = static_cast<std::uint8_t>(rng() % 256);
            cue.hardMask.fill(0x0F); // half of the channels hard, the others tracked
        }
        s->cueList.Retrack();
        return s;
    }();
    return *show;
}

void BM_AsciiImportMoves(benchmark::State& state)
{
    const std::string text = ExportUsittAscii(FullShow());
    auto show = std::make_unique<TShow>();
    for (auto _ : state) {
        *show = OtherShow();
        TAsciiFile file = ReadUsittAscii(text);
        std::vector<TAsciiNote> notes = file.notes;
        TAsciiCounts counts = file.counts;
        ApplyUsittAscii(*show, file, {TAsciiTarget::OpenShow, 0, TAsciiLanding::Moves}, notes, counts);
        benchmark::DoNotOptimize(show->cueList.cue(1).levels.data());
    }
}
BENCHMARK(BM_AsciiImportMoves)->Unit(benchmark::kMillisecond);

void BM_AsciiPreview(benchmark::State& state)
{
    TAsciiPreview preview(ReadUsittAscii(ExportUsittAscii(FullShow())));
    preview.setLanding(TAsciiLanding::Moves);
    const std::string notes;
    for (auto _ : state) {
        preview.refresh(OtherShow(), notes);
        benchmark::DoNotOptimize(preview.changes().groups.data());
    }
    state.counters["changes"] = static_cast<double>(preview.changes().entryCount());
}
BENCHMARK(BM_AsciiPreview)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumora
