// The file-status questions on Windows.

#include "store/FileStatus.h"

#include "store/WindowsText.h"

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

} // namespace lumora
