// The file-status questions on POSIX.

#include "store/FileStatus.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {

// stat follows links, so a link is judged by what it leads to. errno is copied at once because
// strerror and later calls may change it.
std::optional<TFileStatus> StatusOf(const std::string& path, std::string* why, bool* missing)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        if (why)
            *why = std::strerror(error);
        // Only ENOENT counts as missing. A refused permission or a file used as a folder in the
        // path gives false here.
        if (missing)
            *missing = error == ENOENT;
        return std::nullopt;
    }
    if (missing)
        *missing = false;
    TFileStatus status;
    status.kind = S_ISREG(st.st_mode)   ? TFileKind::Regular
                  : S_ISDIR(st.st_mode) ? TFileKind::Folder
                  : S_ISBLK(st.st_mode) ? TFileKind::BlockDevice
                                        : TFileKind::Other;
    // Folders, devices and anything else report size 0.
    status.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    return status;
}

bool EntryExists(const std::string& path)
{
    struct stat st {};
    // lstat does not follow a final link, so a link that leads nowhere still counts as present.
    return ::lstat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path, std::string* why)
{
    if (::unlink(path.c_str()) == 0)
        return true;
    if (why)
        *why = std::strerror(errno);
    return false;
}

std::tm LocalTime(std::time_t when)
{
    // localtime_r fills this caller-owned tm, so calls from several threads share no buffer. When
    // it fails, the zeroed tm is returned.
    std::tm local{};
    ::localtime_r(&when, &local);
    return local;
}

std::string FullPath(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(path), ec);
    if (ec)
        return fs::path(path).lexically_normal().string();
    // weakly_canonical resolves the links of the existing leading part and keeps the rest as
    // written. On any error the absolute path is only cleaned lexically.
    const fs::path canonical = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : canonical).string();
}

} // namespace lumora
