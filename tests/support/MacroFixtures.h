#pragma once

// Macros set from a few bytes for the macro tests.

#include "macros/Macro.h"

#include <cstdint>
#include <initializer_list>

namespace lumora::test {

// The macro reset, then holding these bytes from its first key on; every byte that is not
// 0 counts as a key.
inline void SetMacroKeys(TMacro& macro, std::initializer_list<std::uint8_t> bytes)
{
    ResetMacro(macro);
    int p = 0;
    for (const std::uint8_t b : bytes) {
        macro.Keys[p++] = b;
        macro.KeyCount += b != 0 ? 1 : 0;
    }
}

} // namespace lumora::test
