// Fuzzes the reader of spreadsheets' text and the cue list import on it: any bytes are read
// or refused with a reason, never crash; the rows keep to the limits, in line order, as
// UTF-8; and the import, by the sheet's header or with every column a guess, leaves a show
// that can be saved, its cues in number order, and the levels of the cues it held as they
// were.

#include "exchange/CueSpreadsheet.h"
#include "show/LumoraError.h"
#include "show/Sections.h"
#include "show/Utf8Text.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace lumora;

bool Utf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : Utf8At(text, i).second;
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// A show of a few cues with levels tracked as the editor tracks them, the same every run.
const TShow& House()
{
    static const std::unique_ptr<TShow> show = [] {
        auto s = std::make_unique<TShow>();
        TCueList& list = s->cueList;
        for (const std::uint16_t number : {10, 20, 25, 40, 9999})
            list.InsertCue(number, number == 20 ? kCueMultipart : kCueTrack);
        for (int k = 1; k <= list.count; ++k) {
            list.current = static_cast<std::uint16_t>(k);
            list.SetLevel(list.currentCue(), k * 3, 200);
        }
        list.current = 1;
        return s;
    }();
    return *show;
}

void Check(const TShow& before, const TCueSheetPlan& plan)
{
    const TCueList& cues = plan.show->cueList;
    if (cues.count > kMaxCues || cues.count < before.cueList.count)
        std::abort();
    for (int k = 1; k <= cues.count; ++k)
        if (cues.cue(k).type > kCueMultipart || cues.cue(k).number == 0 ||
            (k > 1 && cues.cue(k).number <= cues.cue(k - 1).number))
            std::abort();
    // The cues the show held keep their levels and mask, wherever they now stand.
    for (int k = 1, j = 1; k <= before.cueList.count; ++k) {
        const TCueRecord& old = before.cueList.cue(k);
        while (j <= cues.count && cues.cue(j).number != old.number)
            ++j;
        if (j > cues.count || cues.cue(j).levels != old.levels || cues.cue(j).hardMask != old.hardMask)
            std::abort();
    }
    static auto image = std::make_unique<TShowImage>();
    try {
        CompileSection(*plan.show, *image, TSection::Cue); // the import changes no other section
    } catch (const ELumoraError&) {
        std::abort(); // an import must leave a show that can be saved
    }
    if (FormatCueSheetPreview(plan).empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TSpreadsheetText sheet;
    try {
        sheet = ReadSpreadsheetText(bytes);
    } catch (const ELumoraError& e) {
        if (e.detail().empty())
            std::abort();
        return 0;
    }
    if (sheet.rows.size() > static_cast<std::size_t>(kSpreadsheetMaxRows))
        std::abort();
    int line = 0;
    for (const TSpreadsheetRow& row : sheet.rows) {
        if (row.line <= line || row.cells.empty() ||
            row.cells.size() > static_cast<std::size_t>(kSpreadsheetMaxColumns))
            std::abort();
        line = row.line;
        for (const std::string& cell : row.cells)
            if (!Utf8(cell))
                std::abort();
    }

    const TCueSheetLayout found = FindCueSheetLayout(sheet);
    if (found.header != found.hasCueColumn())
        std::abort();
    if (found.header)
        Check(House(), PlanCueSheetImport(House(), sheet, found));
    // The columns as a user might guess them: the first byte picks the order.
    std::vector<TCueSheetColumn> guess;
    for (int c = 0; c < CueSheetWidth(sheet); ++c)
        guess.push_back(static_cast<TCueSheetColumn>((c + (size > 0 ? data[0] : 0)) % kCueSheetColumnCount));
    const TCueSheetLayout chosen = CueSheetLayoutOf(sheet, guess);
    if (chosen.hasCueColumn())
        Check(House(), PlanCueSheetImport(House(), sheet, chosen));
    return 0;
}
