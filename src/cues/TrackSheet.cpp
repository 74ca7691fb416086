/*
 * Keeps the tracking editor's state over m_work, a working list loaded from the show's cue list.
 * Each edit sets m_work->current to the edited cue before calling the list's edit, sets m_pending
 * and records an undo step with remember. Text that is not a level is kept in m_kept under its
 * (cue, channel) pair and shown instead of the level until it is replaced, and closing is refused
 * while any such text is neither blank nor a percentage. The selection is one cue and a range of
 * channels; insert and delete move it so it stays on its cue. filled clears m_kept and the
 * report-spelling marks whenever the rows change.
 */
#include "cues/TrackSheet.h"

#include "cues/CueReports.h"
#include "cues/CueTexts.h"
#include "exchange/ClipboardCells.h"
#include "show/Fields.h"
#include "show/LumoraError.h"

#include <algorithm>

namespace lumora {

namespace {

using Icon = IUserInterface::Icon;

// An empty text counts as blank too.
bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch == ' '; });
}

} // namespace

std::string TrackEntryOutOfRangeMessage(int row, int channel)
{
    return "Out-of-range entry at Cue " + std::to_string(row) + ", Channel " + std::to_string(channel) + ".";
}

// One flag per cue, indexed by the 1-based cue number, with slot 0 unused.
TTrackSheet::TTrackSheet(TEditorState& state) : m_state(state), m_reportSpelling(kMaxCues + 1, false) {}

TTrackSheet::~TTrackSheet() = default;

// ---- Opening

void TTrackSheet::open()
{
    // Each opening starts over from the show's list and turns cue-only mode off.
    m_work->Assign(m_state.show().cueList);
    m_work->cueOnlyMode = false;
    m_pending = false;
    filled();
    // A right-click before any level cell was clicked sets channel 2 of the first cue.
    if (m_work->count > 0) {
        m_selCue = 1;
        m_selStart = m_selEnd = 2;
    } else {
        clearSelection();
    }
    // The freshly opened state becomes the base of the undo history.
    rebaseHistory();
}

void TTrackSheet::filled()
{
    m_kept.clear();
    std::fill(m_reportSpelling.begin(), m_reportSpelling.end(), false);
}

// ---- What the sheet shows

std::string TTrackSheet::cueText(int cue) const
{
    return cue >= 1 && cue <= m_work->count ? TenthsText(m_work->cue(cue).number) : std::string();
}

std::string TTrackSheet::typeText(int cue) const
{
    if (cue < 1 || cue > m_work->count)
        return {};
    const std::uint8_t type = m_work->cue(cue).type;
    // Codes beyond kCueMultipart are shown as an empty cell.
    if (type > kCueMultipart) // never drawn as an error box
        return {};
    // A cue whose type was chosen in this sheet shows the report spelling; every other cue shows
    // the plain name.
    return m_reportSpelling[cue] ? ReportCueType(type) : CueTypeName(type);
}

const std::string* TTrackSheet::entryKept(int cue, int channel) const
{
    // Skips the map lookup when nothing is kept.
    if (m_kept.empty())
        return nullptr;
    const auto found = m_kept.find({cue, channel});
    return found == m_kept.end() ? nullptr : &found->second;
}

// ---- Edits

bool TTrackSheet::applyLevelText(int cue, int channel, std::string_view text)
{
    if (!validCell(cue, channel))
        return false;
    m_pending = true;
    // Any new entry replaces an older kept text for the same cell.
    m_kept.erase({cue, channel});
    // ClearChannel and SetLevel act on the current cue, so it must point at this row first.
    m_work->current = static_cast<std::uint16_t>(cue);
    bool applied = true;
    // A blank entry clears the channel, and a percentage becomes a level. Anything else, such as
    // "abc", is kept as text and returns false, yet it still counts as a pending, undoable step.
    if (IsBlank(text)) {
        m_work->ClearChannel(channel);
    } else if (const auto percent = ParsePercent(text)) {
        m_work->SetLevel(m_work->currentCue(), channel, PercentToLevel(*percent));
    } else {
        m_kept[{cue, channel}] = std::string(text);
        applied = false;
    }
    remember("Typing");
    return applied;
}

bool TTrackSheet::checkEntry(int cue, int channel) const
{
    if (!entryKept(cue, channel))
        return true;
    m_state.ui().error(TrackEntryOutOfRangeMessage(cue, channel));
    return false;
}

void TTrackSheet::chooseType(int cue, int code)
{
    // The code is checked before the cue, so a bad code throws even for a row outside the list.
    if (code < kCuePreset || code > kCueMultipart)
        throw ELumoraError(kInvalidCueTypeMessage);
    if (cue < 1 || cue > m_work->count)
        return;
    m_work->current = static_cast<std::uint16_t>(cue);
    m_work->ChangeType(static_cast<std::uint8_t>(code));
    m_pending = true;
    // From now on this row is shown in the report spelling.
    m_reportSpelling[cue] = true;
    remember("Type");
}

// ---- Copy and paste

std::string TTrackSheet::selectionAsText() const
{
    if (!hasSelection())
        return {};
    std::vector<std::string> cells;
    for (int channel = m_selStart; channel <= m_selEnd; ++channel) {
        const int shown = levelShown(m_selCue, channel);
        const std::string* kept = entryKept(m_selCue, channel);
        // Kept text comes first, then the shown level; a channel with neither copies as an empty
        // cell.
        cells.push_back(kept ? *kept : shown < 0 ? std::string() : std::to_string(shown));
    }
    return CellBlockText({cells});
}

bool TTrackSheet::pasteText(std::string_view text, int cue, int column)
{
    const TCellBlock block = ReadCellBlock(text);
    // A start outside the sheet or an empty block returns false, and nothing is reported to the
    // user.
    if (cue < 1 || cue > m_work->count || column < 0 || column >= kTrackColumnCount || block.empty())
        return false;
    const auto rule = [this](int row, int c, std::string_view cell) {
        // The cue column accepts only that cue's own number, trimmed of blanks, so a paste cannot
        // renumber cues.
        if (c == kTrackCueColumn)
            return TrimBlanks(cell) == cueText(row + 1) ? TCellReading::Taken(std::string(cell))
                                                        : TCellReading::Refused(kWhyCueNumber);
        if (c == kTrackTypeColumn) {
            if (const auto type = CueTypeAsPasted(cell))
                return TCellReading::Taken(CueTypeName(*type));
            return TCellReading::Refused(kInvalidCueTypeMessage);
        }
        if (TrimBlanks(cell).empty() || ParsePercent(cell))
            return TCellReading::Taken(std::string(cell));
        return TCellReading::Refused(kWhyNotALevel);
    };
    const TCellPaste paste = PasteAt(block, cue - 1, column, m_work->count, kTrackColumnCount, rule);
    // All accepted cells together become one undo step named Paste.
    if (!paste.taken.empty())
        asOneStep("Paste", [&] {
            for (const TCellEntry& cell : paste.taken) {
                if (cell.column == kTrackTypeColumn) {
                    // The type is changed only when it differs, so an unchanged cue does not
                    // switch to the report spelling.
                    if (const int type = CueTypeFromName(cell.text); m_work->cue(cell.row + 1).type != type)
                        chooseType(cell.row + 1, type);
                } else if (cell.column != kTrackCueColumn) {
                    applyLevelText(cell.row + 1, TrackColumnChannel(cell.column), cell.text);
                }
            }
        });
    // Refused cells are named in the report as cue number plus Cue, Type or Channel n.
    TellPaste(paste, m_state.ui(), [this](int row, int c) {
        const std::string where = "Cue " + cueText(row + 1) + ", ";
        if (c == kTrackCueColumn)
            return where + "Cue";
        if (c == kTrackTypeColumn)
            return where + "Type";
        return where + "Channel " + std::to_string(TrackColumnChannel(c));
    });
    // Returns true even when every cell was refused; TellPaste has already told the user.
    return true;
}

// ---- Selection

bool TTrackSheet::click(int cue, int channel, TChannelClick click)
{
    // Clicks off the channel cells return true, so the window does not beep.
    if (cue < 1 || cue > m_work->count || channel < 1 || channel > kChannels)
        return true; // the cue and type columns select nothing
    switch (click) {
    case TChannelClick::Plain:
        m_selCue = cue;
        m_selStart = m_selEnd = channel;
        return true;
    case TChannelClick::Shift:
        // Shift needs an existing selection, does nothing on another cue, and extends only
        // rightward. For example, with 5..5 selected, Shift on channel 9 gives 5..9, while Shift
        // on channel 3 is refused.
        if (m_selStart == 0)
            return false;
        if (cue != m_selCue)
            return true;
        if (channel < m_selStart)
            return false;
        m_selEnd = channel;
        return true;
    // A click with any other modifier is always refused.
    case TChannelClick::Other: return false;
    }
    return false;
}

void TTrackSheet::clearSelection()
{
    m_selCue = m_selStart = m_selEnd = 0;
}

bool TTrackSheet::setChannelLevels(int percent)
{
    if (!hasSelection() || m_selCue < 1 || m_selCue > m_work->count)
        return false;
    m_work->current = static_cast<std::uint16_t>(m_selCue);
    // The end is capped at kChannels.
    for (int channel = m_selStart; channel <= std::min(m_selEnd, kChannels); ++channel) {
        m_kept.erase({m_selCue, channel});
        // A negative percent clears the channels instead of setting a level.
        if (percent < 0)
            m_work->ClearChannel(channel);
        else
            m_work->SetLevel(m_work->currentCue(), channel, PercentToLevel(percent));
    }
    m_pending = true;
    remember("Set Channel Levels");
    return true;
}

// ---- Insert and delete

bool TTrackSheet::beforeInsert()
{
    return roomForCue(m_state.ui(), kMsgTrackFull);
}

bool TTrackSheet::insertCue(std::uint16_t number, std::uint8_t type)
{
    // A duplicate number is a warning, while every other failure is reported as an error.
    if (holdsNumber(number)) {
        m_state.ui().warning(kMsgTrackDuplicate);
        return false;
    }
    // Refuses 0, numbers above kMaxTenths, and any insert the list itself rejects.
    if (number == 0 || number > kMaxTenths || !m_work->InsertCue(number, type)) {
        m_state.ui().error(kMsgErrorInserting);
        return false;
    }
    m_pending = true;
    filled();
    // The selection stays on its cue, which may have moved down a row.
    if (m_selCue >= m_work->current)
        ++m_selCue;
    remember("Insert Cue");
    return true;
}

bool TTrackSheet::deleteCue(int cue)
{
    if (cue < 1 || cue > m_work->count)
        return false;
    if (!m_state.ui().askYesNo(DeleteCueQuestion(m_work->cue(cue).number), Icon::Confirmation))
        return false;
    m_work->current = static_cast<std::uint16_t>(cue);
    m_work->DeleteCurrent();
    // After the last cue is deleted, current steps back to the new last cue, or to 0 when the list
    // is empty.
    if (m_work->current > m_work->count)
        m_work->current = m_work->count;
    m_pending = true;
    filled();
    // A selection on the deleted cue ends, and one below it moves up a row.
    if (m_selCue == cue)
        clearSelection();
    else if (m_selCue > cue)
        --m_selCue;
    remember("Delete Cue");
    return true;
}

// ---- Closing

bool TTrackSheet::checkTrackLevels() const
{
    // Only a kept entry can be anything but a level; the map runs in sheet order, cue by
    // cue and channel by channel.
    for (const auto& [cell, text] : m_kept) {
        // Kept text that is blank or reads as a percentage passes; the first one that fails is
        // reported and stops the close.
        const auto percent = ParsePercent(text);
        if (!IsBlank(text) && !percent) {
            m_state.ui().error(TrackEntryOutOfRangeMessage(cell.first, cell.second));
            return false;
        }
    }
    return true;
}

bool TTrackSheet::queryClose()
{
    // The same words as the cue editor asks with before another cue is picked.
    return askToKeepList(m_state, m_pending, kMsgKeepPick, "Track", [this] { return checkTrackLevels(); });
}

// ---- Undo and Redo

TTrackSheetCopy TTrackSheet::workingCopy() const
{
    // The selection is not part of the copy, so restore has to check that its cue still exists.
    return {listDelta(), m_kept, m_reportSpelling, m_pending};
}

void TTrackSheet::restore(const TTrackSheetCopy& copy)
{
    restoreList(copy.list);
    m_kept = copy.kept;
    m_reportSpelling = copy.reportSpelling;
    m_pending = copy.pending;
    if (m_selCue > m_work->count)
        clearSelection(); // its cue is gone again
}

} // namespace lumora
