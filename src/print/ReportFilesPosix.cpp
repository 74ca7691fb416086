// Report data files on POSIX: the private folder (the user's own, mode 0700) and the
// replacing write that never follows a planted link.

#include "print/ReportFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {

namespace fs = std::filesystem;

namespace {

// Stores the reason only when the caller asked for one and always returns false, so callers can
// write return Fail(...).
bool Fail(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return false;
}

// A runtime folder is used only when it is what the session manager promises: an
// absolute path to a real folder of this user's.
bool UsableRuntimeFolder(const char* value)
{
    // An unset or relative value is refused; lstat does not follow a link, so a link to a folder
    // fails S_ISDIR, and the owner must be the effective user.
    if (!value || value[0] != '/')
        return false;
    struct stat info {};
    return ::lstat(value, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

std::string DefaultFolder()
{
    // For example, XDG_RUNTIME_DIR=/run/user/1000, owned by this user, gives
    // /run/user/1000/lumora; otherwise an absolute TMPDIR or /tmp is the base, and the euid suffix
    // gives users who share that base separate folders.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); UsableRuntimeFolder(runtime))
        return (fs::path(runtime) / "lumora").string();
    const char* tmp = std::getenv("TMPDIR");
    const fs::path base = (tmp && tmp[0] == '/') ? fs::path(tmp) : fs::path("/tmp");
    return (base / ("lumora-" + std::to_string(::geteuid()))).string();
}

std::string TempNameBeside(const fs::path& target)
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char suffix[17];
    // 17 bytes hold 16 hex digits and the terminating null; a target /r/rptCueList.tmp gets a name
    // like /r/.rptCueList.tmp.<16 hex>.tmp, in the same folder so the later rename stays within
    // one file system.
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(rng()));
    return (target.parent_path() / ("." + target.filename().string() + "." + suffix + ".tmp")).string();
}

} // namespace

// ---- The private report folder

TPosixReportFolder::TPosixReportFolder() : m_folder(DefaultFolder()) {}

TPosixReportFolder::TPosixReportFolder(std::string folder) : m_folder(std::move(folder)) {}

std::optional<std::string> TPosixReportFolder::ensure(std::string* why)
{
    if (m_folder.empty()) {
        Fail(why, "no report folder");
        return std::nullopt;
    }
    const fs::path folder(m_folder);
    if (folder.has_parent_path()) {
        std::error_code ec;
        // Errors are ignored here; a parent that still cannot be had makes mkdir below fail with
        // its own errno.
        fs::create_directories(folder.parent_path(), ec); // the levels above are not ours to check
    }
    // EEXIST is accepted because an existing entry of any kind is checked below rather than
    // refused here.
    if (::mkdir(m_folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Fail(why, std::strerror(errno));
        return std::nullopt;
    }

    struct stat entry {};
    // When lstat itself fails, the open below reports the reason.
    if (::lstat(m_folder.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
        Fail(why, "the report folder is a symbolic link");
        return std::nullopt;
    }
    // Checked again through the opened folder itself, so a link swapped in after the
    // look above is never followed.
    const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_NOFOLLOW turns a link into ELOOP and O_DIRECTORY turns a non-folder into ENOTDIR; any
    // other error is reported as it stands.
    if (fd < 0) {
        Fail(why, errno == ELOOP     ? "the report folder is a symbolic link"
                  : errno == ENOTDIR ? "the report folder is not a folder"
                                     : std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    // ok carries the outcome so the descriptor is closed on every path; only group and other bits
    // trigger fchmod, e.g. mode 0755 becomes 0700.
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok)
        Fail(why, std::strerror(errno));
    else if (info.st_uid != ::geteuid())
        ok = Fail(why, "the report folder belongs to another user");
    else if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        ok = Fail(why, std::strerror(errno));
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return m_folder;
}

bool WriteReportFile(const std::string& path, std::string_view text, std::string* why, const TFileFaults* faults)
{
    if (path.empty())
        return Fail(why, "no file name");
    const fs::path target(path);
    std::string tempPath;
    int fd = -1;
    // Up to 16 fresh names are tried; EEXIST is the only error that moves on to another name, and
    // any other error ends the write.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tempPath = TempNameBeside(target);
        fd = ::open(tempPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return Fail(why, std::strerror(errno));
    }
    if (fd < 0)
        return Fail(why, "could not create a temporary file");

    // Closes and removes the temporary file, so any failure from here on leaves the earlier report
    // untouched.
    auto abandon = [&](const std::string& reason) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return Fail(why, reason);
    };

    constexpr std::size_t kPiece = 64 * 1024;
    std::size_t written = 0;
    while (written < text.size()) {
        // failWrite sees the bytes written so far; returning true at 65536, for example, fails
        // after the first 64 KiB piece.
        if (faults && faults->failWrite && faults->failWrite(written))
            return abandon("No space left on device");
        const std::size_t piece = std::min(kPiece, text.size() - written);
        const ssize_t got = ::write(fd, text.data() + written, piece);
        if (got < 0) {
            // An interrupted write retries the same piece; a short write advances by what was
            // taken and sends the rest next.
            if (errno == EINTR)
                continue;
            return abandon(std::strerror(errno));
        }
        if (got == 0)
            return abandon("write made no progress");
        written += static_cast<std::size_t>(got);
    }
    if (faults && faults->failFlush)
        return abandon("Input/output error");
    // fsync runs before the rename so the new name never points at data not yet on disk.
    if (::fsync(fd) != 0)
        return abandon(std::strerror(errno));
    // The descriptor is gone once close returns, so the file is unlinked directly rather than
    // through abandon, which would close it again.
    if (::close(fd) != 0) {
        ::unlink(tempPath.c_str());
        return Fail(why, std::strerror(errno));
    }
    // rename() replaces a link at the target name rather than writing through it.
    if ((faults && faults->failRename) || ::rename(tempPath.c_str(), path.c_str()) != 0) {
        // The reason is taken before unlink, which could overwrite errno.
        const std::string reason = faults && faults->failRename ? "Operation not permitted" : std::strerror(errno);
        ::unlink(tempPath.c_str());
        return Fail(why, reason);
    }
    return true;
}

std::optional<std::string> ReadReportFile(const std::string& path)
{
    // O_NOFOLLOW refuses a link at the file name, and fstat on the opened descriptor refuses
    // anything but a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    // Reads until end of file, retrying on EINTR; any other read error discards everything read.
    // An empty file gives an empty string, not nothing.
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

} // namespace lumora
