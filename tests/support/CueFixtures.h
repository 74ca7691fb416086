#pragma once

// Cue lists built from a few lines for the cue tests: each cue is given by its number,
// its type and the channels it holds hard, and the rest follows by tracking.

#include "cues/CueList.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace lumora::test {

struct TCueSetup {
    std::uint16_t number;
    std::uint8_t type;
    std::vector<std::pair<int, int>> hardPercents; // channel, percent
};

// The list holds exactly these cues with these hard levels; tracked levels follow.
void SetCues(TCueList& list, const std::vector<TCueSetup>& cueSetups);

// The list full: every place holds a cue, numbered 0.1 up by its place, the first current.
void FillCueList(TCueList& list);

// A dense show: 1000 Presets (numbered 1 up) that each set all 512 channels, each system
// of 16 channels at a level of its own, every level another than in the cue before: no
// level runs on from one cue to the next.
void FillDenseCueList(TCueList& list);

} // namespace lumora::test
