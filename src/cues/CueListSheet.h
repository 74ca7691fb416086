#pragma once

// What the cue list screen does, apart from its widgets: the working copy of the cue
// list, the texts of its grid (one row per cue, one column per field except the levels),
// storing those texts into the working copy with their checks, the type changes, and
// inserting, deleting and copying ranges of cues with their questions and messages.
//
// The grid's texts are the user's until they are stored: a typed name, time, link or
// macro reaches the working copy only when the grid is stored (before every command and
// on closing with Yes). A store whose check fails stores nothing and leaves the texts as
// typed, so a command that goes on regardless never throws the user's typing away.

#include "cues/CueList.h"
#include "cues/CueListDelta.h"
#include "cues/CueListUndo.h"
#include "show/EditorState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora {

// ---- Texts the cue list screen shows

inline constexpr const char kCueListCaption[] = "Cue List";
inline constexpr int kCueListHelpTopic = 110;
inline constexpr const char kMsgCueListFull[] = "You cannot insert any more cues.";
inline constexpr const char kMsgSelectCuesToCopy[] = "Please select 1 or more cues to copy.";
inline constexpr const char kMsgSaveYourChanges[] = "Do you want to save your changes?";

// "Please check your time entries for Cue No. 12.5." and the time-range line below it.
std::string TimeEntriesMessage(std::string_view cueText);
// "Please check your Link entry for Cue No. 12.5."
std::string LinkEntryMessage(std::string_view cueText);
// "Please check your Macro entry for Cue No. 12.5."
std::string MacroEntryMessage(std::string_view cueText);
// How many copies of a Copy Range fell outside 0.1 .. 999.9 and were left out.
std::string CopiesDroppedMessage(int dropped);

// ---- The grid's columns, from 0 as the grid counts them

enum class TCueListColumn : int { Cue, Name, Type, TimeUp, TimeDown, DelayUp, DelayDown, Link, Macro, Count };
inline constexpr int kCueListColumnCount = static_cast<int>(TCueListColumn::Count);
inline constexpr const char* kCueListHeadings[kCueListColumnCount] = {
    "Cue", "Name", "Type", "Time Up", "Time Down", "Delay Up", "Delay Down", "Link", "Macro"};

// The edits not yet saved, as Undo and Redo move between them: the cues that differ from
// the list as opened, and the rows whose texts are typed and not stored yet.
struct TCueListSheetCopy {
    TCueListDelta list;
    std::vector<std::pair<int, std::array<std::string, kCueListColumnCount>>> typed; // row and its texts
    bool pending = false;
    friend bool operator==(const TCueListSheetCopy&, const TCueListSheetCopy&) = default;
};

class TCueListSheet final : public TCueListUndo<TCueListSheetCopy> {
public:
    explicit TCueListSheet(TEditorState& state);
    ~TCueListSheet();

    // ---- Opening
    // The working copy from the show's cue list, the first cue current, the texts from the
    // cues, nothing pending. Cue Only Mode stays as the user last left it.
    void open();
    int count() const { return m_work->count; }
    const TCueList& working() const { return *m_work; }
    bool pending() const { return m_pending; }

    // ---- What the grid shows (row 1..count)
    std::string cellText(int row, TCueListColumn column) const;

    // ---- Edits
    // Kept from one opening of the screen to the next.
    bool cueOnlyMode() const { return m_cueOnly; }
    void setCueOnlyMode(bool on);
    // The grid's current row: the working copy's current cue follows it.
    void setCurrentRow(int row);
    int currentRow() const { return m_work->current; }
    // A key typed into any cell but a type cell.
    void typing() { m_pending = true; }
    // The text a cell was left with (the cue number and the type are not typed into).
    void editCell(int row, TCueListColumn column, std::string_view text);
    // The check on leaving a cell: false, after the message the store would give, when
    // the column's field refuses its text (it stays as typed).
    bool checkCell(int row, TCueListColumn column) const;
    // A type picked from the drop-down list; the type the cue has already changes nothing.
    // A code outside 0..4 raises "Invalid cue type.".
    void chooseType(int row, int code);

    // ---- Storing the grid into the working copy
    // Every row's times, link and macro are checked top to bottom; the first fault shows
    // its message and nothing is stored. Numbers and types are not written here.
    bool storeGrid();

    // ---- Insert, delete, Copy Range
    // The full-list check before the Insert Cue dialog opens.
    bool beforeInsert();
    // The dialog's number and type; refused for a number that is already in the list.
    bool insertCue(std::uint16_t number, std::uint8_t type);
    // Asks first, naming the cue of the row.
    bool deleteCue(int row);
    // The selection check before the Copy Range dialog opens (rows 1..count).
    bool beforeCopyRange(const std::vector<int>& rows);
    // Copies the cues of the rows (in list order) as whole records to numbers starting at
    // target with the spacing they had, replacing cues with the same numbers. Returns how
    // many copies were made.
    int copyRange(std::vector<int> rows, std::uint16_t target);

    // ---- Copy and paste with spreadsheets (rows 1..count)
    // The texts of the rows' cells from column first to last, as clipboard text.
    std::string cellsAsText(const std::vector<int>& rows, TCueListColumn first, TCueListColumn last) const;
    // A block of clipboard text with its first cell at row, column (rows copied whole from
    // the first column): each cell read as if typed into its column, a type by its name,
    // all of it one step; the cells refused are listed. False when there is nothing to
    // paste.
    bool pasteText(std::string_view text, int row, TCueListColumn column);

    // ---- Closing: true when the screen may close (the show's cue list then holds the
    // working copy if the user saved)
    bool queryClose();

    // ---- Undo and Redo (TCueListUndo) of the edits not yet saved (typed cells, types, Insert Cue,
    // Delete Cue, Copy Range). Undoing every edit leaves nothing to save. False: none.

private:
    using TRowTexts = std::array<std::string, kCueListColumnCount>;

    TRowTexts textsOf(int index) const;
    void refillTexts();
    void storeRow(int index);
    bool checkRow(int index) const;
    // The store's message for a text of the column (naming the cue), empty when taken.
    std::string cellMessage(int index, TCueListColumn column, std::string_view text) const;
    bool validRow(int row) const { return row >= 1 && row <= m_work->count; }
    // The list operations with the grid's rows kept in step.
    bool deleteAt(int index);
    bool insertRecord(const TCueRecord& record);
    void afterListChange(bool stored);
    TCueListSheetCopy workingCopy() const override;
    void restore(const TCueListSheetCopy& copy) override;

    TEditorState& m_state;
    std::vector<TRowTexts> m_texts; // row r at r - 1
    bool m_pending = false;
    bool m_cueOnly = false;
};

} // namespace lumora
