/*
 * Gathers a cue list into what the overview draws and tells: for every cue and channel a level,
 * flag bits and a drawing code; for every channel how many cues light it, its highest level and
 * its runs of tracked cues; and for every cue its timing, link and label. build must run before
 * any query and fills all of this in one pass, then resolves the link targets. The remaining
 * methods read only the built arrays and turn them into tooltip and summary texts.
 */
#include "overview/ShowOverview.h"

#include "cues/CueTexts.h"
#include "show/Fields.h"
#include "show/LumoraError.h"
#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora {

bool TCueTiming::autostart() const
{
    return type == kCueAutostartPreset || type == kCueAutostartTrack;
}

void TShowOverview::build(const TCueList& cues)
{
    // A negative count or one above kMaxCues is clamped, bounding the arrays sized from it.
    m_count = std::clamp(int{cues.count}, 0, kMaxCues);
    const std::size_t cells = static_cast<std::size_t>(m_count) * kChannels;
    // Every cell is written below: no need to clear what a build before left.
    m_levels.resize(cells);
    m_flags.resize(cells);
    m_codes.resize(cells);
    m_channels.assign(kChannels, TChannelUse{});
    m_cues.assign(static_cast<std::size_t>(m_count), TCueTiming{});
    m_darkCues = 0;
    m_longest = 0;

    for (int k = 1; k <= m_count; ++k) {
        const TCueRecord& record = cues.cue(k);
        const bool trackCue = TCueList::IsTrackType(record);
        std::uint8_t* levels = m_levels.data() + at(k, 1);
        std::uint8_t* flags = m_flags.data() + at(k, 1);
        std::uint8_t* codes = m_codes.data() + at(k, 1);
        std::copy(record.levels.begin(), record.levels.end(), levels);
        bool lit = false;
        for (int c = 0; c < kChannels; ++c) {
            // One bit per channel, eight to a byte: channel index 10 reads bit 2 of byte 1.
            const bool hard = (record.hardMask[static_cast<std::size_t>(c >> 3)] >> (c & 7)) & 1;
            // Only a track cue can track a channel, and a hard bit in it still sets the level
            // outright.
            const bool isTracked = trackCue && !hard;
            flags[c] = static_cast<std::uint8_t>((isTracked ? kTrackedFlag : 0) | (hard ? kHardFlag : 0) |
                                                 (trackCue ? kTrackCueFlag : 0));
            const std::uint8_t level = levels[c];
            // A dark cell gets code 0 and adds nothing to the channel's use, so a tracked run
            // counts only lit cues.
            if (level == 0) {
                codes[c] = 0;
                continue;
            }
            lit = true;
            // A level too low to show a whole percent is still drawn: it is there.
            codes[c] = CellCode(isTracked ? TCellKind::Tracked : TCellKind::Hard, std::max(1, LevelToPercent(level)));
            TChannelUse& use = m_channels[static_cast<std::size_t>(c)];
            ++use.cues;
            use.highest = std::max(use.highest, level);
            if (isTracked) {
                // Tracked cues next to each other extend the last run: cues 4, 5 and 6 make {4,
                // 6}, and a later cue 9 starts {9, 9}.
                if (!use.tracks.empty() && use.tracks.back().last == k - 1)
                    use.tracks.back().last = k;
                else
                    use.tracks.push_back({k, k});
            }
        }

        TCueTiming& timing = m_cues[static_cast<std::size_t>(k - 1)];
        timing.number = record.number;
        timing.type = record.type;
        timing.timeUp = record.timeUp;
        timing.delayUp = record.delayUp;
        timing.timeDown = record.timeDown;
        timing.delayDown = record.delayDown;
        timing.link = record.link;
        timing.macro = record.macro;
        timing.label = Latin1ToUtf8(TrimBlanks(record.name.view()));
        timing.dark = !lit;
        m_darkCues += lit ? 0 : 1;
        m_longest = std::max(m_longest, timing.longest());
    }

    // Links: to the first cue of that number, as a jump by number finds it.
    std::vector<int> firstOf(65536, 0);
    // Walking down from the last cue leaves the lowest place for each number: cues 3 and 8 both
    // numbered 50 make firstOf[50] = 3.
    for (int k = m_count; k >= 1; --k)
        firstOf[m_cues[k - 1].number] = k;
    for (TCueTiming& timing : m_cues) {
        if (timing.link == 0)
            continue;
        // A link to a number no cue has keeps target 0 and counts for no cue.
        timing.linkTarget = firstOf[timing.link];
        if (timing.linkTarget != 0)
            ++m_cues[timing.linkTarget - 1].linkedFrom;
    }

    m_usedChannels = static_cast<int>(
        std::count_if(m_channels.begin(), m_channels.end(), [](const TChannelUse& use) { return use.used(); }));
}

// ---- Cells

int TShowOverview::percent(int cue, int channel) const
{
    return LevelToPercent(level(cue, channel));
}

TCellKind TShowOverview::kind(int cue, int channel) const
{
    if (level(cue, channel) == 0)
        return TCellKind::Dark;
    return tracked(cue, channel) ? TCellKind::Tracked : TCellKind::Hard;
}

int TShowOverview::trackedFrom(int cue, int channel) const
{
    if (!tracked(cue, channel))
        return 0;
    // Walks back over the channel's tracked cells to the nearest earlier cue that is not tracked
    // there, where the level was set: for tracked cues 5, 6 and 7 it gives 4. It gives 0 when the
    // run reaches back to cue 1.
    int k = cue - 1;
    while (k >= 1 && tracked(k, channel))
        --k;
    return k;
}

std::string TShowOverview::cellText(int cue, int channel) const
{
    std::string text = "cue " + TenthsText(m_cues[cue - 1].number) + ", ch " + std::to_string(channel) + ": " +
                       std::to_string(percent(cue, channel)) + " %";
    const std::uint8_t flags = m_flags[at(cue, channel)];
    // The flags are tested rather than the level, so a tracked cell at 0 % still says where it
    // tracks from; a hard cell in an ordinary cue gets no note.
    if (flags & kTrackedFlag) {
        const int from = trackedFrom(cue, channel);
        text += from ? " (tracked from " + TenthsText(m_cues[from - 1].number) + ")" : std::string(" (tracked)");
    } else if (flags & kTrackCueFlag) {
        text += " (hard)";
    }
    return text;
}

// ---- Channels

std::vector<int> TShowOverview::columns(bool usedOnly) const
{
    std::vector<int> shown;
    shown.reserve(kChannels);
    for (int c = 1; c <= kChannels; ++c)
        if (!usedOnly || m_channels[c - 1].used())
            shown.push_back(c);
    return shown;
}

std::string TShowOverview::trackRangesText(int channel, std::size_t most) const
{
    const std::vector<TTrackRun>& runs = m_channels[static_cast<std::size_t>(channel - 1)].tracks;
    // most = 0 lists every run; otherwise the rest are summed up as the total count.
    const std::size_t shown = most == 0 ? runs.size() : std::min(most, runs.size());
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        const TTrackRun& run = runs[i];
        if (!text.empty())
            text += ", ";
        text += TenthsText(m_cues[static_cast<std::size_t>(run.first - 1)].number);
        if (run.last != run.first)
            text += "\u2013" + TenthsText(m_cues[static_cast<std::size_t>(run.last - 1)].number);
    }
    if (shown < runs.size())
        text += ", \u2026 (" + std::to_string(runs.size()) + " in all)";
    return text;
}

std::string TShowOverview::channelText(int channel) const
{
    const TChannelUse& use = m_channels[static_cast<std::size_t>(channel - 1)];
    std::string text = "ch " + std::to_string(channel) + ": ";
    if (!use.used())
        return text + "not used";
    text +=
        "in " + CountText(use.cues, "cue", "cues") + ", highest " + std::to_string(LevelToPercent(use.highest)) + " %";
    if (!use.tracks.empty())
        text += ", tracks in " + trackRangesText(channel, kMostRangesInText);
    return text;
}

// ---- Cues

std::string TShowOverview::cueText(int cue) const
{
    const TCueTiming& t = m_cues[cue - 1];
    const auto seconds = [](int tenths) { return TenthsText(static_cast<std::uint16_t>(tenths)) + " s"; };
    std::string type;
    // CueTypeName throws for a type it does not know; the raw number is shown instead, so one odd
    // cue does not break the tooltip.
    try {
        type = CueTypeName(t.type);
    } catch (const ELumoraError&) {
        type = "type " + std::to_string(t.type);
    }
    std::string text = "cue " + TenthsText(t.number) + (t.label.empty() ? "" : " \"" + t.label + "\"") + " " + type +
                       ": up " + seconds(t.timeUp);
    if (t.delayUp)
        text += " after " + seconds(t.delayUp);
    text += ", down " + seconds(t.timeDown);
    if (t.delayDown)
        text += " after " + seconds(t.delayDown);
    if (t.link)
        text += ", link " + TenthsText(t.link) + (t.linkMissing() ? " (no such cue)" : "");
    if (t.macro)
        text += ", macro " + std::to_string(t.macro);
    if (t.linkedFrom)
        text += ", target of " + CountText(t.linkedFrom, "link", "links");
    if (t.dark)
        text += ", dark";
    return text;
}

std::string TShowOverview::summaryText() const
{
    return CountText(m_count, "cue", "cues") + ", " + std::to_string(m_usedChannels) + " of " +
           std::to_string(kChannels) + " channels used, " + std::to_string(m_darkCues) + " dark";
}

} // namespace lumora
