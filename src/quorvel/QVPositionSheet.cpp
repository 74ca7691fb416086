/*
 * Edits one Quorvel position of the show through a working copy of texts. loadSlots fills the 20
 * slot rows from the position, and showDevice fills the attribute rows for the selected slot's
 * device. The edit methods check each entry, mark the row and a changed flag, and record an Undo
 * step with remember. Nothing reaches the show until askToSave, on a Yes, calls storeSlots and
 * storeAttributes; selectSlotRow, goToPosition and queryClose all pass through it before what is
 * shown is replaced. m_position selects the position that model() returns, so it is set before
 * loadSlots runs.
 */
#include "quorvel/QVPositionSheet.h"

#include "cues/CueListSheet.h"
#include "quorvel/QVActionSheet.h"
#include "quorvel/QVDeviceSheet.h"
#include "show/Bytes.h"
#include "show/Fields.h"

namespace lumora {

namespace {

bool ValidDeviceNumber(int d)
{
    // A valid number indexes devices[d - 1]; 0 is how an empty slot is held.
    return d >= 1 && d <= kQvDevices;
}

} // namespace

std::string QvPositionCaption(int position)
{
    return "Position #" + std::to_string(position);
}

std::optional<int> ReadPickedPosition(std::string_view text, IUserInterface& ui)
{
    const auto value = QvReadWhole(text);
    // An unreadable text and a number outside 1..kQvPositions both get the same error box: "0" or
    // "101" give nothing, "12" gives 12.
    if (!value || *value < 1 || *value > kQvPositions) {
        ui.error(kMsgQvPickPosition);
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

TQVPositionSheet::TQVPositionSheet(TEditorState& state) : m_state(state) {}

// ---- Opening and loading

void TQVPositionSheet::open()
{
    // Opening always starts at position 1 with both flags cleared, so edits from an earlier visit
    // are dropped.
    m_position = 1;
    m_work.slotsChanged = m_work.attrsChanged = false;
    loadSlots();
    m_work.slotRow = 1;
    // The first slot's device text is read back as a number; a text that does not read gives 0,
    // which shownDevice treats as no device, so the attribute grid stays empty.
    showDevice(static_cast<int>(QvReadWhole(m_work.slotRows[0].device).value_or(0)));
    // The history starts after loading, so the loaded rows are the state every Undo can go back
    // to.
    beginHistory();
}

void TQVPositionSheet::loadSlots()
{
    const TQVPosition& position = model();
    const TQuorvel& q = m_state.show().quorvel;
    for (int i = 0; i < kQvSlots; ++i) {
        TSlotRow& row = m_work.slotRows[i];
        // Each row is reset first, so a slot holding 0 or an out-of-range number shows blank
        // instead of the previous position's texts.
        row = {};
        const int d = position.slotDevices[i];
        if (!ValidDeviceNumber(d)) // 0, or a number no device has
            continue;
        const TQVDevice& device = q.devices[d - 1];
        row.device = std::to_string(d);
        row.name = std::string(TrimText(device.name.view()));
        row.master = std::to_string(position.slotMasters[i]);
        // A device whose type lies outside 1..kQvTypes gets an empty Type cell.
        if (device.type >= 1 && device.type <= kQvTypes)
            row.type = std::to_string(device.type);
    }
}

const TQVDevice* TQVPositionSheet::shownDevice() const
{
    if (!ValidDeviceNumber(m_work.device))
        return nullptr;
    const TQVDevice& device = m_state.show().quorvel.devices[m_work.device - 1];
    // A device counts as shown only when its type indexes a type and its address lies in
    // 1..kQvMapSize-1; storeAttributes relies on this same test to refuse storing.
    if (device.type < 1 || device.type > kQvTypes || device.address < 1 || device.address >= kQvMapSize)
        return nullptr;
    return &device;
}

void TQVPositionSheet::showDevice(int device)
{
    // The device number is kept and the rows and caption are cleared even when nothing can be
    // shown, so an invalid device leaves an empty grid and an empty caption.
    m_work.device = device;
    m_work.attrRows = {};
    m_work.typeCaption.clear();
    const TQVDevice* shown = shownDevice();
    if (!shown)
        return;
    const TQuorvel& q = m_state.show().quorvel;
    const TQVType& type = q.types[shown->type - 1];
    const int a = shown->address;
    m_work.typeCaption = "QV Type #" + std::to_string(shown->type) + " - " + QvTypeName(q, shown->type);
    const TQVPosition& position = q.positions[m_position - 1];
    for (int i = 1; i <= kQvShownAttributes; ++i) {
        TAttrRow& row = m_work.attrRows[i - 1];
        // With address a, attribute i is skipped once a + i passes kQvMapSize, so a device near
        // the end of the map shows fewer rows; an unnamed attribute is skipped as well.
        if (a + i > kQvMapSize || type.attrNames[i - 1].empty())
            continue;
        row.shown = true;
        row.name = type.attrNames[i - 1].str();
        row.source = std::string(QvSourceShownText(type.source[i - 1]));
        row.sixteenBit = type.width[i - 1] != 0;
        // valueFits records whether PlaceAttribute found bytes for the value; without them the
        // Value cell stays blank and read-only.
        row.valueFits = PlaceAttribute(type, shown->address, i).bytes > 0;
        if (row.valueFits)
            row.value = std::to_string(ReadAttribute(position, type, shown->address, i));
        const int index = AttributeMapIndex(shown->address, i);
        // Only a map entry holding a time other than kQvNoTime is shown, so a null time appears
        // blank.
        if (index >= 0 && position.timeMap[index] != kQvNoTime)
            row.time = QvTenthsText(position.timeMap[index]);
    }
}

// ---- What the grids show

std::string TQVPositionSheet::slotText(int row, TQvSlotColumn column) const
{
    // A row outside 1..kQvSlots, or the Count column, gives empty text.
    if (!validSlot(row))
        return {};
    const TSlotRow& r = m_work.slotRows[row - 1];
    switch (column) {
    case TQvSlotColumn::Device: return r.device;
    case TQvSlotColumn::DeviceName: return r.name;
    case TQvSlotColumn::Master: return r.master;
    case TQvSlotColumn::Type: return r.type;
    case TQvSlotColumn::Count: break;
    }
    return {};
}

std::string TQVPositionSheet::attributeText(int row, TQvAttrColumn column) const
{
    // A row that is not shown is blank in every column, its number included.
    if (!validAttr(row) || !m_work.attrRows[row - 1].shown)
        return {};
    const TAttrRow& r = m_work.attrRows[row - 1];
    switch (column) {
    case TQvAttrColumn::Number: return std::to_string(row);
    case TQvAttrColumn::Name: return r.name;
    case TQvAttrColumn::Source: return r.source;
    case TQvAttrColumn::Width: return r.sixteenBit ? "16 Bit" : "8 Bit";
    case TQvAttrColumn::Value: return r.value;
    case TQvAttrColumn::Time: return r.time;
    case TQvAttrColumn::Count: break;
    }
    return {};
}

bool TQVPositionSheet::attributeShown(int row) const
{
    return validAttr(row) && m_work.attrRows[row - 1].shown;
}

bool TQVPositionSheet::attributeEditable(int row, TQvAttrColumn column) const
{
    if (!attributeShown(row))
        return false;
    return column == TQvAttrColumn::Time || (column == TQvAttrColumn::Value && m_work.attrRows[row - 1].valueFits);
}

bool TQVPositionSheet::attributeSixteenBit(int row) const
{
    return attributeShown(row) && m_work.attrRows[row - 1].sixteenBit;
}

// ---- Edits

bool TQVPositionSheet::editSlot(int row, TQvSlotColumn column, std::string_view text)
{
    if (!validSlot(row))
        return false;
    TSlotRow& r = m_work.slotRows[row - 1];
    const bool empty = TrimText(text).empty();
    // Blank text is taken as 0 so that clearing a cell is accepted; any other text must read as a
    // whole number.
    const auto value = empty ? std::optional<long>(0) : QvReadWhole(text);
    if (column == TQvSlotColumn::Master) {
        // An unreadable master or one above 255 is refused with the warning and changes nothing.
        if (!value || *value > 255) {
            m_state.ui().warning(kMsgQvMasterNumber);
            return false;
        }
        // A blank entry stays blank in the cell instead of showing "0".
        r.master = empty ? std::string() : std::to_string(*value);
        r.edited = true;
        m_work.slotsChanged = true;
        remember("Slot");
        return true;
    }
    // The name and type columns take no entries.
    if (column != TQvSlotColumn::Device)
        return false;
    if (!value || *value > kQvDevices) {
        m_state.ui().warning(kMsgQvDeviceNumber);
        return false;
    }
    const int d = static_cast<int>(*value);
    m_work.slotsChanged = true;
    // A blank or 0 device clears the whole row but keeps it marked edited, so storeSlots writes 0
    // into the slot: typing "" gives d = 0, an empty row, and then slotDevices[i] = 0.
    if (d < 1) {
        r = {};
        r.edited = true;
    } else {
        r.edited = true;
        const TQVDevice& device = m_state.show().quorvel.devices[d - 1];
        r.device = std::to_string(d);
        r.name = std::string(TrimText(device.name.view()));
        r.type = device.type >= 1 && device.type <= kQvTypes ? std::to_string(device.type) : std::string();
    }
    // When the current slot's device changes, askToSave(false) offers only the pending attribute
    // edits of the old device before showDevice replaces its rows.
    if (row == m_work.slotRow && d != m_work.device) {
        // The attributes on show belong to the device being replaced.
        askToSave(false);
        showDevice(d);
    }
    remember("Slot");
    return true;
}

bool TQVPositionSheet::editAttribute(int row, TQvAttrColumn column, std::string_view text)
{
    if (!attributeEditable(row, column))
        return false;
    TAttrRow& r = m_work.attrRows[row - 1];
    const bool empty = TrimText(text).empty();
    if (column == TQvAttrColumn::Value) {
        const auto value = empty ? std::optional<long>(0) : QvReadWhole(text);
        // The limit follows the row's width: "300" is accepted in a 16-bit row and refused in an
        // 8-bit row.
        if (!value || *value > (r.sixteenBit ? 65535 : 255)) {
            m_state.ui().warning(kMsgQvValueNumber);
            return false;
        }
        r.value = empty ? std::string() : std::to_string(*value);
        r.valueEdited = true;
    } else {
        // TTenthsField reads the time in tenths, and a refusal carries its own warning text; a
        // blank entry leaves an empty text, which storeAttributes turns into kQvNoTime.
        const auto tenths = TTenthsField({.empty = 0, .message = kMsgQvTimeEntry, .minutes = true}).read(text);
        if (!tenths) {
            m_state.ui().warning(tenths.message);
            return false;
        }
        r.time = empty ? std::string() : QvTenthsText(*tenths.value);
        r.timeEdited = true;
    }
    m_work.attrsChanged = true;
    remember("Typing");
    return true;
}

bool TQVPositionSheet::selectSlotRow(int row)
{
    // An invalid row, or the row already selected, changes nothing and reports success.
    if (!validSlot(row) || row == m_work.slotRow)
        return true;
    // When a store fails during the question, the old row stays selected.
    if (!askToSave(false))
        return false;
    m_work.slotRow = row;
    showDevice(static_cast<int>(QvReadWhole(m_work.slotRows[row - 1].device).value_or(0)));
    // The row change is recorded so that an Undo step brings back the slot row it was made on.
    rememberMove();
    return true;
}

// ---- Save questions and changing the position

bool TQVPositionSheet::askToSave(bool slotEdits)
{
    // Slot edits count only when the caller asks for them; attribute edits always count.
    const bool slots = slotEdits && m_work.slotsChanged;
    if (!slots && !m_work.attrsChanged)
        return true;
    if (!m_state.ui().askYesNo(kMsgSaveYourChanges, IUserInterface::Icon::Confirmation))
        return true; // the flags stay: the question comes again
    // Slots are stored before attributes, so when the attribute store fails the slots are already
    // in the show and their flag is cleared.
    if (slots) {
        storeSlots();
        m_work.slotsChanged = false;
    }
    if (m_work.attrsChanged) {
        if (!storeAttributes())
            return false;
        m_work.attrsChanged = false;
    }
    beginHistory(); // kept: its edits are the show's step now
    return true;
}

bool TQVPositionSheet::goToPosition(int position)
{
    // An out-of-range position is refused before any question is asked.
    if (position < 1 || position > kQvPositions)
        return false;
    if (!askToSave(true))
        return false;
    m_position = position;
    loadSlots();
    m_work.slotRow = 1;
    showDevice(static_cast<int>(QvReadWhole(m_work.slotRows[0].device).value_or(0)));
    beginHistory(); // another position: the edits are no longer the window's
    return true;
}

bool TQVPositionSheet::queryClose()
{
    return askToSave(true);
}

// ---- Storing

void TQVPositionSheet::storeSlots()
{
    // Only the slots edited on this visit are written: a slot naming a device number no
    // device has (shown empty) stays as the show holds it.
    TQVPosition& position = model();
    for (int i = 0; i < kQvSlots; ++i) {
        TSlotRow& row = m_work.slotRows[i];
        if (!row.edited)
            continue;
        row.edited = false;
        const auto device = QvReadWhole(row.device);
        // A device text that does not read as a number, or reads as 0 or above kQvDevices, clears
        // the slot to 0.
        if (!device || *device == 0 || *device > kQvDevices) {
            position.slotDevices[i] = 0;
            continue;
        }
        position.slotDevices[i] = static_cast<std::uint8_t>(*device);
        // When the master text does not read as a whole number up to 255, the stored master is
        // left as it was.
        if (const auto master = QvReadWhole(row.master); master && *master <= 255)
            position.slotMasters[i] = static_cast<std::uint8_t>(*master);
    }
    m_state.changedBy("QV Position");
}

bool TQVPositionSheet::storeAttributes()
{
    const TQVDevice* device = shownDevice();
    // Without a shown device nothing is written, and the false makes askToSave keep the flags and
    // stop the change.
    if (!device) {
        m_state.ui().error(kMsgQvMissingAddress);
        return false;
    }
    const TQVType& type = m_state.show().quorvel.types[device->type - 1];
    TQVPosition& position = model();
    // The bound a + i <= kQvMapSize is the same one showDevice uses, so only rows that could be
    // shown are visited.
    for (int i = 1; i <= kQvShownAttributes && device->address + i <= kQvMapSize; ++i) {
        TAttrRow& row = m_work.attrRows[i - 1];
        if (!row.shown || (!row.valueEdited && !row.timeEdited))
            continue;
        // Placed on a copy, then only the edited parts are taken (the width flag goes with
        // either): the value, the time. A time the window cannot show (above 999.9 s) stays unless edited.
        TQVPosition placed = position;
        // A value text that does not read becomes 0, but it reaches the show only when the value
        // was edited.
        const auto value = static_cast<std::uint16_t>(QvReadWhole(row.value).value_or(0));
        // A time text that does not read becomes 0; an empty one becomes kQvNoTime.
        const auto time = row.time.empty() ? kQvNoTime : QvReadTenths(row.time).value_or(0);
        // A value that does not fit the map is left out; its width flag and time are not.
        StoreAttribute(placed, type, device->address, i, value, time);
        const int index = AttributeMapIndex(device->address, i);
        // Only the bytes PlaceAttribute gives for this attribute are copied, so other map entries
        // keep their values.
        if (row.valueEdited) {
            const TQVPlacement place = PlaceAttribute(type, device->address, i);
            for (int b = 0; b < place.bytes; ++b)
                position.valueMap[place.index + b] = placed.valueMap[place.index + b];
        }
        // The width flag is copied for any edit, value or time.
        if (index >= 0)
            position.widthMap[index] = placed.widthMap[index];
        if (row.timeEdited && index >= 0)
            position.timeMap[index] = placed.timeMap[index];
        // The edit flags are cleared row by row, so a row that was not visited keeps its flags.
        row.valueEdited = row.timeEdited = false;
    }
    m_state.changedBy("QV Position");
    return true;
}

} // namespace lumora
