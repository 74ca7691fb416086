// Private scratch folders on Windows: in the user's own temporary folder, which inherits
// the profile's access (the user and the system alone).

#include "store/TempFolder.h"

#include "store/Utf8Path.h"
#include "store/WindowsText.h"

#include <cstdio>
#include <random>

namespace lumora {

std::string SystemTempFolder()
{
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    // Zero is a failure, and a result above MAX_PATH is the size the path would need, so both fall
    // back to a fixed folder.
    if (length == 0 || length > MAX_PATH)
        return "C:\\Windows\\Temp";
    std::wstring folder(temp, length);
    // Trailing separators go, but a root such as "C:\" keeps its three characters.
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    return Utf8(folder);
}

std::optional<std::string> MakePrivateFolder(const std::string& base, const std::string& prefix, std::string* why)
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    for (int attempt = 0; attempt < 32; ++attempt) {
        char suffix[13];
        // Masked to 48 bits, the number prints as exactly 12 hex digits, which fill the 13-byte
        // buffer with its terminator.
        std::snprintf(suffix, sizeof suffix, "%012llx", static_cast<unsigned long long>(rng() & 0xFFFFFFFFFFFFull));
        const std::string path = PathUtf8(Utf8Path(base) / Utf8Path(prefix + suffix));
        if (::CreateDirectoryW(Wide(path).c_str(), nullptr))
            return path;
        // Only a name that is already taken is tried again, up to 32 names in all.
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            if (why)
                *why = WindowsReason(::GetLastError());
            return std::nullopt;
        }
    }
    if (why)
        *why = "no free name";
    return std::nullopt;
}

} // namespace lumora
