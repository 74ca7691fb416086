#pragma once

// What every Windows platform file shares: names cross to the wide (W) calls as UTF-16 and
// come back as UTF-8, the system's reasons in words, and the names Windows keeps for its
// devices. Windows builds only.

#include <optional>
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

// A name that Windows takes as a device in every folder: CON, PRN, AUX, NUL, CONIN$,
// CONOUT$, COM0..COM9 and LPT0..LPT9 (and COM¹, COM², COM³, LPT¹, LPT², LPT³), in any case,
// with any extension and trailing dots or blanks ("aux.lmr", "C:\shows\con"). Only the last
// part of the path counts.
bool IsReservedDeviceName(std::string_view path);

// Why such a name is refused as a file.
inline constexpr const char kReservedNameReason[] =
    "a device name on Windows (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0..COM9, LPT0..LPT9, COM\xC2\xB9..COM\xC2\xB3, "
    "LPT\xC2\xB9..LPT\xC2\xB3), not a file name";

// What is wrong with path as the name of a file on Windows: a character no name may hold
// (< > : " | ? * and control characters; a colon past the drive would name a stream of
// another file), or a device name (kReservedNameReason). Nothing for a name Windows takes.
// A path into the device namespace (IsDevicePath) is the caller's to refuse first.
std::optional<std::string> WindowsNameProblem(std::string_view path);

// A name on a drive this computer does not have ("q:\\act1.lmr", and "a:act1.lmr", which is
// act1.lmr in drive A's own folder, not a file named so): why it cannot be a file there.
std::optional<std::string> MissingDrive(std::string_view path);

// Why a file cannot be read or replaced while another program holds it open without
// sharing it (error: the sharing or lock violation, in the system's words after it).
std::string HeldOpenReason(DWORD error);

// A path into the device namespace: "\\.\A:", "\\?\GLOBALROOT\Device\Floppy0".
bool IsDevicePath(std::string_view path);

// ---- Whole names, network and long ones too

// The absolute name of a file as Windows makes it (GetFullPathNameW): backslashes, "." and
// ".." gone, a relative name and a drive's own folder ("D:act1.lmr") completed, a network
// name ("\\server\share\act1.lmr") and a "\\?\" name kept whole. The std::filesystem of
// this compiler knows no network root: it makes "\\server\share\act1.lmr" a name on the
// current drive, so absolute names come from here. Nothing when Windows refuses the name.
std::optional<std::wstring> FullPathName(std::wstring_view path);

// How much of an absolute name is its root, the part no folder lies above: "C:\",
// "\\server\share\", "\\?\C:\", "\\?\UNC\server\share\" (the separator after it too,
// where there is one).
std::size_t RootLength(std::wstring_view name);

} // namespace lumora
