/*
 * Keeps the effect editor's working copy of one show effect and moves it between the show and the
 * user's edits. showEffect fills a 100-by-512 cell array from the show's entries, plus the name,
 * type and time texts. Typed cells, Set Channel Levels, Clear Effect and the text fields change
 * only this copy; each sets a changed flag and calls remember for Undo. store turns the filled
 * cells back into sorted entries and writes them, with the changed texts, into the show's effect
 * only after every check passes. m_marked lists every index whose mark is set, so emptying,
 * copying and storing walk only those cells, never all 51200.
 */
#include "effects/EffectSheet.h"

#include "print/ReportChoice.h"
#include "show/Fields.h"
#include "show/KeepChanges.h"
#include "show/LumoraError.h"
#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora {

namespace {

// Shown without trailing blanks, stored as typed (at most 16 characters).
constexpr TNameField kEffectNameField{kEffectNameLength, TNameField::Pad::None, TNameField::Trim::Right};


} // namespace

std::string EffectEntryOutOfRangeMessage(int step, int channel)
{
    return "Out-of-range entry at Step " + std::to_string(step) + ", Channel " + std::to_string(channel) + ".";
}

std::optional<std::uint16_t> ReadEffectTime(std::string_view text)
{
    // value is empty when the field rejects the text, and checkTime and store both take that as a
    // bad time.
    return TTenthsField({.message = kMsgEffectTime, .minutes = true}).read(text).value;
}

// All 51200 cells start empty (-1) and unmarked, and m_marked stays in step with m_marks, listing
// exactly the marked indices.
TEffectSheet::TEffectSheet(TEditorState& state)
    : m_state(state), m_cells(kEffectCells, -1), m_marks(kEffectCells, false)
{
    m_marked.reserve(kEffectEntries * 2);
}

// ---- Opening and choosing

void TEffectSheet::open()
{
    // Always effect 1, and any pending edits are dropped without asking, which is what reload
    // relies on.
    m_current = 1;
    emptySheet();
    showEffect();
}

void TEffectSheet::reload()
{
    open();
}

bool TEffectSheet::choose(int effect, const TAskName& askName)
{
    if (effect < 1 || effect > kEffects)
        return false;
    // Pending edits are offered for keeping first, and a kept store runs on the effect still
    // current; a cancel or a failed store leaves m_current unchanged.
    const bool goOn = AskKeepChanges(m_state.ui(), modified(), kMsgKeepEffectChanges, [&] { return store(askName); });
    if (!goOn)
        return false;
    m_current = effect;
    emptySheet();
    showEffect();
    return true;
}

// Resets only the marked cells, which are the only ones not already -1 and unmarked, so the whole
// array ends empty. The selection and the changed flags are left for the caller to reset.
void TEffectSheet::emptySheet()
{
    for (const int i : m_marked) {
        m_cells[i] = -1;
        m_marks[i] = false;
    }
    m_marked.clear();
    m_name.clear();
    m_time.clear();
    m_type.clear();
}

void TEffectSheet::showEffect()
{
    const TEffect& effect = m_state.show().effect(m_current);
    m_name = kEffectNameField.text(effect.Name.view());
    // EffectTime is in tenths, so a stored 125 is formatted from 12.5 seconds.
    m_time = FormatTenths(effect.EffectTime / 10.0);
    m_defined = IsDefinedEffect(effect);
    // A type stored on an effect without steps or time (chosen with its name) shows too.
    const bool typed = m_defined || effect.EffectType != kEffectForward;
    // A stored type beyond kEffectRandom shows as an empty type instead of reaching
    // EffectTypeName, which raises for it.
    m_type = typed && effect.EffectType <= kEffectRandom ? EffectTypeName(effect.EffectType) : std::string();
    for (const TEffectEntry& e : effect.Entries) {
        // Entries outside the sheet (a damaged show) are not shown and not stored back.
        if (e.EntryChannel >= 1 && e.EntryChannel <= kEffectChannels && e.EntryStep >= 1 && e.EntryStep <= kEffectSteps)
            setCell(e.EntryStep, e.EntryChannel, e.EntryLevel);
    }
    // The show's values become the baseline: nothing is changed, the time needs no check, and
    // beginHistory starts Undo from here.
    m_cleared = m_gridChanged = m_nameChanged = m_typeChanged = m_timeChanged = false;
    m_timeChecked = true;
    clearSelection();
    beginHistory();
}

// ---- Undo and Redo

TEffectWorkingCopy TEffectSheet::workingCopy() const
{
    // Only marked cells are copied, including those emptied back to -1. Sorting by index lets two
    // copies of the same sheet compare equal whatever order the marks were made in.
    TEffectWorkingCopy copy{{}, m_name, m_type, m_time, m_cleared, m_gridChanged, m_nameChanged,
                            m_typeChanged, m_timeChanged, m_timeChecked};
    copy.cells.reserve(m_marked.size());
    for (const int i : m_marked)
        copy.cells.emplace_back(i, m_cells[i]);
    std::sort(copy.cells.begin(), copy.cells.end());
    return copy;
}

void TEffectSheet::restore(const TEffectWorkingCopy& copy)
{
    // The current marks are emptied first, then exactly the copy's cells are marked, so m_marked
    // and m_marks stay in step.
    emptySheet();
    for (const auto& [i, level] : copy.cells) {
        m_cells[i] = level;
        m_marks[i] = true;
        m_marked.push_back(i);
    }
    m_name = copy.name;
    m_type = copy.type;
    m_time = copy.time;
    m_cleared = copy.cleared;
    m_gridChanged = copy.gridChanged;
    m_nameChanged = copy.nameChanged;
    m_typeChanged = copy.typeChanged;
    m_timeChanged = copy.timeChanged;
    m_timeChecked = copy.timeChecked;
    clearSelection();
}

void TEffectSheet::setCell(int step, int channel, int level)
{
    // Step 3, channel 17 gives index 2 * 512 + 16 = 1040. A cell joins m_marked only when first
    // marked, so the list holds no duplicates, and setting -1 keeps the mark.
    const int i = index(step, channel);
    m_cells[i] = static_cast<std::int16_t>(level);
    if (!m_marks[i]) {
        m_marks[i] = true;
        m_marked.push_back(i);
    }
}

// ---- What the window shows

std::string TEffectSheet::listText(int effect) const
{
    std::string text = std::to_string(effect);
    // While the effect on show is cleared but not stored, its row loses the mark even though the
    // show still defines it.
    if (effect == m_current && m_cleared)
        return text;
    if (effect >= 1 && effect <= kEffects && IsDefinedEffect(m_state.show().effect(effect)))
        text += kEffectListMark;
    return text;
}

std::string TEffectSheet::labelText() const
{
    return kEffectLabelPrefix + std::to_string(m_current);
}

int TEffectSheet::filledCells() const
{
    // Marked cells can hold -1 after being emptied, so only levels 0 and above count.
    return static_cast<int>(std::count_if(m_marked.begin(), m_marked.end(), [&](int i) { return m_cells[i] >= 0; }));
}

// ---- Edits

void TEffectSheet::edited()
{
    // After Clear Effect, any edit makes store write the sheet's contents instead of wiping the
    // whole effect.
    m_cleared = false;
}

bool TEffectSheet::applyLevelText(int step, int channel, std::string_view text)
{
    // A cell outside the sheet is refused without a message.
    if (step < 1 || step > kEffectSteps || channel < 1 || channel > kEffectChannels)
        return false;
    int level = -1;
    // Empty text leaves level -1 and so empties the cell. Anything that is not a whole number
    // 0..100 shows the message and leaves the cell untouched.
    if (!text.empty()) {
        const auto percent = ReadWholeNumber(text);
        if (!percent || *percent < 0 || *percent > 100) {
            m_state.ui().error(EffectEntryOutOfRangeMessage(step, channel));
            return false;
        }
        const int old = m_cells[index(step, channel)];
        // Typing the percent a cell already shows keeps its exact level.
        level = old >= 0 && LevelToPercent(static_cast<std::uint8_t>(old)) == *percent ? old : PercentToLevel(*percent);
    }
    setCell(step, channel, level);
    m_gridChanged = true;
    edited();
    remember("Typing");
    return true;
}

void TEffectSheet::editName(std::string_view text)
{
    // Cut to the 16 characters a stored name holds.
    m_name = std::string(text.substr(0, kEffectNameLength));
    m_nameChanged = true;
    edited();
    remember("Name", true);
}

void TEffectSheet::editType(std::string_view text)
{
    m_type = std::string(text);
    m_typeChanged = true;
    edited();
    remember("Type");
}

void TEffectSheet::editTime(std::string_view text)
{
    m_time = std::string(text.substr(0, kEffectTimeLength));
    m_timeChanged = true;
    // Cleared so that the next checkTime parses the new text, which has been cut to 5 characters.
    m_timeChecked = false;
    edited();
    remember("Time", true);
}

bool TEffectSheet::checkTime()
{
    // The text is parsed only when it changed since the last check, so leaving an unchanged field
    // again repeats no message.
    if (m_timeChecked)
        return true;
    if (!ReadEffectTime(m_time)) {
        m_state.ui().error(kMsgEffectTime);
        return false;
    }
    m_timeChecked = true;
    return true;
}

// ---- Selection

bool TEffectSheet::click(int step, int channel, TEffectClick click)
{
    // Outside the sheet, a plain click is accepted and does nothing, and any other click is
    // refused.
    if (step < 1 || step > kEffectSteps || channel < 1 || channel > kEffectChannels)
        return click == TEffectClick::Plain;
    switch (click) {
    case TEffectClick::Plain:
        // A plain click sets both corners to one cell but leaves the rectangle incomplete, so
        // nothing is highlighted until a Shift click.
        m_complete = false;
        m_firstStep = m_lastStep = step;
        m_firstChannel = m_lastChannel = channel;
        return true;
    case TEffectClick::Shift:
        // Shift needs an earlier plain click and a cell after the first corner in
        // step-then-channel order. With the first corner at step 2, channel 10, it accepts step 2
        // channel 11 or step 3 channel 1, but not step 2 channel 9.
        if (m_firstStep == 0 || !(step > m_firstStep || (step == m_firstStep && channel > m_firstChannel)))
            return false;
        m_lastStep = step;
        m_lastChannel = channel;
        m_complete = true;
        return true;
    case TEffectClick::Other: return false;
    }
    return false;
}

void TEffectSheet::clearSelection()
{
    m_firstStep = m_lastStep = m_firstChannel = m_lastChannel = 0;
    m_complete = false;
}

void TEffectSheet::setLevels(int percent)
{
    // Without a complete rectangle, nothing changes and nothing is remembered.
    if (!m_complete)
        return;
    // A negative percent empties the cells, and both corners are included.
    const int level = percent < 0 ? -1 : PercentToLevel(percent);
    for (int step = m_firstStep; step <= m_lastStep; ++step)
        for (int channel = m_firstChannel; channel <= m_lastChannel; ++channel)
            setCell(step, channel, level);
    m_gridChanged = true;
    edited();
    remember("Set Channel Levels");
}

// ---- Clear Effect

bool TEffectSheet::clearEffect()
{
    // The show is not touched here: m_cleared makes the next store wipe the effect, and emptySheet
    // blanks the name, type and time texts.
    if (!m_state.ui().askYesNo(kMsgClearEffect, IUserInterface::Icon::Confirmation))
        return false;
    emptySheet();
    clearSelection();
    m_cleared = true;
    m_gridChanged = true;
    remember("Clear Effect");
    return true;
}

// ---- Storing and closing

bool TEffectSheet::store(const TAskName& askName)
{
    TEffect& effect = m_state.show().effect(m_current);
    // A cleared sheet resets the effect to its empty state whatever the other flags hold.
    if (m_cleared) {
        effect.Name.assign("");
        effect.EffectTime = 0;
        effect.EffectType = kEffectForward;
        effect.StepCount = 0;
        effect.Entries.fill(TEffectEntry{});
    } else {
        // Everything is checked and built before the show's effect is touched. Name, type
        // and time not changed on this visit stay as the show holds them.
        const auto time = m_timeChanged ? ReadEffectTime(m_time) : std::optional(effect.EffectTime);
        if (!time) {
            m_state.ui().error(kMsgEffectTime);
            return false;
        }
        std::uint8_t type = effect.EffectType;
        // An emptied type entry counts as Forward, and any name EffectTypeFromName raises for
        // becomes the message.
        try {
            if (m_typeChanged)
                type = EffectTypeFromName(m_type.empty() ? std::string_view("Forward") : std::string_view(m_type));
        } catch (const ELumoraError& e) {
            m_state.ui().error(e.what());
            return false;
        }
        const TBusyCursor busy(m_state.ui());
        std::array<TEffectEntry, kEffectEntries> entries{};
        int count = 0;
        int lastStep = 0;
        std::vector<int> filled;
        filled.reserve(m_marked.size());
        for (const int i : m_marked)
            if (m_cells[i] >= 0)
                filled.push_back(i);
        // Step by step, channel by channel: the order of the cell indices.
        std::sort(filled.begin(), filled.end());
        // More than 496 filled cells cannot fit the fixed entry array, so the store stops before
        // anything is written.
        if (filled.size() > static_cast<std::size_t>(kEffectEntries)) {
            m_state.ui().error(kMsgEffectTooBig);
            return false;
        }
        for (const int i : filled) {
            TEffectEntry& e = entries[count++];
            // Decoding reverses index: 1040 gives step 1040 / 512 + 1 = 3 and channel 1040 % 512 +
            // 1 = 17. Because filled is sorted, lastStep ends as the highest step holding a level
            // and becomes StepCount; with no filled cells it stays 0.
            e.EntryStep = static_cast<std::uint8_t>(i / kEffectChannels + 1);
            e.EntryChannel = static_cast<std::uint16_t>(i % kEffectChannels + 1);
            e.EntryLevel = static_cast<std::uint8_t>(m_cells[i]);
            lastStep = e.EntryStep;
        }
        std::string name = m_name;
        // An empty name entry asks for a name. A cancelled question gives an empty name, and the
        // store goes on.
        if (name.empty())
            name = askName ? askName().value_or(std::string()) : std::string();
        if (m_nameChanged || m_name.empty()) // an empty entry stores what the question gave
            effect.Name.assign(kEffectNameField.read(name));
        effect.EffectType = type;
        effect.EffectTime = *time;
        if (m_gridChanged) { // an untouched grid keeps the entries as stored, even those it cannot show
            effect.Entries = entries;
            effect.StepCount = static_cast<std::uint8_t>(lastStep);
        }
    }
    m_state.changedBy("Effect Editor");
    // The stored state becomes the new baseline, as after showEffect, and m_defined follows the
    // effect as now stored.
    m_cleared = m_gridChanged = m_nameChanged = m_typeChanged = m_timeChanged = false;
    m_timeChecked = true;
    m_defined = IsDefinedEffect(effect);
    beginHistory(); // kept: its edits are the show's step now
    return true;
}

bool TEffectSheet::queryClose(const TAskName& askName)
{
    if (!modified())
        return true;
    // Cancel keeps the window open, and Yes closes it only if the store succeeds.
    switch (m_state.ui().askYesNoCancel(kMsgSaveEffectChanges, IUserInterface::Icon::Confirmation)) {
    case IUserInterface::Answer::Cancel: return false;
    case IUserInterface::Answer::No:
        emptySheet(); // dropped: the sheet shows the effect as the show holds it
        showEffect();
        return true;
    case IUserInterface::Answer::Yes: return store(askName);
    }
    return false;
}

} // namespace lumora
