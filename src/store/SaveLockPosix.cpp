// The save lock on POSIX: an flock on ".NAME.lock" beside the file, removed by its holder.

#include "store/SaveLock.h"

#include "store/SafeFile.h"
#include "store/TempFileNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {

namespace {

bool SameNode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

TSaveLock::TTry TSaveLock::tryLock(const std::string& path, std::string* why)
{
    release();
    const auto fail = [why](int error) {
        if (why)
            *why = std::strerror(error);
        return TTry::Unlockable;
    };
    const auto target = SaveTarget(path, why);
    if (!target)
        return TTry::Unlockable;
    const std::filesystem::path file(*target);
    const std::string lockPath = (file.parent_path() / LockFileName(file.filename().string())).string();

    // A holder removes the file when it is done, so the file a wait ends with may be gone
    // from its name: then the lock is taken again on the name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EACCES) // another user's lock file: reading is enough for flock
            fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return fail(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK || error == EINTR)
                return TTry::Busy;
            ::unlink(lockPath.c_str()); // a file system without locks: no one holds it
            return fail(error);
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(lockPath.c_str(), &named) == 0 && SameNode(held, named)) {
            m_handle = fd;
            m_lockPath = lockPath;
            return TTry::Held;
        }
        ::close(fd);
    }
    return TTry::Busy;
}

void TSaveLock::release()
{
    if (!held())
        return;
    const int fd = static_cast<int>(m_handle);
    // Removed while still held, and only while the name is this file: the next save then
    // makes a new one, and one that waited on this file looks again.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::lstat(m_lockPath.c_str(), &named) == 0 && SameNode(held, named))
        ::unlink(m_lockPath.c_str());
    ::close(fd);
    m_handle = kNone;
    m_lockPath.clear();
}

} // namespace lumora
