// The reader of spreadsheets' text: files as Excel, LibreOffice and online sheets save
// them (written here from how those programs write CSV and tab-separated text), and the
// files it refuses with their reason.

#include "exchange/SpreadsheetText.h"

#include "show/LumoraError.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// Latin-1 text as UTF-16, low byte first.
std::string Utf16Le(std::string_view latin1)
{
    // Each Latin-1 byte becomes one UTF-16 code unit: the byte itself, then a zero high byte. So
    // "é" (0xE9) gives E9 00; this works because every Latin-1 character has a code point below
    // 256.
    std::string bytes;
    for (const char c : latin1) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// One row as the reader must give it: the file line it starts on, counted from 1, and its cells in
// UTF-8. In the cases below, rows of only separators or blanks are absent but still counted as
// lines. A quoted line break makes the next row start two lines on, and empty cells at a row's end
// are dropped, so "2,...,2.5," gives three cells.
struct TRowExpected {
    int line;
    std::vector<std::string> cells;
};

TEST(SpreadsheetText, ReadsWhatSpreadsheetProgramsWrite)
{
    // Each case holds the bytes as that program saves them, and what the reader must find in them:
    // the encoding it detects, the separator it picks and every row it keeps.
    const struct {
        const char* what;
        std::string bytes;
        TSpreadsheetEncoding encoding;
        char separator;
        std::vector<TRowExpected> rows;
    } cases[] = {
        {"Excel, CSV UTF-8: a BOM, CR LF, the title padded to the sheet's width, quotes doubled, a line break",
         "\xEF\xBB\xBFRomeo & Juliet,,,\r\n,,,\r\nCue,Label,Up,Down\r\n1,\"Sunrise, slow\",5,3\r\n"
         "2,\"The \"\"big\"\" look\",2.5,\r\n3,\"Two\r\nlines\",1,1\r\n4,Caf\xC3\xA9,0,0\r\n",
         TSpreadsheetEncoding::Utf8Bom,
         ',',
         {{1, {"Romeo & Juliet"}},
          {3, {"Cue", "Label", "Up", "Down"}},
          {4, {"1", "Sunrise, slow", "5", "3"}},
          {5, {"2", "The \"big\" look", "2.5"}},
          {6, {"3", "Two\nlines", "1", "1"}},
          {8, {"4", "Caf\xC3\xA9", "0", "0"}}}},
        {"Excel in a decimal-comma locale: the Windows code page, semicolons, numbers with a comma",
         "Cue;Label;Up;Down\r\n1;Morgenr\xF6te \x96 kalt;2,5;3\r\n2;\"Nacht; leer\";1,5;0\r\n",
         TSpreadsheetEncoding::Windows1252,
         ';',
         {{1, {"Cue", "Label", "Up", "Down"}},
          {2, {"1", "Morgenr\xC3\xB6te \xE2\x80\x93 kalt", "2,5", "3"}},
          {3, {"2", "Nacht; leer", "1,5", "0"}}}},
        {"LibreOffice: UTF-8 without a BOM, LF, every text quoted, empty cells at the end",
         "\"Cue\",\"Label\",\"Up\",\"Follow\"\n1,\"Preset\",5,\n1.5,\"\",0,\"Yes\"\n",
         TSpreadsheetEncoding::Utf8,
         ',',
         {{1, {"Cue", "Label", "Up", "Follow"}}, {2, {"1", "Preset", "5"}}, {3, {"1.5", "", "0", "Yes"}}}},
        {"an online sheet: no BOM, a quoted line break, no line end after the last row",
         "Q,Description,Time\n10,\"Act one\nopens\",0:01:30\n11,Blackout,0",
         TSpreadsheetEncoding::Utf8,
         ',',
         {{1, {"Q", "Description", "Time"}}, {2, {"10", "Act one\nopens", "0:01:30"}}, {4, {"11", "Blackout", "0"}}}},
        {"Excel, Unicode Text: UTF-16 with its byte order mark, tabs",
         "\xFF\xFE" + Utf16Le("Cue\tLabel\r\n1\t\xE9t\xE9\r\n"),
         TSpreadsheetEncoding::Utf16,
         '\t',
         {{1, {"Cue", "Label"}}, {2, {"1", "\xC3\xA9t\xC3\xA9"}}}},
        {"tab-separated text with commas in its cells, blank rows between",
         "Cue\tLabel\tUp\n\n1\tRain, heavy, cold\t5\n \t \n2\tSun, a, b\t3\n",
         TSpreadsheetEncoding::Utf8,
         '\t',
         {{1, {"Cue", "Label", "Up"}}, {3, {"1", "Rain, heavy, cold", "5"}}, {5, {"2", "Sun, a, b", "3"}}}},
        {"old Mac Excel: CR alone ends a line",
         "Cue,Label\r1,One\r2,Two\r",
         TSpreadsheetEncoding::Utf8,
         ',',
         {{1, {"Cue", "Label"}}, {2, {"1", "One"}}, {3, {"2", "Two"}}}},
    };
    // SCOPED_TRACE adds the case's description to any failure raised while it is in scope, so a
    // failure names the file form it came from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TSpreadsheetText sheet = ReadSpreadsheetText(c.bytes);
        EXPECT_EQ(sheet.encoding, c.encoding);
        EXPECT_EQ(sheet.separator, c.separator);
        // A wrong row count ends the test here, since ASSERT returns from the test body; so the
        // loop below never indexes past the end of sheet.rows, and the later cases are not run.
        ASSERT_EQ(sheet.rows.size(), c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(sheet.rows[r].line, c.rows[r].line) << "row " << r;
            EXPECT_EQ(sheet.rows[r].cells, c.rows[r].cells) << "row " << r;
        }
    }
}

TEST(SpreadsheetText, RefusesWhatIsNoSpreadsheetsTextWithTheReason)
{
    // The loop runs kSpreadsheetMaxRows + 1 times, one row past the limit. Each row is four bytes,
    // so the text stays far below the byte limit and the row limit is what refuses it.
    std::string manyRows;
    for (int r = 0; r <= kSpreadsheetMaxRows; ++r)
        manyRows += "1,a\n";
    const struct {
        const char* what;
        // A case that holds a zero byte is built with an explicit length, since a string made from
        // a bare literal would end at the first NUL and lose the rest.
        std::string bytes;
        std::string why;
    } cases[] = {
        {"a workbook", std::string("PK\x03\x04\x14\0\x06\0", 8),
         "it is a workbook (.xlsx or .ods), not text: save the sheet as CSV first"},
        {"an old workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
         "it is an Excel 97-2003 workbook (.xls), not text: save the sheet as CSV first"},
        {"binary data", std::string("Cue,Label\n1,a\0b\n", 16), "it holds binary data (line 2)"},
        {"a quote never closed", "Cue,Label\n1,\"Sunrise\n2,Dusk\n",
         "the quoted cell that starts on line 2 is never closed"},
        {"a million rows", std::string(kSpreadsheetMaxBytes + 1, '\n'),
         "it is larger than 4 MB; a cue list of 1,000 cues is far smaller"},
        {"more rows than a cue list could need", manyRows,
         "it has more than 10,000 rows; a cue list holds at most 1,000 cues"},
        {"a row far too wide", "Cue" + std::string(300, ',') + "x\n", "line 1 has more than 256 cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A read that returns is a failure, and an exception of another type escapes and fails the
        // test too. what() must be the same message in every case, and detail() carries the reason
        // that differs by case.
        try {
            ReadSpreadsheetText(c.bytes);
            ADD_FAILURE() << "read";
        } catch (const ELumoraError& e) {
            EXPECT_STREQ(e.what(), kMsgNotASpreadsheet);
            EXPECT_EQ(e.detail(), c.why);
        }
    }
}

// A separator is the one that splits the rows alike; a decimal comma in a semicolon sheet
// or a comma in a tab-separated label does not mislead it, nor does a title row.
TEST(SpreadsheetText, FindsTheSeparatorThatSplitsTheRowsAlike)
{
    // Each text must come back with this separator; the rows themselves are checked in the first
    // test, so only the separator is compared here.
    const struct {
        const char* text;
        char separator;
    } cases[] = {
        {"Cue;Up\n1;2,5\n2;3,5\n", ';'},
        {"Show: Hamlet, act 1\nCue;Label;Up\n1;a,b;2\n2;c;3\n", ';'},
        {"Cue\tLabel\n1\ta, b, c\n2\td, e\n", '\t'},
        {"Cue,Label,Up\n1,\"x;y\",2\n2,z,3\n", ','},
        {"1\n2\n3\n", ','}, // one column: nothing to tell, the comma
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadSpreadsheetText(c.text).separator, c.separator);
    }
}

} // namespace
} // namespace lumora
