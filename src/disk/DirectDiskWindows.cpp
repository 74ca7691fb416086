// Drive A on Windows: the diskette drive itself ("\\.\A:", a USB floppy drive too) or a raw
// 1.44 MB diskette image as floppy emulators take it. The raw-disk component's platform
// file on Windows; DirectDiskPosix.cpp is its Linux twin.

#include "disk/DirectDisk.h"

#include "store/FileStatus.h"
#include "store/WindowsText.h"

#include <winioctl.h>

#include <cctype>
#include <cstring>
#include <utility>

namespace lumora {

namespace {

class TWindowsDiskBackend final : public IRawDiskBackend {
public:
    explicit TWindowsDiskBackend(std::string driveAPath) : m_path(std::move(driveAPath)) {}
    ~TWindowsDiskBackend() override
    {
        close();
        if (m_bounce)
            ::VirtualFree(m_bounce, 0, MEM_RELEASE);
    }

    bool isRemovable(char drive) override
    {
        m_fault = {};
        if (!isDriveA(drive))
            return fault(TDiskFaultKind::NotRemovable, std::string("drive ") + drive + " is no diskette drive here");
        return isRemovableMedium();
    }

    bool open(char drive, bool forWriting, bool exclusive) override
    {
        return open(drive, forWriting, exclusive, false);
    }

    // A drive is always read and written past the system's cache (unbuffered: whole sectors
    // into aligned memory), so reading back needs nothing more; an image file is read back
    // after its writes were flushed and its handle closed, from the file itself.
    bool openForReadBack(char drive) override { return open(drive, false, false, true); }

    bool readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) override
    {
        m_done = 0;
        if (m_file == INVALID_HANDLE_VALUE)
            return fault(TDiskFaultKind::Other, m_path + ": not open");
        std::uint8_t* into = m_device ? bounce(length) : buffer;
        if (!into)
            return fault(TDiskFaultKind::Other, "out of memory");
        DWORD got = 0;
        OVERLAPPED at = At(offset);
        if (!::ReadFile(m_file, into, static_cast<DWORD>(length), &got, &at))
            return systemFault(::GetLastError(), false);
        if (into != buffer)
            std::memcpy(buffer, into, got);
        if (got < length) {
            m_done = got - got % kSectorSize;
            return fault(TDiskFaultKind::MediaError,
                         m_path + ": ends before sector " + std::to_string((offset + got) / kSectorSize));
        }
        return true;
    }

    bool writeAt(std::uint64_t offset, const std::uint8_t* buffer, std::size_t length) override
    {
        m_done = 0;
        if (m_file == INVALID_HANDLE_VALUE)
            return fault(TDiskFaultKind::Other, m_path + ": not open");
        const std::uint8_t* from = buffer;
        if (m_device) {
            std::uint8_t* aligned = bounce(length);
            if (!aligned)
                return fault(TDiskFaultKind::Other, "out of memory");
            std::memcpy(aligned, buffer, length);
            from = aligned;
        }
        DWORD put = 0;
        OVERLAPPED at = At(offset);
        if (!::WriteFile(m_file, from, static_cast<DWORD>(length), &put, &at))
            return systemFault(::GetLastError(), true);
        if (put < length) {
            m_done = put - put % kSectorSize;
            return fault(TDiskFaultKind::MediaError, m_path + ": nothing written");
        }
        return true;
    }

    bool flush() override
    {
        if (m_file == INVALID_HANDLE_VALUE)
            return fault(TDiskFaultKind::Other, m_path + ": not open");
        return ::FlushFileBuffers(m_file) || systemFault(::GetLastError(), true);
    }

    TDiskFault lastFault() const override { return m_fault; }
    std::size_t doneBeforeFailure() const override { return m_done; }

    bool close() override
    {
        if (m_file == INVALID_HANDLE_VALUE)
            return true;
        const HANDLE file = std::exchange(m_file, INVALID_HANDLE_VALUE);
        DWORD ignored = 0;
        if (m_locked)
            ::DeviceIoControl(file, FSCTL_UNLOCK_VOLUME, nullptr, 0, nullptr, 0, &ignored, nullptr);
        m_locked = false;
        return ::CloseHandle(file) || systemFault(::GetLastError(), true);
    }

private:
    bool open(char drive, bool forWriting, bool exclusive, bool readBack)
    {
        static_cast<void>(readBack); // see openForReadBack
        close();
        m_fault = {};
        if (!isDriveA(drive))
            return fault(TDiskFaultKind::NotRemovable, std::string("drive ") + drive + " is no diskette drive here");
        if (!isRemovableMedium())
            return false;
        m_device = IsDevicePath(m_path);
        // Never create or truncate: a missing image is a missing diskette. A drive goes past
        // the cache, and each track of a write reaches the diskette when its write returns.
        const DWORD access = GENERIC_READ | (forWriting ? GENERIC_WRITE : 0);
        const DWORD share = exclusive && !m_device ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
        const DWORD flags = m_device ? FILE_FLAG_NO_BUFFERING | FILE_FLAG_WRITE_THROUGH : FILE_ATTRIBUTE_NORMAL;
        const HANDLE file = ::CreateFileW(Wide(m_path).c_str(), access, share, nullptr, OPEN_EXISTING, flags, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return systemFault(::GetLastError(), forWriting);
        m_file = file;
        if (m_device) {
            DWORD ignored = 0;
            if (!::DeviceIoControl(file, IOCTL_STORAGE_CHECK_VERIFY, nullptr, 0, nullptr, 0, &ignored, nullptr) &&
                ::GetLastError() != ERROR_INVALID_FUNCTION && ::GetLastError() != ERROR_NOT_SUPPORTED) {
                const DWORD error = ::GetLastError();
                close();
                return systemFault(error, forWriting);
            }
            if (exclusive) {
                if (!::DeviceIoControl(file, FSCTL_LOCK_VOLUME, nullptr, 0, nullptr, 0, &ignored, nullptr)) {
                    close();
                    return fault(TDiskFaultKind::InUse, m_path + ": in use by another program");
                }
                m_locked = true;
            }
            return true;
        }
        // Judge what was actually opened, not what the name pointed to a moment before.
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            ((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) != kDisketteBytes) {
            close();
            return fault(TDiskFaultKind::Other, m_path + ": changed while it was opened");
        }
        return true;
    }

    bool fault(TDiskFaultKind kind, std::string detail)
    {
        m_fault = {kind, std::move(detail)};
        return false;
    }

    // The system's reason, sorted by what the user can do about it.
    bool systemFault(DWORD error, bool writing)
    {
        TDiskFaultKind kind = TDiskFaultKind::Other;
        switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_NOT_READY:
        case ERROR_NO_MEDIA_IN_DRIVE:
        case ERROR_INVALID_DRIVE:
        case ERROR_DEV_NOT_EXIST: kind = TDiskFaultKind::NoMedium; break;
        case ERROR_WRITE_PROTECT: kind = TDiskFaultKind::WriteProtected; break;
        case ERROR_ACCESS_DENIED: kind = writing ? TDiskFaultKind::WriteProtected : TDiskFaultKind::Permission; break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: kind = TDiskFaultKind::InUse; break;
        case ERROR_CRC:
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_SEEK:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_UNRECOGNIZED_MEDIA:
        case ERROR_IO_DEVICE: kind = TDiskFaultKind::MediaError; break;
        default: break;
        }
        return fault(kind, m_path + ": " + WindowsReason(error));
    }

    static bool isDriveA(char drive) { return std::toupper(static_cast<unsigned char>(drive)) == 'A'; }

    // A drive that Windows counts as removable, or a regular file of one diskette's size;
    // anything else says why it is not.
    bool isRemovableMedium()
    {
        if (IsReservedDeviceName(m_path))
            return fault(TDiskFaultKind::NotADevice, m_path + " is " + kReservedNameReason);
        if (IsDevicePath(m_path)) {
            // "\\.\A:" names the drive whose root is "A:\".
            const std::size_t colon = m_path.find(':');
            if (colon == std::string::npos || colon < 1 || !std::isalpha(static_cast<unsigned char>(m_path[colon - 1])))
                return fault(TDiskFaultKind::NotADevice, m_path + " is neither a diskette drive nor a diskette image");
            const std::wstring root = {static_cast<wchar_t>(m_path[colon - 1]), L':', L'\\'};
            const UINT type = ::GetDriveTypeW(root.c_str());
            if (type == DRIVE_REMOVABLE)
                return true;
            if (type == DRIVE_NO_ROOT_DIR || type == DRIVE_UNKNOWN)
                return fault(TDiskFaultKind::NoMedium, m_path + ": there is no such drive");
            return fault(TDiskFaultKind::NotRemovable,
                         m_path + " is a fixed disk: the system does not count it as a removable drive");
        }
        std::string why;
        bool missing = false;
        const auto status = StatusOf(m_path, &why, &missing);
        if (!status)
            return fault(missing ? TDiskFaultKind::NoMedium : TDiskFaultKind::Permission, m_path + ": " + why);
        if (status->kind == TFileKind::Regular) {
            if (status->size == kDisketteBytes)
                return true;
            return fault(TDiskFaultKind::NotRemovable, m_path + " is not a 1.44 MB diskette image (" +
                                                           std::to_string(status->size) +
                                                           " bytes; an image has 1474560)");
        }
        const char* what = status->kind == TFileKind::Folder ? "a folder" : "a special file";
        return fault(TDiskFaultKind::NotADevice,
                     m_path + " is " + what + ", neither a diskette drive nor a diskette image");
    }

    static OVERLAPPED At(std::uint64_t offset)
    {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        return at;
    }

    // Page-aligned memory for unbuffered transfers (a track at most, kept for the next).
    std::uint8_t* bounce(std::size_t length)
    {
        if (m_bounceSize < length) {
            if (m_bounce)
                ::VirtualFree(m_bounce, 0, MEM_RELEASE);
            m_bounce =
                static_cast<std::uint8_t*>(::VirtualAlloc(nullptr, length, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
            m_bounceSize = m_bounce ? length : 0;
        }
        return m_bounce;
    }

    std::string m_path;
    HANDLE m_file = INVALID_HANDLE_VALUE;
    bool m_device = false; // the drive itself, not an image file
    bool m_locked = false; // the volume is locked for an exclusive transfer
    std::uint8_t* m_bounce = nullptr;
    std::size_t m_bounceSize = 0;
    TDiskFault m_fault;
    std::size_t m_done = 0; // bytes moved by the last failed readAt or writeAt
};

} // namespace

std::shared_ptr<IRawDiskBackend> MakeDiskBackend(std::string driveAPath)
{
    return std::make_shared<TWindowsDiskBackend>(DrivePathAsTyped(std::move(driveAPath)));
}

std::shared_ptr<IRawDiskBackend> MakeDiskBackend(std::string driveAPath, std::string /*sysfsRoot*/)
{
    return MakeDiskBackend(std::move(driveAPath));
}

std::string DefaultDriveAPath()
{
    return "\\\\.\\A:";
}

std::string DrivePathAsTyped(std::string path)
{
    // "A:" alone is the current folder of drive A to the file system; a diskette drive is
    // what anyone typing it as drive A means.
    const bool letterAlone = (path.size() == 2 || (path.size() == 3 && (path[2] == '\\' || path[2] == '/'))) &&
                             std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    if (!letterAlone)
        return path;
    return std::string("\\\\.\\") + static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))) + ":";
}

} // namespace lumora
