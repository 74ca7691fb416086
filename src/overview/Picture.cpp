/*
 * Turns a TPicture into an SVG document, or into palette pixels and then an 8-bit palette PNG,
 * without any outside library. PictureSvg writes the background from palette entry 0, then runs of
 * same-coloured rectangles as groups, then every text. Rasterize paints the same rectangles and
 * texts into a TRaster whose untouched pixels stay entry 0. EncodePalettePng puts a filter byte
 * before each row, compresses the rows with DeflateFixed through TBitWriter, and wraps them in
 * zlib framing (Adler32) and PNG chunks (Crc32).
 */
#include "overview/Picture.h"

#include "overview/PixelFont.h"
#include "show/Utf8Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace lumora {

// ---------------------------------------------------------------- SVG

namespace {

// A coordinate with at most two decimals and no trailing zeros: "12", "0.5", "3.25". Whole
// hundredths are written digit by digit: a picture of a full show has some 200,000 of them.
void AppendNumber(std::string& out, double value)
{
    // NaN and infinities would make the rounding below undefined; they are written as 0.
    if (!std::isfinite(value))
        value = 0;
    // The clamp keeps value * 100 well inside long long. Rounding happens before the sign test, so
    // -0.004 becomes 0 and is written without a minus.
    long long hundredths = std::llround(std::clamp(value, -1e15, 1e15) * 100);
    if (hundredths < 0) {
        out += '-';
        hundredths = -hundredths;
    }
    char digits[24];
    // The whole part: 325 hundredths (3.25) give "3" here and fraction 25 below.
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, hundredths / 100);
    out.append(digits, ec == std::errc() ? end : digits);
    // The tens digit is always written after the point; the units digit only when non-zero, so 50
    // hundredths give ".5", not ".50".
    if (const int fraction = static_cast<int>(hundredths % 100); fraction != 0) {
        out += '.';
        out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            out += static_cast<char>('0' + fraction % 10);
    }
}

// Each channel becomes two lowercase hex digits, high nibble first: r = 200 (0xC8) gives "c8".
void AppendColour(std::string& out, const TRgb& c)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '#';
    for (const std::uint8_t v : {c.r, c.g, c.b}) {
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
}

// Text as XML character data: the five special characters escaped, control characters
// (which XML cannot hold) left out, and bytes that are not UTF-8 taken as Latin-1.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char32_t c : CodePoints(text)) {
        switch (c) {
        case U'&': out += "&amp;"; continue;
        case U'<': out += "&lt;"; continue;
        case U'>': out += "&gt;"; continue;
        case U'"': out += "&quot;"; continue;
        case U'\'': out += "&apos;"; continue;
        default: break;
        }
        // Dropped as well as C0 controls and DEL: surrogates, code points above U+10FFFF, and
        // U+FFFE/U+FFFF, none of which may appear in XML text. Tab and newline are dropped too.
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF || c == 0xFFFE || c == 0xFFFF)
            continue;
        AppendUtf8(out, c);
    }
}

// A paint index past the palette's end falls back to a default-constructed TRgb instead of reading
// out of bounds.
const TRgb& PaintOf(const TPicture& picture, std::uint8_t paint)
{
    static const TRgb kBlack;
    return paint < picture.palette.size() ? picture.palette[paint] : kBlack;
}

} // namespace

std::string PictureSvg(const TPicture& picture, std::string_view title)
{
    std::string out;
    // A rough size guess per rectangle and text, so a large picture grows the string few times.
    out.reserve(256 + picture.rects.size() * 48 + picture.texts.size() * 80);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    AppendNumber(out, picture.width);
    out += "\" height=\"";
    AppendNumber(out, picture.height);
    out += "\" viewBox=\"0 0 ";
    AppendNumber(out, picture.width);
    out += ' ';
    AppendNumber(out, picture.height);
    out += "\">\n<title>";
    AppendEscaped(out, title);
    // The background rectangle is painted with palette entry 0, matching Rasterize, whose cleared
    // pixels are entry 0.
    out += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"";
    AppendColour(out, PaintOf(picture, 0));
    out += "\"/>\n<g shape-rendering=\"crispEdges\">\n";
    // Rectangles of one colour in a row share a group: the colour is written once.
    std::size_t i = 0;
    // Only neighbouring rectangles of one paint are grouped, so the painting order of the list is
    // kept; paints alternating A, B, A make three groups.
    while (i < picture.rects.size()) {
        const std::uint8_t paint = picture.rects[i].paint;
        out += "<g fill=\"";
        AppendColour(out, PaintOf(picture, paint));
        out += "\">";
        for (; i < picture.rects.size() && picture.rects[i].paint == paint; ++i) {
            const TPictureRect& r = picture.rects[i];
            out += "<rect x=\"";
            AppendNumber(out, r.x);
            out += "\" y=\"";
            AppendNumber(out, r.y);
            out += "\" width=\"";
            AppendNumber(out, r.w);
            out += "\" height=\"";
            AppendNumber(out, r.h);
            out += "\"/>";
        }
        out += "</g>\n";
    }
    out += "</g>\n<g font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
    for (const TPictureText& t : picture.texts) {
        out += "<text x=\"";
        AppendNumber(out, t.x);
        out += "\" y=\"";
        // TPictureText.y is the top of the line but SVG places text by its baseline: size 10 at y
        // 20 is written at y 28.
        AppendNumber(out, t.y + t.size * 0.8); // the baseline
        out += "\" font-size=\"";
        AppendNumber(out, t.size);
        out += "\" fill=\"";
        AppendColour(out, PaintOf(picture, t.paint));
        out += '"';
        if (t.anchor != TTextAnchor::Start)
            out += t.anchor == TTextAnchor::Middle ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
        out += '>';
        AppendEscaped(out, t.text);
        out += "</text>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

// ---------------------------------------------------------------- pixels

TRaster Rasterize(const TPicture& picture)
{
    TRaster raster;
    // Each side is capped at 16384 pixels and a negative size becomes 0, which bounds the
    // allocation below.
    raster.width = std::clamp(static_cast<int>(std::lround(picture.width)), 0, 16384);
    raster.height = std::clamp(static_cast<int>(std::lround(picture.height)), 0, 16384);
    // Every pixel starts as entry 0, the background.
    raster.pixels.assign(static_cast<std::size_t>(raster.width) * raster.height, 0);
    // Fills the half-open box [x0, x1) × [y0, y1), clipped to the raster; a box reversed or wholly
    // outside fills nothing.
    const auto fill = [&raster](long x0, long y0, long x1, long y1, std::uint8_t paint) {
        x0 = std::clamp<long>(x0, 0, raster.width);
        x1 = std::clamp<long>(x1, 0, raster.width);
        y0 = std::clamp<long>(y0, 0, raster.height);
        y1 = std::clamp<long>(y1, 0, raster.height);
        for (long y = y0; y < y1; ++y)
            std::fill_n(raster.pixels.begin() + y * raster.width + x0, std::max(0L, x1 - x0), paint);
    };
    for (const TPictureRect& r : picture.rects)
        fill(std::lround(r.x), std::lround(r.y), std::lround(r.x + r.w), std::lround(r.y + r.h), r.paint);

    for (const TPictureText& t : picture.texts) {
        // The glyph scale is the text size over the 7-pixel glyph height, rounded, and at least 1:
        // size 14 gives scale 2, size 5 gives scale 1.
        const int scale = std::max(1, static_cast<int>(std::lround(t.size / kGlyphHeight)));
        const std::vector<char32_t> points = CodePoints(t.text);
        const long width = static_cast<long>(PixelTextWidth(points.size())) * scale;
        long x = std::lround(t.x);
        if (t.anchor == TTextAnchor::Middle)
            x -= width / 2;
        else if (t.anchor == TTextAnchor::End)
            x -= width;
        // Centres the scaled glyph height in the line: size 10 at scale 1 leaves 3 spare pixels,
        // so the glyphs start 1.5 (rounded to 2) below y.
        const long top = std::lround(t.y + (t.size - kGlyphHeight * scale) / 2);
        for (const char32_t c : points) {
            const TGlyphRows& glyph = GlyphOf(c);
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < kGlyphWidth; ++col)
                    if (glyph[row] >> (kGlyphWidth - 1 - col) & 1)
                        fill(x + col * scale, top + row * scale, x + (col + 1) * scale, top + (row + 1) * scale,
                             t.paint);
            x += kGlyphAdvance * scale;
        }
    }
    return raster;
}

// ---------------------------------------------------------------- checksums

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc)
{
    // The 256-entry table is built on first use and kept; each entry is a byte's remainder after
    // eight bit-wise steps.
    static const auto kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    // The running value is inverted on entry and exit, so passing a previous result as crc
    // continues the checksum over more data.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t a = 1, b = 0;
    while (size > 0) {
        const std::size_t block = std::min<std::size_t>(size, 5552); // no overflow before the modulo
        for (std::size_t i = 0; i < block; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        data += block;
        size -= block;
    }
    // The Adler-32 value: the sum of sums in the high 16 bits, the sum of bytes (starting from 1)
    // in the low 16.
    return b << 16 | a;
}

// ---------------------------------------------------------------- deflate with fixed codes

namespace {

// Packs variable-width fields into bytes the way deflate reads them, the first field in the lowest
// bits of a byte. Bits wait in a 64-bit accumulator until a whole byte is ready.
class TBitWriter {
public:
    explicit TBitWriter(std::vector<std::uint8_t>& out) : m_out(out) {}
    // value's low count bits, least significant first (how deflate stores numbers).
    void bits(std::uint32_t value, int count)
    {
        // Fewer than 8 bits are ever held between calls and no call here writes more than 13, so
        // the shift stays inside 64 bits.
        m_acc |= static_cast<std::uint64_t>(value) << m_used;
        m_used += count;
        while (m_used >= 8) {
            m_out.push_back(static_cast<std::uint8_t>(m_acc));
            m_acc >>= 8;
            m_used -= 8;
        }
    }
    // A Huffman code, most significant bit first.
    void code(std::uint32_t value, int length)
    {
        // Deflate reads bits least significant first but Huffman codes most significant first, so
        // the code is reversed before writing: 0b110 of length 3 is written as 0b011.
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((value >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    // Pads the last partial byte with zero bits; needed once, after the end-of-block symbol.
    void finish()
    {
        if (m_used > 0)
            m_out.push_back(static_cast<std::uint8_t>(m_acc));
        m_acc = 0;
        m_used = 0;
    }

private:
    std::vector<std::uint8_t>& m_out;
    std::uint64_t m_acc = 0;
    int m_used = 0;
};

// The fixed literal/length code of a symbol 0..287.
void FixedSymbol(TBitWriter& w, int symbol)
{
    // Four symbol ranges with their own fixed code lengths: literals 0..143 take 8 bits, 144..255
    // take 9, 256..279 take 7, 280..287 take 8.
    if (symbol < 144)
        w.code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.code(0x190 + (symbol - 144), 9);
    else if (symbol < 280)
        w.code(symbol - 256, 7);
    else
        w.code(0xC0 + (symbol - 280), 8);
}

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void Match(TBitWriter& w, int length, int distance)
{
    // Finds the largest base not above length. Length 20 stops at index 12 (base 19), writing
    // symbol 269 and the value 1 in 2 extra bits.
    int l = 28;
    while (kLengthBase[l] > length)
        --l;
    FixedSymbol(w, 257 + l);
    w.bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    // The same search over distances: a row stride of 101 stops at index 13 (base 97), writing
    // code 13 in 5 bits and the value 4 in 5 extra bits.
    while (kDistanceBase[d] > distance)
        --d;
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// One final block with the fixed codes. Repeats are found at two distances only, the
// byte before and the row above, which is where a picture repeats itself.
void DeflateFixed(const std::vector<std::uint8_t>& data, std::size_t stride, std::vector<std::uint8_t>& out)
{
    constexpr std::size_t kMaxMatch = 258;
    TBitWriter w(out);
    // The block header comes first: one bit marks the last block, two bits pick the fixed codes.
    w.bits(1, 1); // the final block
    w.bits(1, 2); // fixed codes
    const std::size_t n = data.size();
    const auto matchAt = [&](std::size_t i, std::size_t distance) {
        // A distance reaching before the start of the data, or past the 32 KB window, gives no
        // match.
        if (distance == 0 || distance > i || distance > 32768)
            return std::size_t{0};
        std::size_t length = 0;
        const std::size_t most = std::min(kMaxMatch, n - i);
        // The compared bytes may overlap the match itself, so at distance 1 a run of 100 equal
        // bytes becomes one literal and a 99-byte match.
        while (length < most && data[i + length] == data[i + length - distance])
            ++length;
        return length;
    };
    // Greedy, with no look-ahead: the longer match at this byte is taken at once, and matches
    // under 3 bytes go out as literals.
    for (std::size_t i = 0; i < n;) {
        const std::size_t run = matchAt(i, 1);
        const std::size_t above = matchAt(i, stride);
        const std::size_t best = std::max(run, above);
        if (best >= 3) {
            // On a tie the row above wins. A stride over 32768 never matches, leaving only runs.
            Match(w, static_cast<int>(best), static_cast<int>(above >= run ? stride : 1));
            i += best;
        } else {
            FixedSymbol(w, data[i]);
            ++i;
        }
    }
    FixedSymbol(w, 256); // end of block
    w.finish();
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(std::vector<std::uint8_t>& png, const char (&type)[5], const std::vector<std::uint8_t>& data)
{
    // The length counts only the data; the CRC after it covers the four type bytes and the data.
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

} // namespace

std::vector<std::uint8_t> EncodePalettePng(const TRaster& raster, const std::vector<TRgb>& palette)
{
    // A raster of zero width or height is written as one pixel.
    const std::size_t width = static_cast<std::size_t>(std::max(1, raster.width));
    const std::size_t height = static_cast<std::size_t>(std::max(1, raster.height));
    // Each row: filter type 0 (none), then its pixels. An empty raster is one pixel of entry 0.
    const std::size_t stride = width + 1;
    // A pixel naming no entry of the palette would make the file unreadable: it gets entry 0.
    const std::size_t entries = std::clamp<std::size_t>(palette.size(), 1, 256);
    // Zero-filled, so each row's leading filter byte is already 0 and an empty raster's one pixel
    // is entry 0.
    std::vector<std::uint8_t> rows(stride * height, 0);
    if (raster.width > 0 && raster.height > 0)
        for (std::size_t y = 0; y < height; ++y) {
            const std::uint8_t* from = raster.pixels.data() + y * width;
            std::uint8_t* to = rows.data() + y * stride + 1;
            for (std::size_t x = 0; x < width; ++x)
                to[x] = from[x] < entries ? from[x] : 0;
        }

    std::vector<std::uint8_t> zlib{0x78, 0x01}; // deflate, 32 KB window, no preset dictionary
    DeflateFixed(rows, stride, zlib);
    // The Adler-32 checksum covers the uncompressed rows, filter bytes included.
    PutBigEndian(zlib, Adler32(rows.data(), rows.size()));

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8 bits, palette, deflate, no filter set, no interlace
    Chunk(png, "IHDR", header);
    std::vector<std::uint8_t> colours;
    for (std::size_t i = 0; i < entries; ++i) {
        // The PLTE chunk must hold at least one colour, so an empty palette gets one default TRgb
        // entry.
        const TRgb c = i < palette.size() ? palette[i] : TRgb{};
        colours.insert(colours.end(), {c.r, c.g, c.b});
    }
    Chunk(png, "PLTE", colours);
    Chunk(png, "IDAT", zlib);
    // The PNG ends with an empty IEND chunk, which still carries its length and CRC.
    Chunk(png, "IEND", {});
    return png;
}

} // namespace lumora
