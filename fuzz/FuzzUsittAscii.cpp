// Fuzzes the USITT ASCII reader: any text is read or refused with a reason, never crashes;
// what it gives stays within this console's limits, and taking it into a new show leaves
// a show that can be saved (types within their codes, cues ascending).

#include "exchange/UsittAscii.h"
#include "show/LumoraError.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lumora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TAsciiFile file;
    try {
        file = ReadUsittAscii(text);
    } catch (const ELumoraError& e) {
        if (std::string_view(e.what()).empty())
            std::abort();
        return 0;
    }
    int last = 0;
    for (const TAsciiCue& cue : file.cues) {
        if (cue.record.number <= last || cue.record.number > 9999 || cue.record.type > kCueMultipart)
            std::abort();
        last = cue.record.number;
    }
    for (const TAsciiSub& sub : file.subs)
        if (sub.page < 1 || sub.page > kSubPages || sub.number < 1 || sub.number > kSubsPerPage)
            std::abort();
    for (const TAsciiDimmer& d : file.dimmers)
        if (d.page < 1 || d.page > kPatchPages || d.dimmer < 1 || d.dimmer > kDimmers ||
            (!d.entry.Park && d.entry.Channel > kChannels))
            std::abort();

    // Into a new show (the same start every run): what it leaves can be saved.
    static auto show = std::make_unique<TShow>();
    std::vector<TAsciiNote> notes = file.notes;
    TAsciiCounts counts = file.counts;
    ApplyUsittAscii(*show, file, TAsciiTarget::NewShow, notes, counts);
    const TCueList& list = show->cueList;
    if (list.count > kMaxCues)
        std::abort();
    for (int k = 1; k <= list.count; ++k)
        if (list.cue(k).type > kCueMultipart || (k > 1 && list.cue(k).number <= list.cue(k - 1).number))
            std::abort();
    for (const auto& page : show->subs)
        for (const TSub& sub : page)
            if (sub.SubType > kSubSolo)
                std::abort();
    for (const TEffect& effect : show->effects)
        if (effect.EffectType > kEffectRandom)
            std::abort();
    if (AsciiReportText(notes, counts).empty())
        std::abort();
    return 0;
}
