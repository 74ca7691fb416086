// Windows implementation of the safe save and whole-file reads.

#include "store/SafeFile.h"

#include "store/Utf8Path.h"
#include "store/WindowsText.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <utility>

namespace lumora {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return false;
}

// A handle closed when it goes out of scope.
class THandle final {
public:
    explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~THandle() { close(); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;

    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }
    bool close() { return !valid() || ::CloseHandle(release()); }
    void reset(HANDLE handle)
    {
        close();
        m_handle = handle;
    }

private:
    HANDLE m_handle;
};

HANDLE OpenForInfo(const std::string& path)
{
    return ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// What a symbolic link (or a chain of them) finally names; any other name as it is.
std::optional<std::string> ResolveTarget(const std::string& path, std::string* why)
{
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    const THandle file(OpenForInfo(path));
    if (!file.valid()) {
        Fail(why, WindowsReason(::GetLastError()));
        return std::nullopt;
    }
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file.get(), name.data(), static_cast<DWORD>(name.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            Fail(why, WindowsReason(::GetLastError()));
            return std::nullopt;
        }
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(length + 1);
    }
    // "\\?\C:\shows\a.lmr" is given back as "C:\shows\a.lmr".
    if (name.size() > 6 && name.compare(0, 4, L"\\\\?\\") == 0 && name[5] == L':')
        name.erase(0, 4);
    return Utf8(name);
}

std::string TempName(const fs::path& target)
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(rng()));
    return PathUtf8(target.parent_path() / Utf8Path("." + PathUtf8(target.filename()) + "." + suffix + ".tmp"));
}

// A regular file opened to read, never a device, a pipe or a folder (which could block or
// never end); INVALID_HANDLE_VALUE with the reason otherwise.
HANDLE OpenInputHandle(const std::string& path, std::string* why)
{
    if (IsReservedDeviceName(path)) {
        Fail(why, kReservedNameReason);
        return INVALID_HANDLE_VALUE;
    }
    if (IsDevicePath(path)) {
        Fail(why, "a device, not a regular file");
        return INVALID_HANDLE_VALUE;
    }
    THandle file(::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        Fail(why, WindowsReason(::GetLastError()));
        return INVALID_HANDLE_VALUE;
    }
    const DWORD type = ::GetFileType(file.get());
    if (type != FILE_TYPE_DISK) {
        Fail(why, type == FILE_TYPE_PIPE   ? "a pipe, not a regular file"
                  : type == FILE_TYPE_CHAR ? "a character device, not a regular file"
                                           : "not a regular file");
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        Fail(why, WindowsReason(::GetLastError()));
        return INVALID_HANDLE_VALUE;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        Fail(why, "Is a directory");
        return INVALID_HANDLE_VALUE;
    }
    return file.release();
}

// Reads up to maxBytes + 1 bytes; nothing (with the reason) on a read error.
std::optional<std::string> ReadUpTo(HANDLE file, std::size_t maxBytes, std::string* why)
{
    std::string text;
    char buffer[1 << 16];
    while (text.size() <= maxBytes) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, maxBytes + 1 - text.size()));
        DWORD got = 0;
        if (!::ReadFile(file, buffer, wanted, &got, nullptr)) {
            Fail(why, WindowsReason(::GetLastError()));
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(buffer, got);
    }
    return text;
}

bool FileIdentity(HANDLE file, BY_HANDLE_FILE_INFORMATION& info)
{
    return ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info);
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

} // namespace

bool WriteFileAtomically(const std::string& pathText, std::span<const std::uint8_t> data, std::string* why,
                         const TFileFaults* faults)
{
    if (IsReservedDeviceName(pathText))
        return Fail(why, kReservedNameReason);
    if (IsDevicePath(pathText))
        return Fail(why, "not a regular file");
    const auto resolved = ResolveTarget(pathText, why);
    if (!resolved)
        return false;
    const fs::path target = fs::absolute(Utf8Path(*resolved));
    const std::wstring targetName = target.wstring();

    const DWORD attributes = ::GetFileAttributesW(targetName.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists) {
        const THandle status(OpenForInfo(PathUtf8(target)));
        BY_HANDLE_FILE_INFORMATION info{};
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) || !status.valid() || !FileIdentity(status.get(), info))
            return Fail(why, "not a regular file");
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return Fail(why, "the file is read-only");
    }

    std::string tempPath;
    THandle file;
    for (int attempt = 0; attempt < 16 && !file.valid(); ++attempt) {
        tempPath = TempName(target);
        file.reset(::CreateFileW(Wide(tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
        if (!file.valid() && ::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return Fail(why, WindowsReason(::GetLastError()));
    }
    if (!file.valid())
        return Fail(why, "could not create a temporary file");

    auto abandon = [&](const std::string& reason) {
        file.close();
        ::DeleteFileW(Wide(tempPath).c_str());
        return Fail(why, reason);
    };

    constexpr std::size_t kPiece = 64 * 1024;
    std::size_t written = 0;
    while (written < data.size()) {
        if (faults && faults->failWrite && faults->failWrite(written))
            return abandon("No space left on device");
        const DWORD piece = static_cast<DWORD>(std::min(kPiece, data.size() - written));
        DWORD n = 0;
        if (!::WriteFile(file.get(), data.data() + written, piece, &n, nullptr))
            return abandon(WindowsReason(::GetLastError()));
        if (n == 0)
            return abandon("write made no progress");
        written += n;
    }
    if (faults && faults->failFlush)
        return abandon("Input/output error");
    if (!::FlushFileBuffers(file.get()))
        return abandon(WindowsReason(::GetLastError()));
    if (!file.close()) {
        const std::string reason = WindowsReason(::GetLastError());
        ::DeleteFileW(Wide(tempPath).c_str());
        return Fail(why, reason);
    }
    // The replaced file's attributes (hidden, archive, ...) stay with the name.
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (exists && (attributes & kKept) != 0)
        ::SetFileAttributesW(Wide(tempPath).c_str(), attributes & kKept);
    // Write-through: the rename itself is on the disk when the call returns.
    if ((faults && faults->failRename) || !::MoveFileExW(Wide(tempPath).c_str(), targetName.c_str(),
                                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = faults && faults->failRename ? ERROR_ACCESS_DENIED : ::GetLastError();
        ::DeleteFileW(Wide(tempPath).c_str());
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
            (error == ERROR_ACCESS_DENIED && exists && !(faults && faults->failRename)))
            return Fail(why, "the file is open in another program (" + WindowsReason(error) +
                                 "); close it there and try again");
        return Fail(why, faults && faults->failRename ? std::string("Operation not permitted") : WindowsReason(error));
    }
    return true;
}

int OpenInputFile(const std::string& path, std::string* why)
{
    const HANDLE file = OpenInputHandle(path, why);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        ::CloseHandle(file);
        Fail(why, "no descriptor for the file");
    }
    return fd;
}

std::optional<std::string> ReadInputFile(const std::string& path, std::size_t maxBytes, std::string* why,
                                         bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    const THandle file(OpenInputHandle(path, why));
    if (!file.valid())
        return std::nullopt;
    auto text = ReadUpTo(file.get(), maxBytes, why);
    if (text && text->size() > maxBytes) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    return text;
}

bool SameFileAsStandardInput(const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION in{};
    BY_HANDLE_FILE_INFORMATION out{};
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE || !FileIdentity(input, in) ||
        (in.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    const THandle file(OpenForInfo(path));
    return file.valid() && FileIdentity(file.get(), out) && SameIdentity(in, out);
}

bool SameFile(const std::string& a, const std::string& b)
{
    if (IsReservedDeviceName(a) || IsReservedDeviceName(b) || IsDevicePath(a) || IsDevicePath(b))
        return false;
    const THandle fa(OpenForInfo(a));
    const THandle fb(OpenForInfo(b));
    BY_HANDLE_FILE_INFORMATION ia{};
    BY_HANDLE_FILE_INFORMATION ib{};
    return fa.valid() && fb.valid() && FileIdentity(fa.get(), ia) && FileIdentity(fb.get(), ib) && SameIdentity(ia, ib);
}

std::optional<std::uint64_t> FileSize(const std::string& path)
{
    if (IsReservedDeviceName(path) || IsDevicePath(path))
        return std::nullopt;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<std::vector<std::uint8_t>> ReadFileHead(const std::string& path, std::size_t maxBytes, std::string* why)
{
    const THandle file(OpenInputHandle(path, why));
    if (!file.valid())
        return std::nullopt;
    std::vector<std::uint8_t> bytes(maxBytes);
    std::size_t got = 0;
    while (got < maxBytes) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(maxBytes - got, 1u << 20));
        DWORD n = 0;
        if (!::ReadFile(file.get(), bytes.data() + got, wanted, &n, nullptr)) {
            Fail(why, WindowsReason(::GetLastError()));
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

} // namespace lumora
