// The show diskette: the status panel, the Show Options flags, the drive, and writing.

#include "ShowDiskFixture.h"

#include "support/SystemReasons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace lumora::test {
namespace {

namespace fs = std::filesystem;

// ---- Status panel and Show Options

TEST(ShowDisk, StatusTextNamesWhatIsTransferred)
{
    // Each case pairs a direction and a section name with the status lines the panel should show.
    // The two cases with an empty name show that no status text is set at all when nothing is
    // named, whether saving or loading.
    const struct {
        bool saving;
        const char* what;
        std::vector<std::string> shown;
    } cases[] = {
        {true, "Cue", {"Saving Cue Data..."}},
        {false, "Effects", {"Loading Effects Data..."}},
        {true, "QV", {"Saving QV Data..."}},
        {false, "", {}},
        {true, "", {}},
    };
    for (const auto& c : cases) {
        TRecordingUi ui;
        UpdateStatus(ui, c.saving, c.what);
        EXPECT_EQ(ui.statusTexts(), c.shown) << c.what;
        // UpdateStatus only sets the panel, so no message box appears in any case.
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST(ShowOptions, EachBoxSetsItsOwnSectionsFlag)
{
    // Each row pairs a member pointer to one TShowOptions checkbox with the section whose presence
    // flag that box drives. This lets one loop cover all seven boxes.
    const struct {
        bool TShowOptions::*box;
        TSection section;
    } boxes[] = {
        {&TShowOptions::patches, TSection::Patch},        {&TShowOptions::profiles, TSection::Profile},
        {&TShowOptions::macros, TSection::Macro},         {&TShowOptions::effects, TSection::Effects},
        {&TShowOptions::subMasters, TSection::Submaster}, {&TShowOptions::cues, TSection::Cue},
        {&TShowOptions::quorvel, TSection::Quorvel},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(static_cast<int>(b.section));
        TShowOptions options;
        options.*b.box = true;
        TPresenceFlags presence;
        // Presence starts at all ones. The check therefore also proves that ApplyShowOptions
        // clears the flags of unchecked boxes rather than leaving them as they were.
        presence.fill(1);
        ApplyShowOptions(options, presence);
        // Only the flag at the section's own index may be 1. For example, with only cues checked,
        // index static_cast<int>(TSection::Cue) is 1 and the other six flags are 0.
        for (int i = 0; i < kSectionCount; ++i)
            EXPECT_EQ(presence[i], i == static_cast<int>(b.section) ? 1 : 0) << "flag " << i;
    }
}

TEST(ShowOptions, AllChecksOrClearsEverySectionBox)
{
    TShowOptions options;
    // A single box is checked first, so ApplyAllBox(true) has boxes left to set and
    // ApplyAllBox(false) later has boxes to clear.
    options.cues = true;
    ApplyAllBox(options, true);
    EXPECT_TRUE(options.all);
    TPresenceFlags presence{};
    ApplyShowOptions(options, presence);
    // Checking All sets every section box, so every one of the seven presence flags becomes 1.
    EXPECT_EQ(presence, (TPresenceFlags{1, 1, 1, 1, 1, 1, 1}));

    ApplyAllBox(options, false);
    EXPECT_FALSE(options.all);
    // presence still holds the ones from the step before, so this checks that unchecking All
    // clears every flag.
    ApplyShowOptions(options, presence);
    EXPECT_EQ(presence, (TPresenceFlags{}));

    // "&All" alone on the boxes it does not drive: OK looks only at the seven section boxes.
    TShowOptions onlyAll;
    onlyAll.all = true;
    // Filled with ones so the result shows the flags were cleared, not just left alone.
    presence.fill(1);
    ApplyShowOptions(onlyAll, presence);
    EXPECT_EQ(presence, (TPresenceFlags{}));
}

// ---- The drive and the diskette

TEST(ShowDisk, TransferSetsTheRangeAndShowsItsStatus)
{
    // The call reads three sectors starting at 300 from drive A (false selects loading). The disk
    // keeps the range it last moved in FirstSector and Sectors, and the buffer receives those
    // sectors' bytes.
    Fixture f;
    Bytes buffer(3 * kSectorSize);
    ASSERT_TRUE(TransferSectors(f.state, f.disk, false, 300, 3, 'A', buffer.data(), "Effects"));
    EXPECT_EQ(f.disk.FirstSector, 300u);
    EXPECT_EQ(f.disk.Sectors, 3u);
    EXPECT_EQ(buffer, Range(f.sector(0), 300, buffer.size()));
    // Loading, so the status text starts with "Loading" and names the section passed in.
    EXPECT_EQ(f.ui.statusTexts(), std::vector<std::string>{"Loading Effects Data..."});
}

TEST(ShowDisk, ADriveThatIsNoFloppyIsRefusedByTheTransfer)
{
    TTempDir dir;
    // Three images: one ten diskettes long, one a sector short, and one of exact diskette size.
    MakeBlankImage(dir.file("hard-disk.img"), 10 * kImageBytes);
    MakeBlankImage(dir.file("almost.img"), kImageBytes - kSectorSize);
    MakeBlankImage(dir.file("floppy.img"));
    // The exact-size image is refused under B and C too, so in these cases only drive A is taken
    // as a floppy. /dev/null has no diskette size.
    std::vector<std::pair<std::string, char>> drives = {
        {dir.file("hard-disk.img"), 'A'},
        {dir.file("almost.img"), 'A'},
        {dir.file("floppy.img"), 'B'},
        {dir.file("floppy.img"), 'C'},
        {"/dev/null", 'A'},
    };
    std::error_code noSysfs; // Linux only; elsewhere no block devices are listed
    // The error_code overload sets noSysfs instead of throwing where /sys/block does not exist, so
    // the loop then runs zero times.
    for (const auto& entry : fs::directory_iterator("/sys/block", noSysfs)) {
        std::ifstream flag(entry.path() / "removable");
        // It starts at -1, so a removable file that cannot be read never passes for 0.
        int removable = -1;
        const std::string node = "/dev/" + entry.path().filename().string();
        // Only the first non-removable block device is added. The break keeps the list to at most
        // one such node.
        if (flag >> removable && removable == 0 && fs::is_block_file(node)) {
            drives.emplace_back(node, 'A'); // a fixed disk or a loop device: never opened
            break;
        }
    }
    for (const auto& [path, drive] : drives) {
        SCOPED_TRACE(path + " as " + drive);
        TRecordingUi ui;
        TEditorState state(ui);
        TDirDisk disk(MakeDiskBackend(path));
        Bytes buffer(kSectorSize);
        EXPECT_FALSE(TransferSectors(state, disk, false, 36, 1, drive, buffer.data(), "Patch"));
        // Each refusal names the drive letter it was given. The status is set before the refusal,
        // so the panel still shows the loading text.
        EXPECT_EQ(ui.messages(), std::vector<std::string>{std::string("Drive ") + drive + " is not a floppy drive."});
        EXPECT_EQ(ui.statusTexts(), std::vector<std::string>{"Loading Patch Data..."});
    }
    // An unchanged size shows that the refused transfer neither wrote to nor truncated the large
    // image.
    EXPECT_EQ(fs::file_size(dir.file("hard-disk.img")), 10 * kImageBytes);
}

// Before any transfer the diskette test reads sector 0; whatever stops it, the user hears
// what is wrong with the drive: no diskette, or a drive that is none, with the system's reason.
TEST(ShowDisk, NoDisketteStopsReadAndWriteBeforeAnything)
{
    TTempDir dir;
    MakeBlankImage(dir.file("hard-disk.img"), 10 * kImageBytes);
    const std::string noDiskette = "Please make sure there is a diskette in drive A.";
    // The second line of each message gives the system's reason. For the missing file it is the
    // path and the no-such-file text; for the large image it is the sizes, 10 × 1474560 = 14745600
    // bytes.
    const struct {
        std::string path;
        std::string message;
    } drives[] = {
        {dir.file("missing.img"), noDiskette + "\n" + dir.file("missing.img") + ": " + test::NoSuchFileReason()},
        {dir.file("hard-disk.img"), "Drive A is not a floppy drive.\n" + dir.file("hard-disk.img") +
                                        " is not a 1.44 MB diskette image (14745600 bytes; an image has 1474560)"},
    };
    for (const bool writing : {false, true}) {
        for (const auto& d : drives) {
            SCOPED_TRACE(d.path + (writing ? " write" : " read"));
            TRecordingUi ui;
            TEditorState state(ui);
            // Every section is marked present, so any section would be moved if the drive check
            // let it through.
            state.setAllPresent();
            TDirDisk disk(MakeDiskBackend(d.path));
            EXPECT_FALSE(writing ? WriteShowDisk(state, disk, 'A') : ReadShowDisk(state, disk, 'A'));
            EXPECT_EQ(ui.messages(), std::vector<std::string>{d.message});
            // The check runs before any section, so no status text is set, for reading or writing.
            EXPECT_TRUE(ui.statusTexts().empty());
            EXPECT_TRUE(disk.Problem.empty()); // the box said it: the main window adds only its own
        }
        // With the fake backend, both a failed read of sector 0 and an absent diskette end in the
        // no-diskette message. Only the read failure adds the system's reason below it.
        for (const bool sectorZeroBad : {false, true}) {
            Fixture f;
            f.state.setAllPresent();
            if (sectorZeroBad)
                f.backend->readFaults[0] = TFakeDiskBackend::kPermanent;
            else
                f.backend->present = false;
            EXPECT_FALSE(writing ? f.write() : f.read());
            EXPECT_EQ(f.ui.messages(),
                      std::vector<std::string>{sectorZeroBad ? noDiskette + "\nInput/output error" : noDiskette});
            // No write session, and no sector from 1 to the end touched: nothing ran after the
            // sector-0 check.
            EXPECT_TRUE(f.backend->writeSessions().empty());
            EXPECT_FALSE(f.touched(1, kDisketteSectors - 1));
        }
    }
    // Opening a missing image, even for a write, must not create the file.
    EXPECT_FALSE(fs::exists(dir.file("missing.img")));
    EXPECT_EQ(fs::file_size(dir.file("hard-disk.img")), 10 * kImageBytes);
}

// ---- Writing

TEST(ShowDisk, WritingMarksOnlyTheSectionsWrittenAndKeepsTheRestOfTheDirectory)
{
    Fixture f;
    // The bytes after the seven section markers are set to 0x33 so the test can see that they
    // survive a write.
    std::fill(f.directory() + kSectionCount, f.directory() + kSectorSize, 0x33);
    f.select({TSection::Effects});
    ASSERT_TRUE(f.write());
    // Only the Effects marker, at index 3, is set; the other six stay 0.
    EXPECT_EQ(Range(f.directory(), 0, kSectionCount), (Bytes{0, 0, 0, 125, 0, 0, 0}));
    EXPECT_TRUE(
        std::all_of(f.directory() + kSectionCount, f.directory() + kSectorSize, [](auto b) { return b == 0x33; }));

    f.select({TSection::Cue, TSection::Quorvel});
    ASSERT_TRUE(f.write());
    // The Effects marker from the first write is kept, and the Cue (index 5) and Quorvel (index 6)
    // markers are added beside it.
    EXPECT_EQ(Range(f.directory(), 0, kSectionCount), (Bytes{0, 0, 0, 125, 0, 124, 126}));

    // A flag of 2 is set for the transfer, yet not marked: the directory knows only 1.
    f.state.globals.presence.fill(0);
    // Only the Patch flag, at index 0, is nonzero, and its value is 2.
    f.state.globals.presence[0] = 2;
    ASSERT_TRUE(f.write());
    EXPECT_EQ(f.directory()[0], 0);
    const auto writes = f.backend->writeSessions();
    // The Patch transfer still ran, since a write session starts at the Patch range, yet its
    // marker stayed 0.
    EXPECT_TRUE(
        std::any_of(writes.begin(), writes.end(), [](const auto& w) { return w.first() == kPatchRange.firstSector; }));
}

TEST(ShowDisk, WritingAllSectionsPutsEachAreaAtItsSectors)
{
    Fixture f;
    FillShow(f.state.show());
    auto& image = f.state.image();
    std::fill(image.cue().end() - kCuePaddingBytes, image.cue().end(), 0xAA); // after the 1000th record
    std::fill(image.b2().begin() + kB2PositionBytes, image.b2().end(), 0x5C); // left by an earlier read
    f.state.setAllPresent();
    ASSERT_TRUE(f.write());

    // Every section marker is set after a full write.
    EXPECT_EQ(Range(f.directory(), 0, kSectionCount), (Bytes{124, 124, 124, 125, 124, 124, 126}));

    // Fourteen sessions are expected. The one-sector write at 54 comes first and last, around
    // twelve section transfers. Those twelve match the twelve status texts: five sections in one
    // transfer each, Cue in four (300+300+300+292 = 1192 sectors, 900 to 2091), and Quorvel in
    // three (setup at 504, B1 at 2124, B2 at 216).
    std::vector<std::pair<unsigned, unsigned>> writes;
    for (const auto& s : f.backend->writeSessions())
        writes.emplace_back(s.first(), s.count());
    const std::vector<std::pair<unsigned, unsigned>> expected = {
        {54, 1},     {36, 16},    {90, 13},    {108, 98}, {288, 196},  {540, 310}, {900, 300},
        {1200, 300}, {1500, 300}, {1800, 292}, {504, 36}, {2124, 756}, {216, 57},  {54, 1},
    };
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(f.ui.statusTexts(), Join({{"Saving Patch Data...", "Saving Profile Data...", "Saving Macro Data...",
                                         "Saving Effects Data...", "Saving Submaster Data..."},
                                        Repeat("Saving Cue Data...", 4),
                                        Repeat("Saving QV Data...", 3)}));
    EXPECT_TRUE(f.ui.messages().empty());

    const std::uint8_t* disk = f.sector(0);
    EXPECT_EQ(Range(disk, 36, kPatchSectionSize), Of(image.patch()));
    EXPECT_EQ(Range(disk, 90, kProfileSectionSize), Of(image.profile()));
    EXPECT_EQ(Range(disk, 108, kMacroSectionSize), Of(image.macro()));
    EXPECT_EQ(Range(disk, 288, kEffectsSectionSize), Of(image.effects()));
    EXPECT_EQ(Range(disk, 540, kSubmasterSectionSize), Of(image.submaster()));
    EXPECT_EQ(Range(disk, 900, kCueRecordsBytes), Of(image.cue(), 0, kCueRecordsBytes));
    EXPECT_EQ(Range(disk + kCueRecordsBytes, 900, kCuePaddingBytes), Bytes(kCuePaddingBytes, 0));
    EXPECT_EQ(Range(disk, 504, kQvSetupSize), Of(image.qvSetup()));
    // qvPosition is split across two areas: its first kDiskBufferB1Size bytes go to 2124 and the
    // rest go to 216.
    EXPECT_EQ(Range(disk, 2124, kDiskBufferB1Size), Of(image.qvPosition(), 0, kDiskBufferB1Size));
    EXPECT_EQ(Range(disk, 216, kB2PositionBytes), Of(image.qvPosition(), kDiskBufferB1Size));
    // The B2 bytes past the positions are written as the image holds them, so the 0x5C left there
    // reaches the diskette.
    EXPECT_EQ(Range(disk + kB2PositionBytes, 216, kDiskBufferB2Size - kB2PositionBytes),
              Bytes(kDiskBufferB2Size - kB2PositionBytes, 0x5C));

    // The console's own reading of two of those bytes.
    const TCueRecord& first = f.state.show().cueList.cue(1);
    // The first cue's number is stored low byte first at the start of sector 901.
    EXPECT_EQ(f.sector(901)[0], first.number & 0xFF);
    EXPECT_EQ(f.sector(901)[1], first.number >> 8);
    // This byte must be nonzero so that the comparison cannot pass against an untouched zero
    // sector.
    ASSERT_NE(image.qvPosition()[387'072], 0);
    EXPECT_EQ(f.sector(216)[0], image.qvPosition()[387'072]);

    // Nothing outside the show's sectors was written.
    std::vector<bool> owned(kDisketteSectors, false);
    // Marks every sector inside the expected ranges. Every other sector must still be zero.
    for (const auto& [first, count] : expected)
        for (unsigned s = first; s < first + count; ++s)
            owned[s] = true;
    for (unsigned s = 0; s < kDisketteSectors; ++s) {
        if (!owned[s]) {
            ASSERT_TRUE(std::all_of(f.sector(s), f.sector(s) + kSectorSize, [](auto b) { return b == 0; })) << s;
        }
    }
}

TEST(ShowDisk, AWriteThatFailsStopsWithTheDirectoryAndTheSectionsBeforeWritten)
{
    Fixture f;
    FillShow(f.state.show());
    f.state.setAllPresent();
    // Sector 1000 lies inside the first Cue transfer, which covers sectors 900 to 1199.
    f.backend->writeFaults[1000] = TFakeDiskBackend::kPermanent; // inside the first Cue transfer
    EXPECT_FALSE(f.write());
    EXPECT_TRUE(f.ui.messages().empty()); // the main window says "Error Writing to Show Disk!"

    auto& image = f.state.image();
    // The sections being written stay marked absent: the diskette is no show a read would take.
    EXPECT_EQ(Range(f.directory(), 0, kSectionCount), Bytes(kSectionCount, 0));
    // Submaster is written before Cue, so its data is already on the diskette.
    EXPECT_EQ(Range(f.sector(0), 540, kSubmasterSectionSize), Of(image.submaster()));
    // Sectors 900 to 999, 100 in all, were written before the failure.
    EXPECT_EQ(Range(f.sector(0), 900, 100 * kSectorSize), Of(image.cue(), 0, 100 * kSectorSize));
    // From 1000 to the end of the Cue area (1000 + 1092 = 2092) nothing was written.
    EXPECT_EQ(Range(f.sector(0), 1000, 1092 * kSectorSize), Bytes(1092 * kSectorSize, 0));
    // The Quorvel setup comes after Cue and is never reached.
    EXPECT_EQ(Range(f.sector(0), 504, kQvSetupSize), Bytes(kQvSetupSize, 0));
    ASSERT_FALSE(f.ui.statusTexts().empty());
    EXPECT_EQ(f.ui.statusTexts().back(), "Saving Cue Data...");
}

// Every sector written is read back from the medium itself and compared.
TEST(ShowDisk, EverySectorWrittenIsReadBackFromTheMedium)
{
    Fixture f;
    FillShow(f.state.show());
    f.state.setAllPresent();
    ASSERT_TRUE(f.write());
    std::vector<std::pair<unsigned, unsigned>> written, readBack;
    for (const auto& s : f.backend->writeSessions())
        written.emplace_back(s.first(), s.count());
    for (const auto& s : f.backend->readBackSessions())
        readBack.emplace_back(s.first(), s.count());
    // The read-back sessions match the write sessions in both order and range.
    EXPECT_EQ(readBack, written);
    // Each read-back right after its write.
    for (std::size_t k = 0; k + 1 < f.backend->sessions.size(); ++k) {
        if (f.backend->sessions[k].forWriting) {
            EXPECT_TRUE(f.backend->sessions[k + 1].readBack) << "session " << k;
        }
    }
}

// A drive that says a write is done is not taken at its word: a sector the medium did not
// take, or a read-back that fails, ends the write as a failed write, and the status panel
// names the section it was writing.
TEST(ShowDisk, AWriteThatDoesNotReadBackTheSameFails)
{
    // LostWrite: the backend reports the write as done but the sector keeps 0xEE. ReadBackFails:
    // reading the sector back fails.
    enum class Fault { LostWrite, ReadBackFails };
    const struct {
        const char* what;
        Fault fault;
        unsigned sector;
        const char* lastStatus; // empty: the directory, which has no status text
    } cases[] = {
        {"Patch sector lost", Fault::LostWrite, kPatchRange.firstSector + 3, "Saving Patch Data..."},
        {"Cue sector lost", Fault::LostWrite, 1799, "Saving Cue Data..."},
        {"padding after the last cue lost", Fault::LostWrite, 2091, "Saving Cue Data..."},
        {"Quorvel B2 sector lost", Fault::LostWrite, kQvPositionB2Range.firstSector + 56, "Saving QV Data..."},
        {"directory lost", Fault::LostWrite, kDirectorySector, ""},
        {"Effects read-back fails", Fault::ReadBackFails, kEffectsRange.firstSector + 100, "Saving Effects Data..."},
        {"Quorvel setup read-back fails", Fault::ReadBackFails, kQvSetupRange.firstSector, "Saving QV Data..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        FillShow(f.state.show());
        f.state.setAllPresent();
        if (c.fault == Fault::LostWrite) {
            std::fill(f.sector(c.sector), f.sector(c.sector) + kSectorSize, 0xEE); // what the medium keeps
            f.backend->lostWrites[c.sector] = TFakeDiskBackend::kPermanent;
        } else {
            f.backend->readFaults[c.sector] = TFakeDiskBackend::kPermanent;
        }
        EXPECT_FALSE(f.write());
        EXPECT_TRUE(f.ui.messages().empty()); // the main window says "Error Writing to Show Disk!"
        const auto statuses = f.ui.statusTexts();
        // An empty lastStatus is the directory case. It is written before any section, so no
        // status has been set when it fails.
        if (*c.lastStatus) {
            ASSERT_FALSE(statuses.empty());
            EXPECT_EQ(statuses.back(), c.lastStatus);
        } else {
            EXPECT_TRUE(statuses.empty());
        }
        // Nothing after the failing transfer was written.
        const auto writes = f.backend->writeSessions();
        ASSERT_FALSE(writes.empty());
        // The last write session must contain the failing sector; a later session would mean the
        // write went on after the failure.
        const unsigned lastFirst = writes.back().first();
        const unsigned lastEnd = lastFirst + writes.back().count();
        EXPECT_TRUE(c.sector >= lastFirst && c.sector < lastEnd) << "last write " << lastFirst << ".." << lastEnd;
    }
}

TEST(ShowDisk, ACompileErrorWritesNothing)
{
    Fixture f;
    f.state.show().cueList.InsertCue(10, kCuePreset);
    // After a cue is inserted, the first cue's type is set to 7, which makes compiling fail. No
    // write session happens and no message box appears.
    f.state.show().cueList.cue(1).type = 7;
    f.state.setAllPresent();
    EXPECT_FALSE(f.write());
    EXPECT_TRUE(f.backend->writeSessions().empty());
    EXPECT_TRUE(f.ui.messages().empty());
}

// The directory is what tells the console which sections the diskette holds: a write
// that cannot read or update it must not report success, nor wipe the other markers.
TEST(ShowDisk, AWriteThatCannotUpdateTheDirectoryFailsBeforeAnySection)
{
    for (const bool readFails : {true, false}) {
        SCOPED_TRACE(readFails ? "directory read fails" : "directory write fails");
        Fixture f;
        // A Patch marker is already on the diskette before the write.
        f.directory()[0] = 124;
        (readFails ? f.backend->readFaults : f.backend->writeFaults)[kDirectorySector] = TFakeDiskBackend::kPermanent;
        f.select({TSection::Cue});
        EXPECT_FALSE(f.write());
        // The Patch marker stays and Cue is not marked, on either path.
        EXPECT_EQ(Range(f.directory(), 0, kSectionCount), (Bytes{124, 0, 0, 0, 0, 0, 0}));
        // Any write session that was recorded must have moved zero sectors.
        for (const auto& s : f.backend->writeSessions())
            EXPECT_EQ(s.count(), 0u) << "sector " << s.first() << " written";
    }
}

} // namespace
} // namespace lumora::test
