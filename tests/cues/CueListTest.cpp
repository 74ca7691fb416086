/*
 * Tests TCueList, a fixed-size list of cue records, each with per-channel levels and a hard-bit
 * mask. Its tracking rule says that in a track-type cue, a channel that is not hard shows the
 * level of the cue before it. MakeList fills slots as given, without applying any rule, and
 * TrackingFault checks the rule after each operation. Insert, delete, set-level, clear-channel and
 * type changes are checked in tracking mode and in cue-only mode, where an edit must not change
 * how other cues look. A literal Step function checks the Retrack family against random lists, and
 * a random edit run checks that the rule holds throughout.
 */
#include "cues/CueList.h"

#include "cues/CueSection.h"

#include "show/LumoraError.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <span>
#include <vector>

namespace lumora {
namespace {

// A list is 600 KB: tests keep theirs on the heap.
std::unique_ptr<TCueList> NewList()
{
    return std::make_unique<TCueList>();
}

// Describes one cue for MakeList: its number, its type code and the channels to set; channels not
// listed keep the record's defaults.
struct TCueSetup {
    std::uint16_t number;
    std::uint8_t type;
    // channel, level, hard
    std::vector<std::tuple<int, std::uint8_t, bool>> levels;
};

// Slots filled as given, in order, without any tracking rule applied.
std::unique_ptr<TCueList> MakeList(const std::vector<TCueSetup>& cueSetups, bool cueOnly = false)
{
    // Each record goes to slot count + 1 before count grows, so slots fill 1, 2, 3 in the order
    // given, unsorted.
    auto list = NewList();
    for (const TCueSetup& cueSetup : cueSetups) {
        TCueRecord record;
        record.number = cueSetup.number;
        record.type = cueSetup.type;
        for (const auto& [channel, level, hard] : cueSetup.levels) {
            // Channels are 1-based; levels are indexed from 0.
            record.levels[channel - 1] = level;
            TCueList::SetHard(record, channel, hard);
        }
        list->cue(list->count + 1) = record;
        ++list->count;
    }
    // current is 1 when there are cues and 0 for an empty list.
    list->current = list->count ? 1 : 0;
    list->cueOnlyMode = cueOnly;
    return list;
}

// Gives the level of a 1-based channel in a 1-based cue slot.
std::uint8_t L(const TCueList& list, int cue, int channel)
{
    return list.cue(cue).levels[channel - 1];
}
// Tells whether a 1-based channel is hard in a 1-based cue slot.
bool H(const TCueList& list, int cue, int channel)
{
    return TCueList::IsHard(list.cue(cue), channel);
}

// Each track cue's levels that are not hard equal the cue before it; the first cue
// tracks from nothing, which reads as 0. Returns the first offence found.
std::string TrackingFault(const TCueList& list)
{
    for (int k = 1; k <= list.count; ++k) {
        // Cues that are not track types are skipped; they hold their own levels whatever the cue
        // before shows.
        if (!TCueList::IsTrackType(list.cue(k)))
            continue;
        for (int c = 1; c <= kChannels; ++c) {
            // The first cue is compared with 0, so a track-type first cue may only show 0 on
            // channels that are not hard.
            const std::uint8_t before = k > 1 ? L(list, k - 1, c) : 0;
            if (!H(list, k, c) && L(list, k, c) != before)
                return "cue " + std::to_string(k) + " channel " + std::to_string(c);
        }
    }
    return {};
}

// Gives what each cue shows, slot by slot, ignoring numbers, types and masks; cue-only tests
// compare these before and after an edit.
std::vector<std::array<std::uint8_t, kChannels>> Looks(const TCueList& list)
{
    std::vector<std::array<std::uint8_t, kChannels>> looks;
    for (int k = 1; k <= list.count; ++k)
        looks.push_back(list.cue(k).levels);
    return looks;
}

// ---- Types and records

TEST(CueTypes, NamesBothWays)
{
    // Codes 0..4 with their names; CueTypeFromName must give back the code for each.
    const std::pair<int, const char*> names[] = {
        {0, "Preset"}, {1, "Track"}, {2, "Autostart & Preset"}, {3, "Autostart & Track"}, {4, "Multipart"},
    };
    for (const auto& [code, name] : names) {
        EXPECT_EQ(CueTypeName(code), name);
        EXPECT_EQ(CueTypeFromName(name), code);
    }
    // Matching is exact: case, spacing and spelling must all equal the name.
    for (const char* bad : {"MultiPart", "preset", "Track ", "", "Autostart &Track"}) {
        try {
            CueTypeFromName(bad);
            ADD_FAILURE() << bad;
        } catch (const ELumoraError& e) {
            EXPECT_STREQ(e.what(), "Invalid cue type.");
        }
    }
    // Codes outside 0..4 have no name and throw.
    for (int code : {-1, 5, 255})
        EXPECT_THROW(CueTypeName(code), ELumoraError) << code;
}

TEST(CueRecord, TrackTypesAndMaskBitOrder)
{
    TCueRecord record;
    for (int t = 0; t <= 4; ++t) {
        record.type = static_cast<std::uint8_t>(t);
        // Only codes 1 (Track) and 3 (Autostart & Track) are track types.
        EXPECT_EQ(TCueList::IsTrackType(record), t == 1 || t == 3) << t;
    }

    // Channel c sits in byte (c-1)/8 at bit (c-1)%8: channel 1 is bit 0 of byte 0, channel 9 is
    // bit 0 of byte 1, and channel 512 is bit 7 of byte 63.
    const std::tuple<int, int, std::uint8_t> bits[] = {{1, 0, 0x01}, {8, 0, 0x80}, {9, 1, 0x01}, {512, 63, 0x80}};
    for (const auto& [channel, byte, bit] : bits) {
        TCueRecord r;
        TCueList::SetHard(r, channel, true);
        EXPECT_EQ(r.hardMask[byte], bit) << channel;
        EXPECT_TRUE(TCueList::IsHard(r, channel));
        TCueList::SetHard(r, channel, false);
        // Clearing the bit gives back a default record, so SetHard changes nothing but that one
        // bit.
        EXPECT_EQ(r, TCueRecord{}) << channel;
    }

    TCueRecord r;
    // SetHard ignores channels outside 1..512, and they read as not hard.
    for (int channel : {-1, 0, 513, 4096})
        TCueList::SetHard(r, channel, true);
    EXPECT_EQ(r, TCueRecord{});
    EXPECT_FALSE(TCueList::IsHard(r, 0));
    EXPECT_FALSE(TCueList::IsHard(r, 513));
    EXPECT_EQ(TCueList::MakeEmptyCue(), TCueRecord{});
}

// ---- Whole list

TEST(CueList, EmptyListOperations)
{
    auto list = NewList();
    // A new list has no cues, current 0 and tracking mode.
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(list->current, 0);
    EXPECT_FALSE(list->cueOnlyMode);
    // On an empty list GetCue throws, while a list with cues answers out-of-range slots with a
    // default record, as the next test shows.
    try {
        list->GetCue(1);
        ADD_FAILURE();
    } catch (const ELumoraError& e) {
        EXPECT_STREQ(e.what(), "There are no Cues.");
    }
    // Every operation below is a no-op on an empty list, so the list still equals a new one.
    EXPECT_FALSE(list->DeleteCurrent());
    list->ChangeType(kCueTrack);
    list->ClearChannel(1);
    list->Retrack();
    list->RetrackRun(1);
    list->RetrackChannel(1);
    list->RetrackChannelRun(1, 1);
    EXPECT_EQ(*list, *NewList());
}

TEST(CueList, ClearAssignAndGetCue)
{
    auto source = MakeList({{10, kCueTrack, {{1, 50, true}}}, {20, kCuePreset, {{2, 60, true}}}}, true);
    source->current = 2;

    auto copy = NewList();
    copy->cue(3).number = 99; // stale slot past the source's count
    // After Assign the stale slot 3 reads as a default record, so the copy equals the source,
    // slots past count included.
    copy->Assign(*source);
    EXPECT_EQ(*copy, *source);
    EXPECT_EQ(copy->cue(3), TCueRecord{});
    EXPECT_EQ(copy->GetCue(2), source->cue(2));
    // A list with cues gives a default record for slot 0, for slots past count and for 1001.
    EXPECT_EQ(copy->GetCue(5), TCueRecord{});
    EXPECT_EQ(copy->GetCue(0), TCueRecord{});
    EXPECT_EQ(copy->GetCue(1001), TCueRecord{});
    // Assigning a list to itself leaves it unchanged.
    copy->Assign(*copy);
    EXPECT_EQ(*copy, *source);

    copy->Clear();
    EXPECT_EQ(*copy, *NewList());
}

TEST(CueList, FirstAndLast)
{
    auto list = MakeList({{10, kCuePreset, {}}, {20, kCuePreset, {}}});
    // IsFirst and IsLast compare current against 1 and against count.
    EXPECT_TRUE(list->IsFirst());
    EXPECT_FALSE(list->IsLast());
    list->current = 2;
    EXPECT_FALSE(list->IsFirst());
    EXPECT_TRUE(list->IsLast());
}

// ---- InsertSorted

TEST(CueListInsert, SortedWithEqualNumbersFirst)
{
    auto list = NewList();
    const std::uint16_t numbers[] = {50, 10, 30, 99, 1};
    for (std::uint16_t n : numbers) {
        TCueRecord r;
        r.number = n;
        // Each insert makes the new cue current at its sorted place.
        ASSERT_TRUE(list->InsertSorted(r));
        EXPECT_EQ(list->cue(list->current).number, n);
    }
    ASSERT_EQ(list->count, 5);
    const std::uint16_t sorted[] = {1, 10, 30, 50, 99};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(list->cue(k).number, sorted[k - 1]);

    TCueRecord twin;
    twin.number = 50;
    twin.name = std::string_view("new");
    // A number already present goes before the existing cue with that number, so the new 50 takes
    // slot 4 and the old 50 moves to slot 5.
    ASSERT_TRUE(list->InsertSorted(twin));
    EXPECT_EQ(list->current, 4);
    EXPECT_EQ(list->cue(4).name.view(), "new");
    EXPECT_EQ(list->cue(5).number, 50);
    EXPECT_TRUE(list->cue(5).name.empty());
    EXPECT_EQ(list->cue(6).number, 99);
}

TEST(CueListInsert, FullListRefusesAndStaysUnchanged)
{
    auto list = NewList();
    // kMaxCues inserts fill every slot.
    for (int k = 1; k <= kMaxCues; ++k) {
        TCueRecord r;
        r.number = static_cast<std::uint16_t>(k * 2);
        r.type = kCueTrack;
        ASSERT_TRUE(list->InsertSorted(r));
    }
    list->current = 500;
    const auto before = std::make_unique<TCueList>(*list);

    TCueRecord r;
    r.number = 1;
    // A full list refuses InsertSorted and InsertCue of either type, and changes nothing, not even
    // current.
    EXPECT_FALSE(list->InsertSorted(r));
    EXPECT_FALSE(list->InsertCue(3, kCuePreset));
    EXPECT_FALSE(list->InsertCue(3, kCueTrack));
    EXPECT_EQ(*list, *before);
}

TEST(CueListInsert, BadTypeCodeRaises)
{
    auto list = MakeList({{10, kCuePreset, {}}});
    // Type code 5 throws, and the list keeps its one cue.
    EXPECT_THROW(list->InsertCue(20, 5), ELumoraError);
    EXPECT_EQ(list->count, 1);
}

// ---- InsertCue with its tracking fix-ups

// Cue 1 Preset, cues 2..4 Track (channel 3 hard in cue 3), cue 5 Preset, cue 6 Track.
std::unique_ptr<TCueList> RunFixture(bool cueOnly)
{
    auto list = MakeList(
        {
            {10, kCuePreset, {{1, 100, true}, {2, 200, false}, {3, 50, true}}},
            {20, kCueTrack, {{1, 100, false}, {2, 150, true}, {3, 50, false}}},
            {30, kCueTrack, {{1, 100, false}, {2, 150, false}, {3, 80, true}}},
            {40, kCueAutostartTrack, {{1, 100, false}, {2, 150, false}, {3, 80, false}}},
            {50, kCuePreset, {{1, 10, true}}},
            {60, kCueTrack, {{1, 10, false}, {4, 99, true}}},
        },
        cueOnly);
    // The fixture must obey tracking itself, so any later fault comes from the operation under
    // test.
    EXPECT_EQ(TrackingFault(*list), "");
    return list;
}

TEST(CueListInsert, TrackCueBetweenTwoAndThreeShowsCueTwo)
{
    auto list = RunFixture(false);
    const auto before = std::make_unique<TCueList>(*list);
    // 25 sorts between 20 and 30 into slot 3. In tracking mode the new track cue has no hard bits,
    // so it shows cue 2's levels.
    ASSERT_TRUE(list->InsertCue(25, kCueTrack));
    EXPECT_EQ(list->current, 3);
    EXPECT_EQ(list->count, 7);
    EXPECT_EQ(list->cue(3).levels, before->cue(2).levels);
    EXPECT_EQ(list->cue(3).hardMask, TCueRecord{}.hardMask);
    EXPECT_EQ(list->cue(3).number, 25);
    EXPECT_EQ(list->cue(3).type, kCueTrack);
    // The old slots 3..6 move to 4..7 unchanged.
    for (int k = 4; k <= 7; ++k)
        EXPECT_EQ(list->cue(k), before->cue(k - 1)) << k;
    EXPECT_EQ(TrackingFault(*list), "");
}

TEST(CueListInsert, PresetBeforeTrackRunZeroesTrackedLevels)
{
    auto list = RunFixture(false);
    const auto before = std::make_unique<TCueList>(*list);
    // 15 goes to slot 2 as a Preset with no levels, and the track run after it now tracks from
    // this dark Preset.
    ASSERT_TRUE(list->InsertCue(15, kCuePreset));
    ASSERT_EQ(list->current, 2);
    EXPECT_EQ(list->cue(2).levels, TCueRecord{}.levels);

    // The run (old cues 2..4, now 3..5) loses its tracked levels, keeps its hard ones.
    EXPECT_EQ(L(*list, 3, 1), 0);
    // Channel 2 is hard at 150 in the old cue 2 and passes 150 on to the next track cue; channel 3
    // is hard at 80 from the old cue 3 onward.
    EXPECT_EQ(L(*list, 3, 2), 150);
    EXPECT_EQ(L(*list, 3, 3), 0);
    EXPECT_EQ(L(*list, 4, 2), 150);
    EXPECT_EQ(L(*list, 4, 3), 80);
    EXPECT_EQ(L(*list, 5, 1), 0);
    EXPECT_EQ(L(*list, 5, 3), 80);
    for (int k = 3; k <= 5; ++k)
        EXPECT_EQ(list->cue(k).hardMask, before->cue(k - 1).hardMask) << k;
    // The next Preset ends the run.
    EXPECT_EQ(list->cue(6), before->cue(5));
    EXPECT_EQ(list->cue(7), before->cue(6));
    EXPECT_EQ(TrackingFault(*list), "");
}

TEST(CueListInsert, TrackCueAtTheEndTakesTheLastLook)
{
    auto list = RunFixture(false);
    // 70 is past every number, so the new track cue takes slot 7 and copies cue 6's look.
    ASSERT_TRUE(list->InsertCue(70, kCueTrack));
    EXPECT_EQ(list->current, 7);
    EXPECT_EQ(list->cue(7).levels, list->cue(6).levels);
}

TEST(CueListInsert, CueOnlyModeKeepsEveryOtherLook)
{
    for (std::uint8_t type : {kCuePreset, kCueTrack, kCueAutostartTrack, kCueMultipart}) {
        // Covers every type at every gap: 5 before the first cue, 15 to 55 between cues and 65
        // after the last. Removing the new cue's look must give back the old looks.
        for (std::uint16_t number : {5, 15, 25, 45, 55, 65}) {
            auto list = RunFixture(true);
            const auto looks = Looks(*list);
            ASSERT_TRUE(list->InsertCue(number, type));
            const int i = list->current;
            auto after = Looks(*list);
            after.erase(after.begin() + (i - 1));
            EXPECT_EQ(after, looks) << int(type) << " at " << number;
            // The new cue shows nothing: a new track cue holds hard zeros where the cue
            // before shows a level.
            EXPECT_EQ(list->cue(i).levels, TCueRecord{}.levels);
            if (TCueList::IsTrackType(list->cue(i)) && i > 1) {
                // Only channels 1..4 carry levels in the fixture, so only they are checked.
                for (int c = 1; c <= 4; ++c)
                    EXPECT_EQ(H(*list, i, c), L(*list, i - 1, c) != 0) << c;
            }
            EXPECT_EQ(TrackingFault(*list), "") << int(type) << " at " << number;
        }
    }
}

// ---- SetLevel

TEST(CueListSetLevel, CueOneChannelSevenTracksForward)
{
    // Cue 1 holds channel 7 hard at 20, cues 2 and 3 track it, and cue 4 holds it hard at 40.
    auto list = MakeList({{10, kCuePreset, {{7, 20, true}}},
                          {20, kCueTrack, {{7, 20, false}}},
                          {30, kCueTrack, {{7, 20, false}}},
                          {40, kCueTrack, {{7, 40, true}}}});
    // Setting 128 on cue 1 keeps the channel hard there and tracks forward through cues 2 and 3
    // without making them hard. Cue 4's hard 40 stops the run.
    list->SetLevel(list->currentCue(), 7, 128);
    EXPECT_EQ(L(*list, 1, 7), 128);
    EXPECT_TRUE(H(*list, 1, 7));
    EXPECT_EQ(L(*list, 2, 7), 128);
    EXPECT_EQ(L(*list, 3, 7), 128);
    EXPECT_FALSE(H(*list, 2, 7));
    EXPECT_FALSE(H(*list, 3, 7));
    EXPECT_EQ(L(*list, 4, 7), 40);
}

TEST(CueListSetLevel, CueOneChannelSevenInCueOnlyMode)
{
    auto list = MakeList(
        {{10, kCuePreset, {{7, 20, true}}}, {20, kCueTrack, {{7, 20, false}}}, {30, kCueTrack, {{7, 20, false}}}},
        true);
    const TCueRecord third = list->cue(3);
    // In cue-only mode the next cue keeps its look: cue 2 gets a hard 20 and cue 3 is untouched.
    list->SetLevel(list->currentCue(), 7, 128);
    EXPECT_EQ(L(*list, 1, 7), 128);
    EXPECT_EQ(L(*list, 2, 7), 20);
    EXPECT_TRUE(H(*list, 2, 7));
    EXPECT_EQ(list->cue(3), third);
}

TEST(CueListSetLevel, CopyOfCurrentCueAndBadChannels)
{
    auto list = MakeList({{10, kCuePreset, {}}, {20, kCueTrack, {}}});
    TCueRecord copy = list->cue(1);
    // SetLevel is given a copy of cue 1, not the list's record. Afterwards the copy and cue 1
    // agree, and cue 2 tracks the 77.
    list->SetLevel(copy, 9, 77);
    EXPECT_EQ(copy.levels[8], 77);
    EXPECT_TRUE(TCueList::IsHard(copy, 9));
    EXPECT_EQ(list->cue(1), copy);
    EXPECT_EQ(L(*list, 2, 9), 77);

    const auto before = std::make_unique<TCueList>(*list);
    // Channels outside 1..512 change nothing through any of the channel operations.
    for (int channel : {-5, 0, 513, 70000}) {
        list->SetLevel(list->currentCue(), channel, 1);
        list->ClearChannel(channel);
        list->RetrackChannel(channel);
        list->RetrackChannelRun(1, channel);
    }
    EXPECT_EQ(*list, *before);
}

TEST(CueListSetLevel, LastCueChangesNothingElse)
{
    auto list = MakeList({{10, kCuePreset, {}}, {20, kCueTrack, {}}});
    list->current = 2;
    // Setting a level on the last cue touches no other cue; cue 1 stays a default record apart
    // from its number.
    list->SetLevel(list->currentCue(), 1, 5);
    EXPECT_EQ(L(*list, 2, 1), 5);
    TCueRecord first;
    first.number = 10;
    EXPECT_EQ(list->cue(1), first);
}

// ---- ClearChannel

TEST(CueListClearChannel, CueOnlyModeLeavesHardZero)
{
    auto list = RunFixture(true);
    list->current = 2;
    // Clearing channel 2 of cue 2 in cue-only mode leaves a hard 0 there. Cue 3 had tracked 150,
    // so it becomes hard at 150 to keep its look.
    list->ClearChannel(2);
    EXPECT_EQ(L(*list, 2, 2), 0);
    EXPECT_TRUE(H(*list, 2, 2));
    EXPECT_EQ(L(*list, 3, 2), 150);
    EXPECT_TRUE(H(*list, 3, 2));
    EXPECT_EQ(L(*list, 4, 2), 150);
    EXPECT_EQ(TrackingFault(*list), "");
}

TEST(CueListClearChannel, TrackingMode)
{
    // A track cue takes the channel from the cue before it again and passes it on.
    auto list = RunFixture(false);
    list->current = 2;
    list->ClearChannel(2);
    // Clearing drops the hard bit, so cue 2 takes 200 from cue 1 and passes it on to cues 3 and 4.
    EXPECT_FALSE(H(*list, 2, 2));
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(L(*list, k, 2), 200) << k;

    // A cue that is not a track cue passes its 0 on, as far as the channel is tracked.
    list->current = 1;
    list->ClearChannel(3);
    // Cue 1 is a Preset, so its cleared channel 3 is a 0 that is not hard. Cue 2 tracks that 0,
    // and cue 3's hard 80 stops it.
    EXPECT_EQ(L(*list, 1, 3), 0);
    EXPECT_FALSE(H(*list, 1, 3));
    EXPECT_EQ(L(*list, 2, 3), 0);
    EXPECT_EQ(L(*list, 3, 3), 80);
    EXPECT_EQ(TrackingFault(*list), "");

    // The last cue takes the channel from the Preset before it, which has none.
    list->current = 6;
    list->ClearChannel(4);
    EXPECT_EQ(L(*list, 6, 4), 0);
    EXPECT_FALSE(H(*list, 6, 4));
    EXPECT_EQ(TrackingFault(*list), "");
}

// ---- ChangeType

TEST(CueListChangeType, TrackToPresetClearsMask)
{
    auto list = RunFixture(false);
    list->current = 3;
    const auto before = std::make_unique<TCueList>(*list);
    // Cue 3 goes from Track to Multipart. A cue that is not a track type keeps its levels and
    // loses its whole hard mask, and no other cue changes.
    list->ChangeType(kCueMultipart);
    EXPECT_EQ(list->cue(3).type, kCueMultipart);
    EXPECT_EQ(list->cue(3).hardMask, TCueRecord{}.hardMask);
    EXPECT_EQ(list->cue(3).levels, before->cue(3).levels);
    for (int k : {1, 2, 4, 5, 6})
        EXPECT_EQ(list->cue(k), before->cue(k)) << k;
}

TEST(CueListChangeType, PresetToTrackHoldsWhatTrackingWouldChange)
{
    // Cue 2 is a Preset: channel 1 equal to cue 1, channel 2 differs, channel 3 lit
    // over a dark cue 1, channel 4 dark over a lit cue 1, channel 5 dark in both,
    // channel 6 hard already.
    auto list = MakeList({{10, kCuePreset, {{1, 90, true}, {2, 90, true}, {4, 70, true}, {6, 5, true}}},
                          {20, kCuePreset, {{1, 90, false}, {2, 30, false}, {3, 40, false}, {6, 8, true}}},
                          {30, kCueTrack, {{1, 90, false}, {2, 30, false}, {3, 40, false}, {6, 8, false}}}});
    list->current = 2;
    const auto before = std::make_unique<TCueList>(*list);
    // Every channel lit in cue 1 or cue 2 ends hard, even channel 1, where both show 90. Channel
    // 5, dark in both, stays not hard, and cue 2's levels are unchanged.
    list->ChangeType(kCueAutostartTrack);
    EXPECT_EQ(list->cue(2).type, kCueAutostartTrack);
    EXPECT_EQ(list->cue(2).levels, before->cue(2).levels);
    const std::pair<int, bool> hard[] = {{1, true}, {2, true}, {3, true}, {4, true}, {5, false}, {6, true}};
    for (const auto& [c, h] : hard)
        EXPECT_EQ(H(*list, 2, c), h) << c;
    EXPECT_EQ(list->cue(1), before->cue(1));
    EXPECT_EQ(list->cue(3), before->cue(3));

    // The new track cue keeps its look through any later retrack.
    list->Retrack();
    EXPECT_EQ(list->cue(2).levels, before->cue(2).levels);
    EXPECT_EQ(TrackingFault(*list), "");
}

// The first cue is never retracked: becoming a track cue gives it no hard bits, so the
// mask the console gets is the one it had, and its levels stay.
TEST(CueListChangeType, FirstCueToTrackAddsNoHardBits)
{
    for (const std::uint8_t from : {kCuePreset, kCueAutostartPreset, kCueMultipart}) {
        SCOPED_TRACE(static_cast<int>(from));
        auto list = MakeList({{10, from, {{1, 90, false}, {3, 50, true}, {512, 255, false}}},
                              {20, kCueTrack, {{1, 90, false}, {3, 50, false}, {512, 255, false}}}});
        const auto before = std::make_unique<TCueList>(*list);
        // The list compiled before the change is the reference for the mask bytes compared below.
        std::vector<std::uint8_t> compiledBefore(kCueSectionSize);
        CompileCues(*before, std::span<std::uint8_t, kCueSectionSize>(compiledBefore));

        list->ChangeType(kCueTrack);
        EXPECT_EQ(list->cue(1).type, kCueTrack);
        EXPECT_EQ(list->cue(1).hardMask, before->cue(1).hardMask);
        EXPECT_EQ(list->cue(1).levels, before->cue(1).levels);
        EXPECT_EQ(list->cue(2), before->cue(2));

        std::vector<std::uint8_t> compiled(kCueSectionSize);
        CompileCues(*list, std::span<std::uint8_t, kCueSectionSize>(compiled));
        constexpr std::size_t kMaskAt = 546, kMaskBytes = 64;
        const auto mask = [](const std::vector<std::uint8_t>& bytes) {
            return std::vector<std::uint8_t>(bytes.begin() + kMaskAt, bytes.begin() + kMaskAt + kMaskBytes);
        };
        // The 64 mask bytes compiled for cue 1 must be identical before and after the type change.
        EXPECT_EQ(mask(compiled), mask(compiledBefore));
        EXPECT_EQ(compiled[kMaskAt], 0x04); // channel 3 only, as it was
        EXPECT_EQ(compiled[514], kCueTrack);
    }
}

TEST(CueListChangeType, SameFamilyOnlyChangesTheCode)
{
    auto list = RunFixture(false);
    list->current = 2;
    auto expected = std::make_unique<TCueList>(*list);
    expected->cue(2).type = kCueAutostartTrack;
    // Track to Autostart & Track, like Preset to Multipart below, changes only the type code;
    // levels and masks stay as they were.
    list->ChangeType(kCueAutostartTrack);
    EXPECT_EQ(*list, *expected);

    list->current = 1;
    expected->current = 1;
    expected->cue(1).type = kCueMultipart;
    list->ChangeType(kCueMultipart);
    EXPECT_EQ(*list, *expected);

    // An unknown code throws and leaves the list as it was.
    EXPECT_THROW(list->ChangeType(7), ELumoraError);
    EXPECT_EQ(*list, *expected);
}

// ---- DeleteCurrent

TEST(CueListDelete, LastCueLeavesCurrentPastCount)
{
    auto list = RunFixture(false);
    list->current = 6;
    // Deleting the last slot drops count to 5 but leaves current at 6, with slot 6 cleared.
    ASSERT_TRUE(list->DeleteCurrent());
    EXPECT_EQ(list->count, 5);
    EXPECT_EQ(list->current, 6);
    EXPECT_EQ(list->cue(6), TCueRecord{});
    // With the current cue past the end, the current-cue operations do nothing.
    const auto before = std::make_unique<TCueList>(*list);
    list->ClearChannel(1);
    list->ChangeType(kCueTrack);
    EXPECT_FALSE(list->DeleteCurrent());
    EXPECT_EQ(*list, *before);
}

TEST(CueListDelete, TrackingModeRelinksTheRun)
{
    // Deleting cue 2 (hard channel 2 at 150): the run takes 200 from cue 1.
    auto list = RunFixture(false);
    list->current = 2;
    ASSERT_TRUE(list->DeleteCurrent());
    EXPECT_EQ(list->count, 5);
    // current stays 2 and now names the old cue 3 (number 30), whose channel 2 tracks cue 1's 200
    // again.
    EXPECT_EQ(list->current, 2);
    EXPECT_EQ(list->cue(2).number, 30);
    EXPECT_EQ(L(*list, 2, 2), 200);
    EXPECT_EQ(L(*list, 3, 2), 200);
    EXPECT_EQ(list->cue(6), TCueRecord{});
    EXPECT_EQ(TrackingFault(*list), "");

    // Deleting the Preset cue 4 (old 5): cue 5 (old 6) tracks cue 3 now.
    list->current = 4;
    ASSERT_TRUE(list->DeleteCurrent());
    EXPECT_EQ(list->cue(4).number, 60);
    // The old cue 6's channels that are not hard now track cue 3 (100 and 200), and its hard 99 on
    // channel 4 stays.
    EXPECT_EQ(L(*list, 4, 1), 100);
    EXPECT_EQ(L(*list, 4, 2), 200);
    EXPECT_EQ(L(*list, 4, 4), 99);
    EXPECT_EQ(TrackingFault(*list), "");

    // Deleting the first cue: its levels no longer reach anyone.
    list->current = 1;
    ASSERT_TRUE(list->DeleteCurrent());
    // The old cue 30 is now a first track cue, so its channels that are not hard read 0, while its
    // hard 80 on channel 3 stays and cue 2 tracks it.
    EXPECT_EQ(L(*list, 1, 1), 0);
    EXPECT_EQ(L(*list, 1, 2), 0);
    EXPECT_EQ(L(*list, 2, 3), 80);
    EXPECT_EQ(TrackingFault(*list), "");
}

TEST(CueListDelete, CueOnlyModeKeepsTheNextLook)
{
    // Deleting any one of the six cues in cue-only mode leaves every other cue's look as it was.
    for (int i = 1; i <= 6; ++i) {
        auto list = RunFixture(true);
        list->current = static_cast<std::uint16_t>(i);
        auto looks = Looks(*list);
        looks.erase(looks.begin() + (i - 1));
        ASSERT_TRUE(list->DeleteCurrent());
        EXPECT_EQ(Looks(*list), looks) << i;
        EXPECT_EQ(TrackingFault(*list), "") << i;
    }
}

TEST(CueListDelete, CueOnlyModeAfterABlackoutPreset)
{
    // A blank Preset between a lit cue and a track cue: deleting it must not let the
    // track cue pick up the lit cue's levels.
    auto list = MakeList({{10, kCueTrack, {{1, 200, true}}}, {15, kCuePreset, {}}, {20, kCueTrack, {}}}, true);
    list->current = 2;
    ASSERT_TRUE(list->DeleteCurrent());
    // The track cue keeps its dark look through a hard 0 on channel 1.
    EXPECT_EQ(L(*list, 2, 1), 0);
    EXPECT_TRUE(H(*list, 2, 1));
}

// ---- Retracking, against a literal reading of the tracking step

void Step(TCueList& list, int k, int c)
{
    // Takes one tracking step from cue k to k+1 for one channel: a track-type cue k+1 takes cue
    // k's level unless the channel is hard there. Applied for k = 1..n-1 in order, levels pass
    // down a run one cue at a time.
    if (TCueList::IsTrackType(list.cue(k + 1)) && !H(list, k + 1, c))
        list.cue(k + 1).levels[c - 1] = list.cue(k).levels[c - 1];
}

std::unique_ptr<TCueList> RandomList(std::mt19937& rng, int n)
{
    auto list = NewList();
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> type(0, 4);
    for (int k = 1; k <= n; ++k) {
        TCueRecord& r = list->cue(k);
        r.number = static_cast<std::uint16_t>(k);
        // Track is chosen about half the time, otherwise a second draw from 0..4, so runs of track
        // cues are common.
        r.type = static_cast<std::uint8_t>(type(rng) % 2 ? kCueTrack : type(rng));
        for (auto& level : r.levels)
            level = static_cast<std::uint8_t>(byte(rng));
        for (auto& bits : r.hardMask)
            bits = static_cast<std::uint8_t>(byte(rng) & byte(rng) & byte(rng));
    }
    list->count = static_cast<std::uint16_t>(n);
    list->current = n ? 1 : 0;
    return list;
}

TEST(CueListRetrack, MatchesTheTrackingStep)
{
    std::mt19937 rng(1234);
    // Sizes 0, 1 and 2 cover a list with no step, a single cue and a single step.
    for (int n : {0, 1, 2, 7, 60}) {
        const auto base = RandomList(rng, n);

        auto fast = std::make_unique<TCueList>(*base);
        auto slow = std::make_unique<TCueList>(*base);
        fast->Retrack();
        for (int k = 1; k < n; ++k)
            for (int c = 1; c <= kChannels; ++c)
                Step(*slow, k, c);
        EXPECT_EQ(*fast, *slow) << n;

        for (int c : {1, 8, 9, 300, 512}) {
            fast->Assign(*base);
            slow->Assign(*base);
            fast->RetrackChannel(c);
            for (int k = 1; k < n; ++k)
                Step(*slow, k, c);
            EXPECT_EQ(*fast, *slow) << n << " channel " << c;
        }

        // Run starts include values below 1 and past count; the literal loops do nothing when a is
        // below 1.
        for (int a : {-1, 0, 1, 2, n - 1, n, n + 5}) {
            fast->Assign(*base);
            slow->Assign(*base);
            fast->RetrackRun(a);
            // A run from a goes on while the next cue is a track type, taking a full step over all
            // channels.
            for (int k = std::max(a, 1); a >= 1 && k < n && TCueList::IsTrackType(slow->cue(k + 1)); ++k)
                for (int c = 1; c <= kChannels; ++c)
                    Step(*slow, k, c);
            EXPECT_EQ(*fast, *slow) << n << " run from " << a;

            for (int c : {1, 77, 512}) {
                fast->Assign(*base);
                slow->Assign(*base);
                fast->RetrackChannelRun(a, c);
                // A channel run also stops at the first cue where that channel is hard.
                for (int k = a; a >= 1 && k < n && TCueList::IsTrackType(slow->cue(k + 1)) && !H(*slow, k + 1, c); ++k)
                    Step(*slow, k, c);
                EXPECT_EQ(*fast, *slow) << n << " channel run from " << a << " channel " << c;
            }
        }
    }
}

// ---- Random editing: the rules keep the list consistent in both modes

TEST(CueListRules, RandomEditsKeepTrackingConsistent)
{
    for (bool cueOnly : {false, true}) {
        // Each mode has its own seed; 1500 random operations are applied to a list kept under 40
        // cues.
        std::mt19937 rng(cueOnly ? 77 : 78);
        auto list = NewList();
        list->cueOnlyMode = cueOnly;
        for (int step = 0; step < 1500; ++step) {
            const int op = std::uniform_int_distribution<int>(0, 9)(rng);
            const int channel = std::uniform_int_distribution<int>(1, 12)(rng); // few channels, many overlaps
            if (list->count > 0)
                list->current = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, list->count)(rng));
            const auto looks = Looks(*list);
            const int at = list->current;
            std::string what;
            // Ops 0-1 insert while there are under 40 cues, 2 deletes, 3 changes the type, the
            // rest up to 7 set a level, and 8-9 clear a channel. At 40 cues, ops 0-1 set a level
            // instead, and an empty list only takes inserts.
            if (op <= 1 && list->count < 40) {
                const auto type = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 4)(rng));
                const auto number = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, 9999)(rng));
                ASSERT_TRUE(list->InsertCue(number, type));
                what = "insert type " + std::to_string(type);
                auto after = Looks(*list);
                after.erase(after.begin() + (list->current - 1));
                // Other cues keep their looks after any insert in cue-only mode, and after a
                // track-type insert in tracking mode.
                if (cueOnly || TCueList::IsTrackType(list->cue(list->current))) {
                    EXPECT_EQ(after, looks) << what;
                }
            } else if (op == 2 && list->count > 0) {
                ASSERT_TRUE(list->DeleteCurrent());
                what = "delete";
                auto expected = looks;
                expected.erase(expected.begin() + (at - 1));
                // Only cue-only mode promises that the other looks survive a delete.
                if (cueOnly) {
                    EXPECT_EQ(Looks(*list), expected) << what;
                }
            } else if (op == 3 && list->count > 0) {
                list->ChangeType(static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 4)(rng)));
                what = "change type";
                // A type change never changes any cue's look, in either mode.
                EXPECT_EQ(Looks(*list), looks) << what;
            } else if (op <= 7 && list->count > 0) {
                const auto level = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng));
                list->SetLevel(list->currentCue(), channel, level);
                what = "set level";
                EXPECT_EQ(L(*list, at, channel), level);
            } else if (list->count > 0) {
                list->ClearChannel(channel);
                what = "clear channel";
            }
            // In cue-only mode a level edit may change only the edited cue's look.
            if (cueOnly && (what == "set level" || what == "clear channel")) {
                auto after = Looks(*list);
                auto expected = looks;
                after.erase(after.begin() + (at - 1));
                expected.erase(expected.begin() + (at - 1));
                EXPECT_EQ(after, expected) << what;
            }
            // The tracking rule must hold after every step. ASSERT stops the run at the first
            // break, so later steps do not pile up more failures.
            ASSERT_EQ(TrackingFault(*list), "") << "after " << what << " at step " << step;
        }
    }
}

} // namespace
} // namespace lumora
