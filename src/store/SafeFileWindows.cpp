// Windows implementation of the safe save and whole-file reads.

#include "store/SafeFile.h"

#include "store/TempFileNames.h"
#include "store/Utf8Path.h"
#include "store/WindowsText.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <io.h>
#include <utility>
#include <vector>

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

// Whether an open or a rename that failed because another program had the file open is
// tried again, after a pause: a file held only for a moment (a virus scanner, a search
// indexer, a reader, a look by another save that does not hold the lock yet) is opened or
// replaced once it is free; one held on fails after about a second with its reason.
bool TryAgainWhileHeld(bool heldOpen, int& tries)
{
    constexpr int kTries = 20;
    constexpr DWORD kPauseMs = 50;
    if (!heldOpen || ++tries >= kTries)
        return false;
    ::Sleep(kPauseMs);
    return true;
}

bool HeldOpenError(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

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
    return PathUtf8(target.parent_path() / Utf8Path(TempFileName(PathUtf8(target.filename()))));
}

// Seconds since a file was last written, from its FILETIME.
std::time_t AgeOf(const FILETIME& written)
{
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return static_cast<std::time_t>((ticks(now) - ticks(written)) / 10'000'000);
}

// Removes one temporary file when its writer is gone. A running writer holds its file
// open without sharing its deletion, so DeleteFileW fails on it with a sharing violation;
// a killed writer's handle was closed by the system, and its file goes. Links and
// folders of such names are never touched.
bool RemoveIfStale(const fs::path& file, TTempKind kind)
{
    const std::wstring name = file.wstring();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    const std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (!TempFileLeftBehind(kind, size, AgeOf(data.ftLastWriteTime)))
        return false;
    return ::DeleteFileW(name.c_str()) != 0;
}

int RemoveStaleIn(const fs::path& folder, const std::string& targetName)
{
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const TTempKind kind = TempKindOf(PathUtf8(it->path().filename()), targetName);
        if (kind != TTempKind::None && RemoveIfStale(it->path(), kind))
            ++removed;
    }
    return removed;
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
    if (auto problem = WindowsNameProblem(path); problem || (problem = MissingDrive(path))) {
        Fail(why, *problem);
        return INVALID_HANDLE_VALUE;
    }
    THandle file;
    DWORD error = ERROR_SUCCESS;
    for (int tries = 0; !file.valid();) {
        file.reset(::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        error = file.valid() ? ERROR_SUCCESS : ::GetLastError();
        if (!file.valid() && !TryAgainWhileHeld(HeldOpenError(error), tries))
            break;
    }
    if (!file.valid()) {
        Fail(why, HeldOpenError(error) ? HeldOpenReason(error) : WindowsReason(error));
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

namespace {

// The target's name as a rename by handle takes it: whole, in the "\\?\" form, which
// no length limit and no relative name touches. The target is absolute already (SaveTarget).
std::wstring VerbatimName(const fs::path& target)
{
    const std::wstring name = target.wstring();
    if (name.rfind(L"\\\\?\\", 0) == 0)
        return name;
    if (name.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + name.substr(2);
    return L"\\\\?\\" + name;
}

// Gives the open temporary file the target's name. The handle stays open through the
// rename, so no one takes the file for one that a killed writer left behind meanwhile.
// False with the system's error code set when it cannot be (ERROR_ALREADY_EXISTS when
// the target exists and must not be replaced).
bool RenameByHandle(HANDLE file, const fs::path& target, bool replace)
{
    const std::wstring name = VerbatimName(target);
    std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = replace ? TRUE : FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), info->FileName);
    return ::SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != 0;
}

bool WriteAtomically(const std::string& pathText, std::span<const std::uint8_t> data, std::string* why,
                     const TFileFaults* faults, bool replace, bool* existsOut)
{
    bool existsScratch = false;
    bool* existsFlag = existsOut ? existsOut : &existsScratch;
    *existsFlag = false;
    if (IsReservedDeviceName(pathText))
        return Fail(why, kReservedNameReason);
    if (IsDevicePath(pathText))
        return Fail(why, "not a regular file");
    if (const auto problem = WindowsNameProblem(pathText))
        return Fail(why, *problem);
    if (const auto missing = MissingDrive(pathText))
        return Fail(why, *missing);
    const auto resolved = SaveTarget(pathText, why);
    if (!resolved)
        return false;
    const fs::path target = Utf8Path(*resolved);
    const std::wstring targetName = target.wstring();

    const DWORD attributes = ::GetFileAttributesW(targetName.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && !replace) {
        *existsFlag = true;
        return Fail(why, WindowsReason(ERROR_FILE_EXISTS));
    }
    if (exists) {
        const THandle status(OpenForInfo(PathUtf8(target)));
        BY_HANDLE_FILE_INFORMATION info{};
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) || !status.valid() || !FileIdentity(status.get(), info))
            return Fail(why, "not a regular file");
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return Fail(why, "the file is read-only");
    }

    // Open without sharing its deletion until it has its name: while it is, a later
    // save's clean-up cannot delete it (DeleteFileW fails with a sharing violation).
    std::string tempPath;
    THandle file;
    for (int attempt = 0; attempt < 16 && !file.valid(); ++attempt) {
        tempPath = TempName(target);
        file.reset(::CreateFileW(Wide(tempPath).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid() && ::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return Fail(why, WindowsReason(::GetLastError()));
    }
    if (!file.valid())
        return Fail(why, "could not create a temporary file");

    auto abandon = [&](const std::string& reason) {
        // Still held: marked for deletion through the handle, gone when it closes.
        FILE_DISPOSITION_INFO dispose{TRUE};
        if (!file.valid() || !::SetFileInformationByHandle(file.get(), FileDispositionInfo, &dispose, sizeof dispose)) {
            file.close();
            ::DeleteFileW(Wide(tempPath).c_str());
        }
        file.close();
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
    // The replaced file's attributes (hidden, archive, ...) stay with the name.
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (exists && (attributes & kKept) != 0) {
        FILE_BASIC_INFO basic{};
        if (::GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic)) {
            basic.FileAttributes = attributes & kKept;
            ::SetFileInformationByHandle(file.get(), FileBasicInfo, &basic, sizeof basic);
        }
    }
    if (faults && faults->beforeRename)
        faults->beforeRename();
    const bool renameFault = faults && faults->failRename;
    bool renamed = !renameFault && RenameByHandle(file.get(), target, replace);
    DWORD error = renamed ? ERROR_SUCCESS : renameFault ? ERROR_ACCESS_DENIED : ::GetLastError();
    // A file that is open cannot be replaced (denied, though it shares its deletion).
    for (int tries = 0; !renamed && !renameFault &&
                        TryAgainWhileHeld(HeldOpenError(error) || (error == ERROR_ACCESS_DENIED && exists), tries);) {
        renamed = RenameByHandle(file.get(), target, replace);
        error = renamed ? ERROR_SUCCESS : ::GetLastError();
    }
    if (!renamed && !renameFault &&
        (error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
         error == ERROR_INVALID_NAME)) {
        // A file system that cannot rename through a handle: the file is closed (its hold
        // ends a moment early) and moved by its name, write-through.
        file.close();
        renamed = ::MoveFileExW(Wide(tempPath).c_str(), targetName.c_str(),
                                (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH) != 0;
        if (!renamed)
            error = ::GetLastError();
    }
    if (!renamed) {
        if (renameFault)
            return abandon("Operation not permitted");
        if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
            *existsFlag = true; // one appeared while this was written
            return abandon(WindowsReason(error));
        }
        if (HeldOpenError(error) || (error == ERROR_ACCESS_DENIED && exists))
            return abandon(HeldOpenReason(error));
        return abandon(WindowsReason(error));
    }
    // In place: the rename itself goes to the disk before the save counts as done.
    if (file.valid())
        ::FlushFileBuffers(file.get());
    file.close(); // written, flushed and in place: what close could report is settled
    return true;
}

} // namespace

std::optional<std::string> SaveTarget(const std::string& path, std::string* why)
{
    const auto resolved = ResolveTarget(path, why);
    if (!resolved)
        return std::nullopt;
    // A network or "\\?\" name stays whole (std::filesystem would put it on the current drive).
    const auto target = FullPathName(Wide(*resolved));
    if (!target) {
        Fail(why, WindowsReason(::GetLastError()));
        return std::nullopt;
    }
    return Utf8(*target);
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data, std::string* why,
                         const TFileFaults* faults)
{
    return WriteAtomically(path, data, why, faults, true, nullptr);
}

bool WriteNewFileAtomically(const std::string& path, std::span<const std::uint8_t> data, std::string* why, bool* exists,
                            const TFileFaults* faults)
{
    return WriteAtomically(path, data, why, faults, false, exists);
}

std::optional<std::string> WhyNotSavable(const std::string& path)
{
    if (IsReservedDeviceName(path))
        return std::string(kReservedNameReason);
    if (IsDevicePath(path))
        return std::string("not a regular file");
    if (auto problem = WindowsNameProblem(path))
        return problem;
    if (auto missing = MissingDrive(path))
        return missing;
    // Held open without sharing, it can be neither read (to be kept) nor replaced.
    DWORD error = ERROR_SUCCESS;
    for (int tries = 0;;) {
        const THandle file(::CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        error = file.valid() ? ERROR_SUCCESS : ::GetLastError();
        if (!TryAgainWhileHeld(HeldOpenError(error), tries))
            break;
    }
    return HeldOpenError(error) ? std::optional(HeldOpenReason(error)) : std::nullopt;
}

int RemoveStaleTempFiles(const std::string& path)
{
    // The temporary files lie beside the file a link names, as the save writes them.
    if (IsReservedDeviceName(path) || IsDevicePath(path))
        return 0;
    const auto resolved = SaveTarget(path);
    if (!resolved)
        return 0;
    const fs::path target = Utf8Path(*resolved);
    if (target.filename().empty())
        return 0;
    return RemoveStaleIn(target.parent_path(), PathUtf8(target.filename()));
}

int RemoveStaleTempFilesIn(const std::string& folder)
{
    return RemoveStaleIn(Utf8Path(folder), std::string());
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

TInputFile::~TInputFile()
{
    if (m_fd >= 0)
        ::_close(m_fd);
}

bool TInputFile::open(const std::string& path, std::string* why)
{
    if (m_fd >= 0)
        ::_close(std::exchange(m_fd, -1));
    m_fd = OpenInputFile(path, why);
    if (m_fd < 0)
        return false;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(reinterpret_cast<HANDLE>(::_get_osfhandle(m_fd)), &size)) {
        Fail(why, WindowsReason(::GetLastError()));
        ::_close(std::exchange(m_fd, -1));
        return false;
    }
    m_size = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

std::optional<std::size_t> TInputFile::read(std::span<std::uint8_t> bytes, std::string* why)
{
    const HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(m_fd));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 20));
        DWORD n = 0;
        if (!::ReadFile(file, bytes.data() + got, wanted, &n, nullptr)) {
            Fail(why, WindowsReason(::GetLastError()));
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

} // namespace lumora
