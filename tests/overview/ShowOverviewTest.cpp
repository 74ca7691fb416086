// The Show Overview's model: cells, channel use and cue timing on small shows with known
// answers, and its invariants on shows built from random bytes.

#include "overview/ShowOverview.h"

#include "show/ValueHelpers.h"
#include "support/ArbitraryShow.h"
#include "support/CueFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace lumora {
namespace {

using test::SetCues;

// Cue 1 a Preset with channel 1 at 50 % and channel 3 at 100 %; cues 2 and 3 Track cues,
// cue 2 setting channel 2 to 30 %; cue 4 a Preset with channel 1 at 20 %; cue 5 Track.
// Channel 4 is used by no cue.
TCueList TrackingRun()
{
    // Cue numbers are in tenths: 10, 20, 25, 30 and 40 show as cues 1, 2, 2.5, 3 and 4 in the
    // texts.
    TCueList list;
    SetCues(list, {{10, kCuePreset, {{1, 50}, {3, 100}}},
                   {20, kCueTrack, {{2, 30}}},
                   {25, kCueTrack, {}},
                   {30, kCuePreset, {{1, 20}}},
                   {40, kCueTrack, {}}});
    return list;
}

TEST(ShowOverview, CellsTellHardFromTrackedAlongATrackingRun)
{
    const TShowOverview o(TrackingRun());
    ASSERT_EQ(o.cueCount(), 5);
    // cue and from are record positions from 1, while the texts give cue numbers: record 4 is cue
    // 3. A from of 0 marks a cell set in its own cue.
    struct TCase {
        int cue, channel;
        TCellKind kind;
        int from;
        const char* text;
    };
    // trackedFrom names the record that last set the level, even to 0: channel 4 is used by no
    // cue, yet it tracks Preset cue 1's zero. A hard cell reads "(hard)" only in a Track cue,
    // where it differs from the tracked cells around it.
    const TCase cases[] = {
        {1, 1, TCellKind::Hard, 0, "cue 1, ch 1: 50 %"},
        {2, 1, TCellKind::Tracked, 1, "cue 2, ch 1: 50 % (tracked from 1)"},
        {3, 1, TCellKind::Tracked, 1, "cue 2.5, ch 1: 50 % (tracked from 1)"},
        {4, 1, TCellKind::Hard, 0, "cue 3, ch 1: 20 %"},
        {5, 1, TCellKind::Tracked, 4, "cue 4, ch 1: 20 % (tracked from 3)"},
        {2, 2, TCellKind::Hard, 0, "cue 2, ch 2: 30 % (hard)"},
        {3, 2, TCellKind::Tracked, 2, "cue 2.5, ch 2: 30 % (tracked from 2)"},
        {4, 2, TCellKind::Dark, 0, "cue 3, ch 2: 0 %"}, // a Preset sets every level
        {5, 3, TCellKind::Dark, 4, "cue 4, ch 3: 0 % (tracked from 3)"},
        {3, 4, TCellKind::Dark, 1, "cue 2.5, ch 4: 0 % (tracked from 1)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(o.kind(c.cue, c.channel), c.kind);
        EXPECT_EQ(o.trackedFrom(c.cue, c.channel), c.from);
        EXPECT_EQ(o.cellText(c.cue, c.channel), c.text);
    }
    // The map's codes: the percent, tracked ones above 100.
    EXPECT_EQ(o.row(1)[0], 50);
    EXPECT_EQ(o.row(3)[0], kTrackedCodeBase + 50);
    EXPECT_EQ(o.row(4)[1], 0);
}

TEST(ShowOverview, ChannelUseCountsCuesHighestLevelAndTrackingRanges)
{
    const TShowOverview o(TrackingRun());
    // Channel 1 is nonzero in all 5 records; runs are counted by record, here records 2 to 3 and
    // record 5.
    EXPECT_EQ(o.channelUse(1).cues, 5);
    EXPECT_EQ(o.channelUse(1).highest, PercentToLevel(50));
    EXPECT_EQ(o.channelUse(1).tracks, (std::vector<TTrackRun>{{2, 3}, {5, 5}}));
    EXPECT_EQ(o.channelUse(1).trackedCues(), 3); // how the channel table sorts its Tracks in column
    // Runs are given in cue numbers: records 2 to 3 become 2–2.5 and record 5 becomes 4.
    EXPECT_EQ(o.trackRangesText(1), "2\u20132.5, 4");
    EXPECT_EQ(o.channelText(1), "ch 1: in 5 cues, highest 50 %, tracks in 2\u20132.5, 4");
    EXPECT_EQ(o.channelText(2), "ch 2: in 2 cues, highest 30 %, tracks in 2.5");
    EXPECT_EQ(o.channelText(3), "ch 3: in 3 cues, highest 100 %, tracks in 2\u20132.5");
    EXPECT_FALSE(o.channelUse(4).used());
    EXPECT_EQ(o.channelText(4), "ch 4: not used");
    EXPECT_EQ(o.usedChannelCount(), 3);
    EXPECT_EQ(o.columns(true), (std::vector<int>{1, 2, 3}));
    // Without usedOnly every one of the 512 channels is a column.
    EXPECT_EQ(o.columns(false).size(), std::size_t{kChannels});
}

TEST(ShowOverview, ManyTrackingRangesAreCountedPastTheFirstFew)
{
    std::vector<test::TCueSetup> setups;
    // Odd k makes a Preset at 40 % on channel 1 and even k a Track cue, so channel 1 tracks in 15
    // single-cue runs: cues 2, 4, … 30.
    for (std::uint16_t k = 1; k <= 30; ++k)
        setups.push_back({static_cast<std::uint16_t>(k * 10), k % 2 ? kCuePreset : kCueTrack, {}});
    for (test::TCueSetup& setup : setups)
        if (setup.type == kCuePreset)
            setup.hardPercents = {{1, 40}};
    TCueList list;
    SetCues(list, setups);
    const TShowOverview o(list);
    EXPECT_EQ(o.channelUse(1).tracks.size(), 15u);
    // The second argument caps how many runs are listed; the rest are summed up after the
    // ellipsis.
    EXPECT_EQ(o.trackRangesText(1, 3), "2, 4, 6, \u2026 (15 in all)");
    EXPECT_EQ(o.trackRangesText(1, 15), o.trackRangesText(1));
    // channelText lists 12 runs before cutting the list short.
    EXPECT_EQ(o.channelText(1), "ch 1: in 30 cues, highest 40 %, tracks in 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, "
                                "\u2026 (15 in all)");
}

TEST(ShowOverview, AHardZeroEndsTheRunAndALevelTooLowForAPercentIsStillUsed)
{
    TCueList list = TrackingRun();
    // current picks record 3, cue 2.5, for SetLevel.
    list.current = 3;
    list.SetLevel(list.currentCue(), 1, 0); // cue 2.5: channel 1 hard at 0
    list.current = 5;
    list.SetLevel(list.currentCue(), 9, 1); // level 1 shows as 0 %
    const TShowOverview o(list);
    EXPECT_EQ(o.kind(3, 1), TCellKind::Dark);
    EXPECT_EQ(o.cellText(3, 1), "cue 2.5, ch 1: 0 % (hard)");
    // The hard zero in record 3 cuts the first run down to record 2 alone.
    EXPECT_EQ(o.channelUse(1).tracks, (std::vector<TTrackRun>{{2, 2}, {5, 5}}));
    EXPECT_TRUE(o.channelUse(9).used());
    EXPECT_EQ(o.kind(5, 9), TCellKind::Hard);
    EXPECT_EQ(o.row(5)[8], 1); // drawn at the faintest level, not dark
    EXPECT_EQ(o.cellText(5, 9), "cue 4, ch 9: 0 % (hard)");
}

TEST(ShowOverview, LinksAutostartMacrosAndTimesAreTheCueListsOwn)
{
    TCueList list;
    // Records 2 and 3 are both numbered 20.
    SetCues(list, {{10, kCuePreset, {{1, 100}}},
                   {20, kCueTrack, {}},
                   {20, kCueTrack, {}}, // a second cue 2: links go to the first
                   {35, kCueAutostartTrack, {}},
                   {40, kCueMultipart, {}},
                   {50, kCueAutostartPreset, {}}});
    TCueRecord& linked = list.cue(4);
    linked.link = 20;
    linked.macro = 7;
    linked.timeUp = 30;
    linked.delayUp = 10;
    linked.timeDown = 55;
    list.cue(5).link = 990; // no cue 99
    list.cue(6).link = 35;
    // Leading and trailing blanks, and a Latin-1 é byte.
    list.cue(6).name = "  Sunrise \xE9 ";
    const TShowOverview o(list);

    EXPECT_TRUE(o.cue(4).autostart());
    EXPECT_TRUE(o.cue(6).autostart());
    EXPECT_FALSE(o.cue(5).autostart());
    // linkTarget is a record position: the link to cue 2 goes to record 2, the first record with
    // that number, so record 3 is linked from nothing.
    EXPECT_EQ(o.cue(4).linkTarget, 2);
    EXPECT_EQ(o.cue(2).linkedFrom, 1);
    EXPECT_EQ(o.cue(3).linkedFrom, 0);
    // Record 4 is the target of record 6's link to cue 3.5.
    EXPECT_EQ(o.cue(4).linkedFrom, 1);
    EXPECT_TRUE(o.cue(5).linkMissing());
    // Tenths written as seconds: up 30 after a delay of 10 is "up 3 s after 1 s", and down 55 is
    // "5.5 s".
    EXPECT_EQ(o.cueText(4), "cue 3.5 Autostart & Track: up 3 s after 1 s, down 5.5 s, link 2, macro 7, "
                            "target of 1 link");
    EXPECT_EQ(o.cueText(5), "cue 4 Multipart: up 0 s, down 0 s, link 99 (no such cue), dark");
    EXPECT_EQ(o.cueText(2), "cue 2 Track: up 0 s, down 0 s, target of 1 link");
    // A cue's label, as the cue screens show it: without its blanks, in UTF-8.
    EXPECT_EQ(o.cueText(6), "cue 5 \"Sunrise \xC3\xA9\" Autostart & Preset: up 0 s, down 0 s, link 3.5, dark");
    // The longest of up with its delay (30 + 10 = 40) and down with its delay (55 + 0) is 55.
    EXPECT_EQ(o.cue(4).longest(), 55);
    EXPECT_EQ(o.longestTenths(), 55);
}

TEST(ShowOverview, LongFadesCountTheirDelays)
{
    TCueTiming cue;
    cue.timeUp = 80;
    cue.delayUp = 30;
    cue.timeDown = 100;
    // Up with its delay is 80 + 30 = 110, more than down's 100.
    EXPECT_EQ(cue.longest(), 110);
    EXPECT_TRUE(IsLongFade(cue, 100));
    // A fade is long only when it is strictly past the mark: 110 against a mark of 110 is not.
    EXPECT_FALSE(IsLongFade(cue, 110));
    // Times as large as the fields hold do not overflow.
    cue.timeUp = cue.delayUp = 65535;
    // 65535 + 65535 = 131070 is too big for the 16-bit fields, and longest() still returns the
    // full sum.
    EXPECT_EQ(cue.longest(), 131070);
}

TEST(ShowOverview, DarkCuesAndTheSummary)
{
    TCueList list;
    SetCues(list, {{10, kCuePreset, {{5, 40}}}, {20, kCuePreset, {}}, {30, kCueTrack, {}}, {40, kCuePreset, {}}});
    const TShowOverview o(list);
    // A cue is dark when no channel has a nonzero level.
    EXPECT_FALSE(o.cue(1).dark);
    EXPECT_TRUE(o.cue(2).dark);
    EXPECT_TRUE(o.cue(3).dark); // tracks the dark cue
    EXPECT_EQ(o.darkCueCount(), 3);
    EXPECT_EQ(o.summaryText(), "4 cues, 1 of 512 channels used, 3 dark");
    EXPECT_EQ(o.cueText(2), "cue 2 Preset: up 0 s, down 0 s, dark");

    // An empty list gives zero counts and no columns.
    const TShowOverview empty{TCueList{}};
    EXPECT_EQ(empty.cueCount(), 0);
    EXPECT_EQ(empty.summaryText(), "0 cues, 0 of 512 channels used, 0 dark");
    EXPECT_TRUE(empty.columns(true).empty());
}

TEST(ShowOverview, BuildingAgainFollowsTheList)
{
    TCueList list = TrackingRun();
    TShowOverview o(list);
    list.current = 1;
    // current = 1 puts channel 4 at 70 % in cue 1.
    list.SetLevel(list.currentCue(), 4, PercentToLevel(70)); // tracks into cues 2 and 2.5
    // The overview does not follow the list by itself; build must be called again to pick up the
    // change.
    o.build(list);
    EXPECT_EQ(o.usedChannelCount(), 4);
    EXPECT_EQ(o.cellText(3, 4), "cue 2.5, ch 4: 70 % (tracked from 1)");
    list.Clear();
    o.build(list);
    EXPECT_EQ(o.cueCount(), 0);
    EXPECT_EQ(o.usedChannelCount(), 0);
}

// Shows as a damaged file or another program may leave them: every cell, channel and cue
// agrees with the cue list, whatever it holds.
TEST(ShowOverview, ShowsOfRandomBytesGiveAConsistentOverview)
{
    std::mt19937 rng(20260034);
    const auto corpus = test::ReadSectionCorpus(LUMORA_SECTION_CORPUS);
    auto arbitrary = std::make_unique<test::TArbitraryShow>();
    auto show = std::make_unique<TShow>();
    for (int round = 0; round < 12; ++round) {
        test::MakeArbitraryShow(*arbitrary, *show, rng, corpus);
        SCOPED_TRACE(arbitrary->how);
        const TCueList& list = show->cueList;
        const TShowOverview o(list);
        // The overview has one row for every record the list counts.
        ASSERT_EQ(o.cueCount(), int{list.count});
        int dark = 0;
        for (int k = 1; k <= o.cueCount(); ++k) {
            const TCueRecord& cue = list.cue(k);
            bool lit = false;
            for (int c = 1; c <= kChannels; ++c) {
                const std::uint8_t level = cue.levels[c - 1];
                lit |= level != 0;
                ASSERT_EQ(o.level(k, c), level);
                const bool tracked = TCueList::IsTrackType(cue) && !TCueList::IsHard(cue, c);
                // A level of 0 is Dark whatever the cue type. Otherwise a cue of a Track type
                // shows its non-hard channels as Tracked, and every other lit cell is Hard.
                ASSERT_EQ(o.kind(k, c), level == 0 ? TCellKind::Dark : tracked ? TCellKind::Tracked : TCellKind::Hard);
                const int from = o.trackedFrom(k, c);
                // trackedFrom is 0 or an earlier record, and that record's cell is not itself
                // tracked, so it names the cell where the run began.
                ASSERT_TRUE(from >= 0 && from < k);
                ASSERT_TRUE(from == 0 || !o.tracked(from, c));
            }
            dark += lit ? 0 : 1;
            ASSERT_EQ(o.cue(k).dark, !lit);
            const TCueTiming& t = o.cue(k);
            if (t.linkTarget) {
                // A nonzero linkTarget is a record whose number equals the link.
                ASSERT_EQ(list.cue(t.linkTarget).number, t.link);
            }
            ASSERT_FALSE(o.cueText(k).empty());
        }
        EXPECT_EQ(o.darkCueCount(), dark);
        for (int c = 1; c <= kChannels; ++c) {
            int cues = 0, tracked = 0, inRuns = 0;
            for (int k = 1; k <= o.cueCount(); ++k) {
                cues += o.level(k, c) ? 1 : 0;
                tracked += o.kind(k, c) == TCellKind::Tracked ? 1 : 0;
            }
            for (const TTrackRun& run : o.channelUse(c).tracks)
                inRuns += run.last - run.first + 1;
            ASSERT_EQ(o.channelUse(c).cues, cues);
            // A channel's cue count is its number of nonzero cells, and its runs add up to exactly
            // its tracked cells.
            ASSERT_EQ(inRuns, tracked);
        }
    }
}

} // namespace
} // namespace lumora
