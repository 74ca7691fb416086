/*
 * Converts a block of cell texts to and from tab-separated clipboard text, and maps a pasted block
 * onto a grid through a rule for each cell. CellBlockText adds the spreadsheet guard to each cell
 * and quotes it where needed. ReadCellBlock undoes both. PasteAt and PasteInOrder walk the block,
 * count the cells that fall beyond the target, and pass every other cell to Read, which sorts the
 * rule's answer into the taken, changed and refused lists of a TCellPaste. Nothing writes to the
 * grid here. report and TellPaste turn a paste that is not whole into warning text.
 */
#include "exchange/ClipboardCells.h"

#include "exchange/Paperwork.h"
#include "show/UserInterface.h"

#include <algorithm>

namespace lumora {

namespace {

constexpr std::size_t kListedLines = 12; // per list in a report; the rest are counted

// Quoting is needed for a tab, CR, LF or double quote, since each would otherwise split the cell
// or open a quoted cell when read back.
bool NeedsQuotes(std::string_view cell)
{
    return cell.find_first_of("\t\r\n\"") != std::string_view::npos;
}

// Each quote inside is doubled: a"b becomes "a""b", which ReadCellBlock reads back as a"b.
std::string Quoted(std::string_view cell)
{
    std::string text = "\"";
    for (const char c : cell) {
        if (c == '"')
            text += '"';
        text += c;
    }
    text += '"';
    return text;
}

// A cell copied from this program: the guard in front of a text a spreadsheet would run
// as a formula comes off again.
std::string Unguarded(std::string cell)
{
    // The ' comes off only when SpreadsheetText would guard the rest again; otherwise it belongs
    // to the text and stays. A lone ' is never touched, because of the size check.
    if (cell.size() > 1 && cell.front() == '\'') {
        const std::string rest = cell.substr(1);
        if (SpreadsheetText(rest) != rest)
            return rest;
    }
    return cell;
}

// An empty list adds nothing, not even its heading. With 15 notes, 12 lines are written and then
// "... and 3 more.".
void List(std::string& report, const char* heading, const std::vector<TCellNote>& notes,
          const std::function<std::string(int, int)>& where)
{
    if (notes.empty())
        return;
    report += '\n';
    report += heading;
    for (std::size_t i = 0; i < notes.size() && i < kListedLines; ++i) {
        const TCellNote& n = notes[i];
        report += '\n' + where(n.row, n.column) + " \"" + n.text + "\": " + n.why;
    }
    if (notes.size() > kListedLines)
        report += "\n... and " + std::to_string(notes.size() - kListedLines) + " more.";
}

// One cell of the block read by its place's rule.
void Read(TCellPaste& paste, int row, int column, const std::string& text, const TCellRule& rule)
{
    // No text means refused, with the note as the reason. Text with a note is recorded twice: as
    // changed (with the text as pasted) and as taken (with the rule's text). So taken holds every
    // accepted cell.
    TCellReading reading = rule(row, column, text);
    if (!reading.text) {
        paste.refused.push_back({row, column, text, std::move(reading.note)});
        return;
    }
    if (!reading.note.empty())
        paste.changed.push_back({row, column, text, std::move(reading.note)});
    paste.taken.push_back({row, column, std::move(*reading.text)});
}

} // namespace

// ---- Clipboard text

std::string CellBlockText(const TCellBlock& block)
{
    std::string text;
    for (const auto& row : block) {
        // Tabs go only between cells. Every row, the last one included, ends with "\n", which
        // ReadCellBlock does not count as an extra row.
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += '\t';
            // The guard is added before quoting, so a guarded cell that needs quotes keeps its '
            // inside the quotes.
            const std::string cell = SpreadsheetText(row[c]);
            text += NeedsQuotes(cell) ? Quoted(cell) : cell;
        }
        text += '\n';
    }
    return text;
}

TCellBlock ReadCellBlock(std::string_view text)
{
    TCellBlock block;
    std::vector<std::string> row;
    std::string cell;
    bool open = false; // a row has begun (a cell or a tab read since the last line break)
    std::size_t i = 0;
    const auto endCell = [&] {
        row.push_back(Unguarded(std::move(cell)));
        cell.clear();
    };
    // open is reset here so that a final line break starts no further row.
    const auto endRow = [&] {
        endCell();
        block.push_back(std::move(row));
        row.clear();
        open = false;
    };
    while (i < text.size()) {
        const char c = text[i];
        // A quote opens a quoted cell only at the start of a cell; anywhere else it is an ordinary
        // character. "a""b"\tc reads as a"b and c. A quote that is never closed runs to the end of
        // the text.
        if (c == '"' && cell.empty()) {
            // A quoted cell: to the closing quote; what follows it up to the tab or the
            // line break belongs to the cell as well, as spreadsheets read it.
            open = true;
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
            continue;
        }
        if (c == '\t') {
            endCell();
            open = true;
            ++i;
        } else if (c == '\r' || c == '\n') {
            // An empty line between two breaks still gives a row with one empty cell.
            endRow();
            // CR LF is taken as one break.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else {
            cell += c;
            open = true;
            ++i;
        }
    }
    // Text without a final break has its last row closed here; a lone "\t" gives one row of two
    // empty cells.
    if (open)
        endRow();
    return block;
}

// ---- Pasting

std::string TCellPaste::report(const std::function<std::string(int row, int column)>& where) const
{
    if (whole())
        return {};
    // Changed cells are already among taken, so they are not counted twice. For example, 3 taken,
    // 1 refused and 2 outside gives "Pasted 3 of 6 cells.".
    const std::size_t cells = taken.size() + refused.size() + static_cast<std::size_t>(outside);
    std::string text =
        "Pasted " + std::to_string(taken.size()) + " of " + std::to_string(cells) + (cells == 1 ? " cell." : " cells.");
    List(text, "Not pasted:", refused, where);
    List(text, "Pasted with a change:", changed, where);
    if (outside > 0)
        text += '\n' + std::to_string(outside) +
                (outside == 1 ? " cell lies beyond the edge and was not pasted."
                              : " cells lie beyond the edge and were not pasted.");
    return text;
}

void TellPaste(const TCellPaste& paste, IUserInterface& ui,
               const std::function<std::string(int row, int column)>& where)
{
    if (!paste.whole())
        ui.warning(paste.report(where));
}

TCellPaste PasteAt(const TCellBlock& block, int row, int column, int rows, int columns, const TCellRule& rule)
{
    TCellPaste paste;
    const auto widest =
        std::max_element(block.begin(), block.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    // Only a widest row exactly as wide as the grid moves the start to column 0; an empty block
    // has no widest row and keeps the column.
    if (widest != block.end() && static_cast<int>(widest->size()) == columns)
        column = 0;
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const int at = row + static_cast<int>(r);
            const int in = column + static_cast<int>(c);
            // Cells beyond any edge, including negative places, are counted but never passed to
            // the rule.
            if (at < 0 || at >= rows || in < 0 || in >= columns)
                ++paste.outside;
            else
                Read(paste, at, in, block[r][c], rule);
        }
    return paste;
}

TCellPaste PasteInOrder(const TCellBlock& block, int first, int last, const TCellRule& rule)
{
    TCellPaste paste;
    int place = first;
    for (const auto& row : block)
        for (const std::string& text : row) {
            // place keeps counting across rows. With first 5, last 7 and a 2x2 block, places 5, 6
            // and 7 are read and the fourth cell is outside.
            if (place > last)
                ++paste.outside;
            else
                Read(paste, 0, place, text, rule);
            ++place;
        }
    return paste;
}

} // namespace lumora
