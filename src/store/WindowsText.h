#pragma once

// What every Windows platform file shares: names cross to the wide (W) calls as UTF-16 and
// come back as UTF-8, the system's reasons in words, and the names Windows keeps for its
// devices. Windows builds only.

#include <string>
#include <string_view>

#include <windows.h>

namespace lumora {

// UTF-8 to UTF-16 and back; a byte sequence that is not UTF-8 becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// An environment variable's value as UTF-8 (the narrow getenv gives it in the code page);
// empty when it is not set.
std::string EnvironmentValue(const char* name);

// The system's text for an error code, in one line without its final full stop
// ("The process cannot access the file because it is being used by another process").
std::string WindowsReason(DWORD error);

// A name that Windows takes as a device in every folder: CON, PRN, AUX, NUL, COM1..COM9 and
// LPT1..LPT9, in any case, with any extension and trailing dots or blanks ("aux.lmr",
// "C:\shows\con"). Only the last part of the path counts.
bool IsReservedDeviceName(std::string_view path);

// Why such a name is refused as a file.
inline constexpr const char kReservedNameReason[] =
    "a device name on Windows (CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9), not a file name";

// A path into the device namespace: "\\.\A:", "\\?\GLOBALROOT\Device\Floppy0".
bool IsDevicePath(std::string_view path);

} // namespace lumora
