#pragma once

// A flat picture of filled rectangles and single-line texts over a palette of at most 256
// colours, in units of the picture's own; and the picture written as an SVG document (text)
// or as a PNG image (one pixel a unit). Made without any window system, for lumora-cli and
// the editor alike: the editor's printed page is drawn from the same picture.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

struct TRgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

enum class TTextAnchor : std::uint8_t { Start, Middle, End };

struct TPictureRect {
    double x = 0, y = 0, w = 0, h = 0;
    std::uint8_t paint = 0; // into the palette
};

// One line of text: x is where the anchor lies, y the top of the line, size its height.
struct TPictureText {
    double x = 0, y = 0;
    double size = 7;
    std::string text; // UTF-8
    std::uint8_t paint = 0;
    TTextAnchor anchor = TTextAnchor::Start;
};

struct TPicture {
    double width = 0, height = 0;
    std::vector<TRgb> palette;       // at most 256; entry 0 fills the picture first
    std::vector<TPictureRect> rects; // painted in this order, then every text
    std::vector<TPictureText> texts;
};

// ---- SVG

// The picture as a standalone SVG document (UTF-8), titled title.
std::string PictureSvg(const TPicture& picture, std::string_view title);

// ---- Pixels and PNG

// The picture's pixels as palette entries, row by row: rectangles with their edges rounded
// to whole pixels, texts in the built-in pixel font (PixelFont.h).
struct TRaster {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
TRaster Rasterize(const TPicture& picture);

// An 8-bit palette PNG of the raster, compressed (runs along a row and rows repeating the
// one above, with the fixed codes of deflate).
std::vector<std::uint8_t> EncodePalettePng(const TRaster& raster, const std::vector<TRgb>& palette);

inline std::vector<std::uint8_t> PicturePng(const TPicture& picture)
{
    return EncodePalettePng(Rasterize(picture), picture.palette);
}

// ---- The checksums a PNG carries (also for tests)
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

} // namespace lumora
