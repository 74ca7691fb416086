/*
 * Builds cue lists for the tests: SetCues places given cues with their hard levels and retracks,
 * FillCueList fills every place with a number only, and FillDenseCueList fills every place with a
 * Preset holding all channels hard.
 */
#include "support/CueFixtures.h"

#include "show/ValueHelpers.h"

namespace lumora::test {

void SetCues(TCueList& list, const std::vector<TCueSetup>& cueSetups)
{
    list.Clear();
    for (const TCueSetup& cueSetup : cueSetups) {
        // The pre-increment places the cues at 1, 2, ... in the order given, and count ends at
        // their number.
        TCueRecord& cue = list.cue(++list.count);
        cue.number = cueSetup.number;
        cue.type = cueSetup.type;
        for (const auto& [channel, percent] : cueSetup.hardPercents) {
            cue.levels[channel - 1] = PercentToLevel(percent);
            TCueList::SetHard(cue, channel, true);
        }
    }
    // The first cue becomes current, or none (0) when the list is empty; retracking follows once
    // all hard levels are set.
    list.current = list.count ? 1 : 0;
    list.Retrack();
}

void FillCueList(TCueList& list)
{
    list.Clear();
    for (int k = 1; k <= kMaxCues; ++k)
        list.cue(k).number = static_cast<std::uint16_t>(k);
    list.count = kMaxCues;
    list.current = 1;
}

void FillDenseCueList(TCueList& list)
{
    list.Clear();
    for (int k = 1; k <= kMaxCues; ++k) {
        TCueRecord& cue = list.cue(k);
        cue.number = static_cast<std::uint16_t>(k * 10);
        cue.type = kCuePreset;
        for (int c = 1; c <= kChannels; ++c) {
            // Levels run 1 to 255 and are never 0: for k = 1 and channel 17 (system 1), 1 + (7 +
            // 13) % 255 = 21.
            cue.levels[c - 1] = static_cast<std::uint8_t>(1 + (k * 7 + (c - 1) / 16 * 13) % 255);
            TCueList::SetHard(cue, c, true);
        }
    }
    list.count = kMaxCues;
    list.current = 1;
}

} // namespace lumora::test
