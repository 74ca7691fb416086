// Fuzzes the USITT ASCII reader: any text is read or refused with a reason, never crashes;
// what it gives stays within this console's limits, and taking it into a new show, with
// any of its cue lists, and then as moves into the show it made, leaves a show that can be
// saved (it compiles; cues ascending).

#include "exchange/UsittAscii.h"
#include "show/LumoraError.h"
#include "show/Sections.h"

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
    for (const TAsciiCueList& list : file.cueLists) {
        int last = 0;
        for (const TAsciiCue& cue : list.cues) {
            if (cue.record.number <= last || cue.record.number > 9999 || cue.record.type > kCueMultipart)
                std::abort();
            last = cue.record.number;
        }
    }
    for (const TAsciiSub& sub : file.subs)
        if (sub.page < 1 || sub.page > kSubPages || sub.number < 1 || sub.number > kSubsPerPage)
            std::abort();
    for (const TAsciiDimmer& d : file.dimmers)
        if (d.page < 1 || d.page > kPatchPages || d.dimmer < 1 || d.dimmer > kDimmers)
            std::abort();
    for (const TAsciiImageBytes& run : file.image)
        if (run.bytes.empty() || run.offset + run.bytes.size() > kNotesOffset)
            std::abort();
    if (file.showNotes.size() > kNotesSize)
        std::abort();

    // Into a new show (the same start every run), with each of its cue lists: what it
    // leaves can be saved.
    static auto show = std::make_unique<TShow>();
    static auto image = std::make_unique<TShowImage>();
    std::vector<int> lists{0}; // the first in the file
    if (file.cueLists.size() > 1)
        lists.push_back(file.cueLists.back().number);
    std::vector<TAsciiNote> notes;
    TAsciiCounts counts;
    for (int list : lists) {
        notes = file.notes;
        counts = file.counts;
        ApplyUsittAscii(*show, file, {TAsciiTarget::NewShow, list}, notes, counts);
        // Ascending, but for a list the file gives as a show listed it (our own files).
        const TAsciiCueList* taken = ChosenCueList(file, list);
        const bool ascending = taken == nullptr || taken->asListed.empty();
        const TCueList& cues = show->cueList;
        if (cues.count > kMaxCues)
            std::abort();
        for (int k = 1; k <= cues.count; ++k)
            if (cues.cue(k).type > kCueMultipart || cues.cue(k).number == 0 ||
                (ascending && k > 1 && cues.cue(k).number <= cues.cue(k - 1).number))
                std::abort();
        try {
            CompileSections(*show, *image, TPresenceFlags{1, 1, 1, 1, 1, 1, 1});
        } catch (const ELumoraError&) {
            std::abort(); // an import must leave a show that can be saved
        }
    }
    // Again into the show it made, its cues landing as moves on the cues there: still a
    // show that can be saved, its cues ascending where they were.
    notes = file.notes;
    counts = file.counts;
    const bool wasAscending = [&] {
        for (int k = 2; k <= show->cueList.count; ++k)
            if (show->cueList.cue(k).number <= show->cueList.cue(k - 1).number)
                return false;
        return true;
    }();
    ApplyUsittAscii(*show, file, {TAsciiTarget::OpenShow, 0, TAsciiLanding::Moves, 50}, notes, counts);
    if (show->cueList.count > kMaxCues)
        std::abort();
    for (int k = 2; wasAscending && k <= show->cueList.count; ++k)
        if (show->cueList.cue(k).number <= show->cueList.cue(k - 1).number)
            std::abort();
    try {
        CompileSections(*show, *image, TPresenceFlags{1, 1, 1, 1, 1, 1, 1});
    } catch (const ELumoraError&) {
        std::abort();
    }
    if (AsciiReportText(notes, counts).empty())
        std::abort();
    return 0;
}
