// Taking what a USITT ASCII file gives into a show, and the report of it.

#include "exchange/UsittAscii.h"

#include "exchange/AsciiReader.h" // TenthsText

#include <algorithm>

namespace lumora {

namespace {

void MergeCues(TCueList& list, const std::vector<TAsciiCue>& cues, std::vector<TAsciiNote>& notes,
               TAsciiCounts& counts)
{
    // Both lists ascending: a file's cue replaces the show's cue of its number.
    const int had = std::min<int>(list.count, kMaxCues);
    std::vector<TCueRecord> merged;
    merged.reserve(static_cast<std::size_t>(had) + cues.size());
    std::vector<const TAsciiCue*> fromFile; // nullptr for the show's own
    int i = 1;
    std::size_t j = 0;
    while (i <= had || j < cues.size()) {
        if (j >= cues.size() || (i <= had && list.cue(i).number < cues[j].record.number)) {
            merged.push_back(list.cue(i++));
            fromFile.push_back(nullptr);
        } else {
            if (i <= had && list.cue(i).number == cues[j].record.number)
                ++i; // replaced
            merged.push_back(cues[j].record);
            fromFile.push_back(&cues[j]);
            ++j;
        }
    }
    // The show holds 1,000 cues: the file's cues that do not fit are left out, from the
    // highest number down, the show's own cues are kept.
    std::size_t over = merged.size() > static_cast<std::size_t>(kMaxCues) ? merged.size() - kMaxCues : 0;
    for (std::size_t k = merged.size(); k-- > 0 && over > 0;) {
        if (fromFile[k] == nullptr)
            continue;
        notes.push_back({TAsciiNoteKind::Skipped,
                         "cue " + ascii_read::TenthsText(fromFile[k]->record.number) +
                             " skipped: the show holds 1,000 cues at most",
                         {fromFile[k]->line}});
        ++counts.cuesSkipped;
        --counts.cues;
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(k));
        fromFile.erase(fromFile.begin() + static_cast<std::ptrdiff_t>(k));
        --over;
    }
    const int count = static_cast<int>(merged.size());
    for (int k = 1; k <= count; ++k)
        list.cue(k) = merged[k - 1];
    for (int k = count + 1; k <= kMaxCues; ++k)
        list.cue(k) = TCueList::MakeEmptyCue();
    list.count = static_cast<std::uint16_t>(count);
    list.current = count > 0 ? 1 : 0;
}

template <class T, std::size_t N>
void Replace(std::array<T, N>& into, const std::vector<TAsciiNumbered<T>>& from)
{
    for (const auto& item : from)
        into[item.number - 1] = item.value;
}

} // namespace

void ApplyUsittAscii(TShow& show, const TAsciiFile& file, TAsciiTarget target, std::vector<TAsciiNote>& notes,
                     TAsciiCounts& counts)
{
    if (target == TAsciiTarget::NewShow) {
        show.ResetShow();
        for (int p = 0; p < kPatchPages; ++p)
            if (file.patchPages[p])
                show.patches[p].Clear();
    }

    MergeCues(show.cueList, file.cues, notes, counts);
    // A track cue takes what it does not set from the cue before it, wherever the cues
    // came from. A new show keeps the file's levels as they are.
    if (target == TAsciiTarget::OpenShow && !file.cues.empty())
        show.cueList.Retrack();

    for (const TAsciiSub& sub : file.subs)
        show.subs[sub.page - 1][sub.number - 1] = sub.sub;
    for (const TAsciiDimmer& d : file.dimmers)
        show.patches[d.page - 1].dimmer(d.dimmer) = d.entry;

    Replace(show.profiles, file.profiles);
    Replace(show.effects, file.effects);
    Replace(show.macros, file.macros);
    Replace(show.quorvel.types, file.qvTypes);
    Replace(show.quorvel.devices, file.qvDevices);
    Replace(show.quorvel.actions, file.qvActions);
    Replace(show.quorvel.positions, file.qvPositions);
}

std::string AsciiLinesText(const std::vector<int>& lines)
{
    constexpr std::size_t kShown = 8;
    if (lines.size() == 1)
        return "line " + std::to_string(lines[0]);
    std::string text = "lines ";
    for (std::size_t i = 0; i < std::min(lines.size(), kShown); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(lines[i]);
    if (lines.size() > kShown)
        text += " and " + std::to_string(lines.size() - kShown) + " more";
    return text;
}

std::string AsciiCountsLine(const TAsciiCounts& c)
{
    return "Taken: " + std::to_string(c.cues) + " cues, " + std::to_string(c.subs) + " subs, " +
           std::to_string(c.patchEntries) + " patch entries, " + std::to_string(c.ownRecords) +
           " own records; joined: " + std::to_string(c.parts) + " parts; skipped: " +
           std::to_string(c.cuesSkipped) + " cues, " + std::to_string(c.groups) + " groups, " + std::to_string(c.subsSkipped) + " subs, " +
           std::to_string(c.patchSkipped) + " patch entries, " + std::to_string(c.ownSkipped) + " own records, " +
           std::to_string(c.unknownKeywords) + " unknown keywords, " + std::to_string(c.otherMakers) +
           " other makers' keywords, " + std::to_string(c.valuesSkipped) + " values.";
}

std::string AsciiReportText(const std::vector<TAsciiNote>& notes, const TAsciiCounts& counts)
{
    std::vector<const TAsciiNote*> sorted;
    for (const TAsciiNote& n : notes)
        sorted.push_back(&n);
    std::stable_sort(sorted.begin(), sorted.end(), [](const TAsciiNote* a, const TAsciiNote* b) {
        const int la = a->lines.empty() ? 0 : a->lines.front();
        const int lb = b->lines.empty() ? 0 : b->lines.front();
        return la < lb;
    });
    std::string text;
    for (const TAsciiNote* n : sorted)
        text += (n->lines.empty() ? std::string() : AsciiLinesText(n->lines) + ": ") + n->text + "\n";
    text += AsciiCountsLine(counts) + "\n";
    return text;
}

} // namespace lumora
