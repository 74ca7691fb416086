#pragma once

// Show Overview: the whole cue list at a glance, apart from any window. A cell per cue and
// channel with its level and whether the cue sets it itself (hard) or tracks it from the
// cue before; per channel, how the show uses it; per cue, its times, link, autostart and
// macro exactly as the cue list holds them. It reads the cue list and changes nothing; no
// playback or output is worked out (how the console runs a show is the console's).
//
// Cues are counted by their place in the list (1..count), as every cue screen counts
// them; channels are 1..512.

#include "cues/CueList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

// ---- Texts of the overview

inline constexpr const char kShowOverviewMenu[] = "Show &Overview...";
inline constexpr const char kShowOverviewCaption[] = "Show Overview";
// Fades (with their delays) longer than this are marked, unless the user picks another time.
inline constexpr int kDefaultLongFadeTenths = 100;
// The tracking ranges a channel's text names before it only counts the rest.
inline constexpr std::size_t kMostRangesInText = 12;

// ---- One cell

enum class TCellKind : std::uint8_t {
    Dark,    // level 0
    Hard,    // a level the cue sets itself (every level of a cue that is not a track cue)
    Tracked, // a track cue's level taken from the cue before it
};

// ---- One channel

// Consecutive cues (first..last, places in the list) in which the channel tracks a level
// above 0.
struct TTrackRun {
    int first = 0;
    int last = 0;
    friend bool operator==(const TTrackRun&, const TTrackRun&) = default;
};

struct TChannelUse {
    int cues = 0;             // cues in which it is above 0
    std::uint8_t highest = 0; // its highest level in any cue
    std::vector<TTrackRun> tracks;
    bool used() const { return cues > 0; }
    // How many cues it tracks in: the length of its tracking runs together.
    int trackedCues() const
    {
        int n = 0;
        for (const TTrackRun& run : tracks)
            n += run.last - run.first + 1;
        return n;
    }
};

// ---- One cue's timing and marks

struct TCueTiming {
    std::uint16_t number = 0;
    std::uint8_t type = 0;
    std::uint16_t timeUp = 0, delayUp = 0, timeDown = 0, delayDown = 0; // tenths
    std::uint16_t link = 0;                                             // cue number, 0 = none
    std::uint16_t macro = 0;
    std::string label;  // the cue's name as the cue screens show it (UTF-8), without the blanks around it
    int linkTarget = 0; // place of the cue it links to (the first of that number); 0: none or missing
    int linkedFrom = 0; // how many cues link to this one
    bool dark = false;  // every level 0

    int upEnd() const { return int{delayUp} + timeUp; }
    int downEnd() const { return int{delayDown} + timeDown; }
    int longest() const { return upEnd() > downEnd() ? upEnd() : downEnd(); }
    bool autostart() const;
    bool linkMissing() const { return link != 0 && linkTarget == 0; }
};

// Whether a cue's fade (with its delay) runs longer than the time given, in tenths.
inline bool IsLongFade(const TCueTiming& cue, int longFadeTenths)
{
    return cue.longest() > longFadeTenths;
}

// ---- The whole show

class TShowOverview final {
public:
    TShowOverview() = default;
    explicit TShowOverview(const TCueList& cues) { build(cues); }

    // Everything again from the cue list (its count is taken as at most 1000).
    void build(const TCueList& cues);

    int cueCount() const { return m_count; }

    // ---- Cells: cue 1..cueCount(), channel 1..512
    std::uint8_t level(int cue, int channel) const { return m_levels[at(cue, channel)]; }
    int percent(int cue, int channel) const;
    bool tracked(int cue, int channel) const { return (m_flags[at(cue, channel)] & kTrackedFlag) != 0; }
    TCellKind kind(int cue, int channel) const;
    // The place of the cue a tracked level comes from: the nearest cue before it that does
    // not track the channel; 0 when the cell is not tracked or no cue before it sets it.
    int trackedFrom(int cue, int channel) const;
    // "cue 12.5, ch 45: 60 % (tracked from 11)"; a track cue's own level says "(hard)".
    std::string cellText(int cue, int channel) const;
    // The row of the map: one kind-and-percent code per channel 1..512 (see CellCode).
    const std::uint8_t* row(int cue) const { return m_codes.data() + (cue - 1) * kChannels; }

    // ---- Channels
    const TChannelUse& channelUse(int channel) const { return m_channels[channel - 1]; }
    int usedChannelCount() const { return m_usedChannels; }
    // The channels the map shows: all 512, or only those some cue sets above 0.
    std::vector<int> columns(bool usedOnly) const;
    // "12–14, 20–31" (cue numbers); empty when it never tracks. With most, no more ranges
    // than that, then "…" and how many there are ("…, 90–95, … (212 in all)").
    std::string trackRangesText(int channel, std::size_t most = 0) const;
    // "ch 45: in 12 cues, highest 100 %, tracks in 12–14, 20–31", or "ch 45: not used"; at
    // most kMostRangesInText ranges.
    std::string channelText(int channel) const;

    // ---- Cues
    const TCueTiming& cue(int cue) const { return m_cues[cue - 1]; }
    // "cue 12.5 "Finale" Autostart & Track: up 3 s after 1 s, down 5 s, link 13, macro 7"
    // (without the quoted label when the cue has none)
    std::string cueText(int cue) const;
    int darkCueCount() const { return m_darkCues; }
    int longestTenths() const { return m_longest; } // the longest fade with its delay

    // "212 cues, 180 of 512 channels used, 3 dark"
    std::string summaryText() const;

private:
    static constexpr std::uint8_t kTrackedFlag = 1; // the cell tracks (a track cue, its hard bit off)
    static constexpr std::uint8_t kHardFlag = 2;    // the cue's hard bit is on
    static constexpr std::uint8_t kTrackCueFlag = 4;

    std::size_t at(int cue, int channel) const
    {
        return static_cast<std::size_t>(cue - 1) * kChannels + static_cast<std::size_t>(channel - 1);
    }

    int m_count = 0;
    std::vector<std::uint8_t> m_levels; // cue-major, 512 a cue
    std::vector<std::uint8_t> m_flags;
    std::vector<std::uint8_t> m_codes;
    std::vector<TChannelUse> m_channels = std::vector<TChannelUse>(kChannels);
    std::vector<TCueTiming> m_cues;
    int m_usedChannels = 0;
    int m_darkCues = 0;
    int m_longest = 0;
};

// ---- What a cell looks like, as one byte: 0 dark, 1..100 a hard level's percent,
// 101..200 a tracked level's percent + 100. Every picture of the map colours by it.
inline constexpr std::uint8_t kTrackedCodeBase = 100;
inline std::uint8_t CellCode(TCellKind kind, int percent)
{
    if (kind == TCellKind::Dark || percent <= 0)
        return 0;
    return static_cast<std::uint8_t>(kind == TCellKind::Tracked ? kTrackedCodeBase + percent : percent);
}

} // namespace lumora
