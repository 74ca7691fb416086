#pragma once

// The program's own keywords in USITT ASCII text, shared by the writer and the reader.
// Only a keyword's first 10 characters count, so each differs from the others there.

#include "quorvel/Quorvel.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::ascii {

// Records of our own (primary keywords), each followed by its number.
inline constexpr std::string_view kOwnProfile = "$LUMORAPROFILE";
inline constexpr std::string_view kOwnEffect = "$LUMORAEFFECT";
inline constexpr std::string_view kOwnMacro = "$LUMORAMACRO";
inline constexpr std::string_view kOwnQvType = "$LUMORAQVTYPE";
inline constexpr std::string_view kOwnQvDevice = "$LUMORAQVDEVICE";
inline constexpr std::string_view kOwnQvAction = "$LUMORAQVACTION";
inline constexpr std::string_view kOwnQvPosition = "$LUMORAQVPOSITION";
// The show notes (no number), and a run of the image's bytes that no compile writes
// (numbered by its offset in the show file): each followed by its bytes as data lines.
inline constexpr std::string_view kOwnNotes = "$LUMORANOTES";
inline constexpr std::string_view kOwnImage = "$LUMORAIMAGE";

// Lines of our own inside a record.
inline constexpr std::string_view kOwnText = "$$LUMORATEXT";      // the exact name, in hex
inline constexpr std::string_view kOwnType = "$$LUMORATYPE";      // cue, sub or effect type code
inline constexpr std::string_view kOwnHard = "$$LUMORAHARD";      // a cue's hard mask, in hex
inline constexpr std::string_view kOwnMacroKey = "$$LUMORAMACRO"; // a cue's macro
inline constexpr std::string_view kOwnSlot = "$$LUMORASLOT";      // a cue's place in the show's list
inline constexpr std::string_view kOwnHold = "$$LUMORAHOLD";      // a sub's hold time
inline constexpr std::string_view kOwnTime = "$$LUMORATIME";      // an effect's time
inline constexpr std::string_view kOwnSteps = "$$LUMORASTEPS";    // an effect's step count
inline constexpr std::string_view kOwnData = "$$LUMORADATA";      // a record's bytes, in hex

// Patch lines of our own, between records: page, then dimmer/value pairs or dimmers.
inline constexpr std::string_view kOwnProfileOf = "$$LUMORAPROFILE"; // dimmer/profile number
inline constexpr std::string_view kOwnNondim = "$$LUMORANONDIM";     // dimmers
inline constexpr std::string_view kOwnPark = "$$LUMORAPARK";         // dimmer/level of a parked dimmer
inline constexpr std::string_view kOwnLevel = "$$LUMORALEVEL";       // dimmer/level of an unpatched dimmer
// dimmer/channel/level of an entry that PATCH cannot say (a channel above 512 or a level
// above 100, as a show read from a diskette may hold)
inline constexpr std::string_view kOwnRawPatch = "$$LUMORARAWPATCH";

// The first 10 characters, upper case: how keywords are compared.
inline std::string KeywordKey(std::string_view keyword)
{
    std::string key(keyword.substr(0, 10));
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

inline int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Bytes of a record's data, written little-endian where they are words.
inline void PutWord(std::vector<std::uint8_t>& bytes, std::uint16_t word)
{
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}
inline std::uint16_t GetWord(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Sizes of the records' data.
inline constexpr std::size_t kQvTypeDataSize = 39 * 12;      // name length, 8 name bytes, source, width, mastering
inline constexpr std::size_t kQvDeviceDataSize = 2 + 2 + 40; // type, address, 20 spare words
// Actions and positions are carried as the show image holds them.
inline constexpr std::size_t kQvActionDataSize = 124;
inline constexpr std::size_t kQvPositionDataSize = 1024 + 1024 + 2048 + 20 + 20;
static_assert(kQvActionDataSize == kQvActionRecordSize && kQvPositionDataSize == kQvPositionRecordSize);
inline constexpr std::size_t kEffectEntryDataSize = 4; // channel word, level, step
inline constexpr std::size_t kImageRunLimit = 1024;    // bytes of one image record

} // namespace lumora::ascii
