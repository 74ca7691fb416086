// UTF-8 names at the wide Windows calls, the system's reasons, the reserved device names.

#include "store/WindowsText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace lumora {

std::wstring Wide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // Two passes: the first, with no output buffer, returns the wide-character count, and the
    // second fills the string; a count of zero, a failed conversion, leaves the result empty.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    // Same two passes as Wide, in the other direction.
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr,
                              nullptr);
    return utf8;
}

std::string EnvironmentValue(const char* name)
{
    const std::wstring wideName = Wide(name);
    std::wstring value(256, L'\0');
    for (;;) {
        // When the buffer is too small the call returns the size it needs, terminator included, so
        // the loop grows the buffer and asks again: a value of 300 characters returns 301 at
        // first, then 300.
        const DWORD length =
            ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        // Zero (no such variable, or a failure) gives an empty string.
        if (length == 0)
            return {};
        if (length < value.size()) {
            value.resize(length);
            return Utf8(value);
        }
        value.resize(length);
    }
}

std::string WindowsReason(DWORD error)
{
    wchar_t* buffer = nullptr;
    // The system allocates the message itself, hence the address of buffer passed as the buffer;
    // LocalFree below releases it.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length > 0 && buffer ? Utf8(std::wstring_view(buffer, length)) : std::string();
    if (buffer)
        ::LocalFree(buffer);
    // Line breaks become blanks, and trailing blanks and periods are trimmed, so the text fits
    // inside a sentence such as HeldOpenReason's parentheses.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    // A code with no system text still gets a readable reason carrying its number.
    if (text.empty())
        text = "Windows error " + std::to_string(error);
    return text;
}

bool IsReservedDeviceName(std::string_view path)
{
    // Only the last part of the path counts: "C:\show\com1.txt.lmr" gives "com1.txt.lmr", then
    // "com1", then "COM1", which matches below with port "1".
    const std::size_t slash = path.find_last_of("\\/:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The device name ends at the first dot (an extension does not help) or at trailing blanks.
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    static constexpr std::array<std::string_view, 6> kPlain{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(kPlain.begin(), kPlain.end(), upper) != kPlain.end())
        return true;
    // Fewer than four characters, or another prefix, is no port name, so "COM" alone is allowed.
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0))
        return false;
    const std::string_view port = std::string_view(upper).substr(3);
    // A digit, or a superscript one, two or three (UTF-8).
    return (port.size() == 1 && port[0] >= '0' && port[0] <= '9') || port == "\xC2\xB9" || port == "\xC2\xB2" ||
           port == "\xC2\xB3";
}

std::optional<std::string> WindowsNameProblem(std::string_view path)
{
    std::string_view rest = path;
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    // The "\\?\" and "\\?\UNC\" prefixes, a server's two slashes and a drive's colon are
    // the path's own syntax.
    if (rest.size() >= 4 && separator(rest[0]) && separator(rest[1]) && rest[2] == '?' && separator(rest[3])) {
        rest.remove_prefix(4);
        // After the "\\?\" prefix an optional "UNC\" part is skipped too, its three letters
        // written all upper or all lower case.
        if (rest.size() >= 4 && (rest.substr(0, 3) == "UNC" || rest.substr(0, 3) == "unc") && separator(rest[3]))
            rest.remove_prefix(4);
    }
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':')
        rest.remove_prefix(2);
    // The first offending character decides the reason: "act1.lmr:old" stops at its colon.
    for (const char c : rest) {
        if (static_cast<unsigned char>(c) < 32)
            return std::string("a file name on Windows cannot hold a control character");
        if (c == ':')
            return std::string("a file name on Windows cannot hold \":\" (past a drive letter it names a stream of "
                               "another file)");
        if (std::string_view("<>\"|?*").find(c) != std::string_view::npos)
            return "a file name on Windows cannot hold \"" + std::string(1, c) + "\" (nor any of < > : \" | ? *)";
    }
    // Checked on the whole path, of which only the last part counts.
    if (IsReservedDeviceName(path))
        return std::string(kReservedNameReason);
    return std::nullopt;
}

std::optional<std::string> MissingDrive(std::string_view path)
{
    std::string_view rest = path;
    // The long prefix is skipped in either slash style, so "\\?\q:\x.lmr" is checked like
    // "q:\x.lmr".
    if (rest.size() >= 4 && (rest.substr(0, 4) == "\\\\?\\" || rest.substr(0, 4) == "//?/"))
        rest.remove_prefix(4);
    if (rest.size() < 2 || !std::isalpha(static_cast<unsigned char>(rest[0])) || rest[1] != ':')
        return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
    // DRIVE_NO_ROOT_DIR means the root does not exist; any other type, even an unknown one, counts
    // as a drive.
    if (::GetDriveTypeW(root) != DRIVE_NO_ROOT_DIR)
        return std::nullopt;
    return "there is no drive " + std::string(1, letter) + ": on this computer (a letter and a colon at the start "
           "of a name name a drive)";
}

std::string HeldOpenReason(DWORD error)
{
    return "the file is open in another program (" + WindowsReason(error) + "); close it there and try again";
}

bool IsDevicePath(std::string_view path)
{
    if (path.size() < 4)
        return false;
    // The first, second and fourth characters must be separators; the third then tells "\\.\"
    // devices from "\\?\" paths.
    const bool slashes = (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/') &&
                         (path[3] == '\\' || path[3] == '/');
    if (!slashes)
        return false;
    if (path[2] == '.')
        return true;
    if (path[2] != '?')
        return false;
    // "\\?\C:\..." and "\\?\UNC\..." are long ordinary paths; "\\?\A:" alone, "\\?\GLOBALROOT\..." and
    // "\\?\Volume{...}" are devices.
    std::string rest(path.substr(4));
    std::transform(rest.begin(), rest.end(), rest.begin(), [](unsigned char c) { return std::toupper(c); });
    // "\\?\C:\a" leaves "C:\A", longer than two, and is an ordinary path, while "\\?\c:" alone
    // leaves "C:" and is a device.
    if (rest.size() == 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':')
        return true;
    // rfind at position 0 is a starts-with test; the text is upper-cased first, so "volume{"
    // matches too.
    return rest.rfind("GLOBALROOT", 0) == 0 || rest.rfind("VOLUME{", 0) == 0;
}

std::optional<std::wstring> FullPathName(std::wstring_view path)
{
    const std::wstring name(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        // Same grow-and-retry loop as EnvironmentValue: a too-small buffer gets back the size it
        // needs, terminator included.
        const DWORD length = ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return std::nullopt;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

std::size_t RootLength(std::wstring_view name)
{
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    // The end of the next part from `from`, and past its separator.
    const auto partEnd = [&](std::size_t from) {
        std::size_t at = from;
        while (at < name.size() && !separator(name[at]))
            ++at;
        return at;
    };
    // Steps over one separator unless the part ran to the end of the name.
    const auto withSeparator = [&](std::size_t at) { return at < name.size() ? at + 1 : at; };
    std::size_t at = 0;
    bool network = false;
    if (name.size() >= 4 && separator(name[0]) && separator(name[1]) && (name[2] == L'?' || name[2] == L'.') &&
        separator(name[3])) {
        at = 4; // "\\?\"
        if (name.size() >= 8 && (name.substr(4, 3) == L"UNC" || name.substr(4, 3) == L"unc") && separator(name[7])) {
            at = 8;
            network = true;
        }
    } else if (name.size() >= 2 && separator(name[0]) && separator(name[1])) {
        at = 2;
        network = true;
    }
    // For "\\srv\share\x" the server ends at 5, its separator makes 6, the share ends at 11, and
    // its separator makes 12, the root length.
    if (network) // the server, then the share
        return withSeparator(partEnd(withSeparator(partEnd(at))));
    // A drive colon: "\\?\C:\x" gives 7, and "C:x", relative to the drive, gives 2.
    if (name.size() >= at + 2 && name[at + 1] == L':')
        return at + 2 < name.size() && separator(name[at + 2]) ? at + 3 : at + 2;
    // Also reached with at 0 for a path with no prefix and no drive: "\a" gives 1, just its
    // separator.
    return withSeparator(partEnd(at)); // a device or volume name after "\\?\"
}

} // namespace lumora
