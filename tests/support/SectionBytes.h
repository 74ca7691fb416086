#pragma once

// What the tests of a section's codec share: the bytes of one show section, zeroed, with
// the fixed-size views the codec reads and writes, and random names for the records.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumora::test {

template <std::size_t Size> struct TSectionBytes {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(Size, 0);

    std::span<std::uint8_t, Size> span() { return std::span<std::uint8_t, Size>(bytes.data(), Size); }
    std::span<const std::uint8_t, Size> cspan() const
    {
        return std::span<const std::uint8_t, Size>(bytes.data(), Size);
    }

    // Every byte this value.
    void fill(std::uint8_t value) { std::fill(bytes.begin(), bytes.end(), value); }
    // Every byte drawn from rng: the bytes drawn.
    template <class Rng> std::vector<std::uint8_t> randomize(Rng& rng)
    {
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        return bytes;
    }
    // Whether the last tail bytes are as they were in before.
    bool tailAsIn(const std::vector<std::uint8_t>& before, std::size_t tail) const
    {
        return std::equal(bytes.end() - tail, bytes.end(), before.end() - tail);
    }
};

// A name of 0 to 16 printable characters drawn from rng.
template <class Rng> std::string RandomName(Rng& rng)
{
    std::string name;
    const std::size_t length = rng() % 17;
    for (std::size_t i = 0; i < length; ++i)
        name += static_cast<char>(' ' + rng() % 95);
    return name;
}

} // namespace lumora::test
