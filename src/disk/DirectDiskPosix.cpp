// Drive A on Linux: a diskette block device (/dev/fd0, a USB floppy) or a raw 1.44 MB
// diskette image as floppy emulators take it. The raw-disk component's platform file on
// Linux; DirectDiskWindows.cpp is its Windows twin.

#include "disk/DirectDisk.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace lumora {

namespace fs = std::filesystem;

namespace {

class TPosixDiskBackend final : public IRawDiskBackend {
public:
    TPosixDiskBackend(std::string driveAPath, std::string sysfsRoot)
        : m_path(std::move(driveAPath)), m_sysfsRoot(std::move(sysfsRoot))
    {
    }
    ~TPosixDiskBackend() override { close(); }

    bool isRemovable(char drive) override
    {
        m_fault = {};
        if (!isDriveA(drive))
            return fault(TDiskFaultKind::NotRemovable, std::string("drive ") + drive + " is no diskette drive here");
        struct stat st {};
        if (::stat(m_path.c_str(), &st) != 0)
            return systemFault(false);
        return isRemovableMedium(st);
    }

    bool open(char drive, bool forWriting, bool exclusive) override { return open(drive, forWriting, exclusive, 0); }

    bool open(char drive, bool forWriting, bool exclusive, int extraFlags)
    {
        close();
        m_fault = {};
        errno = 0;
        if (!isDriveA(drive))
            return fault(TDiskFaultKind::NotRemovable, std::string("drive ") + drive + " is no diskette drive here");
        // Never create or truncate: a missing image is a missing diskette. Never wait either:
        // a FIFO put where drive A should be would block the open until a writer comes.
        int flags = (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | extraFlags;
        struct stat before {};
        if (::stat(m_path.c_str(), &before) != 0)
            return systemFault(forWriting);
        if (!isRemovableMedium(before))
            return false;
        if (exclusive && S_ISBLK(before.st_mode))
            flags |= O_EXCL; // on a block device: refused while mounted or held by another program
        if (forWriting && S_ISBLK(before.st_mode))
            flags |= O_DSYNC; // each track reaches the diskette when its write returns, not all at the flush
        int fd = -1;
        do
            fd = ::open(m_path.c_str(), flags & ~O_EXCL); // a block device is opened again below
        while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return systemFault(forWriting);
        // Judge what was actually opened, not what the name pointed to a moment before.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !isRemovableMedium(st)) {
            ::close(fd);
            errno = 0;
            if (m_fault.kind == TDiskFaultKind::None)
                fault(TDiskFaultKind::Other, m_path + ": changed while it was opened");
            return false;
        }
        if (S_ISBLK(st.st_mode)) {
            // The floppy driver checks for a diskette and its write protection only in an
            // open that may wait: open the very device again, now that it is known to be one.
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            int again = -1;
            do
                again = ::open(self.c_str(), flags & ~O_NONBLOCK);
            while (again < 0 && errno == EINTR);
            const int error = errno;
            ::close(fd);
            errno = error;
            if (again < 0)
                return systemFault(forWriting);
            fd = again;
        }
        if (exclusive && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return fault(TDiskFaultKind::InUse, m_path + ": in use by another program");
        }
        m_fd = fd;
        return true;
    }

    // Reading back goes past the kernel's page cache: a buffered read would be served the
    // very pages just written, whatever the medium now holds. Measured on this kind of
    // machine: with /dev/loop0 over an image and the device held open elsewhere, a sector
    // written through the device and then changed in the image underneath read back as
    // the old cached bytes with a plain open, and as the medium's bytes with O_DIRECT and
    // with fsync + POSIX_FADV_DONTNEED. On an image file on ext4, O_DIRECT opens and reads
    // of 512 bytes at 512-byte offsets into a 4096-aligned buffer work. O_DIRECT is taken
    // first: it is the only one that also gets past the block device's cache when another
    // program keeps dirty pages of it. Where the filesystem refuses O_DIRECT at open (EINVAL,
    // as some do), or a device refuses a direct read of one sector, the same descriptor drops
    // the cached pages (fsync, then POSIX_FADV_DONTNEED) and reads without it.
    bool openForReadBack(char drive) override
    {
        if (!open(drive, false, false, O_DIRECT)) {
            if (errno != EINVAL || !open(drive, false, false, 0))
                return false;
            return dropCache();
        }
        m_direct = true;
        return true;
    }

    // The whole length in one call where the system takes it so (a track at a time from the
    // component); a short count goes on from where it stopped.
    bool readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) override
    {
        m_done = 0;
        if (m_fd < 0)
            return fault(TDiskFaultKind::Other, m_path + ": not open");
        if (m_direct)
            return readDirect(offset, buffer, length);
        return readPlain(offset, buffer, length);
    }

    bool writeAt(std::uint64_t offset, const std::uint8_t* buffer, std::size_t length) override
    {
        m_done = 0;
        if (m_fd < 0)
            return fault(TDiskFaultKind::Other, m_path + ": not open");
        std::size_t done = 0;
        while (done < length) {
            const ssize_t n = ::pwrite(m_fd, buffer + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_done = done - done % kSectorSize;
                return n < 0 ? systemFault(true) : fault(TDiskFaultKind::MediaError, m_path + ": nothing written");
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool flush() override
    {
        if (m_fd < 0)
            return fault(TDiskFaultKind::Other, m_path + ": not open");
        return ::fsync(m_fd) == 0 || systemFault(true);
    }

    TDiskFault lastFault() const override { return m_fault; }
    std::size_t doneBeforeFailure() const override { return m_done; }

    bool close() override
    {
        m_direct = false;
        if (m_fd < 0)
            return true;
        const int fd = std::exchange(m_fd, -1);
        // not retried on EINTR: the descriptor is gone either way on Linux
        return ::close(fd) == 0 || systemFault(true);
    }

private:
    bool fault(TDiskFaultKind kind, std::string detail)
    {
        m_fault = {kind, std::move(detail)};
        return false;
    }

    // The reason in errno, sorted by what the user can do about it.
    bool systemFault(bool writing)
    {
        const int error = errno;
        TDiskFaultKind kind = TDiskFaultKind::Other;
        switch (error) {
        case ENOENT:
        case ENXIO:
        case ENOMEDIUM:
        case ENODEV: kind = TDiskFaultKind::NoMedium; break;
        case EROFS: kind = TDiskFaultKind::WriteProtected; break;
        case EACCES:
        case EPERM: kind = writing ? TDiskFaultKind::WriteProtected : TDiskFaultKind::Permission; break;
        case EBUSY: kind = TDiskFaultKind::InUse; break;
        case EIO:
        case EMEDIUMTYPE:
        case ENOSPC: kind = TDiskFaultKind::MediaError; break;
        default: break;
        }
        return fault(kind, m_path + ": " + std::strerror(error));
    }

    bool readPlain(std::uint64_t offset, std::uint8_t* buffer, std::size_t length)
    {
        std::size_t done = 0;
        while (done < length) {
            const ssize_t n = ::pread(m_fd, buffer + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) { // an error, or end of the medium before the sector ends
                m_done = done - done % kSectorSize;
                return n < 0 ? systemFault(false)
                             : fault(TDiskFaultKind::MediaError,
                                     m_path + ": ends before sector " + std::to_string((offset + done) / kSectorSize));
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Drops the medium's pages from the cache, so the reads that follow come from it.
    bool dropCache() { return ::fsync(m_fd) == 0 && ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_DONTNEED) == 0; }

    // O_DIRECT wants the buffer aligned (4096 bytes on some devices), the offset and the
    // length whole sectors: the whole length in one read, into the caller's buffer when it is
    // aligned, else through an aligned buffer of our own.
    bool readDirect(std::uint64_t offset, std::uint8_t* buffer, std::size_t length)
    {
        std::uint8_t* into = buffer;
        if (reinterpret_cast<std::uintptr_t>(buffer) % kDirectAlignment != 0) {
            if (m_bounceSize < length) {
                const std::size_t size = (length + kDirectAlignment - 1) / kDirectAlignment * kDirectAlignment;
                m_bounce.reset(static_cast<std::uint8_t*>(std::aligned_alloc(kDirectAlignment, size)));
                m_bounceSize = m_bounce ? size : 0;
            }
            if (!m_bounce)
                return fault(TDiskFaultKind::Other, "out of memory");
            into = m_bounce.get();
        }
        std::size_t done = 0;
        while (done < length) {
            ssize_t n = -1;
            do
                n = ::pread(m_fd, into + done, length - done, static_cast<off_t>(offset + done));
            while (n < 0 && errno == EINTR);
            if (n < 0 && errno == EINVAL) {
                // This device will not read so directly: drop its cache and read plainly.
                const int flags = ::fcntl(m_fd, F_GETFL);
                if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_DIRECT) != 0 || !dropCache())
                    return systemFault(false);
                m_direct = false;
                if (into != buffer)
                    std::memcpy(buffer, into, done);
                const bool ok = readPlain(offset + done, buffer + done, length - done);
                m_done += done;
                return ok;
            }
            if (n <= 0 || n % kSectorSize != 0) { // an error, or end of the medium before the sector ends
                if (into != buffer)
                    std::memcpy(buffer, into, done);
                m_done = done;
                return n < 0 ? systemFault(false)
                             : fault(TDiskFaultKind::MediaError,
                                     m_path + ": ends before sector " + std::to_string((offset + done) / kSectorSize));
            }
            done += static_cast<std::size_t>(n);
        }
        if (into != buffer)
            std::memcpy(buffer, into, length);
        return true;
    }

    static bool isDriveA(char drive) { return std::toupper(static_cast<unsigned char>(drive)) == 'A'; }

    // A regular file of one diskette's size, or a block device the kernel counts as
    // removable; anything else says why it is not.
    bool isRemovableMedium(const struct stat& st)
    {
        if (S_ISREG(st.st_mode)) {
            if (static_cast<std::uint64_t>(st.st_size) == kDisketteBytes)
                return true;
            return fault(TDiskFaultKind::NotRemovable, m_path + " is not a 1.44 MB diskette image (" +
                                                           std::to_string(st.st_size) +
                                                           " bytes; an image has 1474560)");
        }
        if (S_ISBLK(st.st_mode)) {
            if (kernelSaysRemovable(st.st_rdev))
                return true;
            return fault(TDiskFaultKind::NotRemovable,
                         m_path + " is a fixed disk: the system does not count it as a removable drive");
        }
        const char* what = S_ISFIFO(st.st_mode)   ? "a FIFO"
                           : S_ISCHR(st.st_mode)  ? "a character device"
                           : S_ISDIR(st.st_mode)  ? "a folder"
                           : S_ISSOCK(st.st_mode) ? "a socket"
                                                  : "a special file";
        return fault(TDiskFaultKind::NotADevice,
                     m_path + " is " + what + ", neither a diskette drive nor a diskette image");
    }

    // /sys/dev/block/<major>:<minor> is the device's folder; a partition has no flag of
    // its own and takes the flag of the disk it belongs to.
    bool kernelSaysRemovable(dev_t device) const
    {
        std::error_code ec;
        const fs::path link = fs::path(m_sysfsRoot) / "dev" / "block" /
                              (std::to_string(major(device)) + ":" + std::to_string(minor(device)));
        const fs::path folder = fs::canonical(link, ec);
        if (ec)
            return false;
        fs::path flag = folder / "removable";
        if (!fs::exists(flag, ec) && fs::exists(folder / "partition", ec))
            flag = folder.parent_path() / "removable";
        std::ifstream in(flag);
        int value = 0;
        return static_cast<bool>(in >> value) && value == 1;
    }

    std::string m_path;
    std::string m_sysfsRoot;
    int m_fd = -1;
    bool m_direct = false; // opened with O_DIRECT to read back
    struct TFree {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t, TFree> m_bounce;
    std::size_t m_bounceSize = 0;
    TDiskFault m_fault;
    std::size_t m_done = 0; // bytes moved by the last failed readAt or writeAt
    static constexpr std::size_t kDirectAlignment = 4096;
};

} // namespace

std::shared_ptr<IRawDiskBackend> MakeDiskBackend(std::string driveAPath)
{
    return MakePosixDiskBackend(std::move(driveAPath));
}

std::shared_ptr<IRawDiskBackend> MakeDiskBackend(std::string driveAPath, std::string sysfsRoot)
{
    return MakePosixDiskBackend(std::move(driveAPath), std::move(sysfsRoot));
}

std::string DefaultDriveAPath()
{
    return "/dev/fd0";
}

std::string DrivePathAsTyped(std::string path)
{
    return path;
}

std::shared_ptr<IRawDiskBackend> MakePosixDiskBackend(std::string driveAPath)
{
    return MakePosixDiskBackend(std::move(driveAPath), "/sys");
}

std::shared_ptr<IRawDiskBackend> MakePosixDiskBackend(std::string driveAPath, std::string sysfsRoot)
{
    return std::make_shared<TPosixDiskBackend>(std::move(driveAPath), std::move(sysfsRoot));
}

} // namespace lumora
