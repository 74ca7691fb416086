#include "patch/PatchSheet.h"

#include "exchange/ClipboardCells.h"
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
    if (text.empty())
        return std::nullopt;
    const auto value = TWholeField::number(text);
    if (!value || *value > 999999)
        return std::nullopt;
    return static_cast<int>(*value);
}

// Channel, Nondim and Park go into the dimmer together.
bool ChannelEdited(const TPatchRow& now, const TPatchRow& was)
{
    return now.channel != was.channel || now.park != was.park || now.nondim != was.nondim;
}

// The grid column of a set-patch field: the same columns, without Dimmer in front.
constexpr TPatchColumn GridColumn(TSetPatchField field)
{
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
    return n && *n >= lowest && *n <= highest;
}

// The message of a number cell for a text outside its field's range, empty when taken.
std::string_view NumberRefusal(TPatchColumn column, std::string_view text)
{
    switch (column) {
    case Col::Channel: return InRange(text, 0, kPatchChannelMax) ? std::string_view() : kMsgChannelBetween;
    case Col::Level: return InRange(text, 0, 100) ? std::string_view() : kMsgLevelBetween;
    case Col::Profile: return InRange(text, 1, kProfiles) ? std::string_view() : kMsgProfileBetween;
    default: return {};
    }
}

// A box as clipboard text, and back: Yes or No (also 1 and 0, True and False, X and
// empty, as spreadsheets and people write them).
std::optional<bool> BoxAsPasted(std::string_view text)
{
    std::string t(TrimBlanks(text));
    for (char& c : t)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (t == "yes" || t == "y" || t == "1" || t == "true" || t == "x")
        return true;
    if (t == "no" || t == "n" || t == "0" || t == "false" || t.empty())
        return false;
    return std::nullopt;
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
            channel = "0";
            nondim = false;
        }
    } else if (column == TPatchColumn::Nondim) {
        nondim = checked;
        park = false;
    } else {
        return false;
    }
    return true;
}

// ---- The set-patch values

void TSetPatchValues::show()
{
    m_apply.fill(false);
    m_increment = false;
}

void TSetPatchValues::editText(TSetPatchField field, std::string_view text)
{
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
        r.park = e.Park;
        r.channel = e.Park ? std::string("0") : std::to_string(e.Channel);
        r.nondim = !e.Park && e.Nondim;
        r.level = std::to_string(e.Level);
        r.profile = std::to_string(e.Profile + 1);
    }
    m_loaded = m_rows;
    m_pending = false;
    beginHistory();
}

// ---- Undo and Redo

TPatchWorkingCopy TPatchSheet::workingCopy() const
{
    TPatchWorkingCopy copy{{}, m_pending};
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] != m_loaded[i])
            copy.edited.emplace_back(static_cast<int>(i) + 1, m_rows[i]);
    return copy;
}

void TPatchSheet::restore(const TPatchWorkingCopy& copy)
{
    m_rows = m_loaded;
    for (const auto& [dimmer, r] : copy.edited)
        m_rows[static_cast<std::size_t>(dimmer - 1)] = r;
    m_pending = copy.pending;
}

std::string TPatchSheet::cellText(int dimmer, TPatchColumn column) const
{
    return column == Col::Dimmer ? std::to_string(dimmer) : cellTextOf(row(dimmer), column);
}

std::string TPatchSheet::cellTextOf(const TPatchRow& r, TPatchColumn column)
{
    switch (column) {
    case Col::Channel: return r.channel;
    case Col::Level: return r.level;
    case Col::Profile: return r.profile;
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
    if (dimmer < 1 || dimmer > kDimmers)
        return;
    TPatchRow& r = m_rows[static_cast<std::size_t>(dimmer - 1)];
    m_pending = true;
    r.editText(column, text);
    remember("Typing");
}

bool TPatchSheet::checkCell(int dimmer, TPatchColumn column) const
{
    if (dimmer < 1 || dimmer > kDimmers)
        return true;
    const std::string text = cellText(dimmer, column);
    if (text == TPatchSheet::cellTextOf(m_loaded[static_cast<std::size_t>(dimmer - 1)], column))
        return true;
    const std::string_view refused = NumberRefusal(column, text);
    if (!refused.empty())
        m_state.ui().error(refused);
    return refused.empty();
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
    std::sort(dimmers.begin(), dimmers.end());
    dimmers.erase(std::unique(dimmers.begin(), dimmers.end()), dimmers.end());
    m_pending = true;
    const TPatchRow& v = values.values();
    const bool channel = values.applied(TSetPatchField::Channel);
    const bool level = values.applied(TSetPatchField::Level);
    const bool nondim = values.applied(TSetPatchField::Nondim);
    const bool profile = values.applied(TSetPatchField::Profile);
    const bool park = values.applied(TSetPatchField::Park);
    int n = CellNumber(v.channel).value_or(0);
    for (const int d : dimmers) {
        if (d < 1 || d > kDimmers)
            continue;
        TPatchRow& r = m_rows[static_cast<std::size_t>(d - 1)];
        // Channel and Nondim follow the grid's rule: a value given to a parked row un-parks it.
        if (channel) {
            if (values.increment()) {
                r.channel = std::to_string(n);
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
        if (park)
            r.park = v.park;
    }
    remember("Set Patch");
}

// ---- Copy and paste

std::string TPatchSheet::cellsAsText(const std::vector<int>& dimmers, TPatchColumn first, TPatchColumn last) const
{
    TCellBlock block;
    for (const int d : dimmers) {
        if (d < 1 || d > kDimmers)
            continue;
        std::vector<std::string>& cells = block.emplace_back();
        for (int c = static_cast<int>(first); c <= static_cast<int>(last); ++c) {
            const auto column = static_cast<Col>(c);
            const bool box = column == Col::Nondim || column == Col::Park;
            cells.push_back(box ? (cellChecked(d, column) ? "Yes" : "No") : cellText(d, column));
        }
    }
    return CellBlockText(block);
}

bool TPatchSheet::pasteText(std::string_view text, int dimmer, TPatchColumn column)
{
    const TCellBlock block = ReadCellBlock(text);
    if (dimmer < 1 || dimmer > kDimmers || column == Col::Count || block.empty())
        return false;
    const auto rule = [this](int row, int c, std::string_view cell) {
        const auto column = static_cast<Col>(c);
        if (column == Col::Dimmer)
            return TrimBlanks(cell) == std::to_string(row + 1) ? TCellReading::Taken(std::string(cell))
                                                               : TCellReading::Refused(kWhyDimmerNumber);
        if (column == Col::Nondim || column == Col::Park) {
            if (const auto on = BoxAsPasted(cell))
                return TCellReading::Taken(*on ? "Yes" : "No");
            return TCellReading::Refused(kWhyBox);
        }
        const std::string_view trimmed = TrimBlanks(cell);
        if (const std::string_view why = NumberRefusal(column, trimmed); !why.empty())
            return TCellReading::Refused(std::string(why));
        return TCellReading::Taken(std::string(trimmed));
    };
    const TCellPaste paste = PasteAt(block, dimmer - 1, static_cast<int>(column), kDimmers, kPatchColumnCount, rule);
    if (!paste.taken.empty())
        asOneStep("Paste", [&] {
            for (const TCellEntry& cell : paste.taken) {
                const auto c = static_cast<Col>(cell.column);
                if (c == Col::Nondim || c == Col::Park)
                    editCheck(cell.row + 1, c, cell.text == "Yes");
                else if (c != Col::Dimmer)
                    editText(cell.row + 1, c, cell.text);
            }
        });
    TellPaste(paste, m_state.ui(),
              [](int row, int c) { return "Dimmer " + std::to_string(row + 1) + ", " + kPatchHeadings[c]; });
    return true;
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
        if (range && levelEdited && level && *level > 100) {
            m_state.ui().error(OutOfRangeMessage(d));
            return false;
        }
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
            if (r.park) {
                e.Park = true;
            } else {
                e.Park = false;
                e.Channel = static_cast<std::uint16_t>(*CellNumber(r.channel));
                e.Nondim = r.nondim;
            }
        }
        if (r.level != was.level)
            e.Level = static_cast<std::uint8_t>(*CellNumber(r.level));
        if (r.profile != was.profile)
            e.Profile = static_cast<std::uint8_t>(*CellNumber(r.profile) - 1);
    }
    m_loaded = m_rows;
    kept(m_state, "Patch Editor");
    return true;
}

bool TPatchSheet::changePage(int page)
{
    if (page == m_page || page < 1 || page > kPatchPages)
        return false;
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
    load();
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
    if (!AskKeepChanges(m_state.ui(), m_pending, kMsgPatchKeepChanges, [this] { return store(true); }))
        return false;
    m_pending = false;
    beginHistory(); // kept or dropped: the edits are no longer the window's
    return true;
}

} // namespace lumora
