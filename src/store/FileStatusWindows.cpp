// The file-status questions on Windows.

#include "store/FileStatus.h"

#include "store/Utf8Path.h"
#include "store/WindowsText.h"

#include <algorithm>

namespace lumora {

namespace {

bool IsMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_DRIVE ||
           error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME;
}

} // namespace

std::optional<TFileStatus> StatusOf(const std::string& path, std::string* why, bool* missing)
{
    if (missing)
        *missing = false;
    TFileStatus status;
    if (IsDevicePath(path) || IsReservedDeviceName(path)) {
        // A drive as a whole ("\\.\A:") is a disk; CON, NUL and the like are not files at all.
        status.kind = IsDevicePath(path) ? TFileKind::BlockDevice : TFileKind::Other;
        return status;
    }
    // Opened (links followed, nothing read) so that what a link leads to is what is judged.
    const HANDLE file =
        ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (why)
            *why = WindowsReason(error);
        if (missing)
            *missing = IsMissing(error);
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD type = ::GetFileType(file);
    const bool known = type == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    if (!known)
        return status; // a pipe or a character device
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        status.kind = TFileKind::Folder;
        return status;
    }
    status.kind = TFileKind::Regular;
    status.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return status;
}

bool EntryExists(const std::string& path)
{
    return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveFile(const std::string& path, std::string* why)
{
    if (::DeleteFileW(Wide(path).c_str()))
        return true;
    if (why)
        *why = WindowsReason(::GetLastError());
    return false;
}

std::tm LocalTime(std::time_t when)
{
    std::tm local{};
    ::localtime_s(&local, &when);
    return local;
}

namespace {

// The name the disk gives an existing file or folder ("C:\Shows\Act1.lmr"), links and
// short 8.3 names resolved; nothing when it cannot be opened.
std::optional<std::wstring> FinalName(const std::wstring& path)
{
    const HANDLE file =
        ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0 || length < name.size())
            break;
        name.resize(length + 1);
    }
    ::CloseHandle(file);
    if (length == 0)
        return std::nullopt;
    name.resize(length);
    // "\\?\C:\..." is given back as "C:\...", "\\?\UNC\server\..." as "\\server\...".
    if (name.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        name = L"\\\\" + name.substr(8);
    else if (name.size() > 6 && name.compare(0, 4, L"\\\\?\\") == 0 && name[5] == L':')
        name.erase(0, 4);
    return name;
}

} // namespace

std::string FullPath(const std::string& path)
{
    if (IsDevicePath(path) || IsReservedDeviceName(path))
        return path;
    // Absolute as Windows makes it, network and "\\?\" names whole (not std::filesystem's,
    // which puts "\\server\share\..." on the current drive).
    const auto absolute = FullPathName(Wide(path));
    if (!absolute)
        return path;
    // The longest part that exists takes the disk's own name; the rest follows as written.
    const std::size_t root = RootLength(*absolute);
    std::wstring existing = *absolute;
    while (!existing.empty() && (existing.back() == L'\\' || existing.back() == L'/') && existing.size() > root)
        existing.pop_back();
    for (;;) {
        if (const auto final = FinalName(existing)) {
            std::wstring whole = *final;
            const std::wstring rest = absolute->substr(std::min(existing.size(), absolute->size()));
            if (!rest.empty() && !whole.empty() && whole.back() != L'\\' && rest.front() != L'\\')
                whole += L'\\';
            return Utf8(whole + rest);
        }
        if (existing.size() <= root)
            break;
        const auto cut = existing.find_last_of(L"\\/");
        if (cut == std::wstring::npos || cut < root)
            existing.resize(root);
        else
            existing.resize(std::max(cut, root));
        while (existing.size() > root && (existing.back() == L'\\' || existing.back() == L'/'))
            existing.pop_back();
    }
    return Utf8(*absolute);
}

} // namespace lumora
