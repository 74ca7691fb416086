// Taking what a USITT ASCII file gives into a show, and the report of it.

#include "exchange/UsittAscii.h"

#include "check/DiffText.h"
#include "exchange/AsciiReader.h" // TenthsText, notes
#include "exchange/UnwrittenBytes.h"
#include "show/EditorState.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <map>

namespace lumora {

using ascii_read::TenthsText;

namespace {

bool Bit(const std::array<std::uint8_t, kChannels / 8>& mask, int c0)
{
    return (mask[c0 >> 3] >> (c0 & 7)) & 1;
}

// The show holds 1,000 cues: the file's cues that do not fit are left out, from the
// highest number down, and said as one decision.
void SkipCuesThatDoNotFit(std::vector<const TAsciiCue*>& fromFile, std::size_t over, std::vector<TAsciiNote>& notes,
                          TAsciiCounts& counts)
{
    if (over == 0)
        return;
    std::vector<const TAsciiCue*> left;
    for (std::size_t k = fromFile.size(); k-- > 0 && left.size() < over;)
        if (fromFile[k] != nullptr) {
            left.push_back(fromFile[k]);
            fromFile[k] = nullptr;
        }
    std::reverse(left.begin(), left.end());
    TAsciiNote note{TAsciiNoteKind::Skipped,
                    ascii_read::SubjectsText("cue " + TenthsText(left.front()->record.number),
                                             static_cast<int>(left.size()), " skipped: the show holds 1,000 cues at most"),
                    {}};
    for (const TAsciiCue* cue : left)
        ascii_read::AddNoteLine(note, cue->line);
    notes.push_back(std::move(note));
    counts.cuesSkipped += static_cast<int>(left.size());
    counts.cues -= static_cast<int>(left.size());
}

// "as the file gives them": the file's cues replace the show's cues of their numbers and
// join the others in number order.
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
    std::vector<const TAsciiCue*> kept = fromFile;
    SkipCuesThatDoNotFit(kept, merged.size() > static_cast<std::size_t>(kMaxCues) ? merged.size() - kMaxCues : 0,
                         notes, counts);
    int count = 0;
    for (std::size_t k = 0; k < merged.size(); ++k)
        if (fromFile[k] == nullptr || kept[k] != nullptr)
            list.cue(++count) = merged[k];
    for (int k = count + 1; k <= kMaxCues; ++k)
        list.cue(k) = TCueList::MakeEmptyCue();
    list.count = static_cast<std::uint16_t>(count);
    list.current = count > 0 ? 1 : 0;
}

// A $$ChanMove cue of a tracking console: a track cue, hard on the channels that move
// (at the file's level), tracked elsewhere.
void TakeMoves(TCueRecord& cue, const TAsciiCue& from)
{
    cue.type = cue.type == kCueAutostartPreset || cue.type == kCueAutostartTrack ? kCueAutostartTrack : kCueTrack;
    cue.hardMask = from.moves;
    for (int c0 = 0; c0 < kChannels; ++c0)
        if (Bit(from.moves, c0))
            cue.levels[c0] = from.record.levels[c0];
}

// "as moves on this show's cues", by the cue editor's own rules: a level typed into a cue
// (SetLevel) becomes hard there and travels on into the track cues that follow; Insert
// Cue makes a Track cue that takes every level from the cue before it.
void LandAsMoves(TCueList& list, const std::vector<TAsciiCue>& cues, std::vector<TAsciiNote>& notes,
                 TAsciiCounts& counts)
{
    std::map<int, int> at; // number -> the show's first cue of it
    for (int k = 1; k <= std::min<int>(list.count, kMaxCues); ++k)
        at.emplace(list.cue(k).number, k);
    std::vector<const TAsciiCue*> fresh;
    for (const TAsciiCue& cue : cues)
        if (!at.contains(cue.record.number))
            fresh.push_back(&cue);
    const std::size_t room = static_cast<std::size_t>(kMaxCues - std::min<int>(list.count, kMaxCues));
    SkipCuesThatDoNotFit(fresh, fresh.size() > room ? fresh.size() - room : 0, notes, counts);
    for (const TAsciiCue* cue : fresh) {
        if (cue == nullptr)
            continue;
        // Insert Cue's Track cue: it holds nothing hard; the pass below tracks it.
        TCueRecord record = TCueList::MakeEmptyCue();
        record.number = cue->record.number;
        record.type = kCueTrack;
        list.InsertSorted(record);
    }
    std::map<int, const TAsciiCue*> byNumber;
    for (const TAsciiCue& cue : cues)
        byNumber.emplace(cue.record.number, &cue);

    // One pass in list order: each cue first takes what it tracks from the cue before it
    // (so the moves of the cues before it have reached it), then the file's moves.
    std::map<int, bool> done; // a number given twice in the show: its first cue takes the moves
    for (int k = 1; k <= std::min<int>(list.count, kMaxCues); ++k) {
        list.RetrackCue(k);
        TCueRecord& cue = list.cue(k);
        const auto found = byNumber.find(cue.number);
        if (found == byNumber.end() || done[cue.number])
            continue;
        done[cue.number] = true;
        const TAsciiCue& from = *found->second;
        if (from.given & kGivenName)
            cue.name = from.record.name;
        if (from.given & kGivenUp)
            cue.timeUp = from.record.timeUp, cue.delayUp = from.record.delayUp;
        if (from.given & kGivenDown)
            cue.timeDown = from.record.timeDown, cue.delayDown = from.record.delayDown;
        if (from.given & kGivenLink)
            cue.link = from.record.link;
        if (from.given & kGivenMacro)
            cue.macro = from.record.macro;
        if (from.chanMove) {
            TakeMoves(cue, from);
            list.RetrackCue(k);
            continue;
        }
        for (int c0 = 0; c0 < kChannels; ++c0)
            if (Bit(from.named, c0) && cue.levels[c0] != from.record.levels[c0]) {
                cue.levels[c0] = from.record.levels[c0];
                TCueList::SetHard(cue, c0 + 1, true);
            }
    }
    list.current = list.count > 0 ? 1 : 0;

    // Our own files' types and hard levels say how a cue was, not a move.
    std::vector<int> typed;
    for (const TAsciiCue& cue : cues)
        if (cue.given & kGivenType)
            typed.push_back(cue.line);
    if (!typed.empty()) {
        TAsciiNote note{TAsciiNoteKind::Notice,
                        "the cue types and hard levels the file gives (" + std::string(ascii::kOwnType) + ", " +
                            std::string(ascii::kOwnHard) + ") not taken: its cues land " + kAsciiLandMoves,
                        {}};
        for (int line : typed)
            ascii_read::AddNoteLine(note, line);
        notes.push_back(std::move(note));
    }
}

// Where a $$ChanMove cue's tracked levels differ from the levels its CHAN lines give, the
// report says so.
void SayTrackedDifferences(const TCueList& list, const std::vector<TAsciiCue>& cues, std::vector<TAsciiNote>& notes)
{
    for (const TAsciiCue& from : cues) {
        if (!from.chanMove)
            continue;
        const TCueRecord* cue = nullptr;
        for (int k = 1; k <= std::min<int>(list.count, kMaxCues) && cue == nullptr; ++k)
            if (list.cue(k).number == from.record.number)
                cue = &list.cue(k);
        if (cue == nullptr)
            continue;
        std::vector<int> differ;
        for (int c0 = 0; c0 < kChannels; ++c0) {
            const std::uint8_t given = Bit(from.named, c0) ? from.record.levels[c0] : 0;
            if (cue->levels[c0] != given)
                differ.push_back(c0 + 1);
        }
        if (differ.empty())
            continue;
        notes.push_back({TAsciiNoteKind::Changed,
                         "cue " + TenthsText(from.record.number) + ": its tracked levels differ from its CHAN levels on " +
                             (differ.size() == 1 ? "channel " : "channels ") + diff_text::Ranges(differ) +
                             " ($$CHANMOVE names the channels that move; the others track the cue before it)",
                         {from.line}});
    }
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

std::string ListCountText(const TAsciiCueList& list)
{
    return CountText(static_cast<long long>(list.cues.size()), "cue", "cues");
}

// The cue list taken, what it brings, and a word on the others.
void TakeCueList(TShow& show, const TAsciiFile& file, const TAsciiImportOptions& options,
                 std::vector<TAsciiNote>& notes, TAsciiCounts& counts)
{
    const TAsciiCueList* chosen = ChosenCueList(file, options.cueList);
    if (chosen == nullptr)
        return;
    const bool moves = AsciiLandingOf(file, options) == TAsciiLanding::Moves;
    // A new show takes the cues as the show the file came from listed them, when it says.
    const bool asListed = options.target == TAsciiTarget::NewShow && !moves && !chosen->asListed.empty();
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
    std::vector<const TAsciiCueList*> others; // cue lists not taken (chasers come in as effects)
    for (const TAsciiCueList& other : file.cueLists)
        if (&other != chosen && other.kind != TAsciiListKind::Chaser)
            others.push_back(&other);
    const std::string taken = std::string(AsciiListKindText(chosen->kind)) + " " + std::to_string(chosen->number) +
                              " taken";
    if (others.empty() && (chosen->number != 1 || chosen->kind != TAsciiListKind::CueList))
        notes.push_back({TAsciiNoteKind::Notice, taken + ": the only cue list in the file", {chosen->line}});
    if (!others.empty()) {
        notes.push_back({TAsciiNoteKind::Notice,
                         taken + ": the file holds " + std::to_string(others.size() + 1) +
                             " cue lists, this console one",
                         {chosen->line}});
        for (const TAsciiCueList* other : others) {
            ++counts.cueListsSkipped;
            counts.cuesSkipped += static_cast<int>(other->cues.size());
            notes.push_back({TAsciiNoteKind::Skipped,
                             std::string(AsciiListKindText(other->kind)) + " " + std::to_string(other->number) + " (" +
                                 ListCountText(*other) + ") not taken: this console has one cue list",
                             {other->line}});
        }
    }
    TCueList& list = show.cueList;
    if (asListed) {
        const int count = static_cast<int>(chosen->asListed.size()); // into an empty list: a new show
        for (int k = 1; k <= count; ++k)
            list.cue(k) = chosen->asListed[static_cast<std::size_t>(k - 1)].record;
        list.count = static_cast<std::uint16_t>(count);
        list.current = count > 0 ? 1 : 0;
        return;
    }
    if (moves) {
        LandAsMoves(list, chosen->cues, notes, counts);
    } else {
        MergeCues(list, chosen->cues, notes, counts);
        if (options.target == TAsciiTarget::OpenShow && !chosen->cues.empty()) {
            // A track cue takes what it does not set from the cue before it, wherever the
            // cues came from.
            list.Retrack();
        } else {
            // A new show keeps the file's levels as they are, but for the cues whose maker
            // says which channels move: they track the cue before them.
            std::map<int, bool> moving;
            for (const TAsciiCue& cue : chosen->cues)
                if (cue.chanMove)
                    moving[cue.record.number] = true;
            for (int k = 1; k <= list.count && !moving.empty(); ++k)
                if (moving.contains(list.cue(k).number))
                    list.RetrackCue(k);
        }
    }
    SayTrackedDifferences(list, chosen->cues, notes);
}

bool FreeEffect(const TEffect& effect)
{
    return !IsDefinedEffect(effect) &&
           std::none_of(effect.Entries.begin(), effect.Entries.end(),
                        [](const TEffectEntry& e) { return e.EntryChannel != 0; });
}

// Why a chaser's steps do not fit an effect (empty when they do), and the effect they make.
std::string ChaseEffect(const TAsciiCueList& chaser, TEffect& effect)
{
    const std::vector<TAsciiCue>& steps = chaser.cues;
    if (steps.size() > static_cast<std::size_t>(kEffectSteps))
        return "an effect holds " + std::to_string(kEffectSteps) + " steps";
    // One time for every step: the chaser's, or the steps' own when they agree.
    int time = -2;
    for (const TAsciiCue& step : steps) {
        const int t = step.stepTime >= 0 ? step.stepTime : chaser.stepTime;
        if (time != -2 && t != time)
            return "its steps have different times, and an effect has one";
        time = t;
    }
    time = std::max(time, 0);
    if (time > 9999)
        return "its step time is above 999.9 s, the longest an effect holds";
    ResetEffect(effect);
    int used = 0;
    for (std::size_t s = 0; s < steps.size(); ++s)
        for (int c0 = 0; c0 < kChannels; ++c0) {
            if (!Bit(steps[s].named, c0))
                continue;
            if (used == kEffectEntries)
                return "an effect holds " + std::to_string(kEffectEntries) + " levels";
            effect.Entries[used++] = {static_cast<std::uint16_t>(c0 + 1), steps[s].record.levels[c0],
                                      static_cast<std::uint8_t>(s + 1)};
        }
    effect.EffectType = kEffectForward;
    effect.Name = chaser.name.empty() ? "Sequence " + std::to_string(chaser.number) : chaser.name.substr(0, 16);
    effect.StepCount = static_cast<std::uint8_t>(steps.size());
    effect.EffectTime = static_cast<std::uint16_t>(time);
    return {};
}

// The file's chasers (but one taken as the cue list) as chase effects: the first into the
// effect chosen, or the first free one; the others into the next free ones.
void TakeChasers(TShow& show, const TAsciiFile& file, const TAsciiImportOptions& options,
                 std::vector<TAsciiNote>& notes, TAsciiCounts& counts)
{
    const TAsciiCueList* chosen = ChosenCueList(file, options.cueList);
    std::array<bool, kEffects> filled{};
    bool first = true;
    for (const TAsciiCueList& chaser : file.cueLists) {
        if (chaser.kind != TAsciiListKind::Chaser || &chaser == chosen)
            continue;
        const std::string what = "chaser " + std::to_string(chaser.number) + " (" +
                                 CountText(static_cast<long long>(chaser.cues.size()), "step", "steps") + ")";
        notes.insert(notes.end(), chaser.notes.begin(), chaser.notes.end());
        notes.insert(notes.end(), chaser.mergeNotes.begin(), chaser.mergeNotes.end());
        counts.valuesSkipped += chaser.counts.valuesSkipped;
        counts.charactersReplaced += chaser.counts.charactersReplaced;
        TEffect effect;
        std::string why = ChaseEffect(chaser, effect);
        int into = 0;
        if (why.empty()) {
            if (first && options.chaseEffect >= 1 && options.chaseEffect <= kEffects)
                into = options.chaseEffect;
            for (int n = 1; n <= kEffects && into == 0; ++n)
                if (!filled[n - 1] && FreeEffect(show.effects[n - 1]))
                    into = n;
            if (into == 0)
                why = "the show has no free effect";
        }
        first = false;
        if (!why.empty()) {
            ++counts.chases;
            notes.push_back({TAsciiNoteKind::Skipped, what + " not taken: " + why, {chaser.line}});
            continue;
        }
        filled[into - 1] = true;
        show.effects[into - 1] = effect;
        ++counts.chaseEffects;
        notes.push_back({TAsciiNoteKind::Changed,
                         what + " taken as effect " + std::to_string(into) + ", a Forward chase of " +
                             CountText(effect.StepCount, "step", "steps"),
                         {chaser.line}});
    }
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
    TakeChasers(show, file, options, notes, counts);
    Replace(show.macros, file.macros);
    Replace(show.quorvel.types, file.qvTypes);
    Replace(show.quorvel.devices, file.qvDevices);
    Replace(show.quorvel.actions, file.qvActions);
    Replace(show.quorvel.positions, file.qvPositions);

    TakeExtras(show, file, fresh, extras, notes);
}

} // namespace

TAsciiLanding AsciiLandingOf(const TAsciiFile& file, const TAsciiImportOptions& options)
{
    if (options.landing != TAsciiLanding::Default)
        return options.landing;
    return options.target == TAsciiTarget::OpenShow && !file.clearsAll ? TAsciiLanding::Moves : TAsciiLanding::AsFile;
}

const char* AsciiLandingText(TAsciiLanding landing)
{
    return landing == TAsciiLanding::Moves ? kAsciiLandMoves : kAsciiLandAsFile;
}

const TAsciiCueList* ChosenCueList(const TAsciiFile& file, int cueList)
{
    for (const TAsciiCueList& list : file.cueLists)
        if (list.number == cueList)
            return &list;
    for (const TAsciiCueList& list : file.cueLists)
        if (list.kind != TAsciiListKind::Chaser)
            return &list;
    return nullptr; // chasers only: they come in as effects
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

std::string AsciiLinesText(const std::vector<int>& lines, int more)
{
    constexpr std::size_t kShown = 8;
    if (lines.size() == 1 && more == 0)
        return "line " + std::to_string(lines[0]);
    std::string text = "lines ";
    for (std::size_t i = 0; i < std::min(lines.size(), kShown); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(lines[i]);
    const long long rest = static_cast<long long>(lines.size() > kShown ? lines.size() - kShown : 0) + more;
    if (rest > 0)
        text += " and " + diff_text::Number(static_cast<long>(rest)) + " more";
    return text;
}

std::string AsciiCountsLine(const TAsciiCounts& c)
{
    std::string text = "Taken: " + CountText(c.cues, "cue", "cues") + ", " + CountText(c.subs, "sub", "subs") + ", " +
                       CountText(c.patchEntries, "patch entry", "patch entries") + ", " +
                       CountText(c.ownRecords, "own record", "own records");
    if (c.chaseEffects > 0)
        text += ", " + CountText(c.chaseEffects, "chaser as an effect", "chasers as effects");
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
        {c.cueWaits, "cue wait or follow-on", "cue waits and follow-ons"},
        {c.groups, "group", "groups"},
        {c.chases, "chase or effect", "chases and effects"},
        {c.masterPages, "master or sub page", "master and sub pages"},
        {c.independents, "independent", "independents"},
        {c.fixturePatches, "fixture patch record", "fixture patch records"},
        {c.curves, "curve", "curves"},
        {c.personalities, "personality", "personalities"},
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
    return (note.lines.empty() ? std::string() : AsciiLinesText(note.lines, note.moreLines) + ": ") + note.text;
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
