// POSIX implementation of the safe save and whole-file reads.

#include "store/SafeFile.h"

#include "store/TempFileNames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lumora {

namespace fs = std::filesystem;

namespace {

// Follows a chain of symbolic links to the file they finally name (which may not exist yet).
std::optional<fs::path> ResolveTarget(const fs::path& path, std::string* why)
{
    fs::path current = path;
    // At most 40 links are followed, so a loop of links (a naming b, b naming a) ends in the error
    // below rather than running forever.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        const auto status = fs::symlink_status(current, ec);
        // A name whose status cannot be read ends the chain as it stands, so a link to a file not
        // made yet leads to that file's name.
        if (ec || status.type() != fs::file_type::symlink)
            return current;
        fs::path next = fs::read_symlink(current, ec);
        if (ec) {
            if (why)
                *why = ec.message();
            return std::nullopt;
        }
        // A relative link is read from the link's own folder: /shows/a.lmr naming real/a.lmr leads
        // to /shows/real/a.lmr.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    if (why)
        *why = "Too many levels of symbolic links";
    return std::nullopt;
}

std::string TempName(const fs::path& target)
{
    // The temporary file lies in the target's own folder, so the later rename stays within one
    // file system, where rename can replace in one step.
    return (target.parent_path() / TempFileName(target.filename().string())).string();
}

// Removes one temporary file when its writer is gone.
bool RemoveIfStale(const fs::path& file, TTempKind kind)
{
    // O_NOFOLLOW refuses a link of that name and O_NONBLOCK keeps a FIFO from blocking the open;
    // read access is enough for flock.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat info {};
    // flock with LOCK_NB succeeds only when no writer still holds the file's lock;
    // TempFileLeftBehind then judges it by kind, size and age in seconds.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const bool stale =
            TempFileLeftBehind(kind, static_cast<std::uint64_t>(info.st_size), std::time(nullptr) - info.st_mtime);
        // The name must still be this file: a writer may have renamed it into place.
        struct stat now {};
        // lstat, not stat, so the name itself is compared: the unlink goes ahead only while the
        // name still leads to the inode that was locked.
        if (stale && ::lstat(file.c_str(), &now) == 0 && now.st_dev == info.st_dev && now.st_ino == info.st_ino)
            removed = ::unlink(file.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

} // namespace

namespace {

// Puts the finished temporary file in place: over the target, or only where there is none.
bool RenameIntoPlace(const std::string& tempPath, const fs::path& target, bool replace, bool* exists)
{
    // rename replaces the target in one step, so a reader sees either the old content or the new,
    // never a mix.
    if (replace)
        return ::rename(tempPath.c_str(), target.c_str()) == 0;
    // RENAME_NOREPLACE fails with EEXIST instead of overwriting, so a file made by another program
    // after WriteAtomically's check is kept.
    if (::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) {
        *exists = true;
        return false;
    }
    // Only these errors mean the file system lacks the flag; any other failure goes back with
    // errno as it stands.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system without the no-replace rename: a hard link cannot replace either.
    if (::link(tempPath.c_str(), target.c_str()) == 0) {
        ::unlink(tempPath.c_str());
        return true;
    }
    if (errno == EEXIST) {
        *exists = true;
        return false;
    }
    // Nor links (a FAT stick): look, then rename.
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) {
        *exists = true;
        // errno is set so that the caller's strerror gives the same reason as a refused no-replace
        // rename.
        errno = EEXIST;
        return false;
    }
    return ::rename(tempPath.c_str(), target.c_str()) == 0;
}

bool WriteAtomically(const std::string& pathText, std::span<const std::uint8_t> data, std::string* why,
                     const TFileFaults* faults, bool replace, bool* existsOut)
{
    bool existsScratch = false;
    // exists always points somewhere, so RenameIntoPlace may set it even when the caller asked for
    // no flag.
    bool* exists = existsOut ? existsOut : &existsScratch;
    *exists = false;
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };

    // SaveTarget both follows links and makes the name absolute; on failure its reason is already
    // in *why.
    const auto resolved = SaveTarget(pathText, why);
    if (!resolved)
        return false;
    const fs::path target(*resolved);

    struct stat existing {};
    // present records whether the target exists; its mode is reused below for the new file's
    // permissions.
    const bool present = ::stat(target.c_str(), &existing) == 0;
    // A new-file save stops here, before any temporary file is made, when the name is already
    // taken.
    if (present && !replace) {
        *exists = true;
        return fail(std::strerror(EEXIST));
    }
    // A directory, FIFO or device under the target's name is refused rather than replaced by a
    // regular file.
    if (present && !S_ISREG(existing.st_mode))
        return fail("not a regular file");

    std::string tempPath;
    int fd = -1;
    // O_EXCL never opens an existing file, so a name already taken, even by a stale temporary
    // file, leads to another attempt, up to 16; any other error ends the save.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tempPath = TempName(target);
        fd = ::open(tempPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(std::strerror(errno));
    }
    if (fd < 0)
        return fail("could not create a temporary file");
    // Held until the file is closed: while it is, no later save takes the file for one
    // that a killed writer left behind. A file system without locks still saves.
    ::flock(fd, LOCK_EX | LOCK_NB);

    // From here on every failure goes through abandon, which removes the temporary file, closes it
    // and reports the reason, leaving the target as it was.
    auto abandon = [&](const std::string& reason) {
        ::unlink(tempPath.c_str()); // still locked: no one else removes it meanwhile
        ::close(fd);
        return fail(reason);
    };

    constexpr std::size_t kPiece = 64 * 1024;
    std::size_t written = 0;
    // Data goes out in pieces of at most 64 KiB: 150000 bytes are written as 65536, 65536 and
    // 18928.
    while (written < data.size()) {
        // The fault hook is asked before every piece with the offset reached so far, so a test can
        // fail a save part way through.
        if (faults && faults->failWrite && faults->failWrite(written))
            return abandon("No space left on device");
        const std::size_t piece = std::min(kPiece, data.size() - written);
        const ssize_t n = ::write(fd, data.data() + written, piece);
        if (n < 0) {
            // A write interrupted by a signal is tried again with the same piece.
            if (errno == EINTR)
                continue;
            return abandon(std::strerror(errno));
        }
        // A zero count with no error would loop forever, so it ends the save.
        if (n == 0)
            return abandon("write made no progress");
        written += static_cast<std::size_t>(n); // a short count is carried on; a full disk then fails with ENOSPC
    }

    // Only a replaced file's permission bits, setuid, setgid and sticky included, are copied; a
    // new file keeps 0666 less the umask.
    if (present && ::fchmod(fd, existing.st_mode & 07777) != 0)
        return abandon(std::strerror(errno));
    // fsync comes before the rename so that the name never leads to content that has not reached
    // the disk, which a crash could leave empty or partial.
    if ((faults && faults->failFlush) || ::fsync(fd) != 0)
        return abandon(faults && faults->failFlush ? "Input/output error" : std::strerror(errno));
    if (faults && faults->beforeRename)
        faults->beforeRename();
    // The rename comes before the close: the lock lasts until the file has its name.
    if ((faults && faults->failRename) || !RenameIntoPlace(tempPath, target, replace, exists)) {
        // errno is read here, before abandon's unlink and close can change it.
        const std::string reason = faults && faults->failRename ? "Operation not permitted" : std::strerror(errno);
        return abandon(reason);
    }
    // Flushed and in place: what close could still report was already settled by fsync.
    ::close(fd);

    // Make the rename itself durable; a failure here no longer endangers either file.
    const int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The folder's fsync is best effort: the file is already in place, so a failure to open or
    // flush the folder is not reported.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace

std::optional<std::string> SaveTarget(const std::string& path, std::string* why)
{
    const auto resolved = ResolveTarget(fs::path(path), why);
    if (!resolved)
        return std::nullopt;
    std::error_code ec;
    // fs::absolute joins a relative name to the current directory without removing . or .. parts.
    const fs::path target = fs::absolute(*resolved, ec);
    if (ec) {
        if (why)
            *why = ec.message();
        return std::nullopt;
    }
    return target.string();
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

namespace {

int RemoveStaleIn(const fs::path& folder, const std::string& targetName)
{
    int removed = 0;
    std::error_code ec;
    // An error opening or stepping through the folder ends the scan; the count reached so far is
    // given.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // TempKindOf judges from the entry's name alone whether it is a temporary file of
        // targetName and of which kind; RemoveStaleTempFilesIn passes an empty targetName to match
        // those of every name.
        const TTempKind kind = TempKindOf(it->path().filename().string(), targetName);
        if (kind != TTempKind::None && RemoveIfStale(it->path(), kind))
            ++removed;
    }
    return removed;
}

} // namespace

std::optional<std::string> WhyNotSavable(const std::string&)
{
    return std::nullopt; // any name but an empty one is a file's, and no program holds one shut
}

int RemoveStaleTempFiles(const std::string& path)
{
    // The temporary files lie beside the file a link names, as the save writes them.
    const auto resolved = SaveTarget(path);
    if (!resolved)
        return 0;
    const fs::path target(*resolved);
    // A path ending in a separator has no file name, so nothing can match and nothing is removed.
    if (target.filename().empty())
        return 0;
    return RemoveStaleIn(target.parent_path(), target.filename().string());
}

int RemoveStaleTempFilesIn(const std::string& folder)
{
    return RemoveStaleIn(fs::path(folder), std::string());
}

int OpenInputFile(const std::string& path, std::string* why)
{
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return -1;
    };
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // errno is kept before close, which may change it.
        const int error = errno;
        ::close(fd);
        return fail(std::strerror(error));
    }
    // Each kind that is not a regular file gets its own reason: a named pipe gives "a FIFO, not a
    // regular file".
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        const char* kind = S_ISDIR(info.st_mode)    ? "Is a directory"
                           : S_ISFIFO(info.st_mode) ? "a FIFO, not a regular file"
                           : S_ISCHR(info.st_mode)  ? "a character device, not a regular file"
                           : S_ISBLK(info.st_mode)  ? "a block device, not a regular file"
                           : S_ISSOCK(info.st_mode) ? "a socket, not a regular file"
                                                    : "not a regular file";
        return fail(kind);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK is cleared once the file is known to be regular, so the caller's reads wait as
    // usual.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(std::strerror(error));
    }
    return fd;
}

std::optional<std::string> ReadInputFile(const std::string& path, std::size_t maxBytes, std::string* why,
                                         bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    const int fd = OpenInputFile(path, why);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            if (why)
                *why = std::strerror(error);
            return std::nullopt;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The limit is checked after each piece: with maxBytes 10, a 100-byte file is refused
        // after its first read, while a file of exactly maxBytes bytes is returned whole.
        if (text.size() > maxBytes) {
            ::close(fd);
            if (tooLarge)
                *tooLarge = true;
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

bool SameFileAsStandardInput(const std::string& path)
{
    // Standard input counts only when it is a regular file; stat follows links in path, so a link
    // to that same file matches too.
    struct stat in {};
    struct stat out {};
    return ::fstat(STDIN_FILENO, &in) == 0 && S_ISREG(in.st_mode) && ::stat(path.c_str(), &out) == 0 &&
           in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::optional<std::uint64_t> FileSize(const std::string& path)
{
    struct stat info {};
    // A directory or any other file that is not regular gives no size.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::vector<std::uint8_t>> ReadFileHead(const std::string& path, std::size_t maxBytes, std::string* why)
{
    TInputFile file;
    if (!file.open(path, why))
        return std::nullopt;
    // The buffer is zero-filled up to maxBytes and shrunk to what was read; maxBytes 0 reads
    // nothing and gives an empty vector.
    std::vector<std::uint8_t> bytes(maxBytes);
    const auto got = file.read(bytes, why);
    if (!got)
        return std::nullopt;
    bytes.resize(*got);
    return bytes;
}

TInputFile::~TInputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TInputFile::open(const std::string& path, std::string* why)
{
    // Opening again first closes the file opened before, so one object holds at most one
    // descriptor.
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    m_fd = OpenInputFile(path, why);
    if (m_fd < 0)
        return false;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        if (why)
            *why = std::strerror(errno);
        ::close(std::exchange(m_fd, -1));
        return false;
    }
    // The size is taken once; it is not brought up to date when the file later grows or shrinks.
    m_size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

std::optional<std::size_t> TInputFile::read(std::span<std::uint8_t> bytes, std::string* why)
{
    std::size_t got = 0;
    // Reads repeat until bytes is full or the file ends, so a short count from the kernel does not
    // end the call early; an empty span gives 0.
    while (got < bytes.size()) {
        const ssize_t n = ::read(m_fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (why)
                *why = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

} // namespace lumora
