#pragma once

// Show images whose sections hold arbitrary bytes, as a damaged file, another program or
// an old console may leave them: random bytes over the whole image, often a random valid
// show compiled over them, random single bytes changed, and now and then a fuzz corpus
// entry placed at the start of its area. A section that its unpack refuses is emptied
// (zero bytes) and unpacked again, so every image loads.

#include "show/Show.h"
#include "show/ShowImage.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lumora::test {

struct TArbitraryShow {
    TShowImage image; // as loaded: the base every compile of this show starts from
    std::string how;  // what went into it, for a failure's message
};

// The corpus entries of fuzz/corpus/section (first byte: the area, the rest: its start).
std::vector<std::vector<std::uint8_t>> ReadSectionCorpus(const std::string& folder);

// Fills show from a fresh arbitrary image.
void MakeArbitraryShow(TArbitraryShow& out, TShow& show, std::mt19937& rng,
                       const std::vector<std::vector<std::uint8_t>>& corpus);

} // namespace lumora::test
