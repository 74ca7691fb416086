/*
 * Holds the cue list screen's working copy of the cues together with one row of texts per cue,
 * kept at index row-1. Typed texts stay as typed, and the records are left untouched, until
 * storeGrid has checked every row and then parses all of them into the records. Type changes,
 * inserts, deletes and range copies first try to store the grid, then change the working list and
 * keep the text rows in step, and each change records an undo step under a name. An undo copy
 * holds a delta of the list plus only the rows whose texts differ from their records, and
 * m_pending marks changes that the user is asked about when the screen closes.
 */
#include "cues/CueListSheet.h"

#include "cues/CueEditSession.h"
#include "cues/CueTexts.h"
#include "exchange/ClipboardCells.h"
#include "show/Fields.h"
#include "show/LumoraError.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <optional>

namespace lumora {

namespace {

using Icon = IUserInterface::Icon;

// The fields of the cue editor's boxes, whose rules every cue screen shares.
TCueField FieldOf(TCueListColumn column)
{
    // The Cue, Name and Type columns fall to the Name field; the callers handle those columns
    // themselves before a field check is used.
    switch (column) {
    case TCueListColumn::TimeUp: return TCueField::TimeUp;
    case TCueListColumn::TimeDown: return TCueField::TimeDown;
    case TCueListColumn::DelayUp: return TCueField::DelayUp;
    case TCueListColumn::DelayDown: return TCueField::DelayDown;
    case TCueListColumn::Link: return TCueField::Link;
    case TCueListColumn::Macro: return TCueField::Macro;
    default: return TCueField::Name;
    }
}

// A type code the list should never hold must not stop the grid from drawing.
std::string TypeText(std::uint8_t code)
{
    // Codes above Multipart are drawn as blank, because CueTypeName raises an error for them.
    return code <= kCueMultipart ? CueTypeName(code) : std::string();
}

constexpr int Col(TCueListColumn column)
{
    return static_cast<int>(column);
}

} // namespace

std::string TimeEntriesMessage(std::string_view cueText)
{
    return "Please check your time entries for Cue No. " + std::string(cueText) + ".\n" + kMsgTimeRange;
}

std::string LinkEntryMessage(std::string_view cueText)
{
    return "Please check your Link entry for Cue No. " + std::string(cueText) + ".";
}

std::string MacroEntryMessage(std::string_view cueText)
{
    return "Please check your Macro entry for Cue No. " + std::string(cueText) + ".";
}

// One dropped cue gets the singular wording.
std::string CopiesDroppedMessage(int dropped)
{
    if (dropped == 1)
        return "1 cue was not copied: its new number would fall outside 0.1 to 999.9.";
    return std::to_string(dropped) + " cues were not copied: their new numbers would fall outside 0.1 to 999.9.";
}

TCueListSheet::TCueListSheet(TEditorState& state) : m_state(state) {}

TCueListSheet::~TCueListSheet() = default;

// ---- Opening

void TCueListSheet::open()
{
    // The sheet's own Cue Only Mode is handed to openList, and the texts are rebuilt from the
    // fresh records, so typing from an earlier opening does not survive.
    openList(m_state.show().cueList, m_cueOnly);
    m_pending = false;
    refillTexts();
    rebaseHistory();
}

// ---- Texts

TCueListSheet::TRowTexts TCueListSheet::textsOf(int index) const
{
    const TCueRecord& cue = m_work->cue(index);
    // The Cue and Type cells stay blank in the texts; cellText reads them from the record, so a
    // type change shows at once.
    TRowTexts texts; // the number and the type are drawn from the cue itself
    texts[Col(TCueListColumn::Name)] = TrimBlanks(cue.name.view());
    texts[Col(TCueListColumn::TimeUp)] = TenthsText(cue.timeUp);
    texts[Col(TCueListColumn::TimeDown)] = TenthsText(cue.timeDown);
    texts[Col(TCueListColumn::DelayUp)] = TenthsText(cue.delayUp);
    texts[Col(TCueListColumn::DelayDown)] = TenthsText(cue.delayDown);
    // A link or macro of 0 means none and is shown as an empty cell.
    texts[Col(TCueListColumn::Link)] = cue.link == 0 ? std::string() : TenthsText(cue.link);
    texts[Col(TCueListColumn::Macro)] = cue.macro == 0 ? std::string() : std::to_string(cue.macro);
    return texts;
}

void TCueListSheet::refillTexts()
{
    m_texts.clear();
    m_texts.reserve(m_work->count);
    for (int index = 1; index <= m_work->count; ++index)
        m_texts.push_back(textsOf(index));
}

std::string TCueListSheet::cellText(int row, TCueListColumn column) const
{
    // An invalid row or the Count end marker yields an empty cell.
    if (!validRow(row) || column == TCueListColumn::Count)
        return {};
    const TCueRecord& cue = m_work->cue(row);
    switch (column) {
    case TCueListColumn::Cue: return TenthsText(cue.number);
    case TCueListColumn::Type: return TypeText(cue.type);
    default: return m_texts[row - 1][Col(column)];
    }
}

// ---- Edits

void TCueListSheet::setCueOnlyMode(bool on)
{
    // The mode is kept both in the sheet, which survives the next opening, and in the working
    // list, which the tracking rules read.
    m_cueOnly = on;
    m_work->cueOnlyMode = on;
}

void TCueListSheet::setCurrentRow(int row)
{
    if (validRow(row))
        m_work->current = static_cast<std::uint16_t>(row);
}

void TCueListSheet::editCell(int row, TCueListColumn column, std::string_view text)
{
    // The cue number cannot be typed, and the type changes only through chooseType.
    if (!validRow(row) || column == TCueListColumn::Cue || column == TCueListColumn::Type ||
        column == TCueListColumn::Count)
        return;
    m_texts[row - 1][Col(column)] = std::string(text);
    m_pending = true;
    // Every accepted keystroke batch becomes its own undo step named "Typing".
    remember("Typing");
}

void TCueListSheet::chooseType(int row, int code)
{
    // An out-of-range code raises the error before the row is even checked.
    if (code < kCuePreset || code > kCueMultipart)
        throw ELumoraError(kInvalidCueTypeMessage);
    // Choosing the type a cue already has records no step.
    if (!validRow(row) || m_work->cue(row).type == code)
        return;
    // Storing first puts the typed values into the records before ChangeType works on them; if a
    // check fails, the texts are not refilled and stay as typed.
    const bool stored = storeGrid(); // the type changes even when a check fails
    m_pending = true;
    // ChangeType acts on the current cue, so the row is made current first.
    m_work->current = static_cast<std::uint16_t>(row);
    m_work->ChangeType(static_cast<std::uint8_t>(code));
    if (stored)
        refillTexts();
    remember("Type");
}

// ---- Storing

std::string TCueListSheet::cellMessage(int index, TCueListColumn column, std::string_view text) const
{
    // Cue, Name and Type are never refused here; the other columns are refused only when the
    // shared field rules give a reason.
    if (column == TCueListColumn::Cue || column == TCueListColumn::Name || column == TCueListColumn::Type ||
        CueFieldRefusal(FieldOf(column), text).empty())
        return {};
    const std::string cueText = TenthsText(m_work->cue(index).number); // as the first column shows it
    switch (column) {
    case TCueListColumn::Link: return LinkEntryMessage(cueText);
    case TCueListColumn::Macro: return MacroEntryMessage(cueText);
    // The four time columns share one message.
    default: return TimeEntriesMessage(cueText);
    }
}

bool TCueListSheet::checkRow(int index) const
{
    // Only the first refused column of a row is reported, as one error, and the check stops there.
    for (TCueListColumn column : {TCueListColumn::TimeUp, TCueListColumn::TimeDown, TCueListColumn::DelayUp,
                                  TCueListColumn::DelayDown, TCueListColumn::Link, TCueListColumn::Macro})
        if (const std::string message = cellMessage(index, column, m_texts[index - 1][Col(column)]); !message.empty()) {
            m_state.ui().error(message);
            return false;
        }
    return true;
}

bool TCueListSheet::checkCell(int row, TCueListColumn column) const
{
    if (!validRow(row) || column == TCueListColumn::Count)
        return true;
    const std::string message = cellMessage(row, column, m_texts[row - 1][Col(column)]);
    if (!message.empty())
        m_state.ui().error(message);
    return message.empty();
}

// Relies on checkRow having accepted this row, so that each parse gives a value to dereference.
void TCueListSheet::storeRow(int index)
{
    const TRowTexts& texts = m_texts[index - 1];
    TCueRecord& cue = m_work->cue(index);
    cue.name = texts[Col(TCueListColumn::Name)];
    cue.timeUp = *ParseTime(texts[Col(TCueListColumn::TimeUp)]);
    cue.timeDown = *ParseTime(texts[Col(TCueListColumn::TimeDown)]);
    cue.delayUp = *ParseTime(texts[Col(TCueListColumn::DelayUp)]);
    cue.delayDown = *ParseTime(texts[Col(TCueListColumn::DelayDown)]);
    cue.link = *ParseLink(texts[Col(TCueListColumn::Link)]);
    cue.macro = *ParseMacro(texts[Col(TCueListColumn::Macro)]);
}

// All rows are checked before any is stored, so one bad cell leaves every record unchanged and
// only its error is shown.
bool TCueListSheet::storeGrid()
{
    for (int index = 1; index <= m_work->count; ++index)
        if (!checkRow(index))
            return false;
    for (int index = 1; index <= m_work->count; ++index)
        storeRow(index);
    m_pending = false;
    return true;
}

// ---- List changes with the rows kept in step

bool TCueListSheet::deleteAt(int index)
{
    // DeleteCurrent removes the current cue, so the index is made current and the text row at the
    // same position is removed.
    m_work->current = static_cast<std::uint16_t>(index);
    if (!m_work->DeleteCurrent())
        return false;
    m_texts.erase(m_texts.begin() + (index - 1));
    return true;
}

bool TCueListSheet::insertRecord(const TCueRecord& record)
{
    if (!m_work->InsertSorted(record))
        return false;
    // The new text row goes in at the slot that InsertSorted leaves as current.
    m_texts.insert(m_texts.begin() + (m_work->current - 1), textsOf(m_work->current));
    return true;
}

void TCueListSheet::afterListChange(bool stored)
{
    // After a store the texts are those of the cues; otherwise they stay as typed.
    if (stored)
        refillTexts();
    // A delete can leave current at count + 1, which is pulled back to the last cue, or to 0 when
    // the list is empty.
    if (m_work->current > m_work->count)
        m_work->current = m_work->count;
    m_pending = true;
}

// ---- Insert

bool TCueListSheet::beforeInsert()
{
    return roomForCue(m_state.ui(), kMsgCueListFull);
}

bool TCueListSheet::insertCue(std::uint16_t number, std::uint8_t type)
{
    // A duplicate number is refused before anything is stored.
    if (holdsNumber(number)) {
        m_state.ui().error(DuplicateCueMessage(number));
        return false;
    }
    const bool stored = storeGrid(); // the insert goes on when a check fails
    m_work->cueOnlyMode = m_cueOnly;
    // A number of 0, one above kMaxTenths, or a failed InsertCue all give the same insert error.
    if (number == 0 || number > kMaxTenths || !m_work->InsertCue(number, type)) {
        m_state.ui().error(kMsgErrorInserting);
        return false;
    }
    m_texts.insert(m_texts.begin() + (m_work->current - 1), textsOf(m_work->current));
    afterListChange(stored);
    remember("Insert Cue");
    return true;
}

// ---- Delete

bool TCueListSheet::deleteCue(int row)
{
    if (!validRow(row))
        return false;
    if (!m_state.ui().askYesNo(DeleteCueQuestion(m_work->cue(row).number), Icon::Confirmation))
        return false;
    // The mode is set before the delete so that DeleteCurrent applies the tracking rules the user
    // chose.
    m_work->cueOnlyMode = m_cueOnly;
    m_work->current = static_cast<std::uint16_t>(row);
    const bool stored = storeGrid(); // the delete goes on when a check fails
    deleteAt(row);
    afterListChange(stored);
    remember("Delete Cue");
    return true;
}

// ---- Copy Range

bool TCueListSheet::beforeCopyRange(const std::vector<int>& rows)
{
    // A warning is given only when none of the selected rows is valid; a partly valid selection
    // goes on.
    if (std::none_of(rows.begin(), rows.end(), [this](int row) { return validRow(row); })) {
        m_state.ui().warning(kMsgSelectCuesToCopy);
        return false;
    }
    return true;
}

int TCueListSheet::copyRange(std::vector<int> rows, std::uint16_t target)
{
    // Invalid rows are dropped and duplicates removed, so each cue is copied once, in row order.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return !validRow(row); }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty() || target == 0 || target > kMaxTenths)
        return 0;
    const bool stored = storeGrid(); // the copy goes on when a check fails

    // Whole records, taken before any cue is replaced; each keeps its distance from the
    // first one. A number the console cannot hold is left out and reported below.
    const long base = m_work->cue(rows.front()).number;
    std::vector<TCueRecord> copies;
    int outOfRange = 0;
    for (int row : rows) {
        TCueRecord copy = m_work->cue(row);
        // Signed long arithmetic keeps a result below 1 or above kMaxTenths from wrapping before
        // it is checked.
        const long number = long(target) + (long(copy.number) - base);
        if (number < 1 || number > kMaxTenths) {
            ++outOfRange;
            continue;
        }
        copy.number = static_cast<std::uint16_t>(number);
        copies.push_back(copy);
    }

    m_work->cueOnlyMode = m_cueOnly;
    // Cues that already hold a copy's number are deleted first, the source cues among them, which
    // is why the copies were taken beforehand; the index does not advance after a delete because
    // the next cue moves into that slot.
    for (const TCueRecord& copy : copies)
        for (int index = 1; index <= m_work->count;)
            if (m_work->cue(index).number == copy.number)
                deleteAt(index);
            else
                ++index;
    // The copies go in as they are, without tracking fix-ups; those that do not fit into
    // a full list are left out.
    int made = 0;
    // insertRecord fails once the list is full, so made can be smaller than the number of copies.
    for (const TCueRecord& copy : copies)
        made += insertRecord(copy) ? 1 : 0;
    afterListChange(stored);
    remember("Copy Range");
    // Cues dropped for their number are reported after the step is recorded; cues left out because
    // the list was full are only reflected in the returned count.
    if (outOfRange > 0)
        m_state.ui().warning(CopiesDroppedMessage(outOfRange));
    return made;
}

// ---- Copy and paste

std::string TCueListSheet::cellsAsText(const std::vector<int>& rows, TCueListColumn first, TCueListColumn last) const
{
    // Each valid row becomes one line of the cells from first to last, all drawn as cellText shows
    // them.
    TCellBlock block;
    for (const int row : rows) {
        if (!validRow(row))
            continue;
        std::vector<std::string>& cells = block.emplace_back();
        for (int column = Col(first); column <= Col(last); ++column)
            cells.push_back(cellText(row, static_cast<TCueListColumn>(column)));
    }
    return CellBlockText(block);
}

bool TCueListSheet::pasteText(std::string_view text, int row, TCueListColumn column)
{
    const TCellBlock block = ReadCellBlock(text);
    if (!validRow(row) || column == TCueListColumn::Count || block.empty())
        return false;
    // Row and column come 0-based here: a Cue cell is taken only if it matches the number already
    // shown, so pasting never renumbers a cue; a name is cut to 16 characters; a type is stored
    // under its exact name.
    const auto rule = [this](int r, int c, std::string_view cell) {
        const auto column = static_cast<TCueListColumn>(c);
        switch (column) {
        case TCueListColumn::Cue:
            return TrimBlanks(cell) == cellText(r + 1, column) ? TCellReading::Taken(std::string(cell))
                                                               : TCellReading::Refused(kWhyCueNumber);
        case TCueListColumn::Name:
            if (cell.size() > 16)
                return TCellReading::Changed(std::string(cell.substr(0, 16)), "cut to its first 16 characters");
            return TCellReading::Taken(std::string(cell));
        case TCueListColumn::Type:
            if (const auto type = CueTypeAsPasted(cell))
                return TCellReading::Taken(CueTypeName(*type));
            return TCellReading::Refused(kInvalidCueTypeMessage);
        default:
            if (const std::string_view why = CueFieldRefusal(FieldOf(column), cell); !why.empty())
                return TCellReading::Refused(std::string(why));
            return TCellReading::Taken(std::string(cell));
        }
    };
    // PasteAt fits the block to the existing rows and columns and sorts the cells into taken,
    // changed and refused.
    const TCellPaste paste = PasteAt(block, row - 1, Col(column), m_work->count, kCueListColumnCount, rule);
    if (!paste.taken.empty()) {
        // The whole paste is recorded as one undo step.
        asOneStep("Paste", [&] {
            for (const TCellEntry& cell : paste.taken) {
                const int at = cell.row + 1;
                const auto c = static_cast<TCueListColumn>(cell.column);
                // Pasted types take effect at once through ChangeType; the Cue cells were only
                // compared and are not written.
                if (c == TCueListColumn::Type) {
                    const std::uint8_t type = CueTypeFromName(cell.text);
                    if (m_work->cue(at).type != type) {
                        m_work->current = static_cast<std::uint16_t>(at);
                        m_work->ChangeType(type);
                    }
                } else if (c != TCueListColumn::Cue) {
                    m_texts[at - 1][cell.column] = cell.text;
                }
            }
            m_pending = true;
        });
    }
    // Paste problems are reported by cue number and column heading.
    TellPaste(paste, m_state.ui(), [this](int r, int c) {
        return "Cue " + TenthsText(m_work->cue(r + 1).number) + ", " + kCueListHeadings[c];
    });
    // True once the block and the target cell are usable, even when no cell was taken.
    return true;
}

// ---- Closing

bool TCueListSheet::queryClose()
{
    // The keeping action is storeGrid, so a failing check is reported to the user.
    return askToKeepList(m_state, m_pending, kMsgSaveYourChanges, "Cue List", [this] { return storeGrid(); });
}

// ---- Undo and Redo

TCueListSheetCopy TCueListSheet::workingCopy() const
{
    // Only rows whose texts differ from their records are saved, which keeps undo copies small.
    TCueListSheetCopy copy{listDelta(), {}, m_pending};
    for (int index = 1; index <= m_work->count; ++index)
        if (m_texts[index - 1] != textsOf(index))
            copy.typed.emplace_back(index, m_texts[index - 1]);
    return copy;
}

void TCueListSheet::restore(const TCueListSheetCopy& copy)
{
    // Texts are rebuilt from the restored records, then the saved typed rows are laid back over
    // them.
    restoreList(copy.list);
    refillTexts();
    for (const auto& [row, texts] : copy.typed)
        m_texts[row - 1] = texts;
    m_pending = copy.pending;
}

} // namespace lumora
