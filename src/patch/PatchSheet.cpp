/*
 * Holds the patch editor's grid as text rows, one per dimmer, beside a copy of the rows as loaded
 * from the current page. User edits, Set Patch applies, page changes, Unity and Clear become
 * changes to those rows or to the show. Loading fills both vectors from the show's page and clears
 * the pending flag. Edits change only m_rows and record an undo step. Storing checks the rows and
 * then writes back only the fields whose text differs from the loaded copy, and undo states hold
 * just the differing rows, rebuilt on top of m_loaded.
 */
#include "patch/PatchSheet.h"

#include "show/Fields.h"
#include "show/KeepChanges.h"

#include <algorithm>
#include <charconv>

namespace lumora {

namespace {

using Col = TPatchColumn;

// The number a cell holds: digits only, as the entry masks let them in.
std::optional<int> CellNumber(std::string_view text)
{
    // An empty cell is not a number, so callers treat it as out of range.
    if (text.empty())
        return std::nullopt;
    const auto value = TWholeField::number(text);
    // The cap keeps the cast to int in range; anything above it counts as no number, like text
    // that does not parse.
    if (!value || *value > 999999)
        return std::nullopt;
    return static_cast<int>(*value);
}

// Channel, Nondim and Park go into the dimmer together.
bool ChannelEdited(const TPatchRow& now, const TPatchRow& was)
{
    // If any of the three differs, the row goes through store's channel branch, which writes park,
    // or channel and non-dim, together.
    return now.channel != was.channel || now.park != was.park || now.nondim != was.nondim;
}

// The grid column of a set-patch field: the same columns, without Dimmer in front.
constexpr TPatchColumn GridColumn(TSetPatchField field)
{
    // Skips Dimmer, which is grid column 0; for example, Level (1) becomes grid column 2. The
    // asserts below stop the build if the two enums fall out of step.
    return static_cast<TPatchColumn>(static_cast<int>(field) + 1);
}
static_assert(GridColumn(TSetPatchField::Channel) == TPatchColumn::Channel);
static_assert(GridColumn(TSetPatchField::Level) == TPatchColumn::Level);
static_assert(GridColumn(TSetPatchField::Nondim) == TPatchColumn::Nondim);
static_assert(GridColumn(TSetPatchField::Profile) == TPatchColumn::Profile);
static_assert(GridColumn(TSetPatchField::Park) == TPatchColumn::Park);

bool InRange(std::string_view text, int lowest, int highest)
{
    const auto n = CellNumber(text);
    // Empty or unparseable text fails, just like a number outside lowest..highest.
    return n && *n >= lowest && *n <= highest;
}

} // namespace

std::string OutOfRangeMessage(int dimmer)
{
    return "Out-of-range entry for Dimmer " + std::to_string(dimmer) + ".";
}

std::string EmptyCellsMessage(int dimmer)
{
    return "Please enter a Channel (0-512), Level (0-100) and Profile (1-25) for Dimmer " + std::to_string(dimmer) +
           ".";
}

// ---- A grid row

bool TPatchRow::editText(TPatchColumn column, std::string_view text)
{
    switch (column) {
    case TPatchColumn::Channel:
        // Typing a channel unparks the row, whatever the text.
        channel = text;
        park = false;
        return true;
    case TPatchColumn::Level: level = text; return true;
    case TPatchColumn::Profile: profile = text; return true;
    default: return false;
    }
}

bool TPatchRow::editCheck(TPatchColumn column, bool checked)
{
    if (column == TPatchColumn::Park) {
        park = checked;
        if (checked) {
            // A parked row shows channel 0 and non-dim clear; unchecking Park leaves the channel
            // text as it is.
            channel = "0";
            nondim = false;
        }
    } else if (column == TPatchColumn::Nondim) {
        nondim = checked;
        // Either state of the Nondim box unparks the row.
        park = false;
    } else {
        return false;
    }
    return true;
}

// ---- The set-patch values

void TSetPatchValues::show()
{
    // Every apply box starts unchecked at each opening, while the value row keeps its last values.
    m_apply.fill(false);
    m_increment = false;
}

void TSetPatchValues::editText(TSetPatchField field, std::string_view text)
{
    // A column is marked applied only when the row accepts an edit for it.
    if (m_values.editText(GridColumn(field), text))
        m_apply[Index(field)] = true;
}

void TSetPatchValues::editCheck(TSetPatchField field, bool checked)
{
    if (m_values.editCheck(GridColumn(field), checked))
        m_apply[Index(field)] = true;
}

bool TSetPatchValues::check(IUserInterface& ui) const
{
    // Only applied columns are checked, in Channel, Level, Profile order, and the first failure
    // shows its message and stops.
    if (applied(TSetPatchField::Channel) && !InRange(m_values.channel, 0, kPatchChannelMax)) {
        ui.error(kMsgChannelBetween);
        return false;
    }
    if (applied(TSetPatchField::Level) && !InRange(m_values.level, 0, 100)) {
        ui.error(kMsgLevelBetween);
        return false;
    }
    if (applied(TSetPatchField::Profile) && !InRange(m_values.profile, 1, kProfiles)) {
        ui.error(kMsgProfileBetween);
        return false;
    }
    return true;
}

// ---- The sheet

TPatchSheet::TPatchSheet(TEditorState& state) : m_state(state), m_rows(kDimmers), m_loaded(kDimmers) {}

void TPatchSheet::open(int page)
{
    // A page outside 1..kPatchPages falls back to page 1.
    m_page = page >= 1 && page <= kPatchPages ? page : 1;
    load();
}

void TPatchSheet::load()
{
    TBusyCursor busy(m_state.ui());
    const TPatch& patch = m_state.show().patch(m_page);
    for (int d = 1; d <= kDimmers; ++d) {
        const TPatchEntry& e = patch.dimmer(d);
        TPatchRow& r = m_rows[static_cast<std::size_t>(d - 1)];
        // A parked entry shows channel 0 and non-dim clear whatever the entry holds; store leaves
        // those hidden values in the show unless the row's channel fields are edited.
        r.park = e.Park;
        r.channel = e.Park ? std::string("0") : std::to_string(e.Channel);
        r.nondim = !e.Park && e.Nondim;
        r.level = std::to_string(e.Level);
        // Profiles are held from 0 and shown from 1, so a stored 0 shows as 1.
        r.profile = std::to_string(e.Profile + 1);
    }
    // This copy is the baseline that checkGrid, store and workingCopy compare against to tell
    // edited rows from untouched ones.
    m_loaded = m_rows;
    m_pending = false;
    beginHistory();
}

// ---- Undo and Redo

TPatchWorkingCopy TPatchSheet::workingCopy() const
{
    // Rows are walked upwards, so the edited list is ascending by dimmer; an unedited grid gives
    // an empty list.
    TPatchWorkingCopy copy{{}, m_pending};
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] != m_loaded[i])
            copy.edited.emplace_back(static_cast<int>(i) + 1, m_rows[i]);
    return copy;
}

void TPatchSheet::restore(const TPatchWorkingCopy& copy)
{
    // Starting from the loaded rows drops any edit the undo state does not list.
    m_rows = m_loaded;
    for (const auto& [dimmer, r] : copy.edited)
        m_rows[static_cast<std::size_t>(dimmer - 1)] = r;
    m_pending = copy.pending;
}

std::string TPatchSheet::cellText(int dimmer, TPatchColumn column) const
{
    const TPatchRow& r = row(dimmer);
    switch (column) {
    case Col::Dimmer: return std::to_string(dimmer);
    case Col::Channel: return r.channel;
    case Col::Level: return r.level;
    case Col::Profile: return r.profile;
    // The Nondim and Park cells are boxes, so they have no text.
    default: return {};
    }
}

bool TPatchSheet::cellChecked(int dimmer, TPatchColumn column) const
{
    const TPatchRow& r = row(dimmer);
    return column == Col::Nondim ? r.nondim : column == Col::Park ? r.park : false;
}

void TPatchSheet::editText(int dimmer, TPatchColumn column, std::string_view text)
{
    // Dimmers outside 1..kDimmers are ignored before anything is marked pending.
    if (dimmer < 1 || dimmer > kDimmers)
        return;
    TPatchRow& r = m_rows[static_cast<std::size_t>(dimmer - 1)];
    m_pending = true;
    r.editText(column, text);
    remember("Typing");
}

void TPatchSheet::editCheck(int dimmer, TPatchColumn column, bool checked)
{
    if (dimmer < 1 || dimmer > kDimmers)
        return;
    TPatchRow& r = m_rows[static_cast<std::size_t>(dimmer - 1)];
    m_pending = true;
    r.editCheck(column, checked);
    remember(column == Col::Park ? "Park" : "Nondim");
}

void TPatchSheet::applySetPatch(std::vector<int> dimmers, const TSetPatchValues& values)
{
    // Sorting and removing duplicates lets increment number the rows upwards with no dimmer taking
    // two numbers.
    std::sort(dimmers.begin(), dimmers.end());
    dimmers.erase(std::unique(dimmers.begin(), dimmers.end()), dimmers.end());
    m_pending = true;
    const TPatchRow& v = values.values();
    const bool channel = values.applied(TSetPatchField::Channel);
    const bool level = values.applied(TSetPatchField::Level);
    const bool nondim = values.applied(TSetPatchField::Nondim);
    const bool profile = values.applied(TSetPatchField::Profile);
    const bool park = values.applied(TSetPatchField::Park);
    // The first number to give out; channel text that is not a number starts at 0.
    int n = CellNumber(v.channel).value_or(0);
    for (const int d : dimmers) {
        if (d < 1 || d > kDimmers)
            continue;
        TPatchRow& r = m_rows[static_cast<std::size_t>(d - 1)];
        // Channel and Nondim follow the grid's rule: a value given to a parked row un-parks it.
        if (channel) {
            if (values.increment()) {
                r.channel = std::to_string(n);
                // Numbers climb by one per row and after 512 go back to 0, where they stay. From
                // 511 over three rows, the channels are 511, 512, 0; a start of 0 gives every row
                // 0.
                if (n >= 1 && ++n > kPatchChannelMax)
                    n = 0;
            } else {
                r.channel = v.channel;
            }
            r.park = false;
        }
        if (level)
            r.level = v.level;
        if (nondim) {
            r.nondim = v.nondim;
            r.park = false;
        }
        if (profile)
            r.profile = v.profile;
        // Park is applied last, so an applied Park value overrides the unparking done by Channel
        // or Nondim above.
        if (park)
            r.park = v.park;
    }
    remember("Set Patch");
}

bool TPatchSheet::checkGrid(bool range) const
{
    // A cell that reads as it was loaded is kept as the show holds it (a channel above
    // 512, a profile above 25) and is not checked.
    for (int d = 1; d <= kDimmers; ++d) {
        const TPatchRow& r = row(d);
        const TPatchRow& was = m_loaded[static_cast<std::size_t>(d - 1)];
        if (r == was)
            continue;
        const bool levelEdited = r.level != was.level;
        const auto level = CellNumber(r.level);
        // Only a checked store (range true, used on close) refuses levels 101 to 255; a page
        // change lets them through.
        if (range && levelEdited && level && *level > 100) {
            m_state.ui().error(OutOfRangeMessage(d));
            return false;
        }
        // In both modes, non-numbers, levels above 255 and profiles outside 1..kProfiles are
        // refused; a parked row's channel text is not checked.
        if ((ChannelEdited(r, was) && !r.park && !InRange(r.channel, 0, kPatchChannelMax)) ||
            (levelEdited && (!level || *level > 255)) ||
            (r.profile != was.profile && !InRange(r.profile, 1, kProfiles))) {
            m_state.ui().error(EmptyCellsMessage(d));
            return false;
        }
    }
    return true;
}

bool TPatchSheet::store(bool range)
{
    if (!checkGrid(range))
        return false;
    TBusyCursor busy(m_state.ui());
    TPatch& patch = m_state.show().patch(m_page);
    for (int d = 1; d <= kDimmers; ++d) {
        const TPatchRow& r = row(d);
        const TPatchRow& was = m_loaded[static_cast<std::size_t>(d - 1)];
        TPatchEntry& e = patch.dimmer(d);
        if (ChannelEdited(r, was)) {
            // Parking sets only the flag, so the entry keeps its channel and non-dim.
            if (r.park) {
                e.Park = true;
            } else {
                e.Park = false;
                // checkGrid has already refused any edited, unparked row whose channel is not a
                // number, so a number is present here.
                e.Channel = static_cast<std::uint16_t>(*CellNumber(r.channel));
                e.Nondim = r.nondim;
            }
        }
        if (r.level != was.level)
            e.Level = static_cast<std::uint8_t>(*CellNumber(r.level));
        if (r.profile != was.profile)
            e.Profile = static_cast<std::uint8_t>(*CellNumber(r.profile) - 1);
    }
    // The stored grid becomes the new baseline for later checks, stores and undo states.
    m_loaded = m_rows;
    kept(m_state, "Patch Editor");
    return true;
}

bool TPatchSheet::changePage(int page)
{
    if (page == m_page || page < 1 || page > kPatchPages)
        return false;
    // The store here runs without the Level range check; a false answer leaves m_page and the rows
    // as they were.
    if (!AskKeepChanges(m_state.ui(), m_pending, kMsgPatchKeepChanges, [this] { return store(false); }))
        return false;
    m_page = page;
    load();
    return true;
}

bool TPatchSheet::resetPage(const char* question, void (TPatch::*operation)())
{
    if (!m_state.ui().askYesNo(question, IUserInterface::Icon::Confirmation))
        return false;
    (m_state.show().patch(m_page).*operation)();
    // Reloading drops grid edits not yet kept, because the page in the show has changed beneath
    // them.
    load();
    // The label is picked by comparing the question's address with kMsgApplyUnity: unity passes
    // that constant and clear passes kMsgClearPatch.
    m_state.changedBy(question == kMsgApplyUnity ? "Unity Patch" : "Clear Patch");
    return true;
}

bool TPatchSheet::unity()
{
    return resetPage(kMsgApplyUnity, &TPatch::Unity);
}

bool TPatchSheet::clear()
{
    return resetPage(kMsgClearPatch, &TPatch::Clear);
}

bool TPatchSheet::queryClose()
{
    // Closing stores with the Level range check on, unlike a page change.
    if (!AskKeepChanges(m_state.ui(), m_pending, kMsgPatchKeepChanges, [this] { return store(true); }))
        return false;
    // Cleared whichever way the question went, so the next opening starts with nothing pending.
    m_pending = false;
    beginHistory(); // kept or dropped: the edits are no longer the window's
    return true;
}

} // namespace lumora
