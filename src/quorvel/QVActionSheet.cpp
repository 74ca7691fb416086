/*
 * Keeps the QV action editor's working copy: the loops and Single Step texts of every action, the
 * step texts of the current one, and a flag per cell saying it was edited since the last load.
 * Edits change only that copy and record an undo step. store writes back just the flagged cells of
 * the current action, then reloads its list row and clears the flags. Changing action or closing
 * asks the save question first, so the steps' edits never follow the window to another action.
 */
#include "quorvel/QVActionSheet.h"

#include "quorvel/QVPositionSheet.h"

#include "cues/CueListSheet.h"
#include "show/Bytes.h"
#include "show/Fields.h"
#include "show/KeepChanges.h"

#include <cctype>
#include <charconv>

namespace lumora {

namespace {

// Highest loop count stored as a number; Continuous is stored as its own value,
// kQvLoopsContinuous.
constexpr long kMaxLoops = 65534;

// Turns a step column into its index in a step row and in that step's edited flags.
int C(TQvStepColumn column)
{
    return static_cast<int>(column);
}

} // namespace

std::string QvActionCaption(int action)
{
    return "Action # " + std::to_string(action);
}

std::string QvTenthsText(std::uint16_t tenths)
{
    return TTenthsField::text(tenths);
}

std::optional<long> QvReadWhole(std::string_view text)
{
    return TWholeField::number(text);
}

std::optional<std::uint16_t> QvReadTenths(std::string_view text)
{
    return kTimeField.read(text).value;
}

bool QvAskToSave(IUserInterface& ui, bool changed, const std::function<void()>& store)
{
    return AskKeepChanges(ui, changed, kMsgSaveYourChanges, [&] {
        store();
        return true;
    });
}

TQVActionSheet::TQVActionSheet(TEditorState& state) : m_state(state) {}

// ---- Opening

void TQVActionSheet::open()
{
    for (int n = 1; n <= kQvActions; ++n)
        loadRow(n);
    m_current = 1;
    loadSteps();
    // Loading leaves the changed flag as it was, so it is cleared here before the history starts
    // from this state.
    m_work.changed = false;
    beginHistory();
}

void TQVActionSheet::loadRow(int n)
{
    const TQVAction& action = m_state.show().quorvel.actions[n - 1];
    // The continuous marker shows as the word Continuous, and any other count as its number.
    m_work.list[n - 1].loops = action.loops == kQvLoopsContinuous ? kQvContinuous : std::to_string(action.loops);
    m_work.list[n - 1].singleStep = action.singleStep != 0 ? kQvYes : kQvNo;
    m_work.list[n - 1].loopsEdited = m_work.list[n - 1].singleStepEdited = false;
}

void TQVActionSheet::loadSteps()
{
    const TQVAction& action = m_state.show().quorvel.actions[m_current - 1];
    for (int i = 0; i < kQvSteps; ++i) {
        TStepRow& row = m_work.steps[i];
        row = {};
        m_work.stepEdited[i].fill(false);
        // A zero position is an empty step and shows three empty cells, whatever times it stores.
        if (action.positions[i] != 0) {
            row[C(TQvStepColumn::Position)] = std::to_string(action.positions[i]);
            row[C(TQvStepColumn::Time)] = QvTenthsText(action.times[i]);
            row[C(TQvStepColumn::Delay)] = QvTenthsText(action.delays[i]);
        }
    }
}

// ---- What the grids show

std::string TQVActionSheet::listText(int row, TQvActionColumn column) const
{
    if (!validAction(row))
        return {};
    switch (column) {
    case TQvActionColumn::Action: return std::to_string(row);
    case TQvActionColumn::Loops: return m_work.list[row - 1].loops;
    case TQvActionColumn::SingleStep: return m_work.list[row - 1].singleStep;
    case TQvActionColumn::Count: break;
    }
    return {};
}

std::string TQVActionSheet::stepText(int step, TQvStepColumn column) const
{
    if (step < 1 || step > kQvSteps || column == TQvStepColumn::Count)
        return {};
    return m_work.steps[step - 1][C(column)];
}

// ---- Edits

void TQVActionSheet::editLoops(int row, std::string_view text)
{
    if (!validAction(row))
        return;
    text = TrimText(text);
    std::string loops;
    // Any c anywhere wins: "12c" becomes Continuous. Otherwise " 300 " trims to 300, and 70000 is
    // refused with the warning, leaving the cell as it was.
    if (text.find_first_of("cC") != std::string_view::npos) {
        loops = kQvContinuous;
    } else if (text.empty()) {
        loops = "0";
    } else {
        const auto value = QvReadWhole(text);
        if (!value || *value > kMaxLoops) {
            m_state.ui().warning(kMsgQvLoopsRange);
            return;
        }
        loops = std::to_string(*value);
    }
    m_work.list[row - 1].loops = loops;
    m_work.list[row - 1].loopsEdited = true;
    m_work.changed = true;
    remember("Loops");
}

void TQVActionSheet::singleStepKey(int row, char key)
{
    if (!validAction(row))
        return;
    if (key == 'y' || key == 'Y')
        m_work.list[row - 1].singleStep = kQvYes;
    else if (key == 'n' || key == 'N')
        m_work.list[row - 1].singleStep = kQvNo;
    // Only y and n change the text, but every key marks the cell edited and the sheet changed.
    m_work.list[row - 1].singleStepEdited = true;
    m_work.changed = true;
    remember("Single Step");
}

void TQVActionSheet::toggleSingleStep(int row)
{
    if (!validAction(row))
        return;
    std::string& cell = m_work.list[row - 1].singleStep;
    cell = cell == kQvYes ? kQvNo : kQvYes;
    m_work.list[row - 1].singleStepEdited = true;
    m_work.changed = true;
    remember("Single Step");
}

void TQVActionSheet::editStep(int step, TQvStepColumn column, std::string_view text)
{
    if (step < 1 || step > kQvSteps || column == TQvStepColumn::Count)
        return;
    TStepRow& row = m_work.steps[step - 1];
    auto& edited = m_work.stepEdited[step - 1];
    text = TrimText(text);
    if (column == TQvStepColumn::Position) {
        // A position that is not a whole number up to kQvPositions is dropped with no warning;
        // empty text reads as 0.
        const auto value = TWholeField({.highest = kQvPositions, .empty = 0}).read(text).value;
        if (!value)
            return;
        if (*value == 0) {
            row = {};
            // All three cells are flagged so that store writes zeros over the stored step.
            edited.fill(true);
        } else {
            // A step that was empty shows empty times: they are what it stores.
            if (row[C(column)].empty())
                edited.fill(true);
            row[C(column)] = std::to_string(*value);
        }
    } else {
        // Empty text is accepted and leaves the cell empty; store then writes 0 for it through
        // value_or.
        const auto tenths = TTenthsField({.empty = 0, .message = kMsgQvTimeEntry, .minutes = true}).read(text);
        if (!tenths) {
            m_state.ui().warning(tenths.message);
            return;
        }
        row[C(column)] = text.empty() ? std::string() : QvTenthsText(*tenths.value);
    }
    edited[C(column)] = true;
    m_work.changed = true;
    remember("Typing");
}

// ---- Changing the action

void TQVActionSheet::setCurrentAction(int action)
{
    if (!validAction(action) || action == m_current)
        return;
    // Only Yes or No is asked, so leaving the action cannot be cancelled. On No the list row is
    // reloaded; otherwise its edits would stay in the list while the steps are reloaded.
    if (m_work.changed) {
        if (m_state.ui().askYesNo(kMsgSaveYourChanges, IUserInterface::Icon::Confirmation))
            store();
        else
            loadRow(m_current); // the dropped edits leave the list too
        m_work.changed = false;
    }
    m_current = action;
    loadSteps();
    beginHistory(); // another action: the edits are no longer the window's
}

// ---- Storing

void TQVActionSheet::store()
{
    // Only the cells edited on this visit are written: a value the window cannot show
    // (a time above 999.9 s) stays as the show holds it.
    TQVAction& action = m_state.show().quorvel.actions[m_current - 1];
    // Only the current action's list row is written here.
    const TListRow& row = m_work.list[m_current - 1];
    if (row.loopsEdited) {
        if (row.loops.empty())
            action.loops = 0;
        else if (row.loops == kQvContinuous)
            action.loops = kQvLoopsContinuous;
        else
            action.loops = static_cast<std::uint16_t>(std::min(QvReadWhole(row.loops).value_or(0), kMaxLoops));
    }
    if (row.singleStepEdited)
        action.singleStep = row.singleStep == kQvNo ? 0 : 1;
    for (int i = 0; i < kQvSteps; ++i) {
        const TStepRow& step = m_work.steps[i];
        const auto& edited = m_work.stepEdited[i];
        // A step with no edited cell keeps exactly what the show holds.
        if (!edited[0] && !edited[1] && !edited[2])
            continue;
        // An edited step without a position stores nothing (all zeros).
        const auto position = QvReadWhole(step[C(TQvStepColumn::Position)]);
        if (!position || *position == 0) {
            action.positions[i] = action.times[i] = action.delays[i] = 0;
            continue;
        }
        // With a position, each cell is written only if edited: a step whose time alone was typed
        // keeps its stored position and delay, and a time that does not read stores 0.
        if (edited[C(TQvStepColumn::Position)])
            action.positions[i] = static_cast<std::uint16_t>(*position);
        if (edited[C(TQvStepColumn::Time)])
            action.times[i] = QvReadTenths(step[C(TQvStepColumn::Time)]).value_or(0);
        if (edited[C(TQvStepColumn::Delay)])
            action.delays[i] = QvReadTenths(step[C(TQvStepColumn::Delay)]).value_or(0);
    }
    // Reloading the row from the show clears its edited flags and shows the stored values as
    // texts.
    loadRow(m_current);
    for (auto& edited : m_work.stepEdited)
        edited.fill(false);
    m_work.changed = false;
    kept(m_state, "QV Action");
}

bool TQVActionSheet::queryClose()
{
    return QvAskToSave(m_state.ui(), m_work.changed, [this] { store(); });
}

} // namespace lumora
