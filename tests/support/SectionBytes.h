#pragma once

// The bytes of one show section, zeroed, with the fixed-size views its codec reads and writes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumora::test {

template <std::size_t Size> struct TSectionBytes {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(Size, 0);

    std::span<std::uint8_t, Size> span() { return std::span<std::uint8_t, Size>(bytes.data(), Size); }
    std::span<const std::uint8_t, Size> cspan() const
    {
        return std::span<const std::uint8_t, Size>(bytes.data(), Size);
    }

    // Every byte this value, or one drawn from rng.
    void fill(std::uint8_t value) { std::fill(bytes.begin(), bytes.end(), value); }
    template <class Rng> void randomize(Rng& rng)
    {
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
    }
};

} // namespace lumora::test
