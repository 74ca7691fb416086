/*
 * Runs the cue editor's session, with a working copy of the cue list, the edit-box texts, a
 * channel selection and a level clipboard. Level edits go into the working copy at once through
 * applyLevel, so tracking follows right away. Name, times, link and macro stay as text in m_fields
 * until keep parses them into the cue and publish hands the working copy to the show. Every way
 * off a cue (arrows, pick, insert, close) passes askToKeep or AskKeepChanges, which validate and
 * then keep or discard. Undo snapshots hold the boxes plus only the cues that differ from m_base.
 */
#include "cues/CueEditSession.h"

#include "show/ChannelRun.h"
#include "show/Fields.h"
#include "show/KeepChanges.h"

#include "cues/CueTexts.h"
#include "exchange/ClipboardCells.h"
#include "show/LumoraError.h"
#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora {

namespace {

using Icon = IUserInterface::Icon;

// Channels count from 1, so channel c reads levels[c - 1].
bool ValidChannel(int channel)
{
    return channel >= 1 && channel <= kChannels;
}

} // namespace

std::string DuplicateCueMessage(std::uint16_t number)
{
    return "The cue you entered, " + TenthsText(number) + ", matches one already in the show.";
}

std::string DeleteCueQuestion(std::uint16_t number)
{
    return "Are you sure you want to delete cue " + TenthsText(number) + "?";
}

std::string InvalidChannelEntryMessage(int channel)
{
    return "Invalid entry at channel " + std::to_string(channel) + ".";
}

std::string OutOfRangeChannelEntryMessage(int channel)
{
    return "Out-of-range entry at channel " + std::to_string(channel) + ".";
}

bool CheckLevelCell(IUserInterface& ui, int channel, std::string_view text)
{
    // An empty cell is allowed, since it means the channel is withdrawn.
    if (text.empty())
        return true;
    // The whole-number check comes first, so "abc" gets the invalid message and a whole number
    // like "150" gets the out-of-range one.
    if (!ParseWhole(text)) {
        ui.error(InvalidChannelEntryMessage(channel));
        return false;
    }
    if (!ParsePercent(text)) {
        ui.error(OutOfRangeChannelEntryMessage(channel));
        return false;
    }
    return true;
}

std::string_view CueFieldRefusal(TCueField field, std::string_view text)
{
    switch (field) {
    case TCueField::Name: return {};
    case TCueField::TimeUp:
    case TCueField::TimeDown:
    case TCueField::DelayUp:
    // All four time fields share one range check and one message.
    case TCueField::DelayDown: return ParseTime(text) ? std::string_view() : kMsgTimeRange;
    case TCueField::Link: return ParseLink(text) ? std::string_view() : kMsgLinkRange;
    case TCueField::Macro: return ParseMacro(text) ? std::string_view() : kMsgMacroRange;
    }
    // Reached only for a value outside the listed enumerators; such a value is taken like a name.
    return {};
}

std::optional<std::uint8_t> CueTypeAsPasted(std::string_view text)
{
    // Drops spaces and lowercases ASCII letters, so "Autostart&TRACK" and "Autostart & Track" both
    // become "autostart&track" and match.
    const auto squeezed = [](std::string_view t) {
        std::string s;
        for (const char c : t)
            if (c != ' ')
                s += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    };
    const std::string pasted = squeezed(text);
    // The first type whose squeezed name matches wins; nothing matching gives nullopt rather than
    // an error.
    for (int code = kCuePreset; code <= kCueMultipart; ++code)
        if (squeezed(CueTypeName(code)) == pasted)
            return static_cast<std::uint8_t>(code);
    return std::nullopt;
}

TCueEditSession::TCueEditSession(TEditorState& state) : m_state(state) {}

TCueEditSession::~TCueEditSession() = default;

// ---- Opening and the display

void TCueEditSession::open()
{
    openList(m_state.show().cueList, false);
    // Clearing m_blank lets ready() hold again after a clearDisplay.
    m_blank = false;
    // Paste is turned off, but m_clipboard and m_clipboardCount keep their values.
    m_pasteEnabled = false;
    display();
}

void TCueEditSession::openAt(int index, int channel)
{
    open();
    // An index out of range, or already current, keeps the cue that open put on display.
    if (index >= 1 && index <= m_work->count && index != m_work->current) {
        m_work->current = static_cast<std::uint16_t>(index);
        display();
    }
    // Does nothing when the channel is invalid or no cue is shown.
    clickChannel(channel, TChannelClick::Plain);
}

void TCueEditSession::display()
{
    clearSelection();
    m_pending = false;
    // Boxes are emptied first, so with no cues they stay empty when showFields returns early.
    m_fields.fill({});
    showFields();
    // Rebased last, so Undo cannot step back past the state just shown.
    rebaseHistory();
}

void TCueEditSession::showFields()
{
    if (!hasCues())
        return;
    const TCueRecord& cue = m_work->currentCue();
    auto field = [this](TCueField f) -> std::string& { return m_fields[static_cast<int>(f)]; };
    field(TCueField::Name) = TrimBlanks(cue.name.view());
    field(TCueField::TimeUp) = TenthsText(cue.timeUp);
    field(TCueField::TimeDown) = TenthsText(cue.timeDown);
    field(TCueField::DelayUp) = TenthsText(cue.delayUp);
    field(TCueField::DelayDown) = TenthsText(cue.delayDown);
    // A link of 0 means no link and shows as an empty box.
    field(TCueField::Link) = cue.link == 0 ? std::string() : TenthsText(cue.link);
    field(TCueField::Macro) = BlankIfZeroLead(std::to_string(cue.macro));
}

void TCueEditSession::clearDisplay()
{
    // m_blank makes ready() false, so levelText, typeShown and the edits return empty or false
    // while the working copy is untouched.
    m_blank = true;
    m_fields.fill({});
    clearSelection();
    rebaseHistory();
}

std::string TCueEditSession::cueLabel() const
{
    if (!hasCues())
        return kCueLabelNoCues;
    return kCueLabelPrefix + TenthsText(m_work->currentCue().number);
}

std::string TCueEditSession::cueNumberText(int index) const
{
    // An index outside 1..count gives empty text instead of reading a slot.
    if (index < 1 || index > m_work->count)
        return {};
    return TenthsText(m_work->cue(index).number);
}

std::optional<std::uint8_t> TCueEditSession::typeShown() const
{
    if (!ready())
        return std::nullopt;
    return m_work->currentCue().type;
}

std::string TCueEditSession::levelText(int channel) const
{
    if (!ready() || !ValidChannel(channel))
        return {};
    const TCueRecord& cue = m_work->currentCue();
    const int percent = LevelToPercent(cue.levels[channel - 1]);
    // A hard 0 shows as "0", but a 0 the cue does not set itself shows as an empty cell.
    if (percent == 0 && !TCueList::IsHard(cue, channel))
        return {};
    return std::to_string(percent);
}

bool TCueEditSession::levelTracked(int channel) const
{
    if (!ready() || !ValidChannel(channel))
        return false;
    const TCueRecord& cue = m_work->currentCue();
    // A channel is tracked only in a track-type cue whose hard bit for it is clear.
    return TCueList::IsTrackType(cue) && !TCueList::IsHard(cue, channel);
}

bool TCueEditSession::channelHighlighted(int channel) const
{
    // m_selStart of 0 means nothing is selected.
    return m_selStart != 0 && channel >= m_selStart && channel <= m_selEnd;
}

bool TCueEditSession::canGoBack() const
{
    return hasCues() && !m_work->IsFirst();
}

bool TCueEditSession::canGoForward() const
{
    return hasCues() && !m_work->IsLast();
}

// ---- Edits

void TCueEditSession::setCueOnlyMode(bool on)
{
    // Neither marks the cue pending nor records an undo step. It changes how SetLevel and
    // ClearChannel spread later edits: the next cue gets a hard bit instead of being retracked.
    m_work->cueOnlyMode = on;
}

void TCueEditSession::editField(TCueField field, std::string_view text)
{
    // Only the text is stored; it is parsed when the changes are kept.
    m_fields[static_cast<int>(field)] = std::string(text);
    m_pending = true;
    // Indexed by the enum value, so the order must match TCueField.
    static constexpr const char* kNames[kCueFieldCount] = {"Name",     "Time Up", "Time Down", "Delay Up",
                                                           "Delay Down", "Link",  "Macro"};
    remember(kNames[static_cast<int>(field)], true); // typing one box is one step
}

bool TCueEditSession::checkField(TCueField field) const
{
    const std::string_view refused = CueFieldRefusal(field, fieldText(field));
    if (refused.empty())
        return true;
    m_state.ui().error(refused);
    return false;
}

void TCueEditSession::changeType(std::string_view typeName)
{
    // CueTypeFromName throws for an unknown name, and it does so before the ready check, even with
    // no cue on display.
    const std::uint8_t type = CueTypeFromName(typeName);
    if (!ready() || m_work->currentCue().type == type)
        return;
    // Leaving a track type clears the hard mask; becoming one hardens the channels where the cue
    // before or this cue shows a level.
    m_work->ChangeType(type);
    m_pending = true;
    remember("Type");
}

void TCueEditSession::levelTyped()
{
    if (ready())
        m_pending = true;
}

void TCueEditSession::applyLevel(int channel, std::optional<int> percent)
{
    // Sets a hard level on the current cue, then retracks the following track cues. In cue-only
    // mode it hardens the next cue instead.
    if (percent)
        m_work->SetLevel(m_work->currentCue(), channel, PercentToLevel(*percent));
    else
        m_work->ClearChannel(channel);
}

bool TCueEditSession::applyLevelText(int channel, std::string_view text)
{
    if (!ready() || !ValidChannel(channel))
        return false;
    // An empty or all-space cell withdraws the channel.
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        applyLevel(channel, std::nullopt);
    } else if (!ParseWhole(text)) {
        m_state.ui().error(InvalidChannelEntryMessage(channel));
        return false;
    } else if (const auto percent = ParsePercent(text)) {
        applyLevel(channel, *percent);
    } else {
        // The text is a whole number but outside 0..100.
        m_state.ui().error(OutOfRangeChannelEntryMessage(channel));
        return false;
    }
    // Reached only after a level was applied; a refused text changes nothing and records no step.
    m_pending = true;
    remember("Typing");
    return true;
}

// ---- Selection, clipboard, Set Channel Levels

bool TCueEditSession::clickChannel(int channel, TChannelClick click)
{
    if (!ready() || !ValidChannel(channel))
        return false;
    // ClickChannelRun updates m_selStart and m_selEnd in place.
    return ClickChannelRun(m_selStart, m_selEnd, channel, click);
}

void TCueEditSession::clearSelection()
{
    m_selStart = 0;
    m_selEnd = 0;
}

bool TCueEditSession::copyLevels()
{
    if (!ready() || !hasSelection())
        return false;
    // The count is the selection's width: channels 10..13 copy 4 values. m_clipboard holds
    // kChannels, so any selection fits.
    m_clipboardCount = m_selEnd - m_selStart + 1;
    for (int i = 0; i < m_clipboardCount; ++i) {
        const std::string text = levelText(m_selStart + i);
        // Going through levelText makes an untouched 0 copy as empty, which withdraws on paste,
        // while a hard 0 copies as 0.
        m_clipboard[i] = text.empty() ? std::nullopt : ParsePercent(text);
    }
    m_pasteEnabled = true;
    return true;
}

bool TCueEditSession::pasteLevels()
{
    if (!ready() || !hasSelection() || !m_pasteEnabled)
        return false;
    // Pasting starts at the selection's start whatever its width, and stops at the last channel.
    // Four values pasted at 511 reach only 511 and 512.
    for (int i = 0; i < m_clipboardCount && m_selStart + i <= kChannels; ++i)
        applyLevel(m_selStart + i, m_clipboard[i]);
    m_pending = true;
    remember("Paste");
    return true;
}

std::string TCueEditSession::levelsAsText() const
{
    if (!ready() || !hasSelection())
        return {};
    std::vector<std::string> levels;
    for (int channel = m_selStart; channel <= m_selEnd; ++channel)
        levels.push_back(levelText(channel));
    return CellBlockText({levels});
}

bool TCueEditSession::pasteText(std::string_view text, int channel)
{
    // A selection overrides the channel passed in.
    if (hasSelection())
        channel = m_selStart;
    const TCellBlock block = ReadCellBlock(text);
    if (!ready() || !ValidChannel(channel) || block.empty())
        return false;
    // Blank cells and percents are taken; anything else is refused with kWhyNotALevel for
    // TellPaste to list.
    const TCellPaste paste = PasteInOrder(block, channel, kChannels, [](int, int, std::string_view cell) {
        if (TrimBlanks(cell).empty() || ParsePercent(cell))
            return TCellReading::Taken(std::string(cell));
        return TCellReading::Refused(kWhyNotALevel);
    });
    if (!paste.taken.empty()) {
        // Every taken cell is applied inside one step, so a single Undo reverts the whole paste.
        asOneStep("Paste", [&] {
            for (const TCellEntry& cell : paste.taken)
                applyLevel(cell.column, ParsePercent(cell.text));
            m_pending = true;
        });
    }
    // Refused or overflowing cells are reported even when nothing was taken, and the call still
    // returns true.
    TellPaste(paste, m_state.ui(), [](int, int place) { return "Channel " + std::to_string(place); });
    return true;
}

bool TCueEditSession::setChannelLevels(int percent)
{
    if (!ready() || !hasSelection())
        return false;
    // A negative percent withdraws the channels and anything above 100 becomes 100; 150 sets 100
    // and -1 withdraws.
    const std::optional<int> value = percent < 0 ? std::nullopt : std::optional<int>(std::min(percent, 100));
    for (int channel = m_selStart; channel <= m_selEnd; ++channel)
        applyLevel(channel, value);
    clearSelection();
    m_pending = true;
    remember("Set Channel Levels");
    return true;
}

// ---- Keeping and leaving

bool TCueEditSession::validate() const
{
    // Name is not checked because it takes any text; the first refusal stops the checks after its
    // message.
    for (TCueField field : {TCueField::TimeUp, TCueField::TimeDown, TCueField::DelayUp, TCueField::DelayDown,
                            TCueField::Link, TCueField::Macro})
        if (!checkField(field))
            return false;
    // Each channel is checked as drawn from the working copy; the first bad cell ends validation.
    for (int channel = 1; channel <= kChannels; ++channel)
        if (!CheckLevelCell(m_state.ui(), channel, levelText(channel)))
            return false;
    return true;
}

void TCueEditSession::keep(bool retrack)
{
    TCueRecord& cue = m_work->currentCue();
    cue.name = fieldText(TCueField::Name); // a longer text keeps its first 16 characters
    // A text that does not parse keeps the cue's old value; callers run validate first.
    cue.timeUp = ParseTime(fieldText(TCueField::TimeUp)).value_or(cue.timeUp);
    cue.timeDown = ParseTime(fieldText(TCueField::TimeDown)).value_or(cue.timeDown);
    cue.delayUp = ParseTime(fieldText(TCueField::DelayUp)).value_or(cue.delayUp);
    cue.delayDown = ParseTime(fieldText(TCueField::DelayDown)).value_or(cue.delayDown);
    cue.link = ParseLink(fieldText(TCueField::Link)).value_or(cue.link);
    cue.macro = ParseMacro(fieldText(TCueField::Macro)).value_or(cue.macro);
    // The levels are in the working copy already, with their tracking.
    if (retrack) {
        const int k = m_work->current;
        // For a track cue the run starts one earlier, so the cue itself retakes from its
        // predecessor. With current 3, RetrackRun(2) tracks cue 3 from 2, then 4, and so on up to
        // the first cue that is not a track cue.
        m_work->RetrackRun(TCueList::IsTrackType(cue) && k > 1 ? k - 1 : k);
    }
    publish();
    m_pending = false;
    rebaseHistory(); // kept: its edits are the show's step now
}

void TCueEditSession::discard()
{
    // Saved because Assign overwrites current and cueOnlyMode from the show's list.
    const std::uint16_t current = m_work->current;
    const bool cueOnly = m_work->cueOnlyMode;
    m_work->Assign(m_state.show().cueList);
    // Clamped in case the show's list holds fewer cues.
    m_work->current = std::min<std::uint16_t>(current, m_work->count);
    m_work->cueOnlyMode = cueOnly;
    display(); // the boxes go back to what the cue holds
}

void TCueEditSession::publish()
{
    publishList(m_state, "Cue Editor");
}

bool TCueEditSession::askToKeep(TLeaveReason reason)
{
    // Nothing pending, or no cue, lets the user leave without a question.
    if (!m_pending || !hasCues())
        return true;
    // Pick has its own wording; Arrows and Insert share kMsgKeepArrows.
    const char* question = reason == TLeaveReason::Pick ? kMsgKeepPick : kMsgKeepArrows;
    switch (m_state.ui().askYesNoCancel(question, Icon::Confirmation)) {
    case IUserInterface::Answer::Yes:
        // A failed check keeps the user on the cue with the changes still pending.
        if (!validate())
            return false;
        // Only leaving through the cue list retracks.
        keep(reason == TLeaveReason::Pick);
        return true;
    case IUserInterface::Answer::No: discard(); return true;
    case IUserInterface::Answer::Cancel: return false;
    }
    return false;
}

bool TCueEditSession::goBack()
{
    if (!canGoBack() || !askToKeep(TLeaveReason::Arrows))
        return false;
    --m_work->current;
    display();
    return true;
}

bool TCueEditSession::goForward()
{
    if (!canGoForward() || !askToKeep(TLeaveReason::Arrows))
        return false;
    ++m_work->current;
    display();
    return true;
}

bool TCueEditSession::pick(int index)
{
    // An invalid index is refused before any question.
    if (index < 1 || index > m_work->count || !askToKeep(TLeaveReason::Pick))
        return false;
    m_work->current = static_cast<std::uint16_t>(index);
    display();
    return true;
}

// ---- Insert and delete

bool TCueEditSession::beforeInsert()
{
    if (!askToKeep(TLeaveReason::Insert))
        return false;
    return roomForCue(m_state.ui(), kMsgCuesFull);
}

bool TCueEditSession::insertCue(std::uint16_t number, std::uint8_t type)
{
    // Checked here because InsertSorted accepts equal numbers and puts the new cue before the
    // existing one.
    if (holdsNumber(number)) {
        m_state.ui().error(DuplicateCueMessage(number));
        return false;
    }
    if (!m_work->InsertCue(number, type)) {
        m_state.ui().error(kMsgErrorInserting);
        return false;
    }
    // InsertCue made the new cue current, so the display that follows shows it.
    publish();
    m_blank = false;
    display();
    return true;
}

bool TCueEditSession::deleteCurrent()
{
    if (!hasCues())
        return false;
    if (!m_state.ui().askYesNo(DeleteCueQuestion(m_work->currentCue().number), Icon::Confirmation))
        return false;
    m_work->DeleteCurrent();
    if (m_work->current > m_work->count)
        m_work->current = m_work->count; // 0 once the last cue is gone
    publish();
    display();
    return true;
}

// ---- Undo and Redo

TCueEditCopy TCueEditSession::workingCopy() const
{
    // Only the cues that differ from m_base are stored, which keeps each snapshot small.
    TCueEditCopy copy{m_fields, m_pending, {}};
    // Inserting and deleting start a new history, so both lists hold the same cues.
    for (int k = 1; k <= workCount(); ++k)
        if (!(m_work->cue(k) == m_base->cue(k)))
            copy.cues.emplace_back(k, m_work->cue(k));
    return copy;
}

void TCueEditSession::restore(const TCueEditCopy& copy)
{
    // Every changed cue is first reset to m_base, so cues changed after the snapshot go back too;
    // then the snapshot's records are laid over them.
    for (int k = 1; k <= m_work->count; ++k)
        if (!(m_work->cue(k) == m_base->cue(k)))
            m_work->cue(k) = m_base->cue(k);
    for (const auto& [k, record] : copy.cues)
        m_work->cue(k) = record;
    m_fields = copy.fields;
    m_pending = copy.pending;
}

bool TCueEditSession::queryClose()
{
    // The question is asked only with pending changes and a cue. Keeping does not retrack, and a
    // failed check refuses the close.
    return AskKeepChanges(m_state.ui(), m_pending && hasCues(), kMsgKeepClose, [this] {
        if (!validate())
            return false;
        keep(false);
        return true;
    });
}

} // namespace lumora
