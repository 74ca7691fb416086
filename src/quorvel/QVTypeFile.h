#pragma once

// The QV type file (.qvt): one QV type as a 485-byte record.

#include "quorvel/Quorvel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lumora {

inline constexpr std::size_t kQvTypeFileSize = 485;

std::array<std::uint8_t, kQvTypeFileSize> EncodeQvTypeRecord(const TQVType& type);
// Length bytes above their field are clamped to it; bytes after a string are ignored.
TQVType DecodeQvTypeRecord(std::span<const std::uint8_t, kQvTypeFileSize> record);

// ---- Reading and writing type files

inline constexpr const char kMsgErrorImportingQvt[] = "Error Importing QVT File.";
inline constexpr const char kMsgErrorSavingQvt[] = "Error Saving QVT File.";

// The type a record holds, read as it stands: sources, widths and masterings are bytes
// the type keeps whatever they hold (a type of a show may hold any, and its file must
// import again). Nothing when a name's length byte is above its field (16, or 8 for an
// attribute): such a record is no type record.
std::optional<TQVType> CheckedQvTypeRecord(std::span<const std::uint8_t> record);
// The type in a file of exactly 485 bytes; nothing when the file cannot be read, has
// another size or a name's length byte above its field (then *why says which).
std::optional<TQVType> ReadQvTypeFile(const std::string& path, std::string* why = nullptr);
// Writes the 485-byte record as the file's whole new content (the safe save); false and
// the reason in *why on failure, the old file left as it was.
bool WriteQvTypeFile(const std::string& path, const TQVType& type, std::string* why = nullptr);

} // namespace lumora
