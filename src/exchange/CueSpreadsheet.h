#pragma once

// The stage manager's cue list as a spreadsheet: reading one into the show and writing the
// show's cue list out in the same columns.
//
// Reading finds the header row (the column names people use, in any case and spacing,
// below any title rows), reads each row below it, and plans on a copy of the show what the
// import does: a row whose cue exists changes that cue's label, times, follow and link and
// macro (never its levels); a row with a new number inserts a cue as Insert Cue does, a
// Track cue that tracks the cue before it; a row that cannot be taken is listed with its
// line and why, and nothing of it is taken. The plan lists every change as the show
// comparison does, and is applied as one step of the show's history.
//
// How the sheet's columns meet the cue record:
// - Up / Time / In is the fade up (`timeUp`), Down / Out the fade down (`timeDown`);
// - Delay / Up Delay / Wait is the delay before the fade up (`delayUp`), Down Delay the one
//   before the fade down (`delayDown`);
// - Follow / Auto / Autofollow marks a cue that starts by itself: the Autostart types
//   ("Autostart & Preset", "Autostart & Track"); a cue without the mark is a Preset or
//   Track cue. The console has no follow time: the mark is a yes or a no.
// - Link / Goto is the cue this cue links to (`link`), Macro the macro it runs.
// An empty Label or time cell leaves that field as it is (an unknown time is not a 0); an
// empty Follow, Link or Macro cell means none, as the export writes none. A cell that reads
// as the export writes the cue's field changes nothing, so an export imported into the same
// show changes nothing, even where a show read from a damaged file holds what no row could
// set (a time above 999.9 s, a cue number twice).

#include "check/ShowDiff.h"
#include "exchange/SpreadsheetText.h"
#include "print/ReportFiles.h"
#include "show/Show.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class TEditorState;

// ---- Texts

inline constexpr const char kCueSheetImportStep[] = "Import Cue List"; // the step in the show's history
inline constexpr const char kCueSheetChangesNothing[] = "The import changes nothing.";
inline constexpr const char kMsgCueSheetNoHeader[] =
    "No header row was recognised (a row that names the Cue column and another one).";

// ---- The columns

enum class TCueSheetColumn { None, Cue, Label, Up, Down, UpDelay, DownDelay, Follow, Link, Macro };
inline constexpr int kCueSheetColumnCount = 10; // None included

// The heading the export writes: "Cue", "Label", "Up", "Down", "Up Delay", "Down Delay",
// "Follow", "Link", "Macro"; "(not taken)" for None.
std::string_view CueSheetColumnHeading(TCueSheetColumn column);
// The word `lumora-cli cues import --columns` takes: "cue", "label", "up", "down",
// "up-delay", "down-delay", "follow", "link", "macro", "-" for None.
std::string_view CueSheetColumnKey(TCueSheetColumn column);
std::optional<TCueSheetColumn> CueSheetColumnOfKey(std::string_view key);
// The column a heading names, in the spellings people use (Cue / Cue # / Q, Label / Name
// / Description, Up / Time / Up Time / In, ...), case, spaces and punctuation ignored;
// nothing for a heading it does not know.
std::optional<TCueSheetColumn> CueSheetColumnOfHeading(std::string_view heading);

// A column of the sheet that is not taken, and why.
struct TCueSheetSkippedColumn {
    int column = 0;      // from 1
    std::string heading; // as the sheet has it (empty without a header)
    std::string why;
};

// Which column of the sheet is what, and where the cue rows begin.
struct TCueSheetLayout {
    bool header = false;                  // a header row was recognised
    int headerLine = 0;                   // its line in the file
    std::size_t firstRow = 0;             // the first row of cues (an index into the sheet's rows)
    std::vector<TCueSheetColumn> columns; // per column of the sheet, from column 1
    std::vector<TCueSheetSkippedColumn> skipped;
    bool hasCueColumn() const;
};

// The header among the first rows: the first row that names the Cue column and one
// more; the rows above it are titles. No header: layout.header is false and every
// column None (the user says which is what).
TCueSheetLayout FindCueSheetLayout(const TSpreadsheetText& sheet);
// The user's columns, the rows of cues from firstRow on (all of them in a sheet without a
// recognised header). A column named twice is taken the first time.
TCueSheetLayout CueSheetLayoutOf(const TSpreadsheetText& sheet, std::vector<TCueSheetColumn> columns,
                                 std::size_t firstRow = 0);
// The number of columns the sheet's rows have (the widest).
int CueSheetWidth(const TSpreadsheetText& sheet);

// ---- Values as spreadsheets write them (spaces around ignored)

// Seconds ("5", "2.5", "2,5", "2.50"), `m:ss`, `m:ss.t`, or `h:mm:ss` as a time value is
// written ("0:01:30"): tenths 0..9999; nothing for anything else.
std::optional<std::uint16_t> CueSheetTime(std::string_view text);
// A cue number 0.1..999.9 with at most one decimal (point or comma).
std::optional<std::uint16_t> CueSheetNumber(std::string_view text);
// The tenths of a number written so, whatever its range (a show read from a damaged file
// may hold a cue above 999.9).
std::optional<long> CueSheetTenths(std::string_view text);
// A Follow cell: yes (Yes, Y, X, ✓, TRUE, Auto, A, F, Follow, 1 and the words of other
// languages' TRUE), no (empty, No, N, FALSE, -, 0, ...), or nothing for anything else.
std::optional<bool> CueSheetFollow(std::string_view text);

// ---- The plan

// A row that is not taken: its line, its cue as written, and every reason.
struct TCueSheetSkippedRow {
    int line = 0;
    std::string cue;
    std::vector<std::string> reasons;
};

struct TCueSheetPlan {
    std::unique_ptr<TShow> show; // the show as the import leaves it
    TShowDiff changes;           // the show now against `show`: every change the import makes
    std::vector<TCueSheetSkippedRow> skippedRows;
    std::vector<TCueSheetSkippedColumn> skippedColumns;
    // Taken, but not quite as written: labels cut to 16 characters or with characters the
    // console cannot hold, the title rows above the header.
    std::vector<std::string> remarks;
    int rowsTaken = 0;

    bool changesNothing() const { return changes.same(); }
};

// Plans the import on a copy: the show does not change. Cue Only Mode plays no part:
// a new cue always tracks the cue before it.
TCueSheetPlan PlanCueSheetImport(const TShow& show, const TSpreadsheetText& sheet, const TCueSheetLayout& layout);

// "Cues: 2 added, 3 changed" (as Merge counts), "Rows not taken: 1", "Columns not taken:
// Page, Notes".
std::vector<std::string> CueSheetSummaryLines(const TCueSheetPlan& plan);
// "line 12: cue 5.55: not a cue number of 0.1 to 999.9 with at most one decimal"
std::string CueSheetSkippedRowLine(const TCueSheetSkippedRow& row);
// "column 4 \"Page\": not a column of this console's cues"
std::string CueSheetSkippedColumnLine(const TCueSheetSkippedColumn& column);
// The preview as text: the summary, the rows and columns not taken, the remarks, then the
// show comparison's own text; or kCueSheetChangesNothing and the rest.
std::string FormatCueSheetPreview(const TCueSheetPlan& plan);

// The one change of the show: the planned cue list replaces the show's, and the show
// counts as changed by kCueSheetImportStep. False (and nothing changed) for a plan that
// changes nothing.
bool ApplyCueSheetImport(TEditorState& state, TCueSheetPlan&& plan);

// ---- Writing

// The cells the export writes for a cue, by column (index: the column's number in
// TCueSheetColumn; None is empty): the number and times in seconds ("12.5", "0"), the
// label as the Cue List shows it (control characters as blanks) with the paperwork's
// guard against spreadsheet formulas, Follow "Yes" for a cue that starts by itself and
// empty otherwise, Link and Macro empty for none. Reading a row back, a cell that reads
// exactly so is no change of that field, whatever the field holds.
using TCueSheetCells = std::array<std::string, kCueSheetColumnCount>;
TCueSheetCells CueSheetCellsOf(const TCueRecord& cue);

// The header (Cue, Label, Up, Up Delay, Down, Down Delay, Follow, Link, Macro) and one row
// per cue in list order.
std::vector<TReportRow> CueSheetExportRows(const TShow& show);
// The rows as a CSV file spreadsheets open as they are: UTF-8 with a BOM (without one,
// Excel reads the Windows code page), commas, CR LF.
std::string CueSheetExportText(const TShow& show);

} // namespace lumora
