/*
 * Plans a merge of a source show into a copy of the current show, and then applies it. PlanMerge
 * checks the choice, copies show and notes into a plan, and merges each chosen kind into the copy
 * in a fixed order: cues, subs, effects, macros, patch, profiles, Quorvel data. It then settles
 * the merged cues' links and macros against the finished copy, and appends notes. A shared
 * TMergeLog gathers remarks and per-kind counts of items this show kept. The plan's diff against
 * the original feeds the summary and preview text, and ApplyMerge moves the copy into the editor
 * as one named change.
 */
#include "merge/ShowMerge.h"

#include "check/ShowCheck.h"
#include "show/LumoraError.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <array>
#include <vector>

namespace lumora {

namespace {

// ---------------------------------------------------------------- the choice

struct TRangeKindText {
    const char* one;  // "cue"
    const char* many; // "cues"
    // The highest number the kind allows; WholeMergeRange spans 1 to it. For cues it is in tenths,
    // so 9999 is cue 999.9.
    int last;
};

// Indexes the table by the enum's value, so the rows must stay in the order of TMergeRangeKind.
// TMergeLog::kept and the kept-line loop in PlanMerge use the same indices.
const TRangeKindText& KindText(TMergeRangeKind kind)
{
    static const TRangeKindText texts[] = {{"cue", "cues", 9999},
                                           {"page", "sub pages", kSubPages},
                                           {"sub", "subs", kSubsPerPage},
                                           {"effect", "effects", kEffects},
                                           {"macro", "macros", kMacros},
                                           {"dimmer", "dimmers", kDimmers},
                                           {"profile", "profiles", kProfiles},
                                           {"QV type", "QV types", kQvTypes},
                                           {"QV device", "QV devices", kQvDevices},
                                           {"QV action", "QV actions", kQvActions},
                                           {"QV position", "QV positions", kQvPositions}};
    return texts[static_cast<int>(kind)];
}

// The message names the kind's plural, the range and the problem. For example, cues from 50 to 20
// fail with "the first cue must not be above the last".
void CheckRange(TMergeRangeKind kind, const TMergeRange& range)
{
    const std::string problem = MergeRangeProblem(kind, range);
    if (!problem.empty())
        throw ELumoraError(kMsgMergeBadRange,
                           std::string(KindText(kind).many) + " " + MergeRangeText(kind, range) + ": " + problem);
}

// Cue numbers are held in tenths: 125 is formatted as 12.5.
std::string CueNumberText(int tenths)
{
    return FormatTenths(tenths / 10.0);
}

// ---------------------------------------------------------------- what the user is told

// Remarks, and the items this show kept where the source held another, counted by kind.
struct TMergeLog {
    // Refers to the plan's remarks, so the log must not outlive the plan it was built for.
    std::vector<std::string>& remarks;
    // One counter per range kind, indexed by the enum value, with QvPositions as the last kind.
    std::array<int, static_cast<int>(TMergeRangeKind::QvPositions) + 1> kept{};

    // Counts one kept item of the kind and adds a remark naming it.
    void keep(TMergeRangeKind kind, const std::string& object)
    {
        ++kept[static_cast<int>(kind)];
        remarks.push_back(object + ": kept as this show holds it; the source's differs");
    }
};

// ---------------------------------------------------------------- one item of a kind

// The source's item goes in where the source holds one, unless this show holds one there
// too and keeps it (then it is logged when the two differ). The merge never empties a place.
template <typename T, typename Used, typename Name>
void MergeItem(T& mine, const T& theirs, Used&& used, bool keep, TMergeLog& log, TMergeRangeKind kind, Name&& name)
{
    // A place the source leaves empty never touches this show's item, so the merge can fill places
    // but never clear them.
    if (!used(theirs))
        return;
    // With keep set and both sides holding an item, this show's item wins; it is logged only when
    // the two differ, so identical items go unreported.
    if (keep && used(mine)) {
        if (!(mine == theirs))
            log.keep(kind, name());
        return;
    }
    // Otherwise the source's item overwrites this show's item, whether that was empty or held.
    mine = theirs;
}

// The "used" test for kinds with no test of their own: anything unequal to a value-initialised T
// counts as held.
template <typename T> bool NotEmpty(const T& value)
{
    return !(value == T{});
}

// ---------------------------------------------------------------- cues

// A cue the merge wrote, with the source's record it came from.
struct TMergedCue {
    std::uint16_t number; // in the show after the merge
    // Points into the source's cue list, so the source must outlive the merge; settleReferences
    // reads its link before renumbering.
    const TCueRecord* original;
};

struct TCueMerge {
    TCueList& list;
    const TCueList& source;
    const TMergeChoice& choice;
    TMergeLog& log;
    std::vector<TMergeRenumbered>& renumbered;
    std::vector<TMergedCue> merged{};
    // Indexed by cue number in tenths, 0 to 9999. run marks each number it takes, and both link
    // remapping and settleReferences test against these marks.
    std::vector<bool> taken = std::vector<bool>(10000, false); // source numbers taken
    // Stays zero unless the policy is Renumber.
    int offset = 0;                                            // added to each number taken

    // Searches the 1-based list from the front and returns 0 when the number is absent, since
    // index 0 is never a cue.
    int firstIndexOf(std::uint16_t number) const
    {
        for (int i = 1; i <= list.count; ++i)
            if (list.cue(i).number == number)
                return i;
        return 0;
    }

    // Nothing of the source in the range: where its cues are, so the range can be put right.
    void sayWhereTheSourcesCuesAre(const TMergeRange& range)
    {
        // Zero means nothing found yet, and cue number 0 is skipped as an empty record. For
        // example, numbers 30, 10 and 50 give first 10 and last 50, which read as cues 1 to 5.
        int first = 0, last = 0;
        // The scan stops at kMaxCues even if the count claims more.
        for (int i = 1; i <= std::min<int>(source.count, kMaxCues); ++i) {
            const int n = source.cue(i).number;
            if (n == 0)
                continue;
            first = first == 0 ? n : std::min(first, n);
            last = std::max(last, n);
        }
        std::string text =
            "cues: the source holds no cue in " + MergeRangeText(TMergeRangeKind::Cues, {range.from, range.to}) + "; ";
        if (first == 0)
            text += "it holds no cues";
        else if (first == last)
            text += "its only cue is " + CueNumberText(first);
        else
            text += "the source's cues are " + CueNumberText(first) + " to " + CueNumberText(last);
        log.remarks.push_back(text);
    }

    void run()
    {
        // run is reached only when the Cue section is wanted, and that requires choice.cues to
        // hold a value.
        const TMergeRange range = *choice.cues;
        // The cues taken, by number; a number the source holds twice gives its first cue.
        std::vector<const TCueRecord*> records;
        for (int i = 1; i <= std::min<int>(source.count, kMaxCues); ++i) {
            const TCueRecord& cue = source.cue(i);
            if (cue.number == 0 || !range.contains(cue.number))
                continue;
            // Only the first record with a given number is taken; each later duplicate adds a
            // remark.
            if (taken[cue.number]) {
                log.remarks.push_back(CueObjectName(cue.number) + ": the source holds it twice; the first was taken");
                continue;
            }
            taken[cue.number] = true;
            records.push_back(&cue);
        }
        // With nothing taken, offset stays 0 and merged stays empty, so settleReferences later
        // finds nothing to do.
        if (records.empty()) {
            sayWhereTheSourcesCuesAre(range);
            return;
        }
        // The numbers are now unique; sorting makes front and back the lowest and highest, which
        // renumbering needs.
        std::stable_sort(records.begin(), records.end(),
                         [](const TCueRecord* a, const TCueRecord* b) { return a->number < b->number; });

        // Where they go.
        const bool renumber = choice.policy == TMergePolicy::Renumber;
        if (renumber) {
            // Puts the lowest taken cue one whole cue (10 tenths) after renumberAfter and keeps
            // the gaps. For example, renumberAfter 200 with source cues 35 and 41 gives offset
            // 175, so the cues become 210 and 216.
            offset = choice.renumberAfter + 10 - records.front()->number;
            const int last = records.back()->number + offset;
            // A number above 9999 cannot be held; the throw happens before the list is touched.
            if (last > 9999)
                throw ELumoraError(kMsgMergeRenumberNoRoom,
                                   "the last would be cue " + CueNumberText(last) + ", beyond 999.9");
            // Any cue of this show above renumberAfter and up to the last new number blocks
            // renumbering, even one that would not collide exactly. For example, 213 lies in 210
            // to 216 and blocks it.
            for (int i = 1; i <= list.count; ++i) {
                const int n = list.cue(i).number;
                if (n > choice.renumberAfter && n <= last)
                    throw ELumoraError(kMsgMergeRenumberNoRoom,
                                       "they would take cues " + CueNumberText(choice.renumberAfter + 10) + " to " +
                                           CueNumberText(last) + ", and " +
                                           CueObjectName(static_cast<std::uint16_t>(n)) + " is there");
            }
        }
        // Numbers already in the list are overwritten in place; only the rest need room, and the
        // room is checked before any cue is written.
        int inserts = 0;
        for (const TCueRecord* r : records)
            if (firstIndexOf(static_cast<std::uint16_t>(r->number + offset)) == 0)
                ++inserts;
        if (list.count + inserts > kMaxCues)
            throw ELumoraError(kMsgMergeTooManyCues, CountText(list.count, "cue", "cues") + " and " +
                                                         CountText(inserts, "new one", "new ones"));

        const bool keep = choice.policy == TMergePolicy::Keep;
        // After the merge, an empty list gets its first cue as current (see the assignment below).
        const bool wasEmpty = list.count == 0;
        int current = list.current; // the same cue stays current
        std::vector<std::uint16_t> changed;
        for (const TCueRecord* from : records) {
            TCueRecord cue = *from;
            cue.number = static_cast<std::uint16_t>(cue.number + offset);
            if (renumber) {
                renumbered.push_back({from->number, cue.number});
                // A link is moved only when it points at a source number this merge took, so it
                // follows its renumbered target: link 41 with offset 175 becomes 216. Other links
                // keep their number and are checked in settleReferences.
                if (cue.link != 0 && cue.link < taken.size() && taken[cue.link])
                    cue.link = static_cast<std::uint16_t>(cue.link + offset);
            }
            if (const int at = firstIndexOf(cue.number); at != 0) {
                // A cue identical to the one already there is neither changed nor recorded as
                // merged.
                if (list.cue(at) == cue)
                    continue;
                if (keep) {
                    log.keep(TMergeRangeKind::Cues, CueObjectName(cue.number));
                    continue;
                }
                // Replace overwrites the cue in place.
                list.cue(at) = cue;
            } else {
                list.InsertSorted(cue); // room was counted above
                if (!wasEmpty && list.current <= current)
                    ++current;
            }
            // The changed numbers drive retracking, and the merged list drives reference settling
            // once every kind is in.
            changed.push_back(cue.number);
            merged.push_back({cue.number, from});
        }
        // An empty list gets its first cue as current; otherwise the index adjusted for inserts is
        // written back.
        list.current = static_cast<std::uint16_t>(wasEmpty ? 1 : current);
        retrack(changed);
    }

    // Each changed cue retracks as an insert would: a track cue from the cue before it,
    // and the track cues after it from it, as far as their chain goes. A chain already
    // gone through is not gone through again.
    void retrack(const std::vector<std::uint16_t>& numbers)
    {
        std::vector<int> positions;
        for (const std::uint16_t n : numbers)
            positions.push_back(firstIndexOf(n));
        // Sorting makes chains get processed front to back, which the reached test depends on.
        std::sort(positions.begin(), positions.end());
        int reached = 0;
        for (const int at : positions) {
            // A position inside a chain already run through is skipped.
            if (at <= reached)
                continue;
            // A track-type cue reruns from the cue before it, so it picks up its predecessor; the
            // first cue has no predecessor and runs from itself.
            const int from = TCueList::IsTrackType(list.cue(at)) && at > 1 ? at - 1 : at;
            list.RetrackRun(from);
            reached = from;
            // Moves reached past the track cues that follow, the chain this pass covered.
            while (reached < list.count && TCueList::IsTrackType(list.cue(reached + 1)))
                ++reached;
        }
    }

    // Once every kind is merged: a merged cue's link and macro must lead to something the
    // show after the merge holds. One that leads to this show's own cue or macro (not the
    // source's) is kept and said; one that leads to nothing is cleared and said.
    void settleReferences(const TShow& out, const TShow& in)
    {
        // Marks every cue number the show holds after the merge.
        std::vector<bool> numbers(10000, false);
        for (int i = 1; i <= list.count; ++i)
            numbers[list.cue(i).number] = true;
        for (const TMergedCue& m : merged) {
            // Each merged number was written by run, and nothing removes cues before this point,
            // so the search finds it.
            TCueRecord& cue = list.cue(firstIndexOf(m.number));
            const std::string object = CueObjectName(cue.number);
            // This is the link before remapping, so linkTaken tests a source number.
            const std::uint16_t link = m.original->link;
            // A live link whose source number was not taken kept that number, so it lands on this
            // show's own cue of that number.
            const bool linkTaken = link < taken.size() && taken[link];
            // A link to a number no cue holds is cleared and said.
            if (cue.link != 0 && !numbers[cue.link]) {
                log.remarks.push_back(object + ": links to cue " + CueNumberText(cue.link) +
                                      ", which the show after the merge does not hold; the link is cleared");
                cue.link = 0;
            } else if (cue.link != 0 && !linkTaken) {
                log.remarks.push_back(object + ": links to cue " + CueNumberText(cue.link) +
                                      ", which was not merged; it leads to this show's cue " + CueNumberText(cue.link));
            }
            const std::uint16_t macro = cue.macro;
            if (macro == 0)
                continue;
            // Macro numbers run from 1 to kMacros and index out.macros at macro - 1.
            if (macro > kMacros) {
                log.remarks.push_back(object + ": runs macro " + std::to_string(macro) + ", but macros go up to " +
                                      std::to_string(kMacros) + "; the macro is cleared");
                cue.macro = 0;
            } else if (MacroRunsNothing(out.macros[macro - 1])) {
                log.remarks.push_back(object + ": runs macro " + std::to_string(macro) +
                                      ", which is empty in the show after the merge; the macro is cleared");
                cue.macro = 0;
            } else if (out.macros[macro - 1] != in.macros[macro - 1]) {
                log.remarks.push_back(object + ": runs macro " + std::to_string(macro) +
                                      ", which was not merged; it runs this show's macro " + std::to_string(macro));
            }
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
    // An effect counts as held when it is defined or any of its entries names a channel.
    return IsDefinedEffect(effect) || std::any_of(effect.Entries.begin(), effect.Entries.end(),
                                                  [](const TEffectEntry& e) { return e.EntryChannel != 0; });
}

bool MacroUsed(const TMacro& macro)
{
    // A macro counts as held when any key is nonzero.
    return std::any_of(macro.Keys.begin(), macro.Keys.end(), [](std::uint8_t k) { return k != 0; });
}

bool DimmerUsed(const TPatchEntry& dimmer)
{
    return dimmer.Channel != 0;
}

void MergePatch(TShow& out, const TShow& in, const TMergeChoice& choice, bool keep, TMergeLog& log)
{
    // The whole page copies every dimmer in the range, unpatched ones too, but only under Replace;
    // under Keep or Renumber it is ignored.
    const bool whole = choice.patchWholePage && choice.policy == TMergePolicy::Replace;
    for (int page = 1; page <= kPatchPages; ++page) {
        if (!(page == 1 ? choice.patchPage1 : choice.patchPage2))
            continue;
        int leftAlone = 0; // unpatched in the source, patched here
        for (int d = choice.dimmers.from; d <= choice.dimmers.to; ++d) {
            TPatchEntry& mine = out.patch(page).dimmer(d);
            // The source's patches are indexed from page - 1, while out.patch takes the page
            // number itself.
            const TPatchEntry& theirs = in.patches[page - 1].dimmer(d);
            if (whole) {
                mine = theirs;
                continue;
            }
            // Only under Replace: a dimmer the source leaves unpatched keeps this show's patch,
            // because MergeItem never empties a place. It is counted so the remark below can say
            // so.
            if (!keep && !DimmerUsed(theirs) && DimmerUsed(mine))
                ++leftAlone;
            MergeItem(mine, theirs, DimmerUsed, keep, log, TMergeRangeKind::Dimmers,
                      [&] { return DimmerObjectName(page, d); });
        }
        if (leftAlone > 0)
            log.remarks.push_back("patch page " + std::to_string(page) + ": " +
                                  CountText(leftAlone, "dimmer", "dimmers") + " the source leaves unpatched " +
                                  (leftAlone == 1 ? "keeps" : "keep") + " this show's patch (\"" + kMergeWholePage +
                                  "\" takes " + (leftAlone == 1 ? "it" : "them") + " unpatched)");
    }
}

void MergeProfiles(TShow& show, const TShowSource& source, const TMergeRange& range, bool keep, TMergeLog& log)
{
    for (int n = range.from; n <= range.to; ++n) {
        // Each profile number has its own defaults, and a profile equal to them counts as unused.
        TProfile defaults;
        SetDefaultProfile(defaults, n);
        TProfile& mine = show.profile(n);
        const TProfile& theirs = source.show->profiles[n - 1];
        // Under keep, a profile that differs from its defaults stays; the log sees it only when
        // the source's profile is customised and differs from this one.
        if (keep && mine != defaults) {
            // A diskette source is compared by curve only, matching what it holds.
            const bool differs = source.diskette ? theirs.curve != defaults.curve && theirs.curve != mine.curve
                                                 : theirs != defaults && theirs != mine;
            if (differs)
                log.keep(TMergeRangeKind::Profiles, "profile " + std::to_string(n));
            continue;
        }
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
                Used&& used, bool keep, TMergeLog& log, TMergeRangeKind kind, const char* noun)
{
    // The kind was not chosen.
    if (!range)
        return;
    for (int n = range->from; n <= range->to; ++n)
        MergeItem(mine[n - 1], theirs[n - 1], used, keep, log, kind,
                  [&] { return std::string(noun) + " " + std::to_string(n); });
}

void AppendNotes(std::string& notes, const std::string& theirs, std::vector<std::string>& remarks)
{
    // Notes that already contain the source's notes are not appended again, so merging the same
    // source twice does not double them.
    if (theirs.empty() || notes.find(theirs) != std::string::npos)
        return; // nothing to add, or added before
    // The source's notes go on a new line after this show's notes.
    std::string joined = notes.empty() ? theirs : notes + "\r\n" + theirs;
    // The joined text is cut to kMaxNotesLength, so the end of the source's notes is lost.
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
    // subNumbers and dimmers are not tested here; they only narrow subPages and the patch pages.
    return cues || subPages || effects || macros || patchPage1 || patchPage2 || profiles || qvTypes || qvDevices ||
           qvActions || qvPositions || notes;
}

TPresenceFlags TMergeChoice::sections() const
{
    // One flag per section that the chosen kinds need, compared in PlanMerge with the sections the
    // source holds.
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

TMergeRange WholeMergeRange(TMergeRangeKind kind)
{
    return {1, KindText(kind).last};
}

std::string MergeRangeText(TMergeRangeKind kind, const TMergeRange& range)
{
    // Cue ends are shown in tenths as cue numbers, and other kinds as plain integers.
    const auto number = [&](int n) { return kind == TMergeRangeKind::Cues ? CueNumberText(n) : std::to_string(n); };
    return range.from == range.to ? number(range.from) : number(range.from) + "-" + number(range.to);
}

std::string MergeRangeProblem(TMergeRangeKind kind, const TMergeRange& range)
{
    const TRangeKindText& text = KindText(kind);
    const TMergeRange whole = WholeMergeRange(kind);
    // Bounds are tested before order, so an out-of-range range reports the bounds; for cues these
    // are 1 and 9999 in tenths.
    if (range.from < whole.from || range.to > whole.to)
        return std::string(text.many) + " are " + MergeRangeText(kind, {whole.from, whole.from}) + " to " +
               MergeRangeText(kind, {whole.to, whole.to});
    if (range.from > range.to)
        return std::string("the first ") + text.one + " must not be above the last";
    return {};
}

void CheckMergeChoice(const TMergeChoice& choice)
{
    if (!choice.takesAnything())
        throw ELumoraError(kMsgMergeNothingChosen);
    using K = TMergeRangeKind;
    // Holds pointers to the optionals, so each range is tested only when its kind is chosen.
    const std::pair<K, const std::optional<TMergeRange>*> ranges[] = {
        {K::Cues, &choice.cues},           {K::SubPages, &choice.subPages},   {K::Effects, &choice.effects},
        {K::Macros, &choice.macros},       {K::Profiles, &choice.profiles},   {K::QvTypes, &choice.qvTypes},
        {K::QvDevices, &choice.qvDevices}, {K::QvActions, &choice.qvActions}, {K::QvPositions, &choice.qvPositions}};
    for (const auto& [kind, range] : ranges)
        if (*range)
            CheckRange(kind, **range);
    // subNumbers and dimmers are checked only when the part they narrow is chosen.
    if (choice.subPages)
        CheckRange(K::Subs, choice.subNumbers);
    if (choice.patchPage1 || choice.patchPage2)
        CheckRange(K::Dimmers, choice.dimmers);
    if (choice.policy == TMergePolicy::Renumber && choice.renumberAfter > 9999)
        throw ELumoraError(kMsgMergeBadRange, "renumber after cue " + CueNumberText(choice.renumberAfter));
}

// ---------------------------------------------------------------- planning

TMergePlan PlanMerge(const TShow& show, const std::string& notes, const TShowSource& source, const TMergeChoice& choice)
{
    // Throws before anything is copied.
    CheckMergeChoice(choice);
    TMergePlan plan;
    // All merging writes into this copy, so a throw partway through leaves the caller's show and
    // notes unchanged.
    plan.show = std::make_unique<TShow>(show);
    plan.notes = notes;
    TShow& out = *plan.show;
    const TShow& in = *source.show;
    // Renumber keeps this show's items as Keep does; only Replace overwrites them.
    const bool keep = choice.policy != TMergePolicy::Replace;
    TMergeLog log{plan.remarks};
    using K = TMergeRangeKind;

    // A diskette holds only the sections its directory lists.
    const TPresenceFlags wanted = choice.sections();
    // A wanted section the source lacks is said and skipped rather than merged as empty.
    const auto holds = [&](TSection s, const char* what) {
        const int i = static_cast<int>(s);
        if (wanted[i] && !source.sections[i]) {
            plan.remarks.push_back(std::string(what) + ": not in the source");
            return false;
        }
        return wanted[i] != 0;
    };

    // Built even when cues are not taken, so settleReferences can run later; it appends to
    // plan.renumbered.
    TCueMerge cues{out.cueList, in.cueList, choice, log, plan.renumbered};
    const bool takesCues = holds(TSection::Cue, "cues");
    if (takesCues)
        cues.run();
    if (holds(TSection::Submaster, "subs"))
        for (int page = choice.subPages->from; page <= choice.subPages->to; ++page)
            for (int n = choice.subNumbers.from; n <= choice.subNumbers.to; ++n)
                MergeItem(out.sub(page, n), in.subs[page - 1][n - 1], SubUsed, keep, log, K::Subs,
                          [&] { return SubObjectName(page, n); });
    if (holds(TSection::Effects, "effects"))
        MergeArray(out.effects, in.effects, choice.effects, EffectUsed, keep, log, K::Effects, "effect");
    if (holds(TSection::Macro, "macros"))
        MergeArray(out.macros, in.macros, choice.macros, MacroUsed, keep, log, K::Macros, "macro");
    if (holds(TSection::Patch, "patch"))
        MergePatch(out, in, choice, keep, log);
    if (holds(TSection::Profile, "profiles"))
        MergeProfiles(out, source, *choice.profiles, keep, log);
    if (holds(TSection::Quorvel, "Quorvel data")) {
        const auto used = [](const auto& item) { return NotEmpty(item); };
        MergeArray(out.quorvel.types, in.quorvel.types, choice.qvTypes, used, keep, log, K::QvTypes, "QV type");
        MergeArray(out.quorvel.devices, in.quorvel.devices, choice.qvDevices, used, keep, log, K::QvDevices,
                   "QV device");
        MergeArray(out.quorvel.actions, in.quorvel.actions, choice.qvActions, used, keep, log, K::QvActions,
                   "QV action");
        MergeArray(out.quorvel.positions, in.quorvel.positions, choice.qvPositions, used, keep, log, K::QvPositions,
                   "QV position");
    }
    // Runs after macros are merged, since it checks cue macros against the merged macros.
    if (takesCues)
        cues.settleReferences(out, in);
    if (choice.notes) {
        // Notes are not read from a diskette, so choosing them only adds a remark.
        if (source.diskette)
            plan.remarks.push_back("notes: a diskette holds none");
        else
            AppendNotes(plan.notes, source.notes, plan.remarks);
    }

    // Builds one line such as "Kept as this show holds them: 2 cues, 1 macro", in the order of the
    // kinds, and adds the counts to keptCount.
    for (int k = 0; k < static_cast<int>(log.kept.size()); ++k) {
        if (log.kept[k] == 0)
            continue;
        const TRangeKindText& text = KindText(static_cast<K>(k));
        plan.keptLine += (plan.keptLine.empty() ? "Kept as this show holds them: " : ", ") +
                         CountText(log.kept[k], text.one, text.many);
        plan.keptCount += log.kept[k];
    }
    // The changes are whatever differs between the caller's show and notes and the merged copy.
    plan.changes = DiffShows({&show, &notes}, {plan.show.get(), &plan.notes});
    return plan;
}

std::vector<std::string> MergeSummaryLines(const TShowDiff& changes)
{
    std::vector<std::string> lines;
    for (const TDiffGroup& group : changes.groups) {
        // Counts are indexed by the change value: 0 added, 1 removed, 2 changed, as in names. They
        // are listed added, changed, removed.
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

std::vector<std::string> MergeSummaryLines(const TMergePlan& plan)
{
    // The kept line follows the per-group lines.
    std::vector<std::string> lines = MergeSummaryLines(plan.changes);
    if (!plan.keptLine.empty())
        lines.push_back(plan.keptLine);
    return lines;
}

std::vector<std::string> MergeRenumberedLines(const TMergePlan& plan)
{
    std::vector<std::string> lines;
    lines.reserve(plan.renumbered.size());
    for (const TMergeRenumbered& r : plan.renumbered)
        lines.push_back(CueObjectName(r.source) + " \u2192 " + CueObjectName(r.result));
    return lines;
}

std::string FormatMergePreview(const TMergePlan& plan)
{
    std::string text;
    for (const std::string& line : MergeSummaryLines(plan.changes))
        text += line + '\n';
    // With no groups the preview still says that nothing changes.
    if (text.empty())
        text = std::string(kMergeChangesNothing) + '\n';
    if (!plan.keptLine.empty())
        text += plan.keptLine + '\n';
    if (!plan.renumbered.empty()) {
        text += "\nRenumbered (source \u2192 this show):\n";
        for (const std::string& line : MergeRenumberedLines(plan))
            text += "  " + line + '\n';
    }
    if (!plan.remarks.empty()) {
        text += '\n';
        for (const std::string& remark : plan.remarks)
            text += "! " + remark + '\n';
    }
    // The detailed diff is appended only when the shows differ.
    return plan.changes.same() ? text : text + '\n' + FormatDiffText(plan.changes);
}

// ---------------------------------------------------------------- applying

bool ApplyMerge(TEditorState& state, TMergePlan&& plan)
{
    // A plan that changes nothing, or has no show, leaves the state untouched and returns false.
    if (plan.changesNothing() || !plan.show)
        return false;
    // Moves the merged show out, so the plan cannot be applied a second time.
    state.show() = std::move(*plan.show);
    state.globals.notes = std::move(plan.notes);
    // Records the show and notes as one change under the merge step's name.
    state.changedBy(kMergeStepName);
    return true;
}

} // namespace lumora
