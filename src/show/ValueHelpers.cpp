/*
 * Small text and number helpers for the show's tenths values, fixed-width name fields, counts and
 * Latin-1 names. Each function is independent and keeps no state.
 */
#include "show/ValueHelpers.h"

#include <charconv>
#include <cmath>

namespace lumora {

std::string FormatTenths(double x)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 1);
    if (result.ec != std::errc())
        return {};
    std::size_t length = static_cast<std::size_t>(result.ptr - buffer);
    // With precision 1 the output always ends in one digit after the point, so dropping two
    // characters removes exactly ".0".
    if (length >= 2 && buffer[length - 1] == '0')
        length -= 2; // "3.0" -> "3"
    return std::string(buffer, length);
}

bool IsTenths(double x)
{
    if (x == 0)
        return true;
    const double y = x * 10;
    const double whole = std::trunc(y);
    // A nonzero x whose tenfold truncates to 0 lies strictly between -0.1 and 0.1, so it cannot be
    // a whole number of tenths.
    if (whole == 0)
        return false;
    // The ratio exceeds 1 whenever y has a fraction: 2.35 gives 23.5 / 23 > 1, so false.
    return y / whole <= 1;
}

std::string BlankIfZeroLead(std::string_view text)
{
    if (!text.empty() && text.front() == '0')
        return {};
    return std::string(text);
}

namespace {
std::string PadRight(std::string_view text, std::size_t width)
{
    std::string padded(text);
    if (padded.size() < width)
        padded.append(width - padded.size(), ' ');
    return padded;
}
} // namespace

std::string PadRight16(std::string_view text)
{
    return PadRight(text, 16);
}
std::string PadRight8(std::string_view text)
{
    return PadRight(text, 8);
}

std::string PadLeft16(std::string_view text)
{
    // Text of 16 bytes or more comes back unchanged and is never cut.
    if (text.size() >= 16)
        return std::string(text);
    return std::string(16 - text.size(), ' ') + std::string(text);
}

std::string CountText(long long n, std::string_view one, std::string_view many)
{
    // Only exactly 1 takes the singular; 0 and negative counts take many.
    return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
}

std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            // Each Latin-1 byte is its own code point, so bytes 0x80..0xFF become two bytes: 0xE9
            // gives C3 A9.
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

} // namespace lumora
