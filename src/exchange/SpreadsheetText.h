#pragma once

// Text as spreadsheet programs save it, CSV or tab-separated: Excel writes the Windows
// code page unless "CSV UTF-8" is chosen (which adds a byte order mark), or UTF-16 for
// "Unicode Text"; online sheets write UTF-8 without one. The separator is a comma, a
// semicolon (where numbers read "2,5") or a tab. A cell holding a separator, a quote or a
// line break is quoted, quotes doubled. The reader gives the rows as UTF-8 cells, each row
// with the line of the file it starts on, and refuses what is no spreadsheet's text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// ---- Limits: a cue list has at most 1,000 cues; a file far beyond is no cue list.

inline constexpr std::size_t kSpreadsheetMaxBytes = std::size_t{4} << 20;
inline constexpr int kSpreadsheetMaxRows = 10000;  // rows that hold anything
inline constexpr int kSpreadsheetMaxColumns = 256; // cells of one row

// ---- Messages (ELumoraError's message; the detail says why)

inline constexpr const char kMsgNotASpreadsheet[] = "The file is not a spreadsheet's text (CSV or tab-separated).";

// ---- What was read

enum class TSpreadsheetEncoding { Utf8, Utf8Bom, Utf16, Windows1252 };

struct TSpreadsheetRow {
    int line = 0; // where the row starts, from 1
    // The cells as UTF-8, a quoted cell without its quotes; line breaks inside a cell are
    // "\n". Empty cells at the end of the row (spreadsheets pad rows to the widest) are left off.
    std::vector<std::string> cells;
};

struct TSpreadsheetText {
    TSpreadsheetEncoding encoding = TSpreadsheetEncoding::Utf8;
    char separator = ',';
    std::vector<TSpreadsheetRow> rows; // rows with at least one cell that is not blank
};

// ---- Reading

// Raises ELumoraError(kMsgNotASpreadsheet, why) for a file larger than
// kSpreadsheetMaxBytes, binary data (a workbook not saved as text, say), more rows or
// cells than the limits, or a quoted cell that is never closed.
TSpreadsheetText ReadSpreadsheetText(std::string_view bytes);

// ---- Texts for the user

// "UTF-8", "UTF-8 with BOM", "UTF-16", "Windows-1252"
std::string_view SpreadsheetEncodingName(TSpreadsheetEncoding encoding);
// "comma", "semicolon", "tab"
std::string_view SpreadsheetSeparatorName(char separator);

} // namespace lumora
