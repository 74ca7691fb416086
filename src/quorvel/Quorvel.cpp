/*
 * Converts the Quorvel data between the in-memory structs and the console's byte blocks: a setup
 * block holding type, device and action records, and a separate position block. It also places
 * attribute values into a position's maps and turns source indexes into menu or cell texts. Action
 * and position records are described once, as layout templates that a TRecordReader or a
 * TRecordWriter walks, so reading and writing cannot disagree on offsets. Type and device records
 * are handled field by field, because their names are padded or trimmed and device numbers are
 * stored minus one.
 */
#include "quorvel/Quorvel.h"

#include "show/Bytes.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <type_traits>

namespace lumora {

namespace {

// ---- Setup block: types, then devices, then actions; its last 72 bytes are unused.

constexpr std::size_t kTypesOffset = 0;
constexpr std::size_t kDevicesOffset = kTypesOffset + kQvTypes * kQvTypeRecordSize;       // 3560
constexpr std::size_t kActionsOffset = kDevicesOffset + kQvDevices * kQvDeviceRecordSize; // 5960
constexpr std::size_t kSetupUsed = kActionsOffset + kQvActions * kQvActionRecordSize;     // 18360
static_assert(kDevicesOffset == 3560 && kActionsOffset == 5960 && kSetupUsed + 72 == kQvSetupSize);

// Type record: names padded with spaces, no length bytes.
constexpr std::size_t kTypeNameWidth = 16;
constexpr std::size_t kAttrNameWidth = 8;
constexpr std::size_t kTypeName = 0;
constexpr std::size_t kTypeAttrNames = 16;
constexpr std::size_t kTypeSource = kTypeAttrNames + kQvAttributes * kAttrNameWidth; // 328
constexpr std::size_t kTypeWidth = kTypeSource + kQvAttributes;                      // 367
constexpr std::size_t kTypeMastering = kTypeWidth + kQvAttributes;                   // 406
// Each static_assert stops the build if the field offsets no longer add up to their record or
// block size.
static_assert(kTypeSource == 328 && kTypeMastering + kQvAttributes == kQvTypeRecordSize);

// Device record: type and address are stored minus one, so "none" (0) is FF FF.
constexpr std::size_t kDeviceName = 0;
constexpr std::size_t kDeviceType = 16;
constexpr std::size_t kDeviceAddress = 18;
constexpr std::size_t kDeviceSpare = 20;
static_assert(kDeviceSpare + 20 * 2 == kQvDeviceRecordSize);

// Action record, all 16-bit.
constexpr std::size_t kActionTimes = 0;
constexpr std::size_t kActionDelays = kActionTimes + kQvSteps * 2;
constexpr std::size_t kActionPositions = kActionDelays + kQvSteps * 2;
constexpr std::size_t kActionSingleStep = kActionPositions + kQvSteps * 2; // 120
constexpr std::size_t kActionLoops = kActionSingleStep + 2;                // 122
static_assert(kActionLoops + 2 == kQvActionRecordSize);

// Position record.
constexpr std::size_t kPosValueMap = 0;
constexpr std::size_t kPosWidthMap = kPosValueMap + kQvMapSize;
constexpr std::size_t kPosTimeMap = kPosWidthMap + kQvMapSize;
// Time map entries are 16-bit words, so that map takes twice kQvMapSize bytes, while the value and
// width maps take one byte per entry.
constexpr std::size_t kPosSlotDevices = kPosTimeMap + kQvMapSize * 2; // 4096
constexpr std::size_t kPosSlotMasters = kPosSlotDevices + kQvSlots;   // 4116
static_assert(kPosSlotMasters + kQvSlots == kQvPositionRecordSize);
static_assert(kQvPositions * kQvPositionRecordSize == kQvPositionSize);

// Only the first 25 attributes of a type take part in a position.
constexpr int kPlacedAttributes = 25;

// Names fill their field, padded with spaces on the right; a longer name is cut.
void PutName16(ByteSpan bytes, std::size_t offset, std::string_view name)
{
    PutText(bytes, offset, kTypeNameWidth, PadRight16(name));
}

void PutName8(ByteSpan bytes, std::size_t offset, std::string_view name)
{
    PutText(bytes, offset, kAttrNameWidth, PadRight8(name));
}

// Arrays of bytes, and of words (little-endian).
template <std::size_t N> void PutArray(ByteSpan bytes, std::size_t offset, const std::array<std::uint8_t, N>& values)
{
    // Byte arrays are copied as they stand; the record layouts above decide where each one lands.
    std::copy(values.begin(), values.end(), bytes.begin() + offset);
}

template <std::size_t N> void GetArray(ConstByteSpan bytes, std::size_t offset, std::array<std::uint8_t, N>& values)
{
    std::copy_n(bytes.begin() + offset, N, values.begin());
}

template <std::size_t N> void PutArray(ByteSpan bytes, std::size_t offset, const std::array<std::uint16_t, N>& values)
{
    // Each word goes low byte first at offset + 2 * i, so word i of an array at offset 120 fills
    // bytes 120 + 2i and 121 + 2i.
    for (std::size_t i = 0; i < N; ++i)
        PutLE16(bytes, offset + 2 * i, values[i]);
}

template <std::size_t N> void GetArray(ConstByteSpan bytes, std::size_t offset, std::array<std::uint16_t, N>& values)
{
    for (std::size_t i = 0; i < N; ++i)
        values[i] = GetLE16(bytes, offset + 2 * i);
}

// Reads a record's fields out of a block (a span of const bytes) or writes them into one:
// one description of a record's layout (ActionLayout, PositionLayout) serves both ways.
template <typename Span> class TRecordIO final {
public:
    // Whether this object reads or writes is fixed at compile time by the span's element type: a
    // span of const bytes can only be read, so TRecordReader fills the struct and TRecordWriter
    // fills the bytes.
    explicit TRecordIO(Span bytes) : m_bytes(bytes) {}

    // An array of bytes or of words.
    template <typename Array> void array(std::size_t offset, Array& values) const
    {
        if constexpr (kWrites)
            PutArray(m_bytes, offset, values);
        else
            GetArray(m_bytes, offset, values);
    }
    // The branch not taken is discarded by if constexpr. A writer can therefore be handed const
    // fields, which ActionLayout and PositionLayout pass when compiling a const struct.
    template <typename Word> void word(std::size_t offset, Word& value) const
    {
        if constexpr (kWrites)
            PutLE16(m_bytes, offset, value);
        else
            value = GetLE16(m_bytes, offset);
    }

private:
    static constexpr bool kWrites = !std::is_const_v<typename Span::element_type>;
    Span m_bytes;
};
using TRecordReader = TRecordIO<ConstByteSpan>;
using TRecordWriter = TRecordIO<ByteSpan>;

// An action record, starting at byte at.
template <typename IO, typename Action> void ActionLayout(const IO& io, std::size_t at, Action& action)
{
    // Every field carries its own offset from at, so the order of these calls does not change the
    // bytes.
    io.array(at + kActionTimes, action.times);
    io.array(at + kActionDelays, action.delays);
    io.array(at + kActionPositions, action.positions);
    io.word(at + kActionSingleStep, action.singleStep);
    io.word(at + kActionLoops, action.loops);
}

// A position record, starting at byte at.
template <typename IO, typename Position> void PositionLayout(const IO& io, std::size_t at, Position& position)
{
    io.array(at + kPosValueMap, position.valueMap);
    io.array(at + kPosWidthMap, position.widthMap);
    io.array(at + kPosTimeMap, position.timeMap);
    io.array(at + kPosSlotDevices, position.slotDevices);
    io.array(at + kPosSlotMasters, position.slotMasters);
}

// attribute counts from 1. Any nonzero width byte counts as 16 bit, the same rule the type
// editor's Width cell uses.
bool IsSixteenBit(const TQVType& type, int attribute)
{
    return type.width[attribute - 1] != 0;
}
bool IsNamed(const TQVType& type, int attribute)
{
    return !type.attrNames[attribute - 1].empty();
}

// ---- Source list

constexpr std::array<std::string_view, kQvSources> kSourceMenuTexts = {
    "<None>",   "X",        "Y",        "A Page 1", "B Page 1", "C Page 1", "D Page 1", "E Page 1", "F Page 1",
    "G Page 1", "H Page 1", "A Page 2", "B Page 2", "C Page 2", "D Page 2", "E Page 2", "F Page 2", "G Page 2",
    "H Page 2", "A Page 3", "B Page 3", "C Page 3", "D Page 3", "E Page 3", "F Page 3", "G Page 3", "H Page 3"};

// The first page's sources are shown by their letter alone.
constexpr std::array<std::string_view, kQvSources> kSourceShownTexts = {
    "",         "X",        "Y",        "A",        "B",        "C",        "D",        "E",        "F",
    "G",        "H",        "A Page 2", "B Page 2", "C Page 2", "D Page 2", "E Page 2", "F Page 2", "G Page 2",
    "H Page 2", "A Page 3", "B Page 3", "C Page 3", "D Page 3", "E Page 3", "F Page 3", "G Page 3", "H Page 3"};

} // namespace

void ResetQuorvel(TQuorvel& quorvel)
{
    // Assigning a default-constructed TQuorvel resets every type, device, action and position at
    // once.
    quorvel = TQuorvel{};
}

// ---- Source list

std::string_view QvSourceMenuText(int index)
{
    // An index outside the source list gives an empty text rather than failing.
    return index >= 0 && index < kQvSources ? kSourceMenuTexts[index] : std::string_view("");
}

std::string_view QvSourceShownText(int index)
{
    return index >= 0 && index < kQvSources ? kSourceShownTexts[index] : std::string_view("");
}

int QvSourceFromShownText(std::string_view text)
{
    const auto it = std::find(kSourceShownTexts.begin(), kSourceShownTexts.end(), text);
    // The first exact match wins; a text that is not in the list gives 0, the same index as the
    // empty text.
    return it == kSourceShownTexts.end() ? 0 : static_cast<int>(it - kSourceShownTexts.begin());
}

// ---- Placing attributes

TQVPlacement PlaceAttribute(const TQVType& type, std::uint16_t address, int attribute)
{
    // With nothing to place, the result is the default TQVPlacement, which callers test through
    // its bytes count.
    if (address == 0 || attribute < 1 || attribute > kPlacedAttributes || !IsNamed(type, attribute))
        return {};
    // The values of the named attributes before this one sit packed ahead of it.
    int offset = 0;
    // Values sit packed: each earlier named attribute takes 1 or 2 bytes and an unnamed one takes
    // none. Example: address 10, attribute 1 named 8 bit, 2 named 16 bit, 3 unnamed, 4 named 8
    // bit; attribute 4 gets offset 1 + 2 = 3, index 9 + 3 = 12, one byte.
    for (int k = 1; k < attribute; ++k)
        if (IsNamed(type, k))
            offset += IsSixteenBit(type, k) ? 2 : 1;
    const int index = address - 1 + offset;
    const int bytes = IsSixteenBit(type, attribute) ? 2 : 1;
    // A value that would run past the end of the map is not placed at all, so a 16-bit value is
    // never split.
    if (index + bytes > kQvMapSize)
        return {};
    return {index, bytes};
}

int AttributeMapIndex(std::uint16_t address, int attribute)
{
    if (address == 0 || attribute < 1 || attribute > kPlacedAttributes)
        return -1;
    // Unlike the value map, width and time entries are one per attribute whatever the naming or
    // width. Example: address 10, attribute 5 gives index 9 + 4 = 13.
    const int index = address - 1 + (attribute - 1);
    return index < kQvMapSize ? index : -1;
}

bool StoreAttribute(TQVPosition& position, const TQVType& type, std::uint16_t address, int attribute,
                    std::uint16_t value, std::uint16_t time)
{
    if (address == 0 || attribute < 1 || attribute > kPlacedAttributes || !IsNamed(type, attribute))
        return false;
    // placed is true when either the value or the width and time entries were written. A 16-bit
    // value stored into an 8-bit attribute keeps only its low byte.
    bool placed = false;
    const TQVPlacement place = PlaceAttribute(type, address, attribute);
    if (place.bytes == 2) {
        position.valueMap[place.index] = static_cast<std::uint8_t>(value & 0xFF);
        position.valueMap[place.index + 1] = static_cast<std::uint8_t>(value >> 8);
        placed = true;
    } else if (place.bytes == 1) {
        position.valueMap[place.index] = static_cast<std::uint8_t>(value & 0xFF);
        placed = true;
    }
    const int index = AttributeMapIndex(address, attribute);
    if (index >= 0) {
        position.widthMap[index] = IsSixteenBit(type, attribute) ? 1 : 0;
        position.timeMap[index] = time;
        placed = true;
    }
    return placed;
}

std::uint16_t ReadAttribute(const TQVPosition& position, const TQVType& type, std::uint16_t address, int attribute)
{
    const TQVPlacement place = PlaceAttribute(type, address, attribute);
    if (place.bytes == 2)
        return static_cast<std::uint16_t>(position.valueMap[place.index] | (position.valueMap[place.index + 1] << 8));
    if (place.bytes == 1)
        return position.valueMap[place.index];
    return 0;
}

// ---- Setup block

void UnpackQuorvelSetup(TQuorvel& quorvel, std::span<const std::uint8_t, kQvSetupSize> setup)
{
    for (int t = 0; t < kQvTypes; ++t) {
        TQVType& type = quorvel.types[t];
        const std::size_t at = kTypesOffset + t * kQvTypeRecordSize;
        // Names in the block are space-padded fields without length bytes, so they are trimmed on
        // the way in.
        type.name = TrimText(GetText(setup, at + kTypeName, kTypeNameWidth));
        for (int k = 0; k < kQvAttributes; ++k)
            type.attrNames[k] = TrimText(GetText(setup, at + kTypeAttrNames + k * kAttrNameWidth, kAttrNameWidth));
        GetArray(setup, at + kTypeSource, type.source);
        GetArray(setup, at + kTypeWidth, type.width);
        GetArray(setup, at + kTypeMastering, type.mastering);
    }
    for (int d = 0; d < kQvDevices; ++d) {
        TQVDevice& device = quorvel.devices[d];
        const std::size_t at = kDevicesOffset + d * kQvDeviceRecordSize;
        device.name = TrimText(GetText(setup, at + kDeviceName, kTypeNameWidth));
        // Stored minus one: FF FF wraps round to 0, "none".
        device.type = static_cast<std::uint16_t>(GetLE16(setup, at + kDeviceType) + 1);
        // The address is stored minus one in the same way, so FF FF also reads as address 0.
        device.address = static_cast<std::uint16_t>(GetLE16(setup, at + kDeviceAddress) + 1);
        // The spare words are read into the device so that StoreQuorvelDeviceSpares can write them
        // back.
        GetArray(setup, at + kDeviceSpare, device.spare);
    }
    for (int n = 0; n < kQvActions; ++n)
        ActionLayout(TRecordReader(setup), kActionsOffset + n * kQvActionRecordSize, quorvel.actions[n]);
}

void CompileQuorvelSetup(const TQuorvel& quorvel, std::span<std::uint8_t, kQvSetupSize> setup)
{
    for (int t = 0; t < kQvTypes; ++t) {
        const TQVType& type = quorvel.types[t];
        const std::size_t at = kTypesOffset + t * kQvTypeRecordSize;
        // Names are written space-padded to their field width, the form the unpack above trims
        // again.
        PutName16(setup, at + kTypeName, type.name.view());
        for (int k = 0; k < kQvAttributes; ++k)
            PutName8(setup, at + kTypeAttrNames + k * kAttrNameWidth, type.attrNames[k].view());
        PutArray(setup, at + kTypeSource, type.source);
        PutArray(setup, at + kTypeWidth, type.width);
        PutArray(setup, at + kTypeMastering, type.mastering);
    }
    for (int d = 0; d < kQvDevices; ++d) {
        const TQVDevice& device = quorvel.devices[d];
        const std::size_t at = kDevicesOffset + d * kQvDeviceRecordSize;
        PutName16(setup, at + kDeviceName, device.name.view());
        // Subtracting one in 16-bit arithmetic turns a type or address of 0 into FF FF, the
        // inverse of the unpack.
        PutLE16(setup, at + kDeviceType, static_cast<std::uint16_t>(device.type - 1));
        PutLE16(setup, at + kDeviceAddress, static_cast<std::uint16_t>(device.address - 1));
        // The spare words (bytes 20..59) are the console's: they keep what the image held.
    }
    // Neither the device spare words nor the unused tail of the block are written here, so both
    // keep whatever the buffer already held.
    for (int n = 0; n < kQvActions; ++n)
        ActionLayout(TRecordWriter(setup), kActionsOffset + n * kQvActionRecordSize, quorvel.actions[n]);
}

// ---- Position block

void StoreQuorvelDeviceSpares(const TQuorvel& quorvel, std::span<std::uint8_t, kQvSetupSize> setup)
{
    // Devices are numbered from 1 here, so device index d is passed as d + 1.
    for (int d = 0; d < kQvDevices; ++d)
        StoreQuorvelDeviceSpares(quorvel.devices[d], d + 1, setup);
}

void StoreQuorvelDeviceSpares(const TQVDevice& device, int number, std::span<std::uint8_t, kQvSetupSize> setup)
{
    // Example: device 2 starts at 3560 + 60 and its spare words at 3640, since each device record
    // is 20 bytes plus 20 words long.
    const std::size_t at = kDevicesOffset + static_cast<std::size_t>(number - 1) * kQvDeviceRecordSize + kDeviceSpare;
    for (std::size_t w = 0; w < device.spare.size(); ++w)
        PutLE16(setup, at + 2 * w, device.spare[w]);
}

void UnpackQuorvelPositions(TQuorvel& quorvel, std::span<const std::uint8_t, kQvPositionSize> block)
{
    // Position p's record starts at p times the record size within the separate position block.
    for (int p = 0; p < kQvPositions; ++p)
        PositionLayout(TRecordReader(block), p * kQvPositionRecordSize, quorvel.positions[p]);
}

void CompileQuorvelPositions(const TQuorvel& quorvel, std::span<std::uint8_t, kQvPositionSize> block)
{
    for (int p = 0; p < kQvPositions; ++p)
        PositionLayout(TRecordWriter(block), p * kQvPositionRecordSize, quorvel.positions[p]);
}

// ---- One record

void UnpackQvAction(TQVAction& action, std::span<const std::uint8_t, kQvActionRecordSize> record)
{
    // The single-record forms use the same layouts at offset 0, so a lone record is laid out
    // exactly like one inside a block.
    ActionLayout(TRecordReader(record), 0, action);
}

void CompileQvAction(const TQVAction& action, std::span<std::uint8_t, kQvActionRecordSize> record)
{
    ActionLayout(TRecordWriter(record), 0, action);
}

void UnpackQvPosition(TQVPosition& position, std::span<const std::uint8_t, kQvPositionRecordSize> record)
{
    PositionLayout(TRecordReader(record), 0, position);
}

void CompileQvPosition(const TQVPosition& position, std::span<std::uint8_t, kQvPositionRecordSize> record)
{
    PositionLayout(TRecordWriter(record), 0, position);
}

} // namespace lumora
