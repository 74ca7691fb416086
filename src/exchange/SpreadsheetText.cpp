#include "exchange/SpreadsheetText.h"

#include "show/LumoraError.h"
#include "show/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace lumora {

namespace {

[[noreturn]] void Refuse(const std::string& why)
{
    throw ELumoraError(kMsgNotASpreadsheet, why);
}

// ---------------------------------------------------------------- the encoding

// Windows-1252 above 127: 0x80..0x9F hold typographic marks; the five bytes it leaves
// undefined stay the control characters of the same number, as Windows converts them.
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendWindows1252(std::string& out, unsigned char c)
{
    AppendUtf8(out, c >= 0x80 && c <= 0x9F ? kWindows1252High[c - 0x80] : c);
}

bool ValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8At(text, i).second;
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, cp); // a lone surrogate becomes U+FFFD
    }
    return out;
}

// What other programs' files begin with, for the reason a file is refused.
void RefuseKnownBinary(std::string_view bytes)
{
    if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4))
        Refuse("it is a workbook (.xlsx or .ods), not text: save the sheet as CSV first");
    if (bytes.substr(0, 4) == "\xD0\xCF\x11\xE0")
        Refuse("it is an Excel 97-2003 workbook (.xls), not text: save the sheet as CSV first");
}

// The text as UTF-8: a BOM names the encoding; without one, text that is valid UTF-8 is
// UTF-8, anything else the Windows code page.
std::string Decode(std::string_view bytes, TSpreadsheetEncoding& encoding)
{
    RefuseKnownBinary(bytes);
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        encoding = TSpreadsheetEncoding::Utf16;
        return FromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        encoding = TSpreadsheetEncoding::Utf8Bom;
        bytes.remove_prefix(3);
        if (ValidUtf8(bytes))
            return std::string(bytes);
        // Said to be UTF-8 but not all of it: the bytes that start no character as the code page.
        std::string out;
        for (std::size_t i = 0; i < bytes.size();) {
            const std::size_t length = static_cast<unsigned char>(bytes[i]) < 0x80 ? 1 : Utf8At(bytes, i).second;
            if (length == 0)
                AppendWindows1252(out, static_cast<unsigned char>(bytes[i++]));
            else
                out.append(bytes.substr(i, length)), i += length;
        }
        return out;
    }
    if (ValidUtf8(bytes)) {
        encoding = TSpreadsheetEncoding::Utf8;
        return std::string(bytes);
    }
    encoding = TSpreadsheetEncoding::Windows1252;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes)
        AppendWindows1252(out, static_cast<unsigned char>(c));
    return out;
}

// A byte 0 never stands in text a spreadsheet saves: binary data. The line of the first,
// from 1; 0 for none. (Other control characters are left to the cells: some writers put a
// vertical tab for a line break in a cell.)
int BinaryLine(std::string_view text)
{
    const auto zero = text.find('\0');
    if (zero == std::string_view::npos)
        return 0;
    int line = 1;
    for (std::size_t i = 0; i < zero; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n'))
            ++line;
    return line;
}

// ---------------------------------------------------------------- cells and rows

struct TParse {
    std::vector<TSpreadsheetRow> rows;
    std::vector<std::size_t> widths; // each row's cells as written, the padding at its end included
    int openQuoteLine = 0;           // a quoted cell that never closed starts on this line
    int wideLine = 0;                // a row with more cells than the limit starts on this line
    bool tooManyRows = false;
};

bool Blank(const std::vector<std::string>& cells)
{
    return std::all_of(cells.begin(), cells.end(),
                       [](const std::string& cell) { return cell.find_first_not_of(" \t\n\r") == std::string::npos; });
}

// Rows of the text with the separator, up to maxRows rows that hold anything. A quote
// opens a quoted cell only where the cell begins; in it a doubled quote is one quote and
// line breaks belong to the cell; what follows its closing quote up to the separator is
// added as it stands. Line ends are CR LF, LF or CR alone.
TParse ParseRows(std::string_view text, char separator, int maxRows)
{
    TParse parse;
    const std::size_t n = text.size();
    std::size_t i = 0;
    int line = 1;
    const auto lineEnd = [&](std::size_t at) { return text[at] == '\n' || text[at] == '\r'; };
    const auto skipLineEnd = [&] {
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        ++i;
        ++line;
    };
    std::vector<std::string> cells;
    while (i < n) {
        const int rowLine = line;
        cells.clear();
        for (;;) {
            std::string cell;
            if (i < n && text[i] == '"') {
                const int quoteLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            cell += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (lineEnd(i)) {
                        cell += '\n';
                        skipLineEnd();
                        continue;
                    }
                    cell += text[i++];
                }
                if (!closed) {
                    parse.openQuoteLine = quoteLine;
                    return parse;
                }
            }
            const std::size_t start = i;
            while (i < n && text[i] != separator && !lineEnd(i))
                ++i;
            cell.append(text.substr(start, i - start));
            cells.push_back(std::move(cell));
            if (cells.size() > static_cast<std::size_t>(kSpreadsheetMaxColumns) && parse.wideLine == 0)
                parse.wideLine = rowLine;
            if (i < n && text[i] == separator) {
                ++i;
                if (i < n && !lineEnd(i))
                    continue;
                cells.emplace_back(); // a separator last on the line: an empty cell after it
            }
            break;
        }
        if (i < n)
            skipLineEnd();
        if (parse.wideLine != 0)
            return parse;
        if (Blank(cells))
            continue;
        if (static_cast<int>(parse.rows.size()) == maxRows) {
            parse.tooManyRows = true;
            return parse;
        }
        parse.widths.push_back(cells.size());
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        parse.rows.push_back({rowLine, cells});
    }
    return parse;
}

// The separator that splits the first rows most alike: the most rows with the same
// number of cells, two or more (a title row of one cell counts for none); on a tie the
// one that gives more cells. Spreadsheets pad every row to the widest, so a sheet's own
// separator splits its rows evenly, and a decimal comma in a semicolon sheet does not.
char DetectSeparator(std::string_view text)
{
    constexpr int kRowsLooked = 50;
    char best = ',';
    int bestRows = 0;
    std::size_t bestCells = 0;
    for (const char separator : {',', ';', '\t'}) {
        const TParse parse = ParseRows(text, separator, kRowsLooked);
        std::map<std::size_t, int> counts; // cells in a row -> rows
        for (const std::size_t width : parse.widths)
            if (width >= 2)
                ++counts[width];
        for (const auto& [cells, rows] : counts)
            if (rows > bestRows || (rows == bestRows && cells > bestCells)) {
                best = separator;
                bestRows = rows;
                bestCells = cells;
            }
    }
    return best;
}

} // namespace

TSpreadsheetText ReadSpreadsheetText(std::string_view bytes)
{
    if (bytes.size() > kSpreadsheetMaxBytes)
        Refuse("it is larger than " + std::to_string(kSpreadsheetMaxBytes >> 20) +
               " MB; a cue list of 1,000 cues is "
               "far smaller");
    TSpreadsheetText sheet;
    const std::string text = Decode(bytes, sheet.encoding);
    if (const int line = BinaryLine(text))
        Refuse("it holds binary data (line " + std::to_string(line) + ")");
    sheet.separator = DetectSeparator(text);
    TParse parse = ParseRows(text, sheet.separator, kSpreadsheetMaxRows);
    if (parse.openQuoteLine != 0)
        Refuse("the quoted cell that starts on line " + std::to_string(parse.openQuoteLine) + " is never closed");
    if (parse.wideLine != 0)
        Refuse("line " + std::to_string(parse.wideLine) + " has more than " + std::to_string(kSpreadsheetMaxColumns) +
               " cells");
    if (parse.tooManyRows)
        Refuse("it has more than " + std::to_string(kSpreadsheetMaxRows / 1000) +
               ",000 rows; a cue list holds at most "
               "1,000 cues");
    sheet.rows = std::move(parse.rows);
    return sheet;
}

std::string_view SpreadsheetEncodingName(TSpreadsheetEncoding encoding)
{
    switch (encoding) {
    case TSpreadsheetEncoding::Utf8: return "UTF-8";
    case TSpreadsheetEncoding::Utf8Bom: return "UTF-8 with BOM";
    case TSpreadsheetEncoding::Utf16: return "UTF-16";
    case TSpreadsheetEncoding::Windows1252: return "Windows-1252";
    }
    return "UTF-8";
}

std::string_view SpreadsheetSeparatorName(char separator)
{
    return separator == ';' ? "semicolon" : separator == '\t' ? "tab" : "comma";
}

} // namespace lumora
