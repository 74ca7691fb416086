#include "exchange/ClipboardCells.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

// ---- Reading what spreadsheets put on the clipboard

struct TClipboardCase {
    const char* name;
    std::string text;
    TCellBlock block;
};

class ReadCellBlockTest : public ::testing::TestWithParam<TClipboardCase> {};

TEST_P(ReadCellBlockTest, ReadsTheBlock)
{
    EXPECT_EQ(ReadCellBlock(GetParam().text), GetParam().block);
}

INSTANTIATE_TEST_SUITE_P(
    ClipboardCells, ReadCellBlockTest,
    ::testing::Values(
        TClipboardCase{"Empty", "", {}},
        // One cell as every spreadsheet copies it: with its line break, or (online sheets) without.
        TClipboardCase{"OneCellCrLf", "1:30\r\n", {{"1:30"}}}, TClipboardCase{"OneCellBare", "1:30", {{"1:30"}}},
        TClipboardCase{"EmptyCell", "\r\n", {{""}}},
        // Excel: CR LF after every row, the last one too; empty cells keep their tabs.
        TClipboardCase{"ExcelBlock", "1\tOpening\t5\r\n2\t\t2.5\r\n", {{"1", "Opening", "5"}, {"2", "", "2.5"}}},
        // LibreOffice on Linux: LF; a row of empty cells in the middle stays a row.
        TClipboardCase{"LibreOfficeBlock", "50\t60\n\t\n70\t80\n", {{"50", "60"}, {"", ""}, {"70", "80"}}},
        // Old Mac programs end rows with a lone CR.
        TClipboardCase{"LoneCr", "a\rb\r", {{"a"}, {"b"}}},
        // Quoted cells: a line break, a tab and doubled quotes inside.
        TClipboardCase{"QuotedLineBreak", "\"Lights up\r\nslow\"\t5\r\n", {{"Lights up\r\nslow", "5"}}},
        TClipboardCase{"QuotedTab", "\"a\tb\"\tc\n", {{"a\tb", "c"}}},
        TClipboardCase{"QuotedQuotes", "\"Say \"\"go\"\"\"\n", {{"Say \"go\""}}},
        TClipboardCase{"EmptyQuoted", "\"\"\tx\n", {{"", "x"}}},
        // A quote inside a cell that did not begin with one is a plain character.
        TClipboardCase{"InnerQuote", "12\" gel\t3\n", {{"12\" gel", "3"}}},
        // A quote never closed runs to the end.
        TClipboardCase{"OpenQuote", "\"a\tb\nc", {{"a\tb\nc"}}},
        // Rows of different lengths stay as they are.
        TClipboardCase{"Ragged", "1\t2\t3\n4\n", {{"1", "2", "3"}, {"4"}}},
        // The paperwork's guard in front of a formula-like text comes off; other quotes stay.
        TClipboardCase{"Guarded", "'-Blackout-\t'=1+1\t'Tis\t'\n", {{"-Blackout-", "=1+1", "'Tis", "'"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardCells, TextIsWhatSpreadsheetsTake)
{
    const TCellBlock block = {{"1", "Say \"go\"", ""}, {"2", "two\nlines", "a\tb"}, {"-Blackout-"}};
    EXPECT_EQ(CellBlockText(block), "1\t\"Say \"\"go\"\"\"\t\n2\t\"two\nlines\"\t\"a\tb\"\n'-Blackout-\n");
    EXPECT_EQ(ReadCellBlock(CellBlockText(block)), block); // and back
    EXPECT_EQ(CellBlockText({}), "");
}

// ---- Pasting

// A grid of 4 rows x 3 columns whose column 1 takes whole numbers up to 100, column 2
// names of up to 4 characters (cut to fit), and column 0 nothing.
TCellReading TestRule(int, int column, std::string_view text)
{
    switch (column) {
    case 1:
        if (text.empty() ||
            (text.find_first_not_of("0123456789") == std::string_view::npos && std::stoi(std::string(text)) <= 100))
            return TCellReading::Taken(std::string(text));
        return TCellReading::Refused("not a level");
    case 2:
        if (text.size() > 4)
            return TCellReading::Changed(std::string(text.substr(0, 4)), "cut to 4 characters");
        return TCellReading::Taken(std::string(text));
    default: return TCellReading::Refused("takes no typing");
    }
}

std::string Where(int row, int column)
{
    return "R" + std::to_string(row) + "C" + std::to_string(column);
}

TEST(ClipboardCells, PasteAtTheCursorReadsEachCellByItsColumn)
{
    const TCellPaste paste = PasteAt({{"50", "Front"}, {"150", "Back"}, {"", "Side"}}, 1, 1, 4, 3, TestRule);
    EXPECT_EQ(paste.taken,
              (std::vector<TCellEntry>{{1, 1, "50"}, {1, 2, "Fron"}, {2, 2, "Back"}, {3, 1, ""}, {3, 2, "Side"}}));
    EXPECT_EQ(paste.refused, (std::vector<TCellNote>{{2, 1, "150", "not a level"}}));
    EXPECT_EQ(paste.changed, (std::vector<TCellNote>{{1, 2, "Front", "cut to 4 characters"}}));
    EXPECT_EQ(paste.outside, 0);
    EXPECT_EQ(paste.report(Where), "Pasted 5 of 6 cells.\n"
                                   "Not pasted:\nR2C1 \"150\": not a level\n"
                                   "Pasted with a change:\nR1C2 \"Front\": cut to 4 characters");
}

TEST(ClipboardCells, CellsBeyondTheEdgeAreCounted)
{
    const TCellPaste paste = PasteAt({{"1", "a", "x", "y"}, {"2"}, {"3"}, {"4"}}, 2, 1, 4, 3, TestRule);
    EXPECT_EQ(paste.taken, (std::vector<TCellEntry>{{2, 1, "1"}, {2, 2, "a"}, {3, 1, "2"}}));
    EXPECT_EQ(paste.outside, 4); // "x" and "y" right of the last column, "3" and "4" below the last row
    EXPECT_EQ(paste.report(Where), "Pasted 3 of 7 cells.\n4 cells lie beyond the edge and were not pasted.");
}

TEST(ClipboardCells, WholeRowsStartAtTheFirstColumn)
{
    // Rows copied whole (as wide as the grid) land on the cursor's row from its first column:
    // the read-only first column refuses what differs.
    const TCellPaste paste = PasteAt({{"9", "20", "ab"}}, 0, 2, 4, 3, TestRule);
    EXPECT_EQ(paste.taken, (std::vector<TCellEntry>{{0, 1, "20"}, {0, 2, "ab"}}));
    EXPECT_EQ(paste.refused, (std::vector<TCellNote>{{0, 0, "9", "takes no typing"}}));
}

TEST(ClipboardCells, InOrderFillsALineOfPlaces)
{
    // Channels 505..512: ten levels give eight, two beyond the last.
    const TCellBlock block = {{"1", "2", "3", "4", "5"}, {"6", "7", "", "9", "10"}};
    const auto rule = [](int row, int place, std::string_view text) {
        EXPECT_EQ(row, 0);
        return place == 507 ? TCellReading::Refused("no") : TCellReading::Taken(std::string(text));
    };
    const TCellPaste paste = PasteInOrder(block, 505, 512, rule);
    ASSERT_EQ(paste.taken.size(), 7u);
    EXPECT_EQ(paste.taken.front(), (TCellEntry{0, 505, "1"}));
    EXPECT_EQ(paste.taken[2], (TCellEntry{0, 508, "4"}));
    EXPECT_EQ(paste.taken.back(), (TCellEntry{0, 512, ""})); // an empty cell is pasted too
    EXPECT_EQ(paste.refused, (std::vector<TCellNote>{{0, 507, "3", "no"}}));
    EXPECT_EQ(paste.outside, 2);
}

TEST(ClipboardCells, ALongReportListsTheFirstCellsAndCountsTheRest)
{
    TCellBlock block(20, std::vector<std::string>{"x"});
    const TCellPaste paste = PasteAt(block, 0, 0, 20, 2, TestRule);
    EXPECT_EQ(paste.refused.size(), 20u);
    const std::string report = paste.report(Where);
    EXPECT_NE(report.find("R11C0 \"x\": takes no typing\n... and 8 more."), std::string::npos) << report;
    EXPECT_EQ(report.find("R12C0"), std::string::npos);
    EXPECT_TRUE(PasteAt({{"5"}}, 0, 1, 1, 3, TestRule).report(Where).empty()); // whole: nothing to say
}

} // namespace
} // namespace lumora
