#include "exchange/UnwrittenBytes.h"

#include "show/Sections.h"

#include <memory>

namespace lumora {

std::vector<std::uint8_t> UnwrittenBytes(const TShow& show)
{
    // A byte no compile writes keeps whatever the image held: compiled over all zeros and
    // over all ones, it is 0 in the one and FF in the other. A written byte is the same in both.
    const TPresenceFlags all{1, 1, 1, 1, 1, 1, 1};
    auto zeros = std::make_unique<TShowImage>();
    auto ones = std::make_unique<TShowImage>();
    std::fill(ones->file().begin(), ones->file().end(), 0xFF);
    CompileSections(show, *zeros, all);
    CompileSections(show, *ones, all);
    std::vector<std::uint8_t> unwritten(kNotesOffset);
    const std::uint8_t* a = zeros->file().data();
    const std::uint8_t* b = ones->file().data();
    for (std::size_t i = 0; i < kNotesOffset; ++i)
        unwritten[i] = a[i] == 0x00 && b[i] == 0xFF;
    return unwritten;
}

} // namespace lumora
