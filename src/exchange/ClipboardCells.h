#pragma once

// Cells on the clipboard, as spreadsheet programs put them there and take them: a block
// of rows, the cells of a row separated by tabs, the rows by line breaks; a cell holding
// a tab, a line break or a double quote in double quotes, its quotes doubled. The grids
// of the editing windows copy their selected cells as such a block, and paste one at the
// cell cursor, each cell read by its column's own rule as if it had been typed there.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class IUserInterface;

// Rows of cell texts; rows need not be of one length.
using TCellBlock = std::vector<std::vector<std::string>>;

// ---- Clipboard text

// The block as clipboard text: every row ends with a line break ("\n"; the system's
// clipboard gives each program its own line ends), a cell that needs it is quoted, and a
// text a spreadsheet would run as a formula gets the paperwork's guard (a ' before it).
std::string CellBlockText(const TCellBlock& block);
// Clipboard text as a block. A row ends at CR LF, LF or a lone CR, and a last line break
// starts no row of its own; a cell that begins with a double quote runs to its closing
// quote over tabs and line breaks ("" is a quote inside it); a cell's guard is taken off.
// An empty text is no rows.
TCellBlock ReadCellBlock(std::string_view text);

// ---- Pasting a block into a grid (rows and columns from 0)

// What a cell makes of a text: the text it takes (the text itself, or the text changed to
// fit, with a note saying how), or why it refuses it.
struct TCellReading {
    std::optional<std::string> text;
    std::string note; // why refused; how changed; empty when taken as it stands

    static TCellReading Taken(std::string text) { return {std::move(text), {}}; }
    static TCellReading Changed(std::string text, std::string how) { return {std::move(text), std::move(how)}; }
    static TCellReading Refused(std::string why) { return {std::nullopt, std::move(why)}; }
};
// The rule of the cell at row, column: what it makes of text.
using TCellRule = std::function<TCellReading(int row, int column, std::string_view text)>;

struct TCellEntry {
    int row = 0;
    int column = 0;
    std::string text;
    friend bool operator==(const TCellEntry&, const TCellEntry&) = default;
};
struct TCellNote {
    int row = 0;
    int column = 0;
    std::string text; // as pasted
    std::string why;
    friend bool operator==(const TCellNote&, const TCellNote&) = default;
};

// Where the cells of a block go and what each takes; nothing is written by it.
struct TCellPaste {
    std::vector<TCellEntry> taken;  // in the block's order, changed texts included
    std::vector<TCellNote> refused; // left as they were
    std::vector<TCellNote> changed; // taken, with how their text was changed
    int outside = 0;                // cells of the block beyond the grid's edge

    // Every cell of the block was taken as it stands.
    bool whole() const { return refused.empty() && changed.empty() && outside == 0; }
    // What the user is told when not whole: how many cells were pasted, then a line per
    // refused or changed cell ("<where> "<text>": <why>"), where names a cell. Empty when
    // whole.
    std::string report(const std::function<std::string(int row, int column)>& where) const;
};

// Tells the user about a paste that was not whole: its report in a warning box.
void TellPaste(const TCellPaste& paste, IUserInterface& ui,
               const std::function<std::string(int row, int column)>& where);

// The block with its first cell at row, column of a grid of rows x columns; a block as
// wide as the grid (whole rows copied) starts at the row's first column.
TCellPaste PasteAt(const TCellBlock& block, int row, int column, int rows, int columns, const TCellRule& rule);
// The block's cells one after another, row by row, into places first..last of a line of
// them (the cue editor's channels): the rule sees row 0 and the place as the column.
TCellPaste PasteInOrder(const TCellBlock& block, int first, int last, const TCellRule& rule);

} // namespace lumora
