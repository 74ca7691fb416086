/*
 * Edits one sub of the show through a working copy held as text, m_work, so nothing reaches the
 * show until store. Each edit changes only m_work, marks it modified and records an undo step.
 * store writes back only the level cells, times and name that were actually edited, so untouched
 * stored values stay exactly as they are. Every move to another sub and closing pass through
 * askToKeep first; refresh then loads the new sub and starts its history afresh. A run of channels
 * from m_selStart to m_selEnd, with 0 meaning none, is the target of Set Channel Levels, copy and
 * paste.
 */
#include "subs/SubEditSession.h"

#include "cues/CueEditSession.h"
#include "cues/CueTexts.h"
#include "show/ChannelRun.h"
#include "show/Fields.h"
#include "show/KeepChanges.h"
#include "show/LumoraError.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

using Icon = IUserInterface::Icon;

// The editor shows the name without trailing blanks and stores it padded on the right.
constexpr TNameField kSubNameField{16, TNameField::Pad::Right, TNameField::Trim::Right};

bool ValidChannel(int channel)
{
    // Channels count from 1; m_work.cells[channel - 1] holds channel's text.
    return channel >= 1 && channel <= kSubChannels;
}

bool Blank(std::string_view text)
{
    // An empty text, or one made only of blanks, counts as blank.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string LevelCellText(std::uint8_t level)
{
    const int percent = LevelToPercent(level);
    // A level that comes to 0 percent shows as an empty cell, any other as its number ("50").
    return percent == 0 ? std::string() : std::to_string(percent);
}

} // namespace

std::string SubTypeName(int type)
{
    switch (type) {
    case kSubNormal: return "Normal";
    case kSubInhibit: return "Inhibit";
    case kSubSolo: return "Solo";
    // None and any unknown code have no name.
    default: return {};
    }
}

TSubEditSession::TSubEditSession(TEditorState& state) : m_state(state)
{
    // Loads the sub the session starts on, so the working copy is never empty.
    refresh();
}

// ---- Opening and the display

void TSubEditSession::open(int page, int sub)
{
    // Both numbers fall back together: open(0, 5) opens page 1, sub 1, not page 1, sub 5.
    const bool exists = page >= 1 && page <= kSubPages && sub >= 1 && sub <= kSubsPerPage;
    m_page = exists ? page : 1;
    m_sub = exists ? sub : 1;
    refresh();
}

TSub& TSubEditSession::current() const
{
    return m_state.show().sub(m_page, m_sub);
}

void TSubEditSession::refresh()
{
    const TSub& sub = current();
    // A selected run never carries over to another sub.
    clearSelection();
    for (int c = 0; c < kSubChannels; ++c)
        m_work.cells[c] = LevelCellText(sub.Levels[c]);
    // No cell is touched yet, so store would leave every level as it is.
    m_work.touched.reset();
    m_work.name = kSubNameField.text(sub.Name.view());
    m_work.times = {TenthsText(sub.TimeUp), TenthsText(sub.TimeHold), TenthsText(sub.TimeDown)};
    m_timeEdited.fill(false);
    m_nameEdited = false;
    // A code above Solo shows as None.
    m_work.type = sub.SubType <= kSubSolo ? sub.SubType : std::uint8_t{kSubNone};
    m_work.modified = false;
    beginHistory();
}

std::string TSubEditSession::label() const
{
    return "Page " + std::to_string(m_page) + ", Sub " + std::to_string(m_sub);
}

const std::string& TSubEditSession::levelText(int channel) const
{
    // A reference to a static empty string, so an invalid channel still gets text that outlives
    // the call.
    static const std::string none;
    return ValidChannel(channel) ? m_work.cells[channel - 1] : none;
}

bool TSubEditSession::channelHighlighted(int channel) const
{
    // m_selStart is 0 when nothing is selected.
    return m_selStart != 0 && channel >= m_selStart && channel <= m_selEnd;
}

std::optional<std::pair<int, int>> TSubEditSession::nonEmpty(int step) const
{
    // Subs are counted across pages from 0: page 2, sub 1 with step -1 gives index kSubsPerPage -
    // 1, which maps back to page 1, sub kSubsPerPage. The sub on display is never a result.
    int index = (m_page - 1) * kSubsPerPage + (m_sub - 1) + step;
    for (; index >= 0 && index < kSubPages * kSubsPerPage; index += step) {
        const int page = index / kSubsPerPage + 1;
        const int sub = index % kSubsPerPage + 1;
        // Only subs with a type count; empty (None) subs are skipped.
        if (m_state.show().sub(page, sub).SubType != kSubNone)
            return std::pair{page, sub};
    }
    return std::nullopt;
}

bool TSubEditSession::canGoBack() const
{
    return nonEmpty(-1).has_value();
}

bool TSubEditSession::canGoForward() const
{
    return nonEmpty(+1).has_value();
}

// ---- Edits

void TSubEditSession::markChanged()
{
    m_work.modified = true;
    // Any edit to an empty sub makes it a Normal one.
    if (m_work.type == kSubNone)
        m_work.type = kSubNormal;
}

void TSubEditSession::editName(std::string_view text)
{
    // Only the first 16 bytes are kept.
    m_work.name = std::string(text.substr(0, 16));
    m_nameEdited = true;
    markChanged();
    remember("Name", true);
}

void TSubEditSession::editTime(TSubTime time, std::string_view text)
{
    m_work.times[static_cast<int>(time)] = std::string(text);
    m_timeEdited[static_cast<int>(time)] = true;
    markChanged();
    static constexpr const char* kNames[] = {"Time Up", "Time Hold", "Time Down"};
    remember(kNames[static_cast<int>(time)], true);
}

void TSubEditSession::chooseType(std::uint8_t type)
{
    // An unknown code is refused before anything changes; markChanged runs first so the chosen
    // type is the one that stays.
    if (type < kSubNormal || type > kSubSolo)
        throw ELumoraError("Invalid sub type.");
    markChanged();
    m_work.type = type;
    remember("Type");
}

void TSubEditSession::levelTyped()
{
    markChanged();
}

void TSubEditSession::editLevel(int channel, std::string_view text)
{
    if (!ValidChannel(channel))
        return;
    // Blank text is stored as an empty cell, which store turns into level 0.
    m_work.cells[channel - 1] = Blank(text) ? std::string() : std::string(text);
    m_work.touched.set(channel - 1);
    markChanged();
    remember("Typing");
}

void TSubEditSession::setLevel(int channel, std::optional<int> percent)
{
    // The channel is not checked here: the callers pass channels of the selected run and mark the
    // change themselves.
    m_work.cells[channel - 1] = percent ? std::to_string(*percent) : std::string();
    m_work.touched.set(channel - 1);
}

bool TSubEditSession::checkTime(TSubTime time) const
{
    // A time not edited on this visit is the show's own, even above 999.9 s.
    if (!m_timeEdited[static_cast<int>(time)] || ParseTime(timeText(time)))
        return true;
    m_state.ui().error(kMsgSubValidTime);
    return false;
}

// ---- Selection, Set Channel Levels, copy and paste

bool TSubEditSession::clickChannel(int channel, TSubClick click)
{
    if (!ValidChannel(channel))
        return false;
    return ClickChannelRun(m_selStart, m_selEnd, channel, click);
}

void TSubEditSession::clearSelection()
{
    m_selStart = 0;
    m_selEnd = 0;
}

bool TSubEditSession::setChannelLevels(int percent)
{
    if (!hasSelection())
        return false;
    // A negative percent clears the cells; anything above 100 is cut down: 150 sets 100, -1 sets
    // empty cells.
    const std::optional<int> value = percent < 0 ? std::nullopt : std::optional<int>(std::min(percent, 100));
    for (int channel = m_selStart; channel <= m_selEnd; ++channel)
        setLevel(channel, value);
    clearSelection();
    markChanged();
    remember("Set Channel Levels");
    return true;
}

bool TSubEditSession::copyLevels()
{
    if (!hasSelection())
        return false;
    m_copyCount = m_selEnd - m_selStart + 1;
    for (int i = 0; i < m_copyCount; ++i) {
        const std::string& text = m_work.cells[m_selStart - 1 + i];
        // A cell that is empty or does not read as a percent is copied as -1, which paste turns
        // back into an empty cell.
        m_copy[i] = text.empty() ? -1 : ParsePercent(text).value_or(-1);
    }
    return true;
}

bool TSubEditSession::pasteLevels()
{
    if (!hasSelection())
        return false;
    // The paste starts at the first selected channel and runs for the copied count whatever the
    // selection's length, stopping after the last channel: ten copied from a start three channels
    // before the end pastes four.
    for (int i = 0; i < m_copyCount && m_selStart + i <= kSubChannels; ++i)
        setLevel(m_selStart + i, m_copy[i] < 0 ? std::nullopt : std::optional<int>(m_copy[i]));
    markChanged();
    remember("Paste");
    return true;
}

// ---- Checks and storing

bool TSubEditSession::checkAllTimes() const
{
    // Every refusal is told: a box that holds no number gets the same message.
    for (int i = 0; i < 3; ++i)
        if (m_timeEdited[i] && !kTimeField.read(m_work.times[i])) {
            m_state.ui().error(kMsgSubAllTimes);
            return false;
        }
    return true;
}

bool TSubEditSession::checkLevels() const
{
    for (int channel = 1; channel <= kSubChannels; ++channel)
        if (!CheckLevelCell(m_state.ui(), channel, m_work.cells[channel - 1]))
            return false;
    return true;
}

void TSubEditSession::store()
{
    TSub& sub = current();
    // An empty sub takes the working name even when it was not typed, so a new sub gets one.
    if (m_nameEdited || sub.SubType == kSubNone)
        sub.Name = kSubNameField.read(m_work.name);
    std::uint16_t* times[] = {&sub.TimeUp, &sub.TimeHold, &sub.TimeDown};
    for (int i = 0; i < 3; ++i)
        if (const auto tenths = kTimeField.read(m_work.times[i]); m_timeEdited[i] && tenths)
            *times[i] = *tenths.value;
    sub.SubType = SubTypeFromCode(m_work.type);
    for (int c = 0; c < kSubChannels; ++c) {
        if (!m_work.touched.test(c))
            continue; // never typed over: the stored level stays exactly as it was
        const std::string& text = m_work.cells[c];
        if (text.empty())
            sub.Levels[c] = 0;
        else if (const auto percent = ParsePercent(text))
            sub.Levels[c] = PercentToLevel(*percent);
    }
    m_work.touched.reset();
    m_timeEdited.fill(false);
    m_nameEdited = false;
    m_work.modified = false;
    kept(m_state, "Submaster Editor");
}

bool TSubEditSession::keepWithChecks()
{
    // Times are checked before levels, and the first failure stops the keep with nothing stored.
    if (!checkAllTimes() || !checkLevels())
        return false;
    store();
    return true;
}

// ---- Moving

bool TSubEditSession::askToKeep()
{
    // Taken before the question, since a Yes stores and clears modified.
    const bool pending = m_work.modified;
    if (!AskKeepChanges(m_state.ui(), m_work.modified, kMsgSubKeepChanges, [this] { return keepWithChecks(); }))
        return false;
    m_work.modified = false; // No drops the changes
    if (pending)
        beginHistory(); // kept or dropped: the edits are no longer the window's
    return true;
}

bool TSubEditSession::goBack()
{
    // Already at the first sub: no question and no move.
    if (m_page == 1 && m_sub == 1)
        return false;
    if (!askToKeep())
        return false;
    const auto target = nonEmpty(-1);
    // Reached after the question has been answered, so the edits are already kept or dropped when
    // this throws.
    if (!target)
        throw ELumoraError(kMsgSubUnderrun);
    std::tie(m_page, m_sub) = *target;
    refresh();
    return true;
}

bool TSubEditSession::goForward()
{
    if (m_page == kSubPages && m_sub == kSubsPerPage)
        return false;
    if (!askToKeep())
        return false;
    const auto target = nonEmpty(+1);
    if (!target)
        throw ELumoraError(kMsgSubOverrun);
    std::tie(m_page, m_sub) = *target;
    refresh();
    return true;
}

bool TSubEditSession::enterPageSub(std::string_view pageText, std::string_view subText)
{
    const auto page = ParseWhole(pageText);
    const auto sub = ParseWhole(subText);
    // A bad entry is refused before the keep question, so the edits stay untouched.
    if (!page || *page < 1 || *page > kSubPages || !sub || *sub < 1 || *sub > kSubsPerPage) {
        m_state.ui().error(kMsgSubInvalidEntry);
        return false;
    }
    // A keep whose checks fail stays on the sub with its edits, as the arrows do.
    if (!askToKeep())
        return false;
    // Unlike the arrows, an entry can open an empty sub.
    m_page = static_cast<int>(*page);
    m_sub = static_cast<int>(*sub);
    refresh();
    return true;
}

// ---- Delete Sub

bool TSubEditSession::deleteSub()
{
    if (!m_state.ui().askYesNo(kMsgSubClearQuestion, Icon::Confirmation))
        return false;
    // Pending edits are not asked about: the refresh below drops them along with the cleared sub.
    ResetSub(current());
    m_state.changedBy("Delete Sub"); // the show itself changed
    refresh();
    return true;
}

// ---- Closing

bool TSubEditSession::queryClose()
{
    // True lets the window close once the changes are kept or dropped.
    return askToKeep();
}

} // namespace lumora
