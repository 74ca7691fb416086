/*
 * Keeps a working copy of one profile's name and 256 Out cells, and changes it through typed
 * cells, mouse strokes, smoothing, range levels and renaming. Each finished edit is recorded with
 * remember(), and restore() puts a recorded copy back. load() reads the current profile from the
 * show and starts a new history. store() writes the copy back, with empty cells as 0. choose() and
 * queryClose() both go through settleChanges(), so the keep-changes question comes before the copy
 * is replaced or the window closes.
 */
#include "patch/ProfileSheet.h"

#include "show/Fields.h"

#include "print/ReportChoice.h"
#include "show/KeepChanges.h"

#include <algorithm>
#include <cmath>

namespace lumora {

TChartPoint ChartPointAt(double x, double y, double left, double top, double right, double bottom)
{
    // A rectangle with no width or height gives the empty point (-1, -1).
    if (right <= left || top >= bottom)
        return {};
    // Example: a plot from x 0 to 512 gives 2 pixels per input, so x = 100 is input floor(100 / 2)
    // = 50; left of the plot gives negatives.
    const double input = std::floor((x - left) / ((right - left) / kProfilePoints));
    // Screen y grows downwards, so top - bottom is negative and the output counts up from the
    // bottom edge. Example: top 0, bottom 256, y 56 gives (56 - 256) / -1 = 200.
    const double output = std::floor((y - bottom) / ((top - bottom) / kProfilePoints));
    // Far outside the plot the numbers are only clamped: they are refused anyway.
    auto clamp = [](double v) { return static_cast<int>(std::clamp(v, -1000.0, 1000.0)); };
    return {clamp(input), clamp(output)};
}

std::optional<int> ReadProfileLevel(std::string_view text, IUserInterface& ui)
{
    const auto level = ReadWholeNumber(text);
    // A missing number and one outside 0..255 both show the same message.
    if (!level || *level < 0 || *level > 255) {
        ui.error(kMsgProfileLevelRange);
        return std::nullopt;
    }
    return level;
}

TProfileSheet::TProfileSheet(TEditorState& state) : m_state(state) {}

void TProfileSheet::open(int profile)
{
    // A profile number outside 1..kProfiles opens profile 1.
    m_current = profile >= 1 && profile <= kProfiles ? profile : 1;
    m_changed = false;
    m_drawing = false;
    // The last stroke's points are cleared so they cannot join a new stroke.
    m_previous = m_point = {};
    load();
}

void TProfileSheet::load()
{
    // Any typing in progress is dropped, because its cell is about to be replaced.
    m_typingInput = -1;
    const TProfile& profile = m_state.show().profile(m_current);
    m_name = profile.name.str();
    // Every cell is filled from the curve, so a freshly loaded copy has no empty cells.
    for (int i = 0; i < kProfilePoints; ++i)
        m_out[static_cast<std::size_t>(i)] = profile.curve[static_cast<std::size_t>(i)];
    m_anchor = m_end = 0;
    beginHistory();
}

// ---- Undo and Redo

void TProfileSheet::restore(const TProfileWorkingCopy& copy)
{
    m_name = copy.name;
    m_out = copy.out;
    m_changed = copy.changed;
    // A restored copy ends typing and drawing, so a later Escape or release does not act on cells
    // that have just been replaced.
    m_typingInput = -1;
    m_drawing = false;
}

std::optional<int> TProfileSheet::out(int input) const
{
    if (input < 0 || input >= kProfilePoints)
        return std::nullopt;
    return m_out[static_cast<std::size_t>(input)];
}

std::string TProfileSheet::outText(int input) const
{
    const auto value = out(input);
    // An empty cell and an input outside 0..255 both give empty text.
    return value ? std::to_string(*value) : std::string();
}

void TProfileSheet::setOut(int input, int value)
{
    // There is no bounds check here. The callers keep input within 0..255: moveTo through its
    // 1..254 test, setRangeLevel through rows 1..256, and smooth and editOut through their own
    // loops or checks.
    m_out[static_cast<std::size_t>(input)] = value;
}

void TProfileSheet::editOut(int input, std::string_view text)
{
    if (input < 0 || input >= kProfilePoints)
        return;
    // Moving to another cell starts a new typing step, and saves the old value and changed flag
    // that dropTyping puts back.
    const bool first = m_typingInput != input;
    if (first) { // the first key in this cell: what Escape goes back to
        m_typingInput = input;
        m_typingWas = m_out[static_cast<std::size_t>(input)];
        m_changedWas = m_changed;
    }
    m_changed = true;
    const auto value = TWholeField({.highest = 255}).read(text).value;
    // When the text yields no value, the cell becomes empty; the chart shows it as 0.
    if (!value)
        m_out[static_cast<std::size_t>(input)].reset();
    else
        setOut(input, static_cast<int>(*value));
    remember("Typing", !first); // the keys typed into one cell are one step
}

void TProfileSheet::dropTyping(int input)
{
    // Escape only acts on the cell currently being typed into.
    if (input < 0 || input != m_typingInput)
        return;
    m_out[static_cast<std::size_t>(input)] = m_typingWas;
    m_changed = m_changedWas;
    m_typingInput = -1;
    remember("Typing", true); // back to what it was: no step
}

void TProfileSheet::leaveCell(int input)
{
    // Ending the typing here means the next key in this cell starts a new undo step.
    if (input == m_typingInput)
        m_typingInput = -1;
    // Leaving an empty cell sets it to 0, which counts as an edit.
    if (input >= 0 && input < kProfilePoints && !m_out[static_cast<std::size_t>(input)]) {
        setOut(input, 0);
        m_changed = true;
        remember("Typing", true);
    }
}

void TProfileSheet::fillEmpty()
{
    // Besides filling empty cells, this also ends any typing in progress.
    for (int i = 0; i < kProfilePoints; ++i)
        leaveCell(i);
}

// ---- Drawing

void TProfileSheet::pressLeft()
{
    m_drawing = true;
    // The point is cleared so that the first move of a stroke starts from itself rather than from
    // where the last stroke ended.
    m_point = {};
}

std::optional<std::pair<int, int>> TProfileSheet::moveTo(TChartPoint point)
{
    if (!m_drawing)
        return std::nullopt;
    // The points are updated before the range test, so after a refused move the next move starts
    // from the refused point.
    m_previous = m_point;
    m_point = point;
    if (m_previous.none())
        m_previous = m_point;
    const int lo = std::min(m_previous.input, m_point.input);
    const int hi = std::max(m_previous.input, m_point.input);
    // Inputs 0 and 255 move only as neighbours of 1 and 254.
    if (lo < 1 || hi > 254 || m_point.output < 0 || m_point.output > 255)
        return std::nullopt;
    m_changed = true;
    // Example: from input 10 to input 14 at output 100 gives lo 10 and hi 14, so inputs 9..15
    // become 100 and (9, 15) is returned for redrawing.
    for (int i = lo - 1; i <= hi + 1; ++i)
        setOut(i, m_point.output);
    return std::pair{lo - 1, hi + 1};
}

void TProfileSheet::releaseButton()
{
    // A release with no stroke in progress records nothing. All the moves since the press become
    // one step.
    if (!m_drawing)
        return;
    m_drawing = false;
    remember("Drawing");
}

// ---- Smoothing

bool TProfileSheet::smooth(int passes)
{
    bool moved = false;
    // The two extra slots hold values extrapolated past each end of the curve.
    std::array<int, kProfilePoints + 2> s{}; // s[k + 1] is input k
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < kProfilePoints; ++i)
            s[static_cast<std::size_t>(i + 1)] = chartValue(i);
        // With this straight-line extrapolation, d at inputs 0 and 255 always works out to 0, so
        // the end points never move.
        s[0] = 2 * s[1] - s[2];
        s[kProfilePoints + 1] = 2 * s[kProfilePoints] - s[kProfilePoints - 1];
        for (int i = 0; i < kProfilePoints; ++i) {
            const std::size_t k = static_cast<std::size_t>(i + 1);
            // d is twice the point minus the sum of its neighbours, so it is positive when the
            // point lies above their mean. Example: 50 between 40 and 40 gives d = 20, so the
            // point becomes 49.
            const int d = (s[k] - s[k - 1]) + (s[k] - s[k + 1]);
            if (d == 0)
                continue;
            setOut(i, s[k] + (d > 0 ? -1 : 1));
            moved = true;
        }
    }
    // All passes together form one undo step; a smoothing that moves nothing records nothing.
    if (moved) {
        m_changed = true;
        remember("Smoothing");
    }
    return moved;
}

// ---- Ranges

void TProfileSheet::setAnchor(int row)
{
    // A row outside 1..256 clears the anchor; every click also clears the end.
    m_anchor = row >= 1 && row <= kProfilePoints ? row : 0;
    m_end = 0;
}

void TProfileSheet::setEnd(int row)
{
    // A Shift+click with no anchor is ignored.
    if (m_anchor > 0 && row >= 1 && row <= kProfilePoints)
        m_end = row;
}

std::optional<std::pair<int, int>> TProfileSheet::selectedRows() const
{
    if (!hasRange())
        return std::nullopt;
    return std::pair{std::min(m_anchor, m_end), std::max(m_anchor, m_end)};
}

void TProfileSheet::setRangeLevel(int level)
{
    if (const auto rows = selectedRows())
        for (int row = rows->first; row <= rows->second; ++row)
            setOut(row - 1, std::clamp(level, 0, 255));
    // The change flag and the undo step are set even when there was no range.
    m_changed = true;
    m_anchor = m_end = 0;
    remember("Set Level");
}

// ---- Rename and reset

void TProfileSheet::rename(std::string_view name)
{
    // Keeps at most the first 16 bytes of the name.
    m_name = name.substr(0, 16);
    m_changed = true;
    remember("Rename");
}

bool TProfileSheet::resetProfile()
{
    if (!m_state.ui().askYesNo(kMsgResetProfile, IUserInterface::Icon::Confirmation))
        return false;
    // The reset is written straight into the show, not into the working copy; the following load()
    // then discards the copy's edits.
    SetDefaultProfile(m_state.show().profile(m_current), m_current);
    m_changed = false;
    m_state.changedBy("Reset Profile");
    load();
    return true;
}

// ---- Storing, tabs, closing

void TProfileSheet::store()
{
    // Empty cells become 0 first, so chartValue gives the table's own values for every point.
    fillEmpty();
    TProfile& profile = m_state.show().profile(m_current);
    profile.name = m_name;
    for (int i = 0; i < kProfilePoints; ++i)
        profile.curve[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(chartValue(i));
    m_state.changedBy("Profile Editor");
}

bool TProfileSheet::settleChanges()
{
    fillEmpty();
    if (!AskKeepChanges(m_state.ui(), m_changed, kMsgProfileKeepChanges, [this] {
            store();
            return true;
        }))
        return false;
    // Once the question is answered either way, nothing is left unkept.
    m_changed = false;
    beginHistory(); // kept or dropped: the edits are no longer the window's
    return true;
}

bool TProfileSheet::choose(int profile)
{
    // The tab already shown, or a number outside 1..kProfiles, is refused without asking.
    if (profile == m_current || profile < 1 || profile > kProfiles)
        return false;
    // On Cancel, the current profile and its edits stay as they are.
    if (!settleChanges())
        return false;
    m_current = profile;
    load();
    return true;
}

bool TProfileSheet::queryClose()
{
    if (!settleChanges())
        return false;
    m_drawing = false;
    return true;
}

} // namespace lumora
