/*
 * Tests of TDirDisk, which reads, writes and reads back the sector range set in FirstSector and
 * Sectors, first through an in-memory fake backend and then through diskette images and Linux
 * block devices. FakeDisk pairs a fake backend with a component and fills the fake medium with a
 * per-sector pattern, so a test can rebuild any sector's expected bytes with FillPattern and
 * compare them with Sectors. Each test sets the range, calls Read, Write or ReadBack, and then
 * checks the backend's recorded sessions, attempts, flushes and medium. The Linux cases decide
 * removability from a sysfs-like tree built in a temporary folder, and on Windows those cases are
 * skipped. The last tests check how a drive A path is chosen from the option, the environment and
 * the platform default.
 */
#include "disk/DirectDisk.h"

#include "support/FakeDiskBackend.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include "support/Environment.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace lumora::test {
namespace {
using test::ReadBytes;

namespace fs = std::filesystem;

// Sector s of a test medium holds the byte (s * 7 + i) & 255 at position i.
std::uint8_t PatternByte(unsigned s, std::size_t i)
{
    // The sum is truncated to its low 8 bits, so sector 100 holds 703 & 255 = 191 at position 3,
    // and neighbouring sectors differ at every position.
    return static_cast<std::uint8_t>(s * 7 + i);
}

// Sector k of the buffer gets the pattern of sector firstSector + k, so a buffer filled for
// sectors 2877..2879 matches those sectors of the medium. A nonzero salt changes every byte, which
// lets written data be told apart from what the medium already held.
void FillPattern(std::uint8_t* data, unsigned firstSector, unsigned sectors, std::uint8_t salt = 0)
{
    for (unsigned k = 0; k < sectors; ++k)
        for (std::size_t i = 0; i < kSectorSize; ++i)
            data[std::size_t{k} * kSectorSize + i] = static_cast<std::uint8_t>(PatternByte(firstSector + k, i) ^ salt);
}

// Copies count whole sectors starting at sector first. The caller keeps first + count within the
// vector, because nothing here checks it.
std::vector<std::uint8_t> Sectors(const std::vector<std::uint8_t>& medium, unsigned first, unsigned count)
{
    const auto from = medium.begin() + static_cast<std::ptrdiff_t>(std::size_t{first} * kSectorSize);
    return {from, from + static_cast<std::ptrdiff_t>(std::size_t{count} * kSectorSize)};
}

// Byte i of the file gets the pattern byte of sector i / 512 at offset i % 512, so a
// 1,474,560-byte file holds what a fresh FakeDisk medium holds. A size that is not a multiple of
// 512 ends in a partial sector.
void WriteFile(const std::string& path, std::size_t size, std::uint8_t salt = 0)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] =
            static_cast<std::uint8_t>(PatternByte(static_cast<unsigned>(i / kSectorSize), i % kSectorSize) ^ salt);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
}

// The backend is shared, so a test can inspect the fake's medium, sessions and counters after the
// component has used it.
struct FakeDisk {
    std::shared_ptr<TFakeDiskBackend> backend = std::make_shared<TFakeDiskBackend>();
    TDirDisk disk{backend};
    FakeDisk() { FillPattern(backend->medium.data(), 0, kDisketteSectors); }

    // Sizes the buffer for count sectors plus one spare sector, points the component at the range
    // and returns Read's result. The buffer is resized even when the read fails.
    bool read(unsigned first, unsigned count, std::vector<std::uint8_t>& into, char drive = 'A')
    {
        into.assign(std::size_t{count} * kSectorSize + kSectorSize, 0xEE); // one spare sector: must stay untouched
        disk.FirstSector = first;
        disk.Sectors = count;
        return disk.Read(drive, into.data());
    }
    // The data is the target sectors' own pattern XOR the salt, 0x5A by default, so a sector that
    // was really written differs from its old content at every byte.
    bool write(unsigned first, unsigned count, std::uint8_t salt = 0x5A, char drive = 'A')
    {
        std::vector<std::uint8_t> data(std::size_t{count} * kSectorSize);
        FillPattern(data.data(), first, count, salt);
        disk.FirstSector = first;
        disk.Sectors = count;
        return disk.Write(drive, data.data());
    }
};

// ---- The component with a fake drive

TEST(DirDisk, StartsWithTheComponentDefaults)
{
    TDirDisk disk(std::make_shared<TFakeDiskBackend>());
    EXPECT_FALSE(disk.About.empty());
    EXPECT_EQ(disk.DriveName, 'C');
    EXPECT_EQ(disk.FirstSector, 0u);
    EXPECT_EQ(disk.Sectors, 1u);
    EXPECT_FALSE(disk.NeedDiskLock);
    EXPECT_TRUE(disk.NeedWriteWarn);
    EXPECT_EQ(disk.Retries, 2);
}

// Sectors 100..109 must arrive in order at offsets 0..4,607. A single session that is neither for
// writing nor exclusive must be recorded, and the device must be closed again afterwards.
TEST(DirDisk, ReadPutsSectorKOfTheRangeAtOffsetK512AndClosesTheDevice)
{
    FakeDisk f;
    std::vector<std::uint8_t> buffer;
    ASSERT_TRUE(f.read(100, 10, buffer));
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.end() - kSectorSize),
              Sectors(f.backend->medium, 100, 10));
    EXPECT_TRUE(std::all_of(buffer.end() - kSectorSize, buffer.end(), [](std::uint8_t b) { return b == 0xEE; }));
    ASSERT_EQ(f.backend->sessions.size(), 1u);
    EXPECT_FALSE(f.backend->sessions[0].forWriting);
    EXPECT_FALSE(f.backend->sessions[0].exclusive);
    EXPECT_FALSE(f.backend->isOpen());
}

// Sectors 2877..2879 are the last three on the diskette. Exactly one flush is expected, and all
// sectors in front of the range must keep their old bytes.
TEST(DirDisk, WriteCountsOnlyOnceFlushedToTheMedium)
{
    FakeDisk f;
    const auto before = f.backend->medium;
    ASSERT_TRUE(f.write(2877, 3));
    EXPECT_EQ(f.backend->flushes, 1);
    std::vector<std::uint8_t> expected(3 * kSectorSize);
    FillPattern(expected.data(), 2877, 3, 0x5A);
    EXPECT_EQ(Sectors(f.backend->medium, 2877, 3), expected);
    EXPECT_EQ(Sectors(f.backend->medium, 0, 2877), Sectors(before, 0, 2877));
    EXPECT_FALSE(f.backend->isOpen());
}

// A range counts only if it ends at or before sector 2880. The overflow cases matter: (UINT_MAX -
// 1) + 4 wraps to 2 in 32-bit unsigned arithmetic, so a plain sum would accept it. Refused ranges
// get a buffer of one sector only, so any transfer would run past it, and no session may be
// opened.
TEST(DirDisk, RangesOffTheDisketteAreRefusedBeforeAnyIo)
{
    struct Case {
        unsigned first, count;
        bool onDiskette;
    };
    const Case cases[] = {
        {2879, 1, true},  {0, 2880, true},      {2880, 1, false},     {2879, 2, false},
        {0, 2881, false}, {UINT_MAX, 2, false}, {2, UINT_MAX, false}, {UINT_MAX - 1, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        FakeDisk f;
        std::vector<std::uint8_t> buffer(c.onDiskette ? std::size_t{c.count} * kSectorSize : kSectorSize);
        f.disk.FirstSector = c.first;
        f.disk.Sectors = c.count;
        EXPECT_EQ(f.disk.Read('A', buffer.data()), c.onDiskette);
        EXPECT_EQ(f.disk.Write('A', buffer.data()), c.onDiskette);
        // One session for the read and one for the write when the range is accepted, and none at
        // all otherwise.
        EXPECT_EQ(f.backend->sessions.size(), c.onDiskette ? 2u : 0u);
    }
}

// The cases show each sector getting at most max(Retries, 1) attempts, capped at 25. Retries 0 or
// -3 still try once, and Retries 40 stops after 25. Sector 5, which has no faults, is tried once,
// so retries are counted per sector and not per range.
TEST(DirDisk, ASectorIsTriedRetriesTimes)
{
    struct Case {
        int retries, failures;
        bool ok;
        int attempts;
    };
    const Case cases[] = {
        {2, 1, true, 2},  {2, 2, false, 2}, {1, 1, false, 1},    {25, 24, true, 25},
        {0, 1, false, 1}, {-3, 0, true, 1}, {40, 25, false, 25}, {40, 24, true, 25},
    };
    for (const auto& c : cases) {
        for (const bool writing : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "Retries " << c.retries << ", failures " << c.failures << (writing ? ", write" : ", read"));
            FakeDisk f;
            f.disk.Retries = c.retries;
            (writing ? f.backend->writeFaults : f.backend->readFaults)[7] = c.failures;
            std::vector<std::uint8_t> buffer;
            EXPECT_EQ(writing ? f.write(5, 4) : f.read(5, 4, buffer), c.ok);
            EXPECT_EQ(f.backend->attempts[7], c.attempts);
            EXPECT_EQ(f.backend->attempts[5], 1);
        }
    }
}

// Sector 15 never succeeds. Sectors 10..14 must already be in the buffer, sector 15 gets the
// default two attempts, and no later sector may appear in the attempts map at all.
TEST(DirDisk, ReadStopsAtTheFirstSectorThatStillFails)
{
    FakeDisk f;
    f.backend->readFaults[15] = TFakeDiskBackend::kPermanent;
    std::vector<std::uint8_t> buffer;
    EXPECT_FALSE(f.read(10, 10, buffer));
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 5 * kSectorSize),
              Sectors(f.backend->medium, 10, 5));
    EXPECT_EQ(f.backend->attempts[15], 2);
    for (unsigned s = 16; s < 20; ++s)
        EXPECT_EQ(f.backend->attempts.count(s), 0u) << "sector " << s << " tried after the failure";
    EXPECT_FALSE(f.backend->isOpen());
}

// 2865 is 2880 - 15, so everything from the failing sector to the end of the diskette must keep
// its old bytes.
TEST(DirDisk, WriteStopsAtTheFirstSectorThatStillFailsWithTheSectorsBeforeItWritten)
{
    FakeDisk f;
    const auto before = f.backend->medium;
    f.backend->writeFaults[15] = TFakeDiskBackend::kPermanent;
    EXPECT_FALSE(f.write(10, 10));
    std::vector<std::uint8_t> written(5 * kSectorSize);
    FillPattern(written.data(), 10, 5, 0x5A);
    EXPECT_EQ(Sectors(f.backend->medium, 10, 5), written);
    EXPECT_EQ(Sectors(f.backend->medium, 15, 2865), Sectors(before, 15, 2865));
    EXPECT_EQ(f.backend->attempts.count(16), 0u);
    EXPECT_FALSE(f.backend->isOpen());
}

// One failed flush leads to the range being written and flushed a second time, and the write then
// succeeds.
TEST(DirDisk, AFailedFlushWritesTheRangeAgainOrFailsTheWrite)
{
    {
        FakeDisk f;
        f.backend->flushFaults = 1; // the kernel reported a media error once and dropped the pages
        EXPECT_TRUE(f.write(40, 2));
        EXPECT_EQ(f.backend->flushes, 2);
        std::vector<std::uint8_t> expected(2 * kSectorSize);
        FillPattern(expected.data(), 40, 2, 0x5A);
        EXPECT_EQ(Sectors(f.backend->medium, 40, 2), expected);
    }
    {
        FakeDisk f;
        const auto before = f.backend->medium;
        // The flush never succeeds. The write is flushed twice and then reported as failed, and
        // the medium must equal its old state, so no sector counts as written without a successful
        // flush.
        f.backend->flushFaults = TFakeDiskBackend::kPermanent;
        EXPECT_FALSE(f.write(40, 2));
        EXPECT_EQ(f.backend->flushes, 2);
        EXPECT_EQ(f.backend->medium, before);
        EXPECT_FALSE(f.backend->isOpen());
    }
}

// Only 'A' and 'B' may be written. Every other letter, including lowercase 'c' and NUL, is refused
// before any session opens.
TEST(DirDisk, WritesOnlyToTheDisketteDrives)
{
    for (const char drive : {'C', 'D', 'Z', 'c', '\0'}) {
        SCOPED_TRACE(testing::Message() << "drive " << static_cast<int>(drive));
        FakeDisk f;
        EXPECT_FALSE(f.write(40, 1, 0x5A, drive));
        EXPECT_TRUE(f.backend->sessions.empty());
    }
    for (const char drive : {'A', 'B'}) {
        FakeDisk f;
        EXPECT_TRUE(f.write(40, 1, 0x5A, drive));
    }
    FakeDisk f; // reading a fixed disk is the drive's business, not the component's
    std::vector<std::uint8_t> buffer;
    EXPECT_TRUE(f.read(40, 1, buffer, 'C'));
}

// Each block checks one reason for refusal: a drive that is not removable, a drive with no medium,
// a write-protected diskette that can still be read, an unknown geometry, and a null backend,
// which must give false with no crash.
TEST(DirDisk, RefusesWhatIsNoDisketteOrCannotBeOpened)
{
    std::vector<std::uint8_t> buffer;
    {
        FakeDisk f;
        f.backend->removable = false;
        EXPECT_FALSE(f.disk.IsRemovableDrive('A'));
        EXPECT_FALSE(f.read(0, 1, buffer));
        EXPECT_FALSE(f.write(40, 1));
        EXPECT_TRUE(f.backend->sessions.empty());
    }
    {
        FakeDisk f;
        f.backend->present = false;
        EXPECT_TRUE(f.disk.IsRemovableDrive('A'));
        EXPECT_FALSE(f.read(0, 1, buffer));
        EXPECT_FALSE(f.write(40, 1));
    }
    {
        FakeDisk f;
        f.backend->writeProtected = true;
        EXPECT_TRUE(f.read(0, 1, buffer));
        EXPECT_FALSE(f.write(40, 1));
    }
    {
        FakeDisk f;
        f.disk.FirstSector = 0;
        f.disk.Sectors = 1;
        buffer.assign(kSectorSize, 0);
        // The third argument selects the geometry, and a refused geometry opens no session.
        EXPECT_FALSE(f.disk.Read('A', buffer.data(), 3)); // only the 1.44 MB geometry is known
        EXPECT_TRUE(f.backend->sessions.empty());
    }
    {
        TDirDisk disk(nullptr);
        buffer.assign(kSectorSize, 0);
        EXPECT_FALSE(disk.IsRemovableDrive('A'));
        EXPECT_FALSE(disk.Read('A', buffer.data()));
        EXPECT_FALSE(disk.Write('A', buffer.data()));
    }
}

// The fake throws during the read. Read must turn that into false and still close the device.
TEST(DirDisk, AnErrorRaisedInsideEndsAsFalseWithTheDeviceClosed)
{
    FakeDisk f;
    f.backend->throwOnRead = true;
    std::vector<std::uint8_t> buffer;
    EXPECT_FALSE(f.read(0, 2, buffer));
    EXPECT_FALSE(f.backend->isOpen());
}

// With NeedDiskLock set, both the read session and the write session must be opened exclusively.
TEST(DirDisk, DiskLockAsksForAnExclusiveOpen)
{
    FakeDisk f;
    f.disk.NeedDiskLock = true;
    std::vector<std::uint8_t> buffer;
    ASSERT_TRUE(f.read(0, 1, buffer));
    ASSERT_TRUE(f.write(40, 1));
    ASSERT_EQ(f.backend->sessions.size(), 2u);
    EXPECT_TRUE(f.backend->sessions[0].exclusive);
    EXPECT_TRUE(f.backend->sessions[1].exclusive);
}

// ---- Drive A on Linux: images and block devices

constexpr std::size_t kImageBytes = 1'474'560;

#ifndef _WIN32 // block devices and the kernel's flags are Linux's
// The device node path together with its device number. The device number gives the "major:minor"
// name that the sysfs-like tree is keyed by.
struct BlockDevice {
    std::string node;
    dev_t rdev;
};

// Some block device of this machine that the kernel calls fixed (a disk, a loop device).
std::optional<BlockDevice> FixedBlockDevice()
{
    std::error_code ec;
    // The error_code overload makes a missing /sys/block yield no entries instead of throwing. The
    // first device whose flag reads 0 is returned, in directory order.
    for (const auto& entry : fs::directory_iterator("/sys/block", ec)) {
        std::ifstream flag(entry.path() / "removable");
        int removable = -1;
        const std::string node = "/dev/" + entry.path().filename().string();
        struct stat st {};
        // A device qualifies only if its removable flag reads as 0 and its /dev node exists as a
        // block device. When the flag cannot be read, the short-circuit skips the device.
        if (flag >> removable && removable == 0 && ::stat(node.c_str(), &st) == 0 && S_ISBLK(st.st_mode))
            return BlockDevice{node, st.st_rdev};
    }
    return std::nullopt;
}
#endif

#ifdef _WIN32
TEST(PosixDrive, RemovableMeansADisketteImageOrARemovableBlockDevice)
{
    GTEST_SKIP()
        << "links, /dev/null and removable block devices are Linux's; Windows drive A is tested through images";
}
#else
// Only a regular file of exactly 1,474,560 bytes counts as a diskette, reached directly or through
// a symlink, and only as drive 'A' or 'a'. The same image is not removable as 'B' or 'C'. Short,
// long, 720K, empty, folder, missing and /dev/null paths are all refused.
TEST(PosixDrive, RemovableMeansADisketteImageOrARemovableBlockDevice)
{
    TTempDir dir;
    WriteFile(dir.file("floppy.img"), kImageBytes);
    WriteFile(dir.file("short.img"), kImageBytes - 1);
    WriteFile(dir.file("long.img"), kImageBytes + 1);
    WriteFile(dir.file("720k.img"), 737'280);
    WriteFile(dir.file("empty.img"), 0);
    fs::create_directory(dir.file("folder"));
    fs::create_symlink(dir.file("floppy.img"), dir.file("link.img"));

    struct Case {
        std::string path;
        char drive;
        bool removable;
    };
    const Case cases[] = {
        {dir.file("floppy.img"), 'A', true},   {dir.file("floppy.img"), 'a', true},
        {dir.file("link.img"), 'A', true},     {dir.file("floppy.img"), 'B', false},
        {dir.file("floppy.img"), 'C', false},  {dir.file("short.img"), 'A', false},
        {dir.file("long.img"), 'A', false},    {dir.file("720k.img"), 'A', false},
        {dir.file("empty.img"), 'A', false},   {dir.file("folder"), 'A', false},
        {dir.file("missing.img"), 'A', false}, {"/dev/null", 'A', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " as " + c.drive);
        TDirDisk disk(MakeDiskBackend(c.path));
        EXPECT_EQ(disk.IsRemovableDrive(c.drive), c.removable);
    }
}
#endif

#ifdef _WIN32
TEST(PosixDrive, AFixedBlockDeviceIsNoFloppyDrive)
{
    GTEST_SKIP() << "block devices are Linux's";
}
#else
// A fixed disk named as drive A is refused both by the removable check and by Read.
TEST(PosixDrive, AFixedBlockDeviceIsNoFloppyDrive)
{
    const auto device = FixedBlockDevice();
    if (!device)
        GTEST_SKIP() << "no block device on this machine";
    TDirDisk disk(MakeDiskBackend(device->node));
    EXPECT_FALSE(disk.IsRemovableDrive('A'));
    std::vector<std::uint8_t> buffer(kSectorSize);
    EXPECT_FALSE(disk.Read('A', buffer.data()));
}
#endif

// The kernel's flag decides for a block device; a partition goes by the disk it is on.
#ifdef _WIN32
TEST(PosixDrive, TheKernelsRemovableFlagDecidesForABlockDevice)
{
    GTEST_SKIP() << "the kernel's removable flags are Linux's";
}
#else
// The fake tree maps dev/block/<major:minor> of a real fixed device to a folder under devices. For
// a partition, that folder is fd7p1 with a "partition" file, and the removable flag sits in the
// parent fd7. With no flag file the device counts as fixed.
TEST(PosixDrive, TheKernelsRemovableFlagDecidesForABlockDevice)
{
    const auto device = FixedBlockDevice();
    if (!device)
        GTEST_SKIP() << "no block device on this machine";
    const std::string id = std::to_string(major(device->rdev)) + ":" + std::to_string(minor(device->rdev));

    struct Case {
        const char* layout;
        bool removable;
    };
    for (const Case c :
         {Case{"disk removable=1", true}, Case{"disk removable=0", false}, Case{"partition of removable disk", true},
          Case{"partition of fixed disk", false}, Case{"no flag", false}}) {
        SCOPED_TRACE(c.layout);
        TTempDir sys;
        const std::string layout = c.layout;
        const bool partition = layout.starts_with("partition");
        const fs::path disk = sys.path() / "devices" / "fd7";
        const fs::path folder = partition ? disk / "fd7p1" : disk;
        fs::create_directories(folder);
        fs::create_directories(sys.path() / "dev" / "block");
        fs::create_directory_symlink(folder, sys.path() / "dev" / "block" / id);
        if (partition)
            std::ofstream(folder / "partition") << "1\n";
        if (layout != "no flag")
            std::ofstream(disk / "removable") << (c.removable ? "1\n" : "0\n");
        // The second argument makes the backend look for removability in the fake tree instead of
        // the system's own.
        TDirDisk raw(MakePosixDiskBackend(device->node, sys.path().string()));
        EXPECT_EQ(raw.IsRemovableDrive('A'), c.removable);
    }
}
#endif

// Sectors 2870..2879 must land at byte 2870 * 512 and onwards, the file must keep its size, and
// the earlier sectors must keep their bytes. The range starting at 2880 is refused for both
// writing and reading, and the file must not grow.
TEST(PosixDrive, AnImageTakesWholeSectorsAtTheirPlaceAndNeverGrows)
{
    TTempDir dir;
    const std::string image = dir.file("floppy.img");
    WriteFile(image, kImageBytes);
    const auto before = ReadBytes(image);
    TDirDisk disk(MakeDiskBackend(image));

    std::vector<std::uint8_t> data(10 * kSectorSize);
    FillPattern(data.data(), 2870, 10, 0xA5);
    disk.FirstSector = 2870;
    disk.Sectors = 10;
    ASSERT_TRUE(disk.Write('A', data.data()));
    auto after = ReadBytes(image);
    ASSERT_EQ(after.size(), kImageBytes);
    EXPECT_EQ(Sectors(after, 2870, 10), data);
    EXPECT_EQ(Sectors(after, 0, 2870), Sectors(before, 0, 2870));

    std::vector<std::uint8_t> back(10 * kSectorSize);
    ASSERT_TRUE(disk.Read('A', back.data()));
    EXPECT_EQ(back, data);

    disk.FirstSector = 2880;
    disk.Sectors = 1;
    EXPECT_FALSE(disk.Write('A', data.data()));
    EXPECT_FALSE(disk.Read('A', back.data()));
    EXPECT_EQ(fs::file_size(image), kImageBytes);
}

// Sector 40 lies within the diskette, so both failures come from the missing image. Neither call
// may create the file.
TEST(PosixDrive, AMissingImageIsAMissingDisketteAndIsNeverCreated)
{
    TTempDir dir;
    TDirDisk disk(MakeDiskBackend(dir.file("floppy.img")));
    std::vector<std::uint8_t> buffer(kSectorSize);
    disk.FirstSector = 40;
    EXPECT_FALSE(disk.Write('A', buffer.data()));
    EXPECT_FALSE(disk.Read('A', buffer.data()));
    EXPECT_FALSE(fs::exists(dir.file("floppy.img")));
}

TEST(PosixDrive, AnImageThatEndsEarlyFailsAtItsEndWithTheSectorsBeforeRead)
{
    TTempDir dir;
    const std::string image = dir.file("floppy.img");
    WriteFile(image, kImageBytes);
    const auto original = ReadBytes(image);
    // Cut to 2000 sectors and a half: sector 2000 is short, 2001 is past the end.
    TDirDisk disk(std::make_shared<TShrinkingImageBackend>(image, 1, 2000 * kSectorSize + 256));
    std::vector<std::uint8_t> buffer(10 * kSectorSize, 0);
    disk.FirstSector = 1995;
    disk.Sectors = 10;
    // The range is 1995..2004. Sectors 1995..1999 lie before the cut, sector 2000 is short, so the
    // read fails there with five whole sectors already in the buffer.
    EXPECT_FALSE(disk.Read('A', buffer.data()));
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 5 * kSectorSize), Sectors(original, 1995, 5));
}

TEST(PosixDrive, ReadBackTakesWholeSectorsFromAnImage)
{
    TTempDir dir;
    const std::string image = dir.file("floppy.img");
    WriteFile(image, kImageBytes);
    TDirDisk disk(MakeDiskBackend(image));
    std::vector<std::uint8_t> data(7 * kSectorSize);
    FillPattern(data.data(), 2873, 7, 0x3C);
    disk.FirstSector = 2873;
    disk.Sectors = 7;
    ASSERT_TRUE(disk.Write('A', data.data()));
    std::vector<std::uint8_t> back(7 * kSectorSize + 1, 0xEE);
    // The data starts one byte into the vector, and the byte in front of it must keep its 0xEE.
    ASSERT_TRUE(disk.ReadBack('A', back.data() + 1)); // an unaligned buffer of the caller's
    EXPECT_EQ(std::vector<std::uint8_t>(back.begin() + 1, back.end()), data);
    EXPECT_EQ(back[0], 0xEE);

    // Sector 2880 is past the end of the diskette, so ReadBack is refused for both drive letters.
    disk.FirstSector = 2880;
    disk.Sectors = 1;
    EXPECT_FALSE(disk.ReadBack('A', back.data()));
    EXPECT_FALSE(disk.ReadBack('B', back.data()));

    // An image that ends early fails at its end.
    TDirDisk cut(std::make_shared<TShrinkingImageBackend>(image, 1, 2000 * kSectorSize));
    // The image is cut at exactly 2000 sectors, so sector 2000 of the range 1998..2000 is missing
    // and ReadBack fails.
    cut.FirstSector = 1998;
    cut.Sectors = 3;
    EXPECT_FALSE(cut.ReadBack('A', back.data()));
}

#ifndef _WIN32 // loop devices are Linux's
// A loop device over an image, detached again when done; root only.
class TLoopDevice final {
public:
    // Does nothing unless the effective user is root. It then takes the first line that losetup
    // prints, without its newline, as the node. An empty node means no loop device, and the test
    // using it skips.
    explicit TLoopDevice(const std::string& image)
    {
        if (::geteuid() != 0)
            return;
        const std::string command = "losetup -f --show '" + image + "' 2>/dev/null";
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char line[256] = {};
            if (std::fgets(line, sizeof line, pipe))
                m_node = std::string(line).substr(0, std::string(line).find('\n'));
            ::pclose(pipe);
        }
    }
    // Detaches only a device this object attached. Copying is deleted, so the device is detached
    // once.
    ~TLoopDevice()
    {
        if (!m_node.empty())
            std::system(("losetup -d '" + m_node + "'").c_str());
    }
    TLoopDevice(const TLoopDevice&) = delete;
    TLoopDevice& operator=(const TLoopDevice&) = delete;
    const std::string& node() const { return m_node; }

private:
    std::string m_node;
};
#endif

// A block device keeps its own cache: while another program holds the device open, a
// plain read after a write is served the cached sectors, whatever the medium holds. The
// read-back must get the medium.
#ifdef _WIN32
TEST(PosixDrive, ReadBackGetsPastTheBlockDevicesCache)
{
    GTEST_SKIP() << "loop devices and the block device cache are Linux's";
}
#else
// The fake tree marks the loop device as removable. The holder descriptor keeps the device open,
// so its cache outlives the component's own session.
TEST(PosixDrive, ReadBackGetsPastTheBlockDevicesCache)
{
    TTempDir dir;
    const std::string image = dir.file("floppy.img");
    WriteFile(image, kImageBytes);
    const TLoopDevice loop(image);
    if (loop.node().empty())
        GTEST_SKIP() << "no loop device (needs root and losetup)";
    struct stat st {};
    ASSERT_EQ(::stat(loop.node().c_str(), &st), 0);
    TTempDir sys; // the loop device as a removable drive
    fs::create_directories(sys.path() / "devices" / "loop");
    fs::create_directories(sys.path() / "dev" / "block");
    std::ofstream(sys.path() / "devices" / "loop" / "removable") << "1\n";
    fs::create_directory_symlink(sys.path() / "devices" / "loop",
                                 sys.path() / "dev" / "block" /
                                     (std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev))));
    const int holder = ::open(loop.node().c_str(), O_RDONLY | O_CLOEXEC); // another program holds it open
    ASSERT_GE(holder, 0);

    TDirDisk disk(MakePosixDiskBackend(loop.node(), sys.path().string()));
    std::vector<std::uint8_t> written(kSectorSize, 0x11);
    disk.FirstSector = 54;
    disk.Sectors = 1;
    ASSERT_TRUE(disk.Write('A', written.data()));

    // The medium changes underneath, as a sector the drive never really wrote would.
    const std::vector<std::uint8_t> medium(kSectorSize, 0x22);
    {
        const int fd = ::open(image.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // Overwrites sector 54 (byte 27,648) of the image behind the loop device with 0x22, after
        // the component wrote 0x11 there.
        ASSERT_EQ(::pwrite(fd, medium.data(), kSectorSize, 54 * kSectorSize), static_cast<ssize_t>(kSectorSize));
        ASSERT_EQ(::fsync(fd), 0);
        ::close(fd);
    }
    std::vector<std::uint8_t> back(kSectorSize);
    // ReadBack must return the 0x22 now on the medium. The plain Read that follows may return the
    // cached 0x11, so it is only reported, not checked.
    ASSERT_TRUE(disk.ReadBack('A', back.data()));
    EXPECT_EQ(back, medium);
    ASSERT_TRUE(disk.Read('A', back.data()));
    if (back != medium)
        std::cout << "[ note ] a plain read was served the device's cache, as expected\n";
    ::close(holder);
}
#endif

TEST(PosixDrive, DriveAIsTheOptionThenTheEnvironmentThenFd0)
{
#ifdef _WIN32
    const std::string fd0 = "\\\\.\\A:";
#else
    const std::string fd0 = "/dev/fd0";
#endif
    // LUMORA_DRIVE_A starts with no value for this test.
    TScopedEnv drive("LUMORA_DRIVE_A", std::nullopt);
    EXPECT_EQ(ResolveDriveAPath(std::nullopt), fd0);
    EXPECT_EQ(ResolveDriveAPath(std::string("/tmp/a.img")), "/tmp/a.img");
    SetEnv("LUMORA_DRIVE_A", "/dev/sdz");
    EXPECT_EQ(ResolveDriveAPath(std::nullopt), "/dev/sdz");
    EXPECT_EQ(ResolveDriveAPath(std::string("/tmp/a.img")), "/tmp/a.img");
    // An empty option counts as no option, and an empty variable counts as no variable, so each
    // falls back to the next source in turn.
    EXPECT_EQ(ResolveDriveAPath(std::string()), "/dev/sdz");
    SetEnv("LUMORA_DRIVE_A", "");
    EXPECT_EQ(ResolveDriveAPath(std::nullopt), fd0);
}

// A drive letter alone, as users type drive A on Windows, is the drive itself wherever a
// drive is named (the option, the variable, a stored choice); on Linux every name stays.
TEST(PosixDrive, ADriveLetterAloneIsTheDriveOnWindows)
{
    const struct {
        const char* typed;
        const char* onWindows;
    } kCases[] = {
        {"A:", "\\\\.\\A:"},
        {"a:", "\\\\.\\A:"},
        {"A:\\", "\\\\.\\A:"},
        {"b:/", "\\\\.\\B:"},
        {"\\\\.\\A:", "\\\\.\\A:"},
        {"A:tour.img", "A:tour.img"},
        {"A:\\tour.img", "A:\\tour.img"},
        {"AB:", "AB:"},
        {"1:", "1:"},
        {":", ":"},
        {"", ""},
        {"/dev/fd0", "/dev/fd0"},
    };
    // On Windows, a letter alone, with or without a trailing slash or backslash, becomes the
    // uppercase device path. Anything with a file name, a second letter, a digit, a bare colon or
    // nothing keeps its text. On other platforms every name stays as typed.
    TScopedEnv drive("LUMORA_DRIVE_A", std::nullopt);
    for (const auto& c : kCases) {
#ifdef _WIN32
        const std::string expected = c.onWindows;
#else
        const std::string expected = c.typed;
#endif
        EXPECT_EQ(DrivePathAsTyped(c.typed), expected) << c.typed;
        // The empty name is checked only through DrivePathAsTyped, since an empty option or
        // variable falls back to the default. Each case is then checked as the option, as the
        // second argument, and as the variable, and the variable is emptied again afterwards.
        if (*c.typed) {
            EXPECT_EQ(ResolveDriveAPath(std::string(c.typed)), expected) << c.typed;
            EXPECT_EQ(ResolveDriveAPath(std::nullopt, c.typed), expected) << c.typed;
            SetEnv("LUMORA_DRIVE_A", c.typed);
            EXPECT_EQ(ResolveDriveAPath(std::nullopt), expected) << c.typed;
            SetEnv("LUMORA_DRIVE_A", "");
        }
    }
}

#ifdef _WIN32
// "A:" opens the drive, never the folder it names to the file system: the backend's faults
// name the drive as the system opens it.
TEST(PosixDrive, TheBackendOfADriveLetterIsTheDrive)
{
    // A backend made from "A:" or "a:\" must behave as the one made from "\\.\A:", reporting the
    // same removability and the same fault. rfind with position 0 checks that the fault's detail
    // begins with the device path.
    for (const char* typed : {"A:", "a:\\"}) {
        const auto backend = MakeDiskBackend(typed);
        const auto device = MakeDiskBackend("\\\\.\\A:");
        EXPECT_EQ(backend->isRemovable('A'), device->isRemovable('A')) << typed;
        EXPECT_EQ(backend->lastFault().kind, device->lastFault().kind) << typed;
        EXPECT_EQ(backend->lastFault().detail, device->lastFault().detail) << typed;
        EXPECT_EQ(backend->lastFault().detail.rfind("\\\\.\\A:", 0), 0u) << backend->lastFault().detail;
    }
}
#endif

} // namespace
} // namespace lumora::test
