#pragma once

// The bytes of a show's sections that compiling the show does not write (padding after
// the last record, reserved fields, the Quorvel devices' spare words): they keep what the
// show was read with, so they are part of what a show file or diskette holds.

#include "show/Show.h"

#include <cstdint>
#include <vector>

namespace lumora {

// One flag per byte of the sections (the show file up to its notes block): 1 where no
// compile of this show writes. Raises the compile's ELumoraError for a show that cannot
// be compiled.
std::vector<std::uint8_t> UnwrittenBytes(const TShow& show);

} // namespace lumora
