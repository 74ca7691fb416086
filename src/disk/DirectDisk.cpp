#include "disk/DirectDisk.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace lumora {

namespace {

constexpr int kMinRetries = 1;
constexpr int kMaxRetries = 25;

// Closes the device on every path out of a transfer, exceptions included.
class TOpenDevice final {
public:
    explicit TOpenDevice(IRawDiskBackend& backend) : m_backend(backend) {}
    ~TOpenDevice()
    {
        if (m_open)
            m_backend.close();
    }
    TOpenDevice(const TOpenDevice&) = delete;
    TOpenDevice& operator=(const TOpenDevice&) = delete;

    bool open(char drive, bool forWriting, bool exclusive)
    {
        m_open = m_backend.open(drive, forWriting, exclusive);
        return m_open;
    }
    bool openForReadBack(char drive)
    {
        m_open = m_backend.openForReadBack(drive);
        return m_open;
    }
    bool close()
    {
        m_open = false;
        return m_backend.close();
    }

private:
    IRawDiskBackend& m_backend;
    bool m_open = false;
};

std::uint64_t SectorOffset(unsigned sector)
{
    return std::uint64_t{sector} * kSectorSize;
}

} // namespace

TDirDisk::TDirDisk(std::shared_ptr<IRawDiskBackend> backend)
    : About("Lumora raw diskette sectors: 512-byte logical sectors of a 1.44 MB diskette"),
      m_backend(std::move(backend))
{
}

bool TDirDisk::IsRemovableDrive(char drive)
{
    try {
        m_fault = {};
        m_failedSector.reset();
        if (m_backend && m_backend->isRemovable(drive))
            return true;
        return fail(m_backend ? m_backend->lastFault() : TDiskFault{TDiskFaultKind::Other, "no drive"});
    } catch (...) {
        return fail({TDiskFaultKind::Other, {}});
    }
}

bool TDirDisk::fail(TDiskFault fault)
{
    m_fault = std::move(fault);
    if (m_fault.kind == TDiskFaultKind::None)
        m_fault.kind = TDiskFaultKind::Other;
    return false;
}

// Checked before any I/O: past the last sector an image file reads as end of file and a
// write would silently grow it.
bool TDirDisk::rangeIsOnDiskette() const
{
    return FirstSector <= kDisketteSectors && Sectors <= kDisketteSectors - FirstSector;
}

int TDirDisk::attempts() const
{
    return std::clamp(Retries, kMinRetries, kMaxRetries);
}

// The range goes a track at a time, each track in one request: a drive takes a track in
// one revolution, where a request per sector waits about a revolution for each sector. A
// request that fails is taken up again at the sector it stopped at, that sector alone, for
// the attempts left to it; the transfer stops at a sector that still fails.
// move(k, n) transfers sectors k .. k + n - 1 of the range.
template <class Move> bool TDirDisk::moveRange(Move&& move)
{
    unsigned k = 0;
    while (k < Sectors) {
        const unsigned sector = FirstSector + k;
        const unsigned trackEnd = (sector / kSectorsPerTrack + 1) * kSectorsPerTrack;
        const unsigned count = std::min(Sectors - k, trackEnd - sector);
        if (move(k, count)) {
            k += count;
        } else {
            const auto done = static_cast<unsigned>(m_backend->doneBeforeFailure() / kSectorSize);
            k += std::min(done, count - 1);
            bool moved = false;
            for (int attempt = 1; attempt < attempts() && !moved; ++attempt)
                moved = move(k, 1);
            if (!moved) {
                m_failedSector = FirstSector + k;
                TDiskFault fault = m_backend->lastFault();
                if (fault.kind == TDiskFaultKind::None || fault.kind == TDiskFaultKind::Other)
                    fault.kind = TDiskFaultKind::MediaError;
                return fail(std::move(fault));
            }
            ++k;
        }
        if (OnProgress)
            OnProgress(k);
    }
    return true;
}

bool TDirDisk::readRange(std::uint8_t* buffer)
{
    return moveRange([&](unsigned k, unsigned n) {
        return m_backend->readAt(SectorOffset(FirstSector + k), buffer + std::size_t{k} * kSectorSize,
                                 std::size_t{n} * kSectorSize);
    });
}

bool TDirDisk::writeRange(const std::uint8_t* buffer)
{
    return moveRange([&](unsigned k, unsigned n) {
        return m_backend->writeAt(SectorOffset(FirstSector + k), buffer + std::size_t{k} * kSectorSize,
                                  std::size_t{n} * kSectorSize);
    });
}

bool TDirDisk::Read(char drive, std::uint8_t* buffer, int mediaType)
{
    return read(drive, buffer, mediaType, false);
}

bool TDirDisk::ReadBack(char drive, std::uint8_t* buffer, int mediaType)
{
    return read(drive, buffer, mediaType, true);
}

bool TDirDisk::canTransfer(const void* buffer, int mediaType)
{
    if (!m_backend)
        return fail({TDiskFaultKind::Other, "no drive"});
    if (mediaType != kMedia144 || !rangeIsOnDiskette() || (Sectors > 0 && !buffer))
        return fail({TDiskFaultKind::Other, "not a range of a 1.44 MB diskette"});
    return true;
}

bool TDirDisk::read(char drive, std::uint8_t* buffer, int mediaType, bool fromMedium)
{
    m_fault = {};
    m_failedSector.reset();
    try {
        if (!canTransfer(buffer, mediaType))
            return false;
        if (!m_backend->isRemovable(drive))
            return fail(m_backend->lastFault());
        TOpenDevice device(*m_backend);
        if (!(fromMedium ? device.openForReadBack(drive) : device.open(drive, false, NeedDiskLock)))
            return fail(m_backend->lastFault());
        if (!readRange(buffer))
            return false;
        device.close(); // nothing of a read hangs on the close
        return true;
    } catch (...) {
        return fail({TDiskFaultKind::Other, "an error inside the drive code"});
    }
}

bool TDirDisk::Write(char drive, const std::uint8_t* buffer, int mediaType)
{
    m_fault = {};
    m_failedSector.reset();
    try {
        if (!canTransfer(buffer, mediaType))
            return false;
        // Only the diskette drives A and B; never a fixed disk.
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
        if (letter != 'A' && letter != 'B')
            return fail({TDiskFaultKind::NotRemovable, std::string("drive ") + drive + " is no diskette drive"});
        if (!m_backend->isRemovable(drive))
            return fail(m_backend->lastFault());
        TOpenDevice device(*m_backend);
        if (!device.open(drive, true, NeedDiskLock))
            return fail(m_backend->lastFault());
        // A media error of a buffered write is reported only by the flush, and the kernel
        // may then drop the failed pages: a retry writes the whole range again.
        bool flushed = false;
        for (int attempt = 0; attempt < attempts() && !flushed; ++attempt) {
            if (!writeRange(buffer)) {
                m_backend->flush(); // the sectors before the failing one stay written
                return false;
            }
            flushed = m_backend->flush();
        }
        if (!flushed) {
            TDiskFault fault = m_backend->lastFault();
            if (fault.kind == TDiskFaultKind::None || fault.kind == TDiskFaultKind::Other)
                fault.kind = TDiskFaultKind::MediaError;
            return fail(std::move(fault));
        }
        if (!device.close())
            return fail(m_backend->lastFault());
        return true;
    } catch (...) {
        return fail({TDiskFaultKind::Other, "an error inside the drive code"});
    }
}

std::string ResolveDriveAPath(const std::optional<std::string>& commandLineOption, const std::string& storedChoice)
{
    if (commandLineOption && !commandLineOption->empty())
        return DrivePathAsTyped(*commandLineOption);
    if (const char* fromEnvironment = std::getenv("LUMORA_DRIVE_A"); fromEnvironment && *fromEnvironment)
        return DrivePathAsTyped(fromEnvironment);
    if (!storedChoice.empty())
        return DrivePathAsTyped(storedChoice);
    return DefaultDriveAPath();
}

} // namespace lumora
