/*
 * Compares two shows section by section and builds a TShowDiff whose groups, one per kind of show
 * data, hold an entry for each object added, removed or changed, with text lines telling what
 * changed. DiffShows works out which sections both sides have and the caller chose, then calls one
 * Diff function per section; each fills a TGroupBuilder and finishes it into the diff. Cues are
 * matched by number through a merge of sorted keys, and cues whose only change is that their
 * tracked levels follow an earlier change are folded into one line on the entry before them.
 * FormatDiffText turns the result into plain text with +, - and ~ marks and indented change lines.
 */
#include "check/ShowDiff.h"

#include "check/DiffText.h"

#include "macros/KeyNames.h"
#include "check/ShowCheck.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

namespace lumora {

namespace {

using namespace diff_text;

// "what: x → y" when the two values differ, each as text tells it.
template <typename T, typename Text>
void ChangeLine(std::vector<std::string>& lines, const std::string& what, const T& x, const T& y, Text text)
{
    // Equal values give no line; T only needs != and something text can turn into words.
    if (x != y)
        lines.push_back(Change(what, text(x), text(y)));
}

// A name's change, both names quoted.
template <typename Name>
void NameChange(std::vector<std::string>& lines, const std::string& what, const Name& x, const Name& y)
{
    if (x != y) {
        // Both names are quoted as a pair before they go into the change line.
        const auto [p, q] = QuotedPair(x.view(), y.view());
        lines.push_back(Change(what, p, q));
    }
}

std::string NumberOrNone(unsigned value)
{
    return NoneOr(value, Number(value));
}

// "ch 12: 50 → 60" for each channel whose level differs; the levels as percent, with the
// raw levels where the percent is the same. hard(c) gives "tracked"/"hard" changes.
// A whole show can give half a million of these lines: each is put together in a buffer
// and allocated once, and the list grows once per object.
template <typename Hard>
void LevelLines(std::vector<std::string>& lines, const std::array<std::uint8_t, kChannels>& a,
                const std::array<std::uint8_t, kChannels>& b, Hard&& hard)
{
    // The first pass stores hard(c) for each channel, so the second pass need not call it again,
    // and counts the lines to come, so the list is reserved once.
    std::array<int, kChannels> hardChanges{}; // 0 none, 1 tracked -> hard, 2 hard -> tracked
    int differing = 0;
    for (int c = 1; c <= kChannels; ++c) {
        hardChanges[c - 1] = hard(c);
        if (a[c - 1] != b[c - 1] || hardChanges[c - 1] != 0)
            ++differing;
    }
    if (differing == 0)
        return;
    lines.reserve(lines.size() + static_cast<std::size_t>(differing));
    // One line is built here at a time and copied out by emplace_back; each number takes at most
    // the 12 characters to_chars is given.
    char buffer[96];
    for (int c = 1; c <= kChannels; ++c) {
        const std::uint8_t la = a[c - 1], lb = b[c - 1];
        const int hardChange = hardChanges[c - 1];
        if (la == lb && hardChange == 0)
            continue;
        char* out = buffer;
        const auto put = [&out](std::string_view text) {
            std::memcpy(out, text.data(), text.size());
            out += text.size();
        };
        // Twelve characters hold any int, sign included, so to_chars cannot run out of room.
        const auto number = [&out](int value) { out = std::to_chars(out, out + 12, value).ptr; };
        put("ch ");
        number(c);
        put(": ");
        if (la != lb) {
            const int pa = LevelToPercent(la), pb = LevelToPercent(lb);
            number(pa);
            put(kArrow);
            number(pb);
            // Two raw levels can map to the same percent; the raw pair is then added so the line
            // still shows a change.
            if (pa == pb) {
                put(" (level ");
                number(la);
                put(kArrow);
                number(lb);
                put(")");
            }
            // The comma is put in only when a level change and a hard change share the line.
            if (hardChange != 0)
                put(", ");
        }
        if (hardChange == 1) {
            put("tracked");
            put(kArrow);
            put("hard");
        } else if (hardChange == 2) {
            put("hard");
            put(kArrow);
            put("tracked");
        }
        lines.emplace_back(buffer, static_cast<std::size_t>(out - buffer));
    }
}

// ---------------------------------------------------------------- cues

std::vector<std::string> CueSummary(const TCueRecord& cue)
{
    // One line: the cue type, its quoted name, and the channels whose levels are not zero.
    return {CueTypeText(cue.type) + " " + Quoted(cue.name.view()) + ", " + ChannelsSet(Nonzero(cue.levels))};
}

void DiffCue(std::vector<std::string>& lines, const TCueRecord& a, const TCueRecord& b)
{
    // The order of these calls is the order of the lines in the entry.
    NameChange(lines, "name", a.name, b.name);
    ChangeLine(lines, "type", a.type, b.type, CueTypeText);
    ChangeLine(lines, "time up", a.timeUp, b.timeUp, Tenths);
    ChangeLine(lines, "time down", a.timeDown, b.timeDown, Tenths);
    ChangeLine(lines, "delay up", a.delayUp, b.delayUp, Tenths);
    ChangeLine(lines, "delay down", a.delayDown, b.delayDown, Tenths);
    // Compared as raw values, but each side goes through NoneOr with its own Tenths text.
    if (a.link != b.link)
        lines.push_back(Change("link", NoneOr(a.link, Tenths(a.link)), NoneOr(b.link, Tenths(b.link))));
    ChangeLine(lines, "macro", a.macro, b.macro, NumberOrNone);
    // The mask bit of channel c: byte (c-1)/8, bit (c-1)%8.
    const auto hard = [](const TCueRecord& cue, int c) { return (cue.hardMask[(c - 1) >> 3] >> ((c - 1) & 7)) & 1; };
    LevelLines(lines, a.levels, b.levels, [&](int c) {
        const int ha = hard(a, c), hb = hard(b, c);
        // 0 when both sides agree, 1 when only b holds the channel hard (tracked to hard), 2 when
        // only a does (hard to tracked).
        return ha == hb ? 0 : (hb ? 1 : 2);
    });
}

// True when cue y differs from x only in tracked levels that follow the cue before it
// (prev, on the same side as y): nothing else changed, and every channel whose level
// changed is tracked in y and now holds the level of the cue before. Such a cue changed
// because an earlier cue did, not by an edit of its own.
bool FollowsCueBefore(const TCueRecord& x, const TCueRecord& y, const TCueRecord* prev)
{
    // With no cue before on y's side there is nothing to follow; any change outside the levels
    // means the cue was edited.
    if (prev == nullptr || x.type != y.type || x.name != y.name || x.timeUp != y.timeUp ||
        x.timeDown != y.timeDown || x.delayUp != y.delayUp || x.delayDown != y.delayDown || x.link != y.link ||
        x.macro != y.macro || x.hardMask != y.hardMask)
        return false;
    // Example: channel 5 is 40 in x and 60 in y; if it is tracked in y and the cue before y holds
    // 60, the change counts as following. A hard channel or any other level means a real edit.
    for (int c = 1; c <= kChannels; ++c)
        if (x.levels[c - 1] != y.levels[c - 1] &&
            (TCueList::IsHard(y, c) || y.levels[c - 1] != prev->levels[c - 1]))
            return false;
    return true;
}

// "the tracked levels of cues 6–30 follow it": the cues after a changed, added or removed
// cue whose only change is that their tracked levels follow it, as one line of its entry.
class TFollowers {
public:
    // Sources are kept as an index into the entries, since adding entries can move them in memory
    // and a reference would not survive.
    explicit TFollowers(std::vector<TDiffEntry>& entries) : m_entries(entries) {}
    // The entry just added is where the next followers attach.
    void source()
    {
        // Followers gathered so far are first written to the old source, so a new source never
        // takes them.
        close();
        m_source = m_entries.size() - 1;
    }
    // A cue that follows; false when there is no entry before it to follow.
    bool add(std::uint16_t number)
    {
        // No source at the start, or after an unchanged cue stopped the run; the caller then gives
        // the cue an entry of its own.
        if (!m_source)
            return false;
        // The first follower of a run sets m_first; each one moves m_last.
        if (m_count++ == 0)
            m_first = number;
        m_last = number;
        return true;
    }
    // A cue that did not change: tracked changes stop at it.
    void stop()
    {
        close();
        // Clearing the source keeps cues after an unchanged cue from attaching to an entry before
        // it.
        m_source.reset();
    }
    void close()
    {
        if (m_count == 0)
            return;
        // One cue gives "cue N"; more give the first and last number joined by a dash. Runs are
        // contiguous in the merge, since any other kind of cue closes or stops them.
        std::string line = m_count == 1 ? "the tracked levels of cue " + Tenths(m_first)
                                        : "the tracked levels of cues " + Tenths(m_first) + std::string(kDash) +
                                              Tenths(m_last);
        TDiffEntry& entry = m_entries[*m_source];
        // A removed cue exists only on a's side, so its followers are said to follow the cue
        // before it on b's side.
        line += entry.change == TDiffChange::Removed ? " follow the cue before it" : " follow it";
        entry.lines.push_back(std::move(line));
        // Only the count is reset; the source stays until source() or stop() moves or clears it.
        m_count = 0;
    }

private:
    std::vector<TDiffEntry>& m_entries;
    std::optional<std::size_t> m_source;
    int m_count = 0;
    std::uint16_t m_first = 0, m_last = 0;
};

void DiffCues(const TCueList& a, const TCueList& b, TShowDiff& diff)
{
    // Cues are matched by number (the n-th of a repeated number with the n-th).
    struct TKey {
        std::uint16_t number;
        int occurrence;
        int index;
        // Only number and occurrence order keys; index is the 1-based position used to fetch the
        // record.
        bool operator<(const TKey& o) const { return std::tie(number, occurrence) < std::tie(o.number, o.occurrence); }
    };
    const auto keys = [](const TCueList& list) {
        // At most kMaxCues cues are read from either list, whatever count says.
        const int count = std::min<int>(list.count, kMaxCues);
        std::vector<TKey> k;
        k.reserve(count);
        for (int i = 1; i <= count; ++i)
            k.push_back({list.cue(i).number, 0, i});
        // The stable sort keeps list order among equal numbers, so occurrences count in list
        // order: numbers 5, 3, 5 give 3 (occurrence 0), then 5 (0, index 1), then 5 (1, index 3).
        std::stable_sort(k.begin(), k.end(), [](const TKey& x, const TKey& y) { return x.number < y.number; });
        for (std::size_t i = 1; i < k.size(); ++i)
            if (k[i].number == k[i - 1].number)
                k[i].occurrence = k[i - 1].occurrence + 1;
        return k;
    };
    const std::vector<TKey> ka = keys(a), kb = keys(b);
    TGroupBuilder group(TDiffKind::Cues);
    TFollowers followers(group.entries());
    // Set by added and matched cues only, since FollowsCueBefore compares with the levels of b's
    // own cue before.
    const TCueRecord* before = nullptr; // the cue before, on b's side
    std::size_t i = 0, j = 0;
    while (i < ka.size() || j < kb.size()) {
        // A merge of the two sorted key lists: a key only in a, or a left over after b ran out, is
        // a removed cue.
        if (j >= kb.size() || (i < ka.size() && ka[i] < kb[j])) {
            const TCueRecord& cue = a.cue(ka[i++].index);
            group.add(CueObjectName(cue.number), TDiffChange::Removed).lines = CueSummary(cue);
            followers.source();
        } else if (i >= ka.size() || kb[j] < ka[i]) {
            const TCueRecord& cue = b.cue(kb[j++].index);
            group.add(CueObjectName(cue.number), TDiffChange::Added).lines = CueSummary(cue);
            followers.source();
            before = &cue;
        } else {
            const TCueRecord& x = a.cue(ka[i++].index);
            const TCueRecord& y = b.cue(kb[j++].index);
            // cueBefore takes the previous cue on b's side while y becomes the cue before the next
            // match.
            const TCueRecord* const cueBefore = std::exchange(before, &y);
            if (x == y) {
                followers.stop();
                continue;
            }
            // When add fails there is no source to follow, so the cue falls through to a full
            // change entry.
            if (FollowsCueBefore(x, y, cueBefore) && followers.add(y.number))
                continue;
            DiffCue(group.add(CueObjectName(x.number), TDiffChange::Changed).lines, x, y);
            followers.source();
        }
    }
    // Without this the last run of followers would never be written.
    followers.close();
    group.finish(diff);
}

// ---------------------------------------------------------------- subs

std::vector<std::string> SubSummary(const TSub& sub)
{
    // The same one-line shape as a cue summary: type, quoted name, nonzero channels.
    return {SubTypeText(sub.SubType) + " " + Quoted(sub.Name.view()) + ", " + ChannelsSet(Nonzero(sub.Levels))};
}

void DiffSubs(const TSubPages& a, const TSubPages& b, TShowDiff& diff)
{
    TGroupBuilder group(TDiffKind::Subs);
    for (int page = 1; page <= kSubPages; ++page)
        for (int number = 1; number <= kSubsPerPage; ++number) {
            const TSub& x = a[page - 1][number - 1];
            const TSub& y = b[page - 1][number - 1];
            if (x == y)
                continue;
            // A sub counts as present when its type is not kSubNone, which decides added, removed
            // or changed.
            const TDiffChange change = ChangeOf(x.SubType != kSubNone, y.SubType != kSubNone);
            TDiffEntry& entry = group.add(SubObjectName(page, number), change);
            if (change != TDiffChange::Changed) {
                // Added and removed subs are summed up from the side that has them.
                entry.lines = SubSummary(change == TDiffChange::Added ? y : x);
                continue;
            }
            auto& lines = entry.lines;
            ChangeLine(lines, "type", x.SubType, y.SubType, SubTypeText);
            NameChange(lines, "name", x.Name, y.Name);
            ChangeLine(lines, "time up", x.TimeUp, y.TimeUp, Tenths);
            ChangeLine(lines, "time hold", x.TimeHold, y.TimeHold, Tenths);
            ChangeLine(lines, "time down", x.TimeDown, y.TimeDown, Tenths);
            // Subs have no hard mask, so only levels can give these lines.
            LevelLines(lines, x.Levels, y.Levels, [](int) { return 0; });
        }
    group.finish(diff);
}

// ---------------------------------------------------------------- effects

bool EffectUsed(const TEffect& e)
{
    // Used when the effect is defined or any of its entries names a channel.
    return IsDefinedEffect(e) ||
           std::any_of(e.Entries.begin(), e.Entries.end(), [](const TEffectEntry& x) { return x.EntryChannel != 0; });
}

std::vector<TEffectEntry> UsedEntries(const TEffect& e)
{
    // Entries with channel 0 are dropped; the rest are sorted by step, then channel, with stored
    // order kept among equal pairs.
    std::vector<TEffectEntry> used;
    for (const TEffectEntry& x : e.Entries)
        if (x.EntryChannel != 0)
            used.push_back(x);
    std::stable_sort(used.begin(), used.end(), [](const TEffectEntry& p, const TEffectEntry& q) {
        return std::tie(p.EntryStep, p.EntryChannel) < std::tie(q.EntryStep, q.EntryChannel);
    });
    return used;
}

std::string StepChannel(const TEffectEntry& e)
{
    return "step " + Number(e.EntryStep) + ", ch " + Number(e.EntryChannel);
}

void DiffEffects(const TEffects& a, const TEffects& b, TShowDiff& diff)
{
    TGroupBuilder group(TDiffKind::Effects);
    for (int n = 1; n <= kEffects; ++n) {
        const TEffect& x = a[n - 1];
        const TEffect& y = b[n - 1];
        if (x == y)
            continue;
        const TDiffChange change = ChangeOf(EffectUsed(x), EffectUsed(y));
        TDiffEntry& entry = group.add("effect " + Number(n), change);
        if (change != TDiffChange::Changed) {
            const TEffect& e = change == TDiffChange::Added ? y : x;
            // The level count covers only entries that name a channel.
            const long levels = static_cast<long>(UsedEntries(e).size());
            entry.lines.push_back(EffectTypeText(e.EffectType) + " " + Quoted(e.Name.view()) + ", " +
                                  Counted(e.StepCount, "step") + ", " + Counted(levels, "level"));
            continue;
        }
        auto& lines = entry.lines;
        if (x.Name != y.Name) {
            const auto [p, q] = QuotedPair(x.Name.view(), y.Name.view());
            lines.push_back(Change("name", p, q));
        }
        if (x.EffectType != y.EffectType)
            lines.push_back(Change("type", EffectTypeText(x.EffectType), EffectTypeText(y.EffectType)));
        if (x.EffectTime != y.EffectTime)
            lines.push_back(Change("time", Tenths(x.EffectTime), Tenths(y.EffectTime)));
        if (x.StepCount != y.StepCount)
            lines.push_back(Change("steps", Number(x.StepCount), Number(y.StepCount)));
        // Both sides' used entries are merged by (step, channel): a key only in x is removed, only
        // in y is added, in both is compared by level.
        const auto ex = UsedEntries(x), ey = UsedEntries(y);
        const auto key = [](const TEffectEntry& e) { return std::make_pair(e.EntryStep, e.EntryChannel); };
        std::size_t i = 0, j = 0;
        // before is taken after the name, type, time and steps lines, so it tells whether the
        // merge itself found anything.
        const std::size_t before = lines.size();
        while (i < ex.size() || j < ey.size()) {
            if (j >= ey.size() || (i < ex.size() && key(ex[i]) < key(ey[j]))) {
                lines.push_back(StepChannel(ex[i]) + ": removed (was " + Number(LevelToPercent(ex[i].EntryLevel)) +
                                ")");
                ++i;
            } else if (i >= ex.size() || key(ey[j]) < key(ex[i])) {
                lines.push_back(StepChannel(ey[j]) + ": added at " + Number(LevelToPercent(ey[j].EntryLevel)));
                ++j;
            } else {
                if (ex[i].EntryLevel != ey[j].EntryLevel) {
                    const int p = LevelToPercent(ex[i].EntryLevel), q = LevelToPercent(ey[j].EntryLevel);
                    std::string to = Number(q);
                    // As in LevelLines, equal percents get the raw levels added so the change can
                    // be seen.
                    if (p == q)
                        to += " (level " + Number(ex[i].EntryLevel) + std::string(kArrow) + Number(ey[j].EntryLevel) +
                              ")";
                    lines.push_back(Change(StepChannel(ex[i]), Number(p), to));
                }
                ++i, ++j;
            }
        }
        // The merge found no level difference, yet the stored entries arrays differ.
        if (lines.size() == before && x.Entries != y.Entries)
            lines.push_back("the same levels, stored in another order");
    }
    group.finish(diff);
}

// ---------------------------------------------------------------- macros

std::string KeysText(const TMacro& macro)
{
    std::string text;
    // Keystrokes are read with editor key names and joined with commas.
    for (const TKeystroke& k : ReadKeystrokes(macro, TKeyNameVariant::Editor))
        text += (text.empty() ? "" : ", ") + k.text;
    // A macro that reads as no keystrokes gets "(no keys)" rather than empty text.
    return text.empty() ? std::string("(no keys)") : text;
}

std::string BytesText(const TMacro& macro)
{
    std::string text;
    // Each raw byte through Number, separated by spaces.
    for (const std::uint8_t b : macro.Keys)
        text += (text.empty() ? "" : " ") + Number(b);
    return text;
}

void DiffMacros(const TMacros& a, const TMacros& b, TShowDiff& diff)
{
    TGroupBuilder group(TDiffKind::Macros);
    // A macro is used when any key byte is not zero.
    const auto used = [](const TMacro& m) {
        return std::any_of(m.Keys.begin(), m.Keys.end(), [](std::uint8_t k) { return k != 0; });
    };
    for (int n = 1; n <= kMacros; ++n) {
        const TMacro& x = a[n - 1];
        const TMacro& y = b[n - 1];
        if (x.Keys == y.Keys)
            continue; // the key count only tells empty from not empty: the bytes say that
        const TDiffChange change = ChangeOf(used(x), used(y));
        TDiffEntry& entry = group.add("macro " + Number(n), change);
        if (change == TDiffChange::Added) {
            entry.lines.push_back("keys: " + KeysText(y));
        } else if (change == TDiffChange::Removed) {
            entry.lines.push_back("keys: " + KeysText(x));
        } else {
            const std::string p = KeysText(x), q = KeysText(y);
            // Keys that read the same but differ in their bytes are shown as bytes, so the line
            // still shows a difference.
            entry.lines.push_back(p != q ? Change("keys", p, q) : Change("bytes", BytesText(x), BytesText(y)));
        }
    }
    group.finish(diff);
}

// ---------------------------------------------------------------- patch and profiles

std::string ChannelText(const TPatchEntry& e)
{
    // A parked dimmer shows as parked whatever channel it holds.
    return e.Park ? std::string("parked") : NoneOr(e.Channel, Number(e.Channel));
}

void DiffPatch(const TPatches& a, const TPatches& b, TShowDiff& diff)
{
    TGroupBuilder group(TDiffKind::Patch);
    for (int page = 1; page <= kPatchPages; ++page)
        for (int d = 1; d <= kDimmers; ++d) {
            const TPatchEntry& x = a[page - 1].dimmer(d);
            const TPatchEntry& y = b[page - 1].dimmer(d);
            if (x == y)
                continue;
            std::vector<std::string> lines;
            // Park and channel are told as one change, each side through ChannelText.
            if (x.Park != y.Park || x.Channel != y.Channel)
                lines.push_back(Change("channel", ChannelText(x), ChannelText(y)));
            ChangeLine(lines, "level", x.Level, y.Level, Number);
            // Profiles are stored from 0 and shown from 1.
            if (x.Profile != y.Profile)
                lines.push_back(Change("profile", Number(x.Profile + 1), Number(y.Profile + 1)));
            // A parked dimmer holds no non-dim switch of its own.
            if (x.Nondim != y.Nondim && !x.Park && !y.Park)
                lines.push_back(Change("non-dim", x.Nondim ? "yes" : "no", y.Nondim ? "yes" : "no"));
            // When the only difference is one these checks leave out, such as non-dim on a parked
            // dimmer, no entry is made.
            if (lines.empty())
                continue;
            group.add(DimmerObjectName(page, d), TDiffChange::Changed).lines = std::move(lines);
        }
    group.finish(diff);
}

void DiffProfiles(const TProfiles& a, const TProfiles& b, bool names, TShowDiff& diff)
{
    TGroupBuilder group(TDiffKind::Profiles);
    for (int n = 1; n <= kProfiles; ++n) {
        const TProfile& x = a[n - 1];
        const TProfile& y = b[n - 1];
        std::vector<std::string> lines;
        // Names are compared only when DiffShows found profile names on both sides.
        if (names)
            NameChange(lines, "name", x.name, y.name);
        std::vector<int> inputs;
        // All 256 curve inputs are checked and the differing ones are given together as ranges.
        for (int i = 0; i < 256; ++i)
            if (x.curve[i] != y.curve[i])
                inputs.push_back(i);
        if (!inputs.empty())
            lines.push_back((inputs.size() == 1 ? "curve: input " : "curve: inputs ") + Ranges(inputs) + " changed");
        // Profiles are never added or removed, only changed.
        if (!lines.empty())
            group.add("profile " + Number(n), TDiffChange::Changed).lines = std::move(lines);
    }
    group.finish(diff);
}

// ---------------------------------------------------------------- Quorvel

std::string SourceText(int index)
{
    if (index == 0)
        return "none";
    const std::string_view shown = QvSourceShownText(index);
    // Source 0 is none; an index with no shown text is given by number.
    return shown.empty() ? "source " + Number(index) : std::string(shown);
}

std::string WidthText(int w)
{
    // Widths other than 0 and 1 fall back to their number, as masterings above 2 do below.
    return w == 0 ? "8 Bit" : w == 1 ? "16 Bit" : "width " + Number(w);
}

std::string MasteringText(int m)
{
    return m == 0 ? "none" : m == 1 ? "Straight" : m == 2 ? "Inverted" : "mastering " + Number(m);
}

std::string TimeText(std::uint16_t t)
{
    // kQvNoTime is shown as none, any other time in tenths.
    return t == kQvNoTime ? std::string("none") : Tenths(t);
}

template <typename T> bool IsEmpty(const T& value)
{
    // A record equal to its value-initialised form counts as empty, which decides added or
    // removed.
    return value == T{};
}

// Each record of a Quorvel list that differs, as "<what> <n>", with the lines describe
// gives it.
template <typename Record, std::size_t N, typename Describe>
void DiffQvList(TDiffKind kind, const char* what, const std::array<Record, N>& a, const std::array<Record, N>& b,
                TShowDiff& diff, Describe describe)
{
    TGroupBuilder group(kind);
    for (std::size_t i = 0; i < N; ++i) {
        const Record& x = a[i];
        const Record& y = b[i];
        if (x == y)
            continue;
        // The brackets make " " a std::string first, since adding two character pointers would not
        // compile; records are named from 1, so index 2 is "QV device 3".
        const std::string object = what + (" " + Number(static_cast<long>(i + 1)));
        describe(group.add(object, ChangeOf(!IsEmpty(x), !IsEmpty(y))).lines, x, y);
    }
    group.finish(diff);
}

void DiffQvTypes(const TQuorvel& a, const TQuorvel& b, TShowDiff& diff)
{
    DiffQvList(TDiffKind::QvTypes, "QV type", a.types, b.types, diff,
               [](std::vector<std::string>& lines, const TQVType& x, const TQVType& y) {
                   NameChange(lines, "name", x.name, y.name);
                   for (int k = 1; k <= kQvAttributes; ++k) {
                       const std::string what = "attribute " + Number(k);
                       NameChange(lines, what + " name", x.attrNames[k - 1], y.attrNames[k - 1]);
                       ChangeLine(lines, what + " source", x.source[k - 1], y.source[k - 1], SourceText);
                       ChangeLine(lines, what + " width", x.width[k - 1], y.width[k - 1], WidthText);
                       ChangeLine(lines, what + " mastering", x.mastering[k - 1], y.mastering[k - 1], MasteringText);
                   }
               });
}

void DiffQvDevices(const TQuorvel& a, const TQuorvel& b, TShowDiff& diff)
{
    DiffQvList(TDiffKind::QvDevices, "QV device", a.devices, b.devices, diff,
               [](std::vector<std::string>& lines, const TQVDevice& x, const TQVDevice& y) {
                   NameChange(lines, "name", x.name, y.name);
                   ChangeLine(lines, "type", x.type, y.type, NumberOrNone);
                   ChangeLine(lines, "address", x.address, y.address, NumberOrNone);
                   // The spare values are compared as a whole and given one line.
                   if (x.spare != y.spare)
                       lines.push_back("spare values changed");
               });
}

void DiffQvActions(const TQuorvel& a, const TQuorvel& b, TShowDiff& diff)
{
    // The continuous marker reads as "Continuous", any other count as its number.
    const auto loops = [](std::uint16_t l) { return l == kQvLoopsContinuous ? std::string("Continuous") : Number(l); };
    const auto yesNo = [](std::uint16_t v) { return std::string(v ? "Yes" : "No"); };
    DiffQvList(TDiffKind::QvActions, "QV action", a.actions, b.actions, diff,
               [&](std::vector<std::string>& lines, const TQVAction& x, const TQVAction& y) {
                   for (int s = 1; s <= kQvSteps; ++s) {
                       const std::string step = "step " + Number(s);
                       ChangeLine(lines, step + " position", x.positions[s - 1], y.positions[s - 1], NumberOrNone);
                       ChangeLine(lines, step + " time", x.times[s - 1], y.times[s - 1], Tenths);
                       ChangeLine(lines, step + " delay", x.delays[s - 1], y.delays[s - 1], Tenths);
                   }
                   ChangeLine(lines, "single step", x.singleStep, y.singleStep, yesNo);
                   ChangeLine(lines, "loops", x.loops, y.loops, loops);
               });
}

void DiffQvPositions(const TQuorvel& a, const TQuorvel& b, TShowDiff& diff)
{
    DiffQvList(TDiffKind::QvPositions, "QV position", a.positions, b.positions, diff,
               [](std::vector<std::string>& lines, const TQVPosition& x, const TQVPosition& y) {
                   for (int s = 1; s <= kQvSlots; ++s) {
                       const std::string slot = "slot " + Number(s);
                       ChangeLine(lines, slot + " device", x.slotDevices[s - 1], y.slotDevices[s - 1], NumberOrNone);
                       ChangeLine(lines, slot + " master", x.slotMasters[s - 1], y.slotMasters[s - 1], Number);
                   }
                   // The maps name an entry only where it differs.
                   for (int i = 0; i < kQvMapSize; ++i) {
                       // The maps are stored from 0; the lines number them from 1.
                       if (x.valueMap[i] != y.valueMap[i])
                           lines.push_back(
                               Change("DMX " + Number(i + 1) + " value", Number(x.valueMap[i]), Number(y.valueMap[i])));
                       if (x.widthMap[i] != y.widthMap[i])
                           lines.push_back(
                               Change("width at " + Number(i + 1), WidthText(x.widthMap[i]), WidthText(y.widthMap[i])));
                       if (x.timeMap[i] != y.timeMap[i])
                           lines.push_back(
                               Change("time at " + Number(i + 1), TimeText(x.timeMap[i]), TimeText(y.timeMap[i])));
                   }
               });
}

// ---------------------------------------------------------------- notes

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Running while start <= size makes text after the last newline a line too; a '\r' before each
    // '\n' is dropped. Example: "a\r\nb\n" gives "a", "b" and an empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    // The empty line after a final newline is dropped, so "a\r\nb\n" gives two lines and empty
    // text gives none.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// The lines taken out ("- ") and put in ("+ "), by the longest common run of lines.
void DiffNotes(const std::string& a, const std::string& b, TShowDiff& diff)
{
    if (a == b)
        return;
    const auto la = SplitLines(a), lb = SplitLines(b);
    const std::size_t n = la.size(), m = lb.size();
    // common[i][j] is the length of the longest common run of lines between la from i and lb from
    // j; the table takes (n+1)(m+1) ints.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // Filled from the end back, the row and column past the last line staying 0; i-- > 0 counts an
    // unsigned index down to 0.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = la[i] == lb[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    TGroupBuilder group(TDiffKind::Notes);
    // Added or removed when one side's notes are empty.
    auto& lines = group.add("notes", ChangeOf(!a.empty(), !b.empty())).lines;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        // Equal lines are part of the common run and give nothing.
        if (i < n && j < m && la[i] == lb[j]) {
            ++i, ++j;
        } else if (j >= m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            lines.push_back("- " + Utf8(la[i++]));
        } else {
            lines.push_back("+ " + Utf8(lb[j++]));
        }
    }
    // The texts differ but split into the same lines, so only '\r' or a final newline differs.
    if (lines.empty())
        lines.push_back("line ends changed");
    group.finish(diff);
}

} // namespace

TPresenceFlags ComparedSections(const TDiffSide& a, const TDiffSide& b, const TPresenceFlags& chosen)
{
    TPresenceFlags compared{};
    for (int i = 0; i < kSectionCount; ++i)
        compared[i] = a.sections[i] != 0 && b.sections[i] != 0 && chosen[i] != 0 ? 1 : 0;
    return compared;
}

std::size_t TShowDiff::entryCount() const
{
    std::size_t n = 0;
    for (const TDiffGroup& g : groups)
        n += g.entries.size();
    return n;
}

TShowDiff DiffShows(const TDiffSide& a, const TDiffSide& b, const TPresenceFlags& chosen)
{
    TShowDiff diff;
    const TPresenceFlags compared = ComparedSections(a, b, chosen);
    const auto on = [&](TSection s) { return compared[static_cast<std::size_t>(s)] != 0; };
    // Both sides must carry a show; the pointers are used without a check.
    const TShow& x = *a.show;
    const TShow& y = *b.show;
    if (on(TSection::Cue))
        DiffCues(x.cueList, y.cueList, diff);
    if (on(TSection::Submaster))
        DiffSubs(x.subs, y.subs, diff);
    if (on(TSection::Effects))
        DiffEffects(x.effects, y.effects, diff);
    if (on(TSection::Macro))
        DiffMacros(x.macros, y.macros, diff);
    if (on(TSection::Patch))
        DiffPatch(x.patches, y.patches, diff);
    if (on(TSection::Profile))
        DiffProfiles(x.profiles, y.profiles, a.profileNames && b.profileNames, diff);
    if (on(TSection::Quorvel)) {
        DiffQvTypes(x.quorvel, y.quorvel, diff);
        DiffQvDevices(x.quorvel, y.quorvel, diff);
        DiffQvActions(x.quorvel, y.quorvel, diff);
        DiffQvPositions(x.quorvel, y.quorvel, diff);
    }
    // Notes are compared only when every section was chosen and both sides have notes present and
    // set.
    const bool allChosen = std::all_of(chosen.begin(), chosen.end(), [](std::uint8_t f) { return f != 0; });
    if (allChosen && a.notesPresent && b.notesPresent && a.notes && b.notes)
        DiffNotes(*a.notes, *b.notes, diff);
    return diff;
}

std::string_view DiffKindTitle(TDiffKind kind)
{
    // Indexed by the enum value, so the titles follow TDiffKind's order, as the keys below do.
    static constexpr std::string_view kTitles[kDiffKindCount] = {"Cues",       "Subs",         "Effects",  "Macros",
                                                                 "Patch",      "Profiles",     "QV Types", "QV Devices",
                                                                 "QV Actions", "QV Positions", "Notes"};
    return kTitles[static_cast<int>(kind)];
}

std::string_view DiffKindKey(TDiffKind kind)
{
    static constexpr std::string_view kKeys[kDiffKindCount] = {"cues",      "subs",        "effects", "macros",
                                                               "patch",     "profiles",    "qvTypes", "qvDevices",
                                                               "qvActions", "qvPositions", "notes"};
    return kKeys[static_cast<int>(kind)];
}

std::string_view DiffChangeName(TDiffChange c)
{
    switch (c) {
    case TDiffChange::Added: return "added";
    case TDiffChange::Removed: return "removed";
    // Changed breaks to the return after the switch, which also answers any other value.
    case TDiffChange::Changed: break;
    }
    return "changed";
}

std::string FormatDiffText(const TShowDiff& diff)
{
    // Two equal shows give only the same-show text.
    if (diff.same())
        return std::string(kDiffSame) + "\n";
    // A size guess to reserve once: each object plus 16 for its mark, change name and newline,
    // each line plus 5 for its indent and newline, and 64 a group for its heading.
    std::size_t size = 0;
    for (const TDiffGroup& g : diff.groups)
        for (const TDiffEntry& e : g.entries) {
            size += e.object.size() + 16;
            for (const std::string& line : e.lines)
                size += line.size() + 5;
        }
    std::string text;
    text.reserve(size + 64 * diff.groups.size());
    for (const TDiffGroup& g : diff.groups) {
        // A blank line comes between groups, not before the first.
        if (!text.empty())
            text += '\n';
        text.append(DiffKindTitle(g.kind))
            .append(" (")
            .append(Number(static_cast<long>(g.entries.size())))
            .append(")\n");
        for (const TDiffEntry& e : g.entries) {
            // Added is "+ ", removed "- ", changed "~ "; only added and removed entries name their
            // change after the object.
            text += e.change == TDiffChange::Added ? "+ " : e.change == TDiffChange::Removed ? "- " : "~ ";
            text.append(e.object);
            if (e.change != TDiffChange::Changed)
                text.append(" (").append(DiffChangeName(e.change)).append(")");
            text += '\n';
            for (const std::string& line : e.lines)
                text.append("    ").append(line).append("\n");
        }
    }
    return text;
}

} // namespace lumora
