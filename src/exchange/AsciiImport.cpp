// Taking what a USITT ASCII file gives into a show, and the report of it.

#include "exchange/UsittAscii.h"

#include "exchange/AsciiReader.h" // TenthsText
#include "exchange/UnwrittenBytes.h"
#include "show/EditorState.h"
#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora {

namespace {

void MergeCues(TCueList& list, const std::vector<TAsciiCue>& cues, std::vector<TAsciiNote>& notes, TAsciiCounts& counts)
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

template <class T, std::size_t N> void Replace(std::array<T, N>& into, const std::vector<TAsciiNumbered<T>>& from)
{
    for (const auto& item : from)
        into[item.number - 1] = item.value;
}

// CLEAR lines: into the open show none is carried out; a new show is clear already, but
// for a patch page a CLEAR PATCH names, which starts with nothing patched.
void Clears(TShow& show, const TAsciiFile& file, bool fresh, std::vector<TAsciiNote>& notes)
{
    for (const TAsciiClear& clear : file.clears) {
        if (!fresh) {
            notes.push_back({TAsciiNoteKind::Notice,
                             (clear.text.empty() ? "CLEAR" : "CLEAR " + clear.text) +
                                 " not carried out: the import goes into the open show",
                             {clear.line}});
            continue;
        }
        if (clear.item != "PATCH")
            continue;
        if (clear.page.empty()) {
            for (TPatch& page : show.patches)
                page.Clear();
        } else if (clear.page == "1" || clear.page == "2") {
            show.patch(clear.page[0] - '0').Clear();
        } else {
            notes.push_back({TAsciiNoteKind::Skipped,
                             "CLEAR " + clear.text + " not carried out: this console has two patch pages",
                             {clear.line}});
        }
    }
}

// The cue list taken, what it brings, and a word on the others.
void TakeCueList(TShow& show, const TAsciiFile& file, const TAsciiImportOptions& options,
                 std::vector<TAsciiNote>& notes, TAsciiCounts& counts)
{
    const TAsciiCueList* chosen = ChosenCueList(file, options.cueList);
    if (chosen == nullptr)
        return;
    // A new show takes the cues as the show the file came from listed them, when it says.
    const bool asListed = options.target == TAsciiTarget::NewShow && !chosen->asListed.empty();
    notes.insert(notes.end(), chosen->notes.begin(), chosen->notes.end());
    counts += chosen->counts;
    counts.cueLists = 1;
    if (asListed) {
        counts.cues += static_cast<int>(chosen->asListed.size());
    } else {
        notes.insert(notes.end(), chosen->mergeNotes.begin(), chosen->mergeNotes.end());
        counts.cues += static_cast<int>(chosen->cues.size());
        counts.cuesSkipped += chosen->mergeSkipped;
    }
    const std::string taken = "cue list " + std::to_string(chosen->number) + " taken";
    if (file.cueLists.size() == 1 && chosen->number != 1)
        notes.push_back({TAsciiNoteKind::Notice, taken + ": the only cue list in the file", {chosen->line}});
    if (file.cueLists.size() > 1) {
        notes.push_back(
            {TAsciiNoteKind::Notice,
             taken + ": the file holds " + std::to_string(file.cueLists.size()) + " cue lists, this console one",
             {chosen->line}});
        for (const TAsciiCueList& other : file.cueLists) {
            if (&other == chosen)
                continue;
            ++counts.cueListsSkipped;
            counts.cuesSkipped += static_cast<int>(other.cues.size());
            notes.push_back({TAsciiNoteKind::Skipped,
                             "cue list " + std::to_string(other.number) + " (" +
                                 CountText(static_cast<long long>(other.cues.size()), "cue", "cues") +
                                 ") not taken: this console has one cue list",
                             {other.line}});
        }
    }
    if (asListed) {
        TCueList& list = show.cueList; // empty: a new show
        const int count = static_cast<int>(chosen->asListed.size());
        for (int k = 1; k <= count; ++k)
            list.cue(k) = chosen->asListed[static_cast<std::size_t>(k - 1)].record;
        list.count = static_cast<std::uint16_t>(count);
        list.current = count > 0 ? 1 : 0;
        return;
    }
    MergeCues(show.cueList, chosen->cues, notes, counts);
    // A track cue takes what it does not set from the cue before it, wherever the cues
    // came from. A new show keeps the file's levels as they are.
    if (options.target == TAsciiTarget::OpenShow && !chosen->cues.empty())
        show.cueList.Retrack();
}

// What the show file holds besides the show: the editor's image and notes (nullptr in a
// preview: the decisions are the same).
struct TExtras {
    TShowImage* image = nullptr;
    std::string* notes = nullptr;
};

void TakeExtras(const TShow& show, const TAsciiFile& file, bool fresh, TExtras extras, std::vector<TAsciiNote>& notes)
{
    if (fresh && extras.notes != nullptr)
        *extras.notes = file.showNotes; // a new show has the file's notes, or none
    if (!fresh && file.hasShowNotes)
        notes.push_back({TAsciiNoteKind::Notice,
                         "show notes not taken: they come with a new show only (the open show keeps its own)",
                         {file.showNotesLine}});
    if (!fresh && file.hasImage)
        notes.push_back({TAsciiNoteKind::Notice,
                         "the show image's other bytes (" +
                             CountText(static_cast<long long>(file.image.size()), "record", "records") +
                             ") not taken: they come with a new show only",
                         {file.imageLine}});

    // The devices the file names bring their spare words, which no compile writes.
    if (extras.image != nullptr) {
        std::vector<std::uint8_t> unwritten;
        if (fresh) {
            // A new show's image holds nothing of the show before it: the bytes no compile
            // writes are the file's, zero where it gives none. (What the reader takes
            // always compiles; UnwrittenBytes raises only for a show that does not.)
            unwritten = UnwrittenBytes(show);
            auto bytes = extras.image->file();
            for (std::size_t i = 0; i < unwritten.size(); ++i)
                if (unwritten[i])
                    bytes[i] = 0;
        }
        for (const auto& device : file.qvDevices)
            StoreQuorvelDeviceSpares(device.value, device.number, extras.image->qvSetup());
        if (fresh)
            for (const TAsciiImageBytes& run : file.image)
                for (std::size_t i = 0; i < run.bytes.size(); ++i)
                    if (unwritten[run.offset + i])
                        extras.image->file()[run.offset + i] = run.bytes[i];
    }
}

void Apply(TShow& show, const TAsciiFile& file, const TAsciiImportOptions& options, TExtras extras,
           std::vector<TAsciiNote>& notes, TAsciiCounts& counts)
{
    const bool fresh = options.target == TAsciiTarget::NewShow;
    if (fresh)
        show.ResetShow();
    Clears(show, file, fresh, notes);
    if (fresh)
        for (int p = 0; p < kPatchPages; ++p)
            if (file.patchPages[p])
                show.patches[p].Clear();

    TakeCueList(show, file, options, notes, counts);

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

    TakeExtras(show, file, fresh, extras, notes);
}

} // namespace

const TAsciiCueList* ChosenCueList(const TAsciiFile& file, int cueList)
{
    if (file.cueLists.empty())
        return nullptr;
    for (const TAsciiCueList& list : file.cueLists)
        if (list.number == cueList)
            return &list;
    return &file.cueLists.front();
}

void ApplyUsittAscii(TShow& show, const TAsciiFile& file, const TAsciiImportOptions& options,
                     std::vector<TAsciiNote>& notes, TAsciiCounts& counts)
{
    Apply(show, file, options, {}, notes, counts);
}

void ApplyUsittAscii(TEditorState& state, const TAsciiFile& file, const TAsciiImportOptions& options,
                     std::vector<TAsciiNote>& notes, TAsciiCounts& counts)
{
    Apply(state.show(), file, options, {&state.image(), &state.globals.notes}, notes, counts);
}

// ---- The report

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
    std::string text = "Taken: " + CountText(c.cues, "cue", "cues") + ", " + CountText(c.subs, "sub", "subs") + ", " +
                       CountText(c.patchEntries, "patch entry", "patch entries") + ", " +
                       CountText(c.ownRecords, "own record", "own records");
    if (c.parts > 0)
        text += "; joined: " + CountText(c.parts, "part", "parts");
    if (c.charactersReplaced > 0)
        text += "; replaced: " + CountText(c.charactersReplaced, "character", "characters");
    const struct {
        int n;
        const char* one;
        const char* many;
    } skipped[] = {
        {c.cueListsSkipped, "cue list", "cue lists"},
        {c.cuesSkipped, "cue", "cues"},
        {c.groups, "group", "groups"},
        {c.chases, "chase or effect", "chases and effects"},
        {c.masterPages, "master or sub page", "master and sub pages"},
        {c.independents, "independent", "independents"},
        {c.subsSkipped, "sub", "subs"},
        {c.patchSkipped, "patch entry", "patch entries"},
        {c.ownSkipped, "own record", "own records"},
        {c.settings, "setting", "settings"},
        {c.unknownKeywords, "unknown keyword", "unknown keywords"},
        {c.otherMakers, "other maker's keyword", "other makers' keywords"},
        {c.valuesSkipped, "value", "values"},
    };
    std::string left;
    for (const auto& s : skipped)
        if (s.n > 0)
            left += (left.empty() ? "" : ", ") + CountText(s.n, s.one, s.many);
    return text + "; skipped: " + (left.empty() ? std::string("nothing") : left) + ".";
}

std::string AsciiNoteLine(const TAsciiNote& note)
{
    return (note.lines.empty() ? std::string() : AsciiLinesText(note.lines) + ": ") + note.text;
}

std::vector<const TAsciiNote*> AsciiNotesInOrder(const std::vector<TAsciiNote>& notes)
{
    std::vector<const TAsciiNote*> sorted;
    sorted.reserve(notes.size());
    for (const TAsciiNote& n : notes)
        sorted.push_back(&n);
    const auto key = [](const TAsciiNote* n) {
        return std::make_pair(n->lines.empty() ? 0 : n->lines.front(), n->kind == TAsciiNoteKind::Notice);
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const TAsciiNote* a, const TAsciiNote* b) { return key(a) < key(b); });
    return sorted;
}

std::string AsciiReportText(const std::vector<TAsciiNote>& notes, const TAsciiCounts& counts)
{
    std::string text;
    for (const TAsciiNote* n : AsciiNotesInOrder(notes))
        text += AsciiNoteLine(*n) + "\n";
    text += AsciiCountsLine(counts) + "\n";
    return text;
}

} // namespace lumora
