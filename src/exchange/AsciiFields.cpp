// The USITT ASCII reader's field parsers: numbers, times, levels and hex.

#include "exchange/AsciiReader.h"

#include "show/Utf8Text.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <cstring>

namespace lumora::ascii_read {

namespace {

constexpr std::array<bool, 256> kDelimiters = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view(" \t,/;<=>@\f"))
        table[c] = true;
    return table;
}();

} // namespace

bool IsDelimiter(char c)
{
    return kDelimiters[static_cast<unsigned char>(c)];
}

// The keyword's first 10 characters in upper case, into a buffer that is reused.
void KeyInto(std::string_view word, std::string& key)
{
    key.assign(word.substr(0, 10));
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

// ---- Numbers

// "12", "12.5", "0.25": a decimal number as a whole part and up to 4 decimals (in ten
// thousandths); false when it is not one.
bool ParseDecimal(std::string_view text, std::int64_t& tenThousandths, bool& finer)
{
    std::int64_t whole = 0;
    std::size_t i = 0;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        whole = std::min<std::int64_t>(whole * 10 + (text[i] - '0'), 1'000'000'000);
        ++i;
        digits = true;
    }
    std::int64_t fraction = 0;
    finer = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int places = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (places < 4) {
                fraction = fraction * 10 + (text[i] - '0');
                ++places;
            } else if (text[i] != '0') {
                finer = true;
            }
            ++i;
            digits = true;
        }
        for (; places < 4; ++places)
            fraction *= 10;
    }
    if (!digits || i != text.size())
        return false;
    if (fraction % 1000 != 0)
        finer = true;
    tenThousandths = whole * 10000 + fraction;
    return true;
}

// A cue number in tenths 1..9999, or the reason it is not one.
std::optional<int> CueNumber(std::string_view text, std::string& why)
{
    std::int64_t v = 0;
    bool finer = false;
    if (!ParseDecimal(text, v, finer)) {
        why = "not a cue number";
        return std::nullopt;
    }
    if (finer) {
        why = "this console numbers cues in tenths";
        return std::nullopt;
    }
    if (v < 1000) {
        why = "below 0.1, the lowest cue number";
        return std::nullopt;
    }
    if (v > 9'999'000) {
        why = "above 999.9, the highest cue number";
        return std::nullopt;
    }
    return static_cast<int>(v / 1000);
}

std::optional<int> ListedNumber(std::string_view text)
{
    std::int64_t v = 0;
    bool finer = false;
    if (!ParseDecimal(text, v, finer) || finer || v < 1000 || v > 65'535'000)
        return std::nullopt;
    return static_cast<int>(v / 1000);
}

// A whole number 0..limit; nothing when it is not one or is larger.
std::optional<int> Whole(std::string_view text, int limit)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > limit)
        return std::nullopt;
    return v;
}

// "5", "0.5", "1:30", "1:02:03": seconds, or minutes and seconds (hours too).
std::optional<TTime> ParseTime(std::string_view text)
{
    std::int64_t total = 0; // ten thousandths of a second
    std::size_t start = 0;
    int fields = 0;
    bool finer = false;
    while (true) {
        const std::size_t colon = text.find(':', start);
        const std::string_view part = text.substr(start, colon == std::string_view::npos ? text.npos : colon - start);
        std::int64_t v = 0;
        bool partFiner = false;
        if (!ParseDecimal(part, v, partFiner))
            return std::nullopt;
        ++fields;
        if (fields > 3)
            return std::nullopt;
        if (colon != std::string_view::npos && v % 10000 != 0)
            return std::nullopt; // only the seconds may have decimals
        total = total * 60 + v;
        finer = finer || partFiner;
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    TTime time;
    const std::int64_t tenths = (total + 500) / 1000;
    time.rounded = finer || total % 1000 != 0;
    time.clipped = tenths > 65535;
    time.tenths = static_cast<int>(std::min<std::int64_t>(tenths, 65535));
    return time;
}

namespace {

// A percent in ten-thousandths (up to four decimals); above 100 it is taken as 100, and
// clipped says so.
std::optional<std::int64_t> PercentText(std::string_view text, bool& clipped)
{
    std::int64_t v = 0;
    bool finer = false;
    if (!ParseDecimal(text, v, finer))
        return std::nullopt;
    if (v > 100 * 10000) {
        clipped = true;
        return 100 * 10000;
    }
    return v;
}

} // namespace

// A level: `H` and hex digits for the byte itself, or a percent (whole percents as the
// console's level table types them, finer ones to the nearest byte).
std::optional<std::uint8_t> ParseLevel(std::string_view text, bool& clipped)
{
    clipped = false;
    if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) {
        if (text.size() < 2 || text.size() > 3)
            return std::nullopt;
        int v = 0;
        for (char c : text.substr(1)) {
            const int d = HexValue(c);
            if (d < 0)
                return std::nullopt;
            v = v * 16 + d;
        }
        return static_cast<std::uint8_t>(v);
    }
    const auto v = PercentText(text, clipped);
    if (!v)
        return std::nullopt;
    if (*v % 10000 == 0)
        return PercentToLevel(static_cast<int>(*v / 10000)); // 100 (or above) is 255
    return static_cast<std::uint8_t>((*v * 255 + 500000) / 1000000);
}

// A patch level in percent 0..100 as the patch stores it.
std::optional<std::uint8_t> ParsePatchPercent(std::string_view text, bool& changed)
{
    changed = false;
    if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) {
        bool clipped = false;
        const auto byte = ParseLevel(text, clipped);
        if (!byte)
            return std::nullopt;
        return static_cast<std::uint8_t>(LevelToPercent(*byte));
    }
    const auto v = PercentText(text, changed);
    if (!v)
        return std::nullopt;
    if (*v % 10000 != 0)
        changed = true;
    return static_cast<std::uint8_t>((*v + 5000) / 10000);
}

std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexValue(text[i]);
        const int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

// ---- Text

TTextScan ScanText(std::string_view text)
{
    // 0: a printable character, tab or form feed; 1: LF; 2: CR; 3: binary; 4: above 127.
    static constexpr std::array<std::uint8_t, 256> kKind = [] {
        std::array<std::uint8_t, 256> kind{};
        for (int c = 0; c < 256; ++c)
            kind[c] = c >= 0x80 ? 4 : IsBinaryByte(static_cast<unsigned char>(c)) || c == 0x1A ? 3 : 0;
        kind['\n'] = 1;
        kind['\r'] = 2;
        return kind;
    }();
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    TTextScan scan;
    int line = 1;
    bool multiByte = false, notUtf8 = false;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Eight printable characters at a time: no byte below 0x20 and none above 0x7E.
        while (i + 8 <= n) {
            std::uint64_t x;
            std::memcpy(&x, text.data() + i, 8);
            if ((((x - kOnes * 0x20) & ~x) | ((x + kOnes) | x)) & kHighs)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const auto c = static_cast<unsigned char>(text[i]);
        switch (kKind[c]) {
        case 0: break;
        case 1: ++line; break;
        case 2:
            if (i + 1 >= n || text[i + 1] != '\n')
                ++line;
            break;
        case 3: scan.binaryLine = line; return scan;
        default:
            if (notUtf8)
                break;
            if (const std::size_t length = Utf8At(text, i).second; length > 0) {
                multiByte = true;
                i += length - 1;
            } else {
                notUtf8 = true;
            }
        }
    }
    scan.utf8 = multiByte && !notUtf8;
    return scan;
}

std::string Utf8ToConsole(std::string_view text, int& replaced, std::string& unheld)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto [cp, length] = c < 0x80 ? std::pair<std::uint32_t, std::size_t>{c, 1} : Utf8At(text, i);
        if (length == 0) { // not UTF-8 here: the byte as it stands
            out += text[i++];
            continue;
        }
        if (cp <= 0xFF) {
            out += static_cast<char>(cp);
        } else {
            out += '?';
            ++replaced;
            unheld.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string TenthsText(int tenths)
{
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text;
}

} // namespace lumora::ascii_read
