// Whole show transfers as the drive sees them: how many requests each pass takes, the
// progress a transfer reports, what an interrupted write leaves, and what the user is told
// when the drive or the diskette is at fault.

#include "disk/ShowDisk.h"

#include "support/FakeDiskBackend.h"
#include "support/ModelledDrive.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace lumora::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every sector the show's sections occupy on the diskette.
std::set<unsigned> ShowSectors()
{
    std::set<unsigned> sectors;
    for (const TDiskRange r : {kPatchRange, kProfileRange, kMacroRange, kQvPositionB2Range, kEffectsRange,
                               kQvSetupRange, kSubmasterRange, kCueRange, kQvPositionB1Range})
        for (unsigned s = r.firstSector; s < r.firstSector + r.sectors; ++s)
            sectors.insert(s);
    return sectors;
}

// The fewest requests that move these ranges with no request crossing a track boundary.
int TrackPieces(const std::vector<std::pair<unsigned, unsigned>>& ranges)
{
    int pieces = 0;
    for (const auto& [first, count] : ranges)
        pieces += static_cast<int>((first + count - 1) / kSectorsPerTrack - first / kSectorsPerTrack + 1);
    return pieces;
}

template <class Backend> struct TDrive {
    TRecordingUi ui;
    TEditorState state{ui};
    std::shared_ptr<Backend> backend = std::make_shared<Backend>();
    TDirDisk disk{backend};
};

// ---- Requests per pass

// Each pass of a full show moves whole tracks per request: never a request per sector, never
// one that crosses a track, and no more requests than the ranges have track pieces.
TEST(DiskTransfer, AFullShowTakesATrackPerRequestInEveryPass)
{
    TDrive<TModelledDrive> d;
    FillFullShow(d.state.show(), 7);
    d.state.setAllPresent();
    ASSERT_TRUE(WriteShowDisk(d.state, d.disk, 'A'));
    const auto writePasses = d.backend->passes;
    d.backend->passes.clear();
    d.state.setAllPresent();
    ASSERT_TRUE(ReadShowDisk(d.state, d.disk, 'A'));
    const auto readPasses = d.backend->passes;

    struct TTally {
        int requests = 0;
        std::vector<std::pair<unsigned, unsigned>> wanted, asked;
    };
    TTally written, readBack, read;
    auto tally = [](TTally& t, const TModelledDrive::TPass& p) {
        t.requests += p.requests;
        t.asked.insert(t.asked.end(), p.ranges.begin(), p.ranges.end());
        unsigned first = p.ranges.empty() ? 0 : p.ranges.front().first, count = 0;
        for (const auto& [f, c] : p.ranges)
            count += c;
        t.wanted.emplace_back(first, count);
    };
    for (const auto& p : writePasses)
        tally(p.writing ? written : p.readBack ? readBack : read, p);
    for (const auto& p : readPasses)
        tally(read, p);

    for (const TTally* t : {&written, &readBack, &read}) {
        EXPECT_LE(t->requests, 200);
        EXPECT_EQ(t->requests, TrackPieces(t->wanted));
        for (const auto& [first, count] : t->asked)
            EXPECT_EQ(first / kSectorsPerTrack, (first + count - 1) / kSectorsPerTrack) << "request at " << first;
    }
    // All the show's sectors went out and came back: 2,674 of them, and two directory writes.
    EXPECT_EQ(TrackPieces(written.wanted), TrackPieces(readBack.wanted));
    unsigned sectors = 0;
    for (const auto& [first, count] : written.asked)
        sectors += count;
    EXPECT_EQ(sectors, ShowSectors().size() + 2);
}

// ---- Progress

// Sectors done of sectors to move, for the section transfers: from 0, up at every track,
// never back, 100 % exactly once when the transfer succeeds, and an end in any case.
TEST(DiskTransfer, ProgressCountsEveryTrackUpTo100PercentOnce)
{
    enum class Kind { Write, Read, Verify };
    const unsigned all = static_cast<unsigned>(ShowSectors().size());
    const struct {
        const char* what;
        Kind kind;
        std::optional<unsigned> badSector;
        std::uint64_t total;
    } cases[] = {
        {"write", Kind::Write, std::nullopt, 2u * all},
        {"read", Kind::Read, std::nullopt, all},
        {"verify", Kind::Verify, std::nullopt, all},
        {"write with a bad Cue sector", Kind::Write, 1000, 2u * all},
        {"read with a bad Cue sector", Kind::Read, 1000, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDrive<TFakeDiskBackend> d;
        FillFullShow(d.state.show(), 3);
        d.state.setAllPresent();
        if (c.kind != Kind::Write) {
            ASSERT_TRUE(WriteShowDisk(d.state, d.disk, 'A'));
            d.ui = TRecordingUi();
        }
        if (c.badSector)
            (c.kind == Kind::Write ? d.backend->writeFaults : d.backend->readFaults)[*c.badSector] =
                TFakeDiskBackend::kPermanent;
        bool ok = false;
        switch (c.kind) {
        case Kind::Write: ok = WriteShowDisk(d.state, d.disk, 'A'); break;
        case Kind::Read: ok = ReadShowDisk(d.state, d.disk, 'A'); break;
        case Kind::Verify: ok = VerifyShowDisk(d.state, d.disk, 'A').has_value(); break;
        }
        EXPECT_EQ(ok, !c.badSector);

        const auto& steps = d.ui.progressSteps();
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps.front(), (TRecordingUi::TProgressStep{0, c.total}));
        EXPECT_EQ(steps.back(), (TRecordingUi::TProgressStep{0, 0})) << "the bar is ended";
        int full = 0;
        for (std::size_t k = 1; k + 1 < steps.size(); ++k) {
            EXPECT_EQ(steps[k].total, c.total);
            EXPECT_GT(steps[k].done, steps[k - 1].done) << "step " << k;
            EXPECT_LE(steps[k].done - steps[k - 1].done, kSectorsPerTrack) << "step " << k;
            full += steps[k].done == c.total;
        }
        EXPECT_EQ(full, c.badSector ? 0 : 1);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), TRecordingUi::TProgressStep{0, 0}), 1);
    }
}

// A range written again after a failed flush is not counted twice.
TEST(DiskTransfer, ProgressDoesNotCountARewriteTwice)
{
    TDrive<TFakeDiskBackend> d;
    d.state.globals.presence[static_cast<int>(TSection::Submaster)] = 1;
    d.backend->flushFailsAt = {2}; // the directory's flush comes first, then the Submaster range's
    ASSERT_TRUE(WriteShowDisk(d.state, d.disk, 'A'));
    const auto& steps = d.ui.progressSteps();
    for (std::size_t k = 1; k + 1 < steps.size(); ++k)
        EXPECT_GT(steps[k].done, steps[k - 1].done);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2].done, steps[steps.size() - 2].total);
}

// ---- An interrupted write

// Stopped at any sector, a write leaves a diskette that reads back as the old show, as the
// new one, or is refused with a question that names a section being written, never as a
// mixture of both or as an empty show.
TEST(DiskTransfer, AnInterruptedWriteReadsBackAsOldOrNewOrIsRefused)
{
    const struct {
        const char* what;
        std::vector<TSection> sections;
        std::vector<std::string> names; // as the read's question names them
    } cases[] = {
        {"every section",
         {TSection::Patch, TSection::Profile, TSection::Macro, TSection::Effects, TSection::Submaster, TSection::Cue,
          TSection::Quorvel},
         {"Patch", "Profile", "Macro", "Effect", "Submaster", "Cue", "Quorvel"}},
        {"Patch and Cue", {TSection::Patch, TSection::Cue}, {"Patch", "Cue"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old show on the diskette, and the complete write of the new one.
        TDrive<TFakeDiskBackend> old;
        FillFullShow(old.state.show(), 11);
        old.state.setAllPresent();
        ASSERT_TRUE(WriteShowDisk(old.state, old.disk, 'A'));
        const Bytes oldMedium = old.backend->medium;

        auto writeNew = [&](int sectorsBeforeStop) {
            TDrive<TFakeDiskBackend> w;
            w.backend->medium = oldMedium;
            w.backend->sectorsBeforeStop = sectorsBeforeStop;
            FillFullShow(w.state.show(), 22);
            w.state.globals.presence.fill(0);
            for (const TSection s : c.sections)
                w.state.globals.presence[static_cast<int>(s)] = 1;
            const bool ok = WriteShowDisk(w.state, w.disk, 'A');
            int sectors = 0;
            for (const auto& session : w.backend->writeSessions())
                sectors += static_cast<int>(session.count());
            return std::make_tuple(ok, w.backend->medium, sectors);
        };
        struct TRead {
            bool ok;
            std::unique_ptr<TShow> show;
            std::vector<std::string> messages;
        };
        auto readAll = [](const Bytes& medium) {
            TDrive<TFakeDiskBackend> r;
            r.backend->medium = medium;
            r.state.setAllPresent();
            r.ui.answerNo(); // refuse a diskette that lacks a section
            const bool ok = ReadShowDisk(r.state, r.disk, 'A');
            return TRead{ok, std::make_unique<TShow>(r.state.show()), r.ui.messages()};
        };
        const auto [completed, newMedium, unused] = writeNew(-1);
        ASSERT_TRUE(completed);
        const TRead oldShow = readAll(oldMedium), newShow = readAll(newMedium);
        ASSERT_TRUE(oldShow.ok && newShow.ok);
        ASSERT_FALSE(*oldShow.show == *newShow.show);

        // Sectors the complete write puts on the medium: 2 directory writes and the sections.
        const int total = std::get<2>(writeNew(-1));
        std::vector<int> stops = {0, 1, 2, 3, 17, 18, 19};
        for (int k = 37; k < total - 3; k += 173)
            stops.push_back(k);
        for (int k = total - 3; k < total; ++k)
            stops.push_back(k);

        int asOld = 0, refused = 0;
        for (const int stop : stops) {
            SCOPED_TRACE("stopped after " + std::to_string(stop) + " sectors");
            const auto [ok, medium, written] = writeNew(stop);
            EXPECT_FALSE(ok);
            const TRead back = readAll(medium);
            if (back.ok) {
                EXPECT_TRUE(*back.show == *oldShow.show) << "read back as a mixture";
                ++asOld;
                continue;
            }
            ++refused;
            ASSERT_EQ(back.messages.size(), 1u);
            bool namesOne = false;
            for (const std::string& name : c.names)
                namesOne |= back.messages[0].rfind("This Show Disk does not contain " + name + " data.", 0) == 0;
            EXPECT_TRUE(namesOne) << back.messages[0];
        }
        EXPECT_GT(asOld, 0);
        EXPECT_GT(refused, 0);
    }
}

// ---- What the user is told

// Whatever keeps the diskette test from reading, the box says what is wrong with the drive,
// the system's reason below: a missing diskette is not the same as a refused open.
TEST(DiskTransfer, TheDisketteTestSaysWhatIsWrongWithTheDrive)
{
    const struct {
        TDiskFault fault;
        const char* message;
    } cases[] = {
        {{TDiskFaultKind::NoMedium, "/dev/fd0: No medium found"},
         "Please make sure there is a diskette in drive A.\n/dev/fd0: No medium found"},
        {{TDiskFaultKind::Permission, "/dev/fd0: Permission denied"},
         "Drive A cannot be opened.\n/dev/fd0: Permission denied"},
        {{TDiskFaultKind::InUse, "/dev/fd0: Device or resource busy"},
         "Drive A is in use by another program.\n/dev/fd0: Device or resource busy"},
        {{TDiskFaultKind::NotRemovable, "/dev/sda is a fixed disk: the system does not count it as a removable drive"},
         "Drive A is not a floppy drive.\n/dev/sda is a fixed disk: the system does not count it as a removable "
         "drive"},
        {{TDiskFaultKind::Other, ""}, "Please make sure there is a diskette in drive A."},
    };
    for (const auto& c : cases) {
        for (const bool writing : {false, true}) {
            SCOPED_TRACE(std::string(c.message) + (writing ? " (write)" : " (read)"));
            TDrive<TFakeDiskBackend> d;
            d.state.setAllPresent();
            d.backend->openFault = c.fault;
            EXPECT_FALSE(writing ? WriteShowDisk(d.state, d.disk, 'A') : ReadShowDisk(d.state, d.disk, 'A'));
            EXPECT_EQ(d.ui.messages(), std::vector<std::string>{c.message});
            EXPECT_TRUE(d.disk.Problem.empty());
        }
    }
}

// A write the diskette refuses says why; the Part of the box that the main window shows
// first stays its own.
TEST(DiskTransfer, AWriteProtectedDisketteSaysSo)
{
    TDrive<TFakeDiskBackend> d;
    d.state.setAllPresent();
    d.backend->writeProtected = true;
    const Bytes before = d.backend->medium;
    EXPECT_FALSE(WriteShowDisk(d.state, d.disk, 'A'));
    EXPECT_EQ(d.disk.Problem, "The diskette in drive A is write-protected (Read-only file system).");
    EXPECT_TRUE(d.ui.messages().empty()); // the main window's box carries it
    EXPECT_EQ(d.backend->medium, before);
}

// The same with a diskette image the system will not let be written (immutable, as root can
// make it): the write fails before any sector and says why.
#ifdef _WIN32
TEST(DiskTransfer, AnImageThatCannotBeWrittenSaysWhy)
{
    GTEST_SKIP() << "chattr's immutable flag is Linux's; a read-only image on Windows is in the safe-save tests";
}
#else
TEST(DiskTransfer, AnImageThatCannotBeWrittenSaysWhy)
{
    TTempDir dir;
    const std::string path = dir.file("locked.img");
    std::ofstream(path, std::ios::binary).write(std::string(kDisketteBytes, '\0').data(), kDisketteBytes);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool locked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags |= FS_IMMUTABLE_FL, true) &&
                        ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (!locked) {
        ::close(fd);
        GTEST_SKIP() << "this filesystem or user cannot make a file immutable";
    }
    TRecordingUi ui;
    TEditorState state(ui);
    state.setAllPresent();
    TDirDisk disk(MakeDiskBackend(path));
    const bool written = WriteShowDisk(state, disk, 'A');
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    EXPECT_FALSE(written);
    EXPECT_EQ(disk.Problem, "The diskette in drive A is write-protected (" + path + ": Operation not permitted).");
    EXPECT_EQ(WithDiskProblem(kMsgErrorWritingDisk, disk), std::string(kMsgErrorWritingDisk) + "\n" + disk.Problem);
}
#endif

// A FIFO or a character device named as drive A is refused at once with its reason, never
// opened in a way that waits, and never taken for an empty diskette.
#ifdef _WIN32
TEST(DiskTransfer, AFifoOrACharacterDeviceIsNoDrive)
{
    GTEST_SKIP() << "FIFOs and /dev/zero are POSIX; Windows device names are refused in the store tests";
}
#else
TEST(DiskTransfer, AFifoOrACharacterDeviceIsNoDrive)
{
    TTempDir dir;
    const std::string fifo = dir.file("drive.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* kind;
    } drives[] = {{fifo, "a FIFO"}, {"/dev/zero", "a character device"}, {"/dev/null", "a character device"}};
    for (const auto& drive : drives) {
        for (const bool writing : {false, true}) {
            SCOPED_TRACE(drive.path + (writing ? " write" : " read"));
            // Run it aside: a blocking open of the FIFO would hang the test instead of failing it.
            auto run = std::async(std::launch::async, [&] {
                TRecordingUi ui;
                TEditorState state(ui);
                state.setAllPresent();
                TDirDisk disk(MakeDiskBackend(drive.path));
                const bool ok = writing ? WriteShowDisk(state, disk, 'A') : ReadShowDisk(state, disk, 'A');
                return std::make_pair(ok, ui.messages());
            });
            ASSERT_EQ(run.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "hangs";
            const auto [ok, messages] = run.get();
            EXPECT_FALSE(ok);
            EXPECT_EQ(messages,
                      std::vector<std::string>{"Drive A is not a floppy drive.\n" + drive.path + " is " + drive.kind +
                                               ", neither a diskette drive nor a diskette image"});
        }
        // Opened directly, past the removable check, it is refused as well.
        auto backend = MakeDiskBackend(drive.path);
        auto open = std::async(std::launch::async, [&] { return backend->open('A', false, false); });
        ASSERT_EQ(open.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "open hangs";
        EXPECT_FALSE(open.get());
        EXPECT_EQ(backend->lastFault().kind, TDiskFaultKind::NotADevice);
    }
}
#endif

} // namespace
} // namespace lumora::test
