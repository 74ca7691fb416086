#pragma once

// A 5 x 7 pixel font for the texts of a picture written as pixels: digits, capital letters
// (small letters are drawn as capitals) and the punctuation the overview writes. Every
// glyph advances 6 pixels and stands in a line 9 pixels high; a scale multiplies both.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lumora {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = 6;

// Rows top to bottom, bit 4 the leftmost pixel.
using TGlyphRows = std::array<std::uint8_t, kGlyphHeight>;

// The glyph of a character (a Unicode code point); '?' for one the font lacks.
const TGlyphRows& GlyphOf(char32_t character);
bool HasGlyph(char32_t character);

// The code points of a UTF-8 text; a byte that is not valid UTF-8 stands for itself.
std::vector<char32_t> CodePoints(std::string_view utf8);

// Width in pixels of a text at scale 1.
inline int PixelTextWidth(std::size_t characters)
{
    return characters == 0 ? 0 : static_cast<int>(characters) * kGlyphAdvance - 1;
}

} // namespace lumora
