#include "merge/ShowMerge.h"

#include "check/ShowCheck.h"
#include "show/LumoraError.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <vector>

namespace lumora {

namespace {

// ---------------------------------------------------------------- the choice

struct TRangeLimit {
    const char* what;
    const std::optional<TMergeRange>* range;
    int last;
};

void CheckRange(const char* what, const TMergeRange& range, int first, int last)
{
    if (range.from < first || range.to > last || range.from > range.to)
        throw ELumoraError(kMsgMergeBadRange, std::string(what) + " " + std::to_string(range.from) + "-" +
                                                  std::to_string(range.to) + ": " + std::to_string(first) + "-" +
                                                  std::to_string(last) + " in order");
}

std::string CueNumberText(int tenths)
{
    return FormatTenths(tenths / 10.0);
}

// ---------------------------------------------------------------- one item of a kind

// The source's item goes in where the source holds one, unless this show holds one there
// too and keeps it. The merge never empties a place.
template <typename T, typename Used> void MergeItem(T& mine, const T& theirs, Used&& used, bool keep)
{
    if (!used(theirs) || (keep && used(mine)))
        return;
    mine = theirs;
}

template <typename T> bool NotEmpty(const T& value)
{
    return !(value == T{});
}

// ---------------------------------------------------------------- cues

struct TCueMerge {
    TCueList& list;
    const TCueList& source;
    const TMergeChoice& choice;
    std::vector<std::string>& remarks;

    int firstIndexOf(std::uint16_t number) const
    {
        for (int i = 1; i <= list.count; ++i)
            if (list.cue(i).number == number)
                return i;
        return 0;
    }

    void run()
    {
        const TMergeRange range = *choice.cues;
        // The cues taken, by number; a number the source holds twice gives its first cue.
        std::vector<bool> taken(10000, false);
        std::vector<const TCueRecord*> records;
        for (int i = 1; i <= std::min<int>(source.count, kMaxCues); ++i) {
            const TCueRecord& cue = source.cue(i);
            if (cue.number == 0 || !range.contains(cue.number))
                continue;
            if (taken[cue.number]) {
                remarks.push_back(CueObjectName(cue.number) + ": the source holds it twice; the first was taken");
                continue;
            }
            taken[cue.number] = true;
            records.push_back(&cue);
        }
        if (records.empty())
            return;
        std::stable_sort(records.begin(), records.end(),
                         [](const TCueRecord* a, const TCueRecord* b) { return a->number < b->number; });

        // Where they go.
        const bool renumber = choice.policy == TMergePolicy::Renumber;
        int offset = 0;
        if (renumber) {
            offset = choice.renumberAfter + 10 - records.front()->number;
            const int last = records.back()->number + offset;
            if (last > 9999)
                throw ELumoraError(kMsgMergeRenumberNoRoom,
                                   "the last would be cue " + CueNumberText(last) + ", beyond 999.9");
            for (int i = 1; i <= list.count; ++i) {
                const int n = list.cue(i).number;
                if (n > choice.renumberAfter && n <= last)
                    throw ELumoraError(kMsgMergeRenumberNoRoom,
                                       "they would take cues " + CueNumberText(choice.renumberAfter + 10) + " to " +
                                           CueNumberText(last) + ", and " +
                                           CueObjectName(static_cast<std::uint16_t>(n)) + " is there");
            }
        }
        int inserts = 0;
        for (const TCueRecord* r : records)
            if (firstIndexOf(static_cast<std::uint16_t>(r->number + offset)) == 0)
                ++inserts;
        if (list.count + inserts > kMaxCues)
            throw ELumoraError(kMsgMergeTooManyCues,
                               std::to_string(list.count) + " cues and " + std::to_string(inserts) + " new ones");

        const bool keep = choice.policy == TMergePolicy::Keep;
        const bool wasEmpty = list.count == 0;
        int current = list.current; // the same cue stays current
        std::vector<std::uint16_t> changed;
        for (const TCueRecord* from : records) {
            TCueRecord cue = *from;
            cue.number = static_cast<std::uint16_t>(cue.number + offset);
            if (renumber && cue.link != 0 && cue.link < taken.size() && taken[cue.link])
                cue.link = static_cast<std::uint16_t>(cue.link + offset);
            if (const int at = firstIndexOf(cue.number); at != 0) {
                if (keep || list.cue(at) == cue)
                    continue;
                list.cue(at) = cue;
            } else {
                list.InsertSorted(cue); // room was counted above
                if (!wasEmpty && list.current <= current)
                    ++current;
            }
            changed.push_back(cue.number);
            remark(cue, *from, taken);
        }
        list.current = static_cast<std::uint16_t>(wasEmpty ? 1 : current);
        retrack(changed);
    }

    void remark(const TCueRecord& cue, const TCueRecord& original, const std::vector<bool>& taken)
    {
        if (original.link != 0 && (original.link >= taken.size() || !taken[original.link]))
            remarks.push_back(CueObjectName(cue.number) + ": links to cue " + CueNumberText(cue.link) +
                              ", which was not merged");
        if (cue.macro != 0 && !(choice.macros && choice.macros->contains(cue.macro)))
            remarks.push_back(CueObjectName(cue.number) + ": runs macro " + std::to_string(cue.macro) +
                              ", which was not merged");
    }

    // Each changed cue retracks as an insert would: a track cue from the cue before it,
    // and the track cues after it from it, as far as their chain goes. A chain already
    // gone through is not gone through again.
    void retrack(const std::vector<std::uint16_t>& numbers)
    {
        std::vector<int> positions;
        for (const std::uint16_t n : numbers)
            positions.push_back(firstIndexOf(n));
        std::sort(positions.begin(), positions.end());
        int reached = 0;
        for (const int at : positions) {
            if (at <= reached)
                continue;
            const int from = TCueList::IsTrackType(list.cue(at)) && at > 1 ? at - 1 : at;
            list.RetrackRun(from);
            reached = from;
            while (reached < list.count && TCueList::IsTrackType(list.cue(reached + 1)))
                ++reached;
        }
    }
};

// ---------------------------------------------------------------- the rest

bool SubUsed(const TSub& sub)
{
    return sub.SubType != kSubNone;
}

bool EffectUsed(const TEffect& effect)
{
    return IsDefinedEffect(effect) || std::any_of(effect.Entries.begin(), effect.Entries.end(),
                                                  [](const TEffectEntry& e) { return e.EntryChannel != 0; });
}

bool MacroUsed(const TMacro& macro)
{
    return std::any_of(macro.Keys.begin(), macro.Keys.end(), [](std::uint8_t k) { return k != 0; });
}

bool DimmerUsed(const TPatchEntry& dimmer)
{
    return dimmer.Channel != 0;
}

void MergeProfiles(TShow& show, const TShowSource& source, const TMergeRange& range, bool keep)
{
    for (int n = range.from; n <= range.to; ++n) {
        TProfile defaults;
        SetDefaultProfile(defaults, n);
        TProfile& mine = show.profile(n);
        const TProfile& theirs = source.show->profiles[n - 1];
        if (keep && mine != defaults)
            continue;
        if (source.diskette) {
            // A diskette holds the curves only: this show's names stay.
            if (theirs.curve != defaults.curve)
                mine.curve = theirs.curve;
        } else if (theirs != defaults) {
            mine = theirs;
        }
    }
}

template <typename T, std::size_t N, typename Used>
void MergeArray(std::array<T, N>& mine, const std::array<T, N>& theirs, const std::optional<TMergeRange>& range,
                Used&& used, bool keep)
{
    if (!range)
        return;
    for (int n = range->from; n <= range->to; ++n)
        MergeItem(mine[n - 1], theirs[n - 1], used, keep);
}

void AppendNotes(std::string& notes, const std::string& theirs, std::vector<std::string>& remarks)
{
    if (theirs.empty() || notes.find(theirs) != std::string::npos)
        return; // nothing to add, or added before
    std::string joined = notes.empty() ? theirs : notes + "\r\n" + theirs;
    if (joined.size() > kMaxNotesLength) {
        joined.resize(kMaxNotesLength);
        remarks.push_back("notes: cut at 1024 characters; the end of the source's notes was not merged");
    }
    notes = std::move(joined);
}

} // namespace

// ---------------------------------------------------------------- the choice

bool TMergeChoice::takesAnything() const
{
    return cues || subPages || effects || macros || patchPage1 || patchPage2 || profiles || qvTypes || qvDevices ||
           qvActions || qvPositions || notes;
}

TPresenceFlags TMergeChoice::sections() const
{
    TPresenceFlags flags{};
    const auto set = [&](TSection s, bool on) {
        if (on)
            flags[static_cast<int>(s)] = 1;
    };
    set(TSection::Patch, patchPage1 || patchPage2);
    set(TSection::Profile, profiles.has_value());
    set(TSection::Macro, macros.has_value());
    set(TSection::Effects, effects.has_value());
    set(TSection::Submaster, subPages.has_value());
    set(TSection::Cue, cues.has_value());
    set(TSection::Quorvel, qvTypes || qvDevices || qvActions || qvPositions);
    return flags;
}

void CheckMergeChoice(const TMergeChoice& choice)
{
    if (!choice.takesAnything())
        throw ELumoraError(kMsgMergeNothingChosen);
    const TRangeLimit limits[] = {{"cues", &choice.cues, 9999},
                                  {"sub pages", &choice.subPages, kSubPages},
                                  {"effects", &choice.effects, kEffects},
                                  {"macros", &choice.macros, kMacros},
                                  {"profiles", &choice.profiles, kProfiles},
                                  {"QV types", &choice.qvTypes, kQvTypes},
                                  {"QV devices", &choice.qvDevices, kQvDevices},
                                  {"QV actions", &choice.qvActions, kQvActions},
                                  {"QV positions", &choice.qvPositions, kQvPositions}};
    for (const TRangeLimit& limit : limits)
        if (*limit.range)
            CheckRange(limit.what, **limit.range, 1, limit.last);
    if (choice.subPages)
        CheckRange("subs", choice.subNumbers, 1, kSubsPerPage);
    if (choice.patchPage1 || choice.patchPage2)
        CheckRange("dimmers", choice.dimmers, 1, kDimmers);
    if (choice.policy == TMergePolicy::Renumber && choice.renumberAfter > 9999)
        throw ELumoraError(kMsgMergeBadRange, "renumber after cue " + CueNumberText(choice.renumberAfter));
}

// ---------------------------------------------------------------- planning

TMergePlan PlanMerge(const TShow& show, const std::string& notes, const TShowSource& source, const TMergeChoice& choice)
{
    CheckMergeChoice(choice);
    TMergePlan plan;
    plan.show = std::make_unique<TShow>(show);
    plan.notes = notes;
    TShow& out = *plan.show;
    const TShow& in = *source.show;
    const bool keep = choice.policy != TMergePolicy::Replace;

    // A diskette holds only the sections its directory lists.
    const TPresenceFlags wanted = choice.sections();
    const auto holds = [&](TSection s, const char* what) {
        const int i = static_cast<int>(s);
        if (wanted[i] && !source.sections[i]) {
            plan.remarks.push_back(std::string(what) + ": not in the source");
            return false;
        }
        return wanted[i] != 0;
    };

    if (holds(TSection::Cue, "cues"))
        TCueMerge{out.cueList, in.cueList, choice, plan.remarks}.run();
    if (holds(TSection::Submaster, "subs"))
        for (int page = choice.subPages->from; page <= choice.subPages->to; ++page)
            for (int n = choice.subNumbers.from; n <= choice.subNumbers.to; ++n)
                MergeItem(out.sub(page, n), in.subs[page - 1][n - 1], SubUsed, keep);
    if (holds(TSection::Effects, "effects"))
        MergeArray(out.effects, in.effects, choice.effects, EffectUsed, keep);
    if (holds(TSection::Macro, "macros"))
        MergeArray(out.macros, in.macros, choice.macros, MacroUsed, keep);
    if (holds(TSection::Patch, "patch"))
        for (int page = 1; page <= kPatchPages; ++page) {
            if (!(page == 1 ? choice.patchPage1 : choice.patchPage2))
                continue;
            for (int d = choice.dimmers.from; d <= choice.dimmers.to; ++d)
                MergeItem(out.patch(page).dimmer(d), in.patches[page - 1].dimmer(d), DimmerUsed, keep);
        }
    if (holds(TSection::Profile, "profiles"))
        MergeProfiles(out, source, *choice.profiles, keep);
    if (holds(TSection::Quorvel, "Quorvel data")) {
        const auto used = [](const auto& item) { return NotEmpty(item); };
        MergeArray(out.quorvel.types, in.quorvel.types, choice.qvTypes, used, keep);
        MergeArray(out.quorvel.devices, in.quorvel.devices, choice.qvDevices, used, keep);
        MergeArray(out.quorvel.actions, in.quorvel.actions, choice.qvActions, used, keep);
        MergeArray(out.quorvel.positions, in.quorvel.positions, choice.qvPositions, used, keep);
    }
    if (choice.notes) {
        if (source.diskette)
            plan.remarks.push_back("notes: a diskette holds none");
        else
            AppendNotes(plan.notes, source.notes, plan.remarks);
    }

    plan.changes = DiffShows({&show, &notes}, {plan.show.get(), &plan.notes});
    return plan;
}

std::vector<std::string> MergeSummaryLines(const TShowDiff& changes)
{
    std::vector<std::string> lines;
    for (const TDiffGroup& group : changes.groups) {
        int counts[3] = {0, 0, 0};
        for (const TDiffEntry& entry : group.entries)
            ++counts[static_cast<int>(entry.change)];
        std::string line = std::string(DiffKindTitle(group.kind)) + ":";
        const char* names[3] = {" added", " removed", " changed"};
        bool first = true;
        for (const int c : {0, 2, 1})
            if (counts[c] > 0) {
                line += (first ? " " : ", ") + std::to_string(counts[c]) + names[c];
                first = false;
            }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string FormatMergePreview(const TMergePlan& plan)
{
    std::string text;
    for (const std::string& line : MergeSummaryLines(plan.changes))
        text += line + '\n';
    if (text.empty())
        text = std::string(kMergeChangesNothing) + '\n';
    if (!plan.remarks.empty()) {
        text += '\n';
        for (const std::string& remark : plan.remarks)
            text += "! " + remark + '\n';
    }
    return plan.changes.same() ? text : text + '\n' + FormatDiffText(plan.changes);
}

// ---------------------------------------------------------------- applying

bool ApplyMerge(TEditorState& state, TMergePlan&& plan)
{
    if (plan.changesNothing() || !plan.show)
        return false;
    state.show() = std::move(*plan.show);
    state.globals.notes = std::move(plan.notes);
    state.changedBy(kMergeStepName);
    return true;
}

} // namespace lumora
