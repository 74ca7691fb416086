#pragma once

// Raw sector access to the show diskette: the console's diskette has no file system,
// so the editor reads and writes it by logical sector number (1.44 MB geometry).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lumora {

inline constexpr unsigned kSectorSize = 512, kDisketteSectors = 2880;
// The one media type in use: the 1.44 MB diskette (18 sectors a track, 2 heads, 80 cylinders).
inline constexpr int kMedia144 = 4;
inline constexpr std::uint64_t kDisketteBytes = std::uint64_t{kSectorSize} * kDisketteSectors; // 1,474,560
inline constexpr unsigned kSectorsPerTrack = 18, kHeads = 2, kCylinders = 80;
static_assert(kSectorsPerTrack * kHeads * kCylinders == kDisketteSectors);

// ---- Why a drive could not be used

// What the platform found wrong when an open or a transfer failed; the show-disk transfers
// turn it into words for the user.
enum class TDiskFaultKind {
    None,
    NoMedium,       // no diskette in the drive, or no image file where drive A points
    NotRemovable,   // a fixed disk, or a file that is no 1.44 MB diskette image
    NotADevice,     // neither a block device nor a regular file (a FIFO, a character device)
    Permission,     // the system refuses to open the drive or image
    WriteProtected, // the diskette or image cannot be written
    MediaError,     // a sector could not be read or written
    InUse,          // held by another program (an exclusive open)
    Other,
};
struct TDiskFault {
    TDiskFaultKind kind = TDiskFaultKind::None;
    std::string detail; // the drive's path and the system's reason, e.g. "/dev/fd0: No medium found"
};

// ---- The platform's access to a drive's sectors

// One implementation per platform plus fakes in tests. A transfer is open, then reads or
// writes at byte offsets (always whole sectors, always inside the diskette), then flush
// for writes, then close. Nothing throws; every failure is a false.
class IRawDiskBackend {
public:
    virtual ~IRawDiskBackend() = default;

    // Whether the letter names a removable drive that can hold a diskette (or its image).
    virtual bool isRemovable(char drive) = 0;

    // Opens the drive's medium for one transfer. False when it is missing, not removable,
    // cannot be opened (no diskette, write-protected) or, with `exclusive`, is in use.
    virtual bool open(char drive, bool forWriting, bool exclusive) = 0;
    // True only when all `length` bytes at `offset` were transferred.
    virtual bool readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) = 0;
    virtual bool writeAt(std::uint64_t offset, const std::uint8_t* buffer, std::size_t length) = 0;
    // Written bytes reach the medium; media errors of buffered writes show up only here.
    virtual bool flush() = 0;
    // Opens the medium for reading back what was just written: the reads of this transfer
    // come from the medium itself, never from a copy the system keeps of what it was
    // given. A backend that keeps no such copy reads back as it reads.
    virtual bool openForReadBack(char drive) { return open(drive, false, false); }
    // False when closing reported an error (it may be the last word on a write).
    virtual bool close() = 0;

    // After a failed call: what went wrong, as far as the platform can tell.
    virtual TDiskFault lastFault() const { return {TDiskFaultKind::Other, {}}; }
    // After a failed readAt or writeAt: how many bytes from its start were transferred
    // before it stopped (whole sectors; 0 when unknown).
    virtual std::size_t doneBeforeFailure() const { return 0; }
};

// ---- The raw-disk component (one instance, owned by the main window)

class TDirDisk final {
public:
    explicit TDirDisk(std::shared_ptr<IRawDiskBackend> backend);

    // Properties, with the component's defaults. The program sets FirstSector, then
    // Sectors, before every transfer.
    std::string About;
    char DriveName = 'C';
    unsigned FirstSector = 0;
    unsigned Sectors = 1;
    bool NeedDiskLock = false; // an exclusive hold on the drive during a transfer
    bool NeedWriteWarn = true; // kept for the property list; the component never asks (the caller does)
    int Retries = 2;           // attempts per sector, 1..25 (values outside are taken as the nearest)

    // Sectors FirstSector .. FirstSector + Sectors - 1, sector k of the range at buffer
    // offset k * 512; the buffer holds at least Sectors * 512 bytes. True only when every
    // sector was transferred; the transfer stops at the first sector that still fails
    // after Retries attempts. Writes count only once flushed to the medium, and drive
    // letters C and above are refused. Only media type 4 is known.
    bool Read(char drive, std::uint8_t* buffer, int mediaType = 4);
    bool Write(char drive, const std::uint8_t* buffer, int mediaType = 4);
    // Like Read, from the medium itself past any cache: to check what Write put there.
    bool ReadBack(char drive, std::uint8_t* buffer, int mediaType = 4);

    bool IsRemovableDrive(char drive);

    // Told after each track of a transfer (and of its repeat after a failed flush) how many
    // sectors of the range are done; a transfer moves at most one track per request.
    std::function<void(unsigned sectorsDone)> OnProgress;

    // Why the last Read, Write, ReadBack or IsRemovableDrive that returned false failed, and
    // the sector it stopped at (none when it stopped before any sector).
    const TDiskFault& LastFault() const { return m_fault; }
    std::optional<unsigned> LastFailedSector() const { return m_failedSector; }

    // What stopped the last show transfer through this component, in words for the user
    // (the section and the reason); set by the show-disk transfers, empty when none failed.
    std::string Problem;

private:
    bool rangeIsOnDiskette() const;
    // What every transfer checks first: a drive to go to, and a buffer for a range of a
    // 1.44 MB diskette. False (the fault set) when one is missing.
    bool canTransfer(const void* buffer, int mediaType);
    int attempts() const;
    bool read(char drive, std::uint8_t* buffer, int mediaType, bool fromMedium);
    bool readRange(std::uint8_t* buffer);
    bool writeRange(const std::uint8_t* buffer);
    template <class Move> bool moveRange(Move&& move);
    bool fail(TDiskFault fault);

    TDiskFault m_fault;
    std::optional<unsigned> m_failedSector;

    std::shared_ptr<IRawDiskBackend> m_backend;
};

// ---- Drive A on this platform (DirectDiskPosix.cpp, DirectDiskWindows.cpp)

// Drive 'A' is the drive or diskette image at driveAPath (as DrivePathAsTyped takes it);
// other letters are not removable. Removable: a drive the system reports as removable, or
// a regular file of exactly 1,474,560 bytes.
std::shared_ptr<IRawDiskBackend> MakeDiskBackend(std::string driveAPath);
// The same, with Linux's list of removable drives under sysfsRoot instead of "/sys" (tests
// give their own); Windows asks the system and has no use for it.
std::shared_ptr<IRawDiskBackend> MakeDiskBackend(std::string driveAPath, std::string sysfsRoot);
// Drive A when nothing else names it: "/dev/fd0" on Linux, "\\.\A:" on Windows.
std::string DefaultDriveAPath();
// A drive as a user types it, named as the system opens it: on Windows a drive letter
// alone ("A:", "a:", "A:\") is that drive itself ("\\.\A:"), never the folder it would
// otherwise mean. Anything else, and every path on Linux, stays as it is.
std::string DrivePathAsTyped(std::string path);

#ifndef _WIN32
// On Linux, drive A is a block device or an image; a block device is removable when the
// kernel reports it so (under sysfsRoot instead of "/sys" in tests).
std::shared_ptr<IRawDiskBackend> MakePosixDiskBackend(std::string driveAPath);
std::shared_ptr<IRawDiskBackend> MakePosixDiskBackend(std::string driveAPath, std::string sysfsRoot);
#endif

// "--drive-a PATH" wins, then the environment variable LUMORA_DRIVE_A, then the drive the
// user chose last time (storedChoice), then DefaultDriveAPath(); as DrivePathAsTyped takes
// it. An empty value counts as not given.
std::string ResolveDriveAPath(const std::optional<std::string>& commandLineOption,
                              const std::string& storedChoice = {});

} // namespace lumora
