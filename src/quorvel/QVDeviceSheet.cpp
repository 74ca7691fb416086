/*
 * Holds the QV device grid's working copy: the name, address, type and type-name texts of each
 * device, each cell with an edited flag, plus changed and in-use flags. open fills it from the
 * show. editCell and chooseType change only the copy and record an undo step. store writes back
 * only the flagged cells of every device, then warns once if any edit touched a device found in
 * use.
 */
#include "quorvel/QVDeviceSheet.h"

#include "quorvel/QVActionSheet.h"
#include "quorvel/QVTypeSheet.h"
#include "show/Bytes.h"
#include "show/Fields.h"

#include <charconv>

namespace lumora {

namespace {

// Digits only, trimmed; nothing for anything else.
std::optional<int> ReadDigits(std::string_view text)
{
    const auto value = TWholeField::number(text);
    // The cap keeps the cast to int in range; larger numbers read as nothing.
    if (!value || *value > 999999)
        return std::nullopt;
    return static_cast<int>(*value);
}

// Shown trimmed, stored as typed (at most 16 characters).
constexpr TNameField kQvDeviceNameField{16, TNameField::Pad::None, TNameField::Trim::Both};

} // namespace

std::string QvTypeName(const TQuorvel& quorvel, int type)
{
    if (type < 1 || type > kQvTypes)
        return {};
    return std::string(TrimText(quorvel.types[type - 1].name.view()));
}

TQVDeviceSheet::TQVDeviceSheet(TEditorState& state) : m_state(state) {}

void TQVDeviceSheet::open()
{
    const TQuorvel& q = m_state.show().quorvel;
    for (int d = 1; d <= kQvDevices; ++d) {
        const TQVDevice& device = q.devices[d - 1];
        TRow& row = m_work.rows[d - 1];
        row = TRow{};
        row.name = kQvDeviceNameField.text(device.name.view());
        // Numbers out of range (a damaged file) show as empty cells.
        if (device.address >= 1 && device.address < kQvMapSize)
            row.address = std::to_string(device.address);
        if (device.type >= 1 && device.type <= kQvTypes) {
            row.type = std::to_string(device.type);
            row.typeName = QvTypeName(q, device.type);
        }
    }
    m_current = 1;
    m_work.changed = false;
    m_work.inUse = false;
    beginHistory();
}

void TQVDeviceSheet::setCurrentRow(int row)
{
    if (validRow(row))
        m_current = row;
}

std::string TQVDeviceSheet::cellText(int row, TQvDeviceColumn column) const
{
    if (!validRow(row))
        return {};
    const TRow& r = m_work.rows[row - 1];
    switch (column) {
    case TQvDeviceColumn::Device: return std::to_string(row);
    case TQvDeviceColumn::Name: return r.name;
    case TQvDeviceColumn::Address: return r.address;
    case TQvDeviceColumn::Type: return r.type;
    case TQvDeviceColumn::TypeName: return r.typeName;
    case TQvDeviceColumn::Count: break;
    }
    return {};
}

std::array<std::string, kQvTypes> TQVDeviceSheet::typeMenu() const
{
    const auto& g = m_state.globals;
    // Type names join the captions only for a show loaded from a file or diskette: type 3 named
    // Spot gives "3 - Spot", and otherwise the caption is just "3".
    const bool loaded = g.loadedFromFile != 0 || g.loadedFromDiskette != 0;
    std::array<std::string, kQvTypes> captions;
    for (int t = 1; t <= kQvTypes; ++t) {
        captions[t - 1] = std::to_string(t);
        const std::string name = QvTypeName(m_state.show().quorvel, t);
        if (loaded && !name.empty())
            captions[t - 1] += " - " + name;
    }
    return captions;
}

void TQVDeviceSheet::checkInUse(int row)
{
    // The flag only turns on here; open clears it, and store reads it for its warning.
    if (QvDeviceInUse(m_state.show().quorvel, row))
        m_work.inUse = true;
}

void TQVDeviceSheet::editCell(int row, TQvDeviceColumn column, std::string_view text)
{
    if (!validRow(row))
        return;
    TRow& r = m_work.rows[row - 1];
    switch (column) {
    case TQvDeviceColumn::Name:
        // The name is cut to 16 characters and kept as typed; the name field formats it when it is
        // stored.
        r.name = std::string(text.substr(0, 16));
        r.nameEdited = true;
        break;
    case TQvDeviceColumn::Address: {
        // Empty text reads as 0 and shows as 1. A non-digit text, or one at or above kQvMapSize,
        // returns with no change and no warning, so the grid redraws the old text.
        const auto value = TrimText(text).empty() ? std::optional<int>(0) : ReadDigits(text);
        if (!value || *value >= kQvMapSize)
            return;
        r.address = std::to_string(*value == 0 ? 1 : *value);
        r.addressEdited = true;
        checkInUse(row);
        break;
    }
    case TQvDeviceColumn::Type: {
        // Clearing the type clears its name too; store then writes 0 for it through value_or.
        if (TrimText(text).empty()) { // no type
            r.type.clear();
            r.typeName.clear();
        } else {
            const auto value = ReadDigits(text);
            if (!value || *value < 1 || *value > kQvTypes)
                return;
            r.type = std::to_string(*value);
            r.typeName = QvTypeName(m_state.show().quorvel, *value);
        }
        r.typeEdited = true;
        checkInUse(row);
        break;
    }
    default: return;
    }
    m_work.changed = true;
    remember("Typing");
}

void TQVDeviceSheet::chooseType(int row, int type)
{
    if (!validRow(row) || type < 1 || type > kQvTypes)
        return;
    TRow& r = m_work.rows[row - 1];
    r.type = std::to_string(type);
    r.typeName = QvTypeName(m_state.show().quorvel, type);
    r.typeEdited = true;
    m_work.changed = true;
    checkInUse(row);
    remember("Type");
}

void TQVDeviceSheet::store()
{
    // Only the cells edited on this visit are written: a name, type or address the grid
    // cannot show (a type above 8, an address above 1,023) stays as the show holds it.
    TQuorvel& q = m_state.show().quorvel;
    for (int d = 1; d <= kQvDevices; ++d) {
        TRow& r = m_work.rows[d - 1];
        TQVDevice& device = q.devices[d - 1];
        if (r.nameEdited)
            device.name = kQvDeviceNameField.read(r.name);
        if (r.typeEdited)
            device.type = static_cast<std::uint16_t>(ReadDigits(r.type).value_or(0));
        // A device given a type on this visit and holding no address gets address 1.
        const int address = ReadDigits(r.address).value_or(0);
        // A device stored with address 0 whose type is set to 3 here, with its address cell empty,
        // stores address 1. A device already holding an address keeps it unless its address cell
        // was edited.
        if (r.addressEdited || (r.typeEdited && device.type != 0 && device.address == 0))
            device.address = static_cast<std::uint16_t>(address == 0 ? 1 : address);
        // Flags are cleared per device so the next store writes only later edits.
        r.nameEdited = r.addressEdited = r.typeEdited = false;
    }
    // One warning covers the whole store, whichever rows set the flag.
    if (m_work.inUse)
        m_state.ui().warning(kMsgQvDeviceInUse);
    m_work.changed = false;
    kept(m_state, "QV Device");
}

bool TQVDeviceSheet::queryClose()
{
    return QvAskToSave(m_state.ui(), m_work.changed, [this] { store(); });
}

} // namespace lumora
