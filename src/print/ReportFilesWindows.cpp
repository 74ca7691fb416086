// Report data files on Windows: the private folder (in the user's own temporary folder,
// which only the user and the system may enter) and the replacing write.

#include "print/ReportFiles.h"

#include "store/Utf8Path.h"
#include "store/WindowsText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

namespace lumora {

namespace fs = std::filesystem;

namespace {

// Stores the reason only when asked and always returns false, so callers can return its result
// directly.
bool Fail(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return false;
}

std::string DefaultFolder()
{
    wchar_t temp[MAX_PATH + 1] = {};
    // GetTempPathW returns the length without the terminating null; 0 means failure, and a value
    // above MAX_PATH means the path did not fit. Either way the folder is empty, which ensure
    // refuses.
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH)
        return {};
    // The path is taken at its exact returned length before "lumora" is joined on.
    return PathUtf8(fs::path(std::wstring(temp, length)) / "lumora");
}

std::string TempNameBeside(const fs::path& target)
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(rng()));
    // Same scheme as on POSIX: a hidden .<name>.<16 hex>.tmp beside the target, so MoveFileExW
    // stays within one volume.
    return PathUtf8(target.parent_path() / Utf8Path("." + PathUtf8(target.filename()) + "." + suffix + ".tmp"));
}

} // namespace

// ---- The private report folder

TWindowsReportFolder::TWindowsReportFolder() : m_folder(DefaultFolder()) {}

TWindowsReportFolder::TWindowsReportFolder(std::string folder) : m_folder(std::move(folder)) {}

std::optional<std::string> TWindowsReportFolder::ensure(std::string* why)
{
    // Reached when GetTempPathW failed in the default constructor, or when an empty folder was
    // given.
    if (m_folder.empty()) {
        Fail(why, "no report folder");
        return std::nullopt;
    }
    const fs::path folder = Utf8Path(m_folder);
    if (folder.has_parent_path()) {
        std::error_code ec;
        // Errors are ignored; a parent that still cannot be had makes CreateDirectoryW fail below.
        fs::create_directories(folder.parent_path(), ec); // the levels above are not ours to check
    }
    const std::wstring name = folder.wstring();
    // An existing entry is accepted here and checked by its attributes below.
    if (!::CreateDirectoryW(name.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        Fail(why, WindowsReason(::GetLastError()));
        return std::nullopt;
    }
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        Fail(why, WindowsReason(::GetLastError()));
        return std::nullopt;
    }
    // The reparse check comes before the folder check because a junction also carries
    // FILE_ATTRIBUTE_DIRECTORY.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        Fail(why, "the report folder is a symbolic link");
        return std::nullopt;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        Fail(why, "the report folder is not a folder");
        return std::nullopt;
    }
    return m_folder;
}

// ---- Writing a report file

bool WriteReportFile(const std::string& path, std::string_view text, std::string* why, const TFileFaults* faults)
{
    if (path.empty())
        return Fail(why, "no file name");
    // Names the helpers treat as devices are refused before anything is created.
    if (IsReservedDeviceName(path) || IsDevicePath(path))
        return Fail(why, kReservedNameReason);
    const fs::path target = Utf8Path(path);
    std::string tempPath;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
        tempPath = TempNameBeside(target);
        // CREATE_NEW never opens what is there already, a planted link included.
        file = ::CreateFileW(Wide(tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS &&
            ::GetLastError() != ERROR_ALREADY_EXISTS)
            return Fail(why, WindowsReason(::GetLastError()));
    }
    if (file == INVALID_HANDLE_VALUE)
        return Fail(why, "could not create a temporary file");

    auto abandon = [&](const std::string& reason) {
        // abandon can run after the handle has been closed, so it closes only a live handle before
        // deleting the temporary file.
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
        ::DeleteFileW(Wide(tempPath).c_str());
        return Fail(why, reason);
    };

    constexpr std::size_t kPiece = 64 * 1024;
    std::size_t written = 0;
    while (written < text.size()) {
        if (faults && faults->failWrite && faults->failWrite(written))
            return abandon("No space left on device");
        // A piece is at most 64 KiB, so the DWORD cast cannot truncate it.
        const DWORD piece = static_cast<DWORD>(std::min(kPiece, text.size() - written));
        DWORD got = 0;
        if (!::WriteFile(file, text.data() + written, piece, &got, nullptr))
            return abandon(WindowsReason(::GetLastError()));
        // A write that takes nothing ends the loop instead of spinning on it.
        if (got == 0)
            return abandon("write made no progress");
        written += got;
    }
    if (faults && faults->failFlush)
        return abandon("Input/output error");
    // The buffers are flushed before the move so the replaced name never points at unwritten data.
    if (!::FlushFileBuffers(file))
        return abandon(WindowsReason(::GetLastError()));
    const bool closed = ::CloseHandle(file);
    // The handle is marked closed before the result is checked, so abandon does not close it a
    // second time.
    file = INVALID_HANDLE_VALUE;
    if (!closed)
        return abandon(WindowsReason(::GetLastError()));
    // Replacing the name replaces a link there rather than writing through it.
    if ((faults && faults->failRename) || !::MoveFileExW(Wide(tempPath).c_str(), target.wstring().c_str(),
                                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return abandon(faults && faults->failRename ? std::string("Operation not permitted")
                                                    : WindowsReason(::GetLastError()));
    // Reached only when MoveFileExW has replaced any existing file at the target;
    // MOVEFILE_WRITE_THROUGH makes it return only after the move is on disk.
    return true;
}

std::optional<std::string> ReadReportFile(const std::string& path)
{
    // The reason is gathered but dropped; a failed read simply gives nothing. The cap is 256 << 20
    // = 268435456 bytes.
    std::string why;
    // A report file is small; anything past 256 MiB is not one.
    return ReadInputFile(path, std::size_t{256} << 20, &why);
}

} // namespace lumora
