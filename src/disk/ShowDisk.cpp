#include "disk/ShowDisk.h"

#include "show/LumoraError.h"
#include "show/Sections.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumora {

namespace {

// Each range holds its image area exactly.
constexpr std::size_t Bytes(TDiskRange range)
{
    return std::size_t{range.sectors} * kSectorSize;
}
static_assert(Bytes(kPatchRange) == kPatchSectionSize);
static_assert(Bytes(kProfileRange) == kProfileSectionSize);
static_assert(Bytes(kMacroRange) == kMacroSectionSize);
static_assert(Bytes(kEffectsRange) == kEffectsSectionSize);
static_assert(Bytes(kSubmasterRange) == kSubmasterSectionSize);
static_assert(Bytes(kCueRange) == kCueSectionSize);
static_assert(Bytes(kQvSetupRange) == kQvSetupSize);
static_assert(Bytes(kQvPositionB1Range) == kDiskBufferB1Size);
static_assert(Bytes(kQvPositionB2Range) == kDiskBufferB2Size);
static_assert(kQvPositionB1Range.firstSector + kQvPositionB1Range.sectors == kDisketteSectors);

// How the sections are named in the directory question and in the status panel.
struct TSectionTexts {
    const char* missing;
    const char* loading;
    const char* saving;
};
constexpr std::array<TSectionTexts, kSectionCount> kTexts{{
    {"Patch", "Patch", "Patch"},
    {"Profile", "Profile", "Profile"},
    {"Macro", "Macro", "Macro"},
    {"Effect", "Effects", "Effects"},
    {"Submaster", "Submaster", "Submaster"},
    {"Cue", "Cue", "Cue"},
    {"Quorvel", "Quorvel", "QV"},
}};

TSection SectionAt(int index)
{
    return static_cast<TSection>(index);
}

std::string SectionName(TSection section)
{
    return kTexts[static_cast<int>(section)].loading;
}

// ---- Progress and what went wrong

// Counts the sectors of a show transfer for the progress bar as the component reports each
// track: from 0 up to the total, never back (a range written again after a failed flush is
// not counted twice), and ended on every path out. Only the sections' transfers count; the
// diskette test and the directory are not part of the total.
class TProgress final {
public:
    TProgress(IUserInterface& ui, TDirDisk& disk) : m_ui(ui), m_disk(disk)
    {
        m_disk.OnProgress = [this](unsigned sectorsDone) {
            if (m_counting)
                advance(m_callBase + sectorsDone);
        };
    }
    ~TProgress()
    {
        m_disk.OnProgress = nullptr;
        if (m_started)
            m_ui.endProgress();
    }
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    void start(std::uint64_t total)
    {
        m_total = total;
        m_started = true;
        m_ui.progress(0, m_total);
    }
    // The next transfer counts (or not), from where the count stands.
    void counting(bool counts)
    {
        m_counting = counts && m_started;
        m_callBase = m_done;
    }

private:
    void advance(std::uint64_t done)
    {
        done = std::min(done, m_total);
        if (done <= m_done)
            return;
        m_done = done;
        m_ui.progress(m_done, m_total);
    }

    IUserInterface& m_ui;
    TDirDisk& m_disk;
    std::uint64_t m_total = 0, m_done = 0, m_callBase = 0;
    bool m_started = false, m_counting = false;
};

// One show transfer: the editor's state, the component, the drive and the progress.
struct TRun {
    TEditorState& state;
    TDirDisk& disk;
    char drive;
    TProgress& progress;
};

// The reason the component gives for its last failure, in words for the user.
std::string FaultText(const TDirDisk& disk, const char* doing)
{
    const TDiskFault& fault = disk.LastFault();
    const auto sector = disk.LastFailedSector();
    const std::string where = sector ? "sector " + std::to_string(*sector) + " " : std::string();
    std::string text;
    switch (fault.kind) {
    case TDiskFaultKind::WriteProtected: text = "the diskette is write-protected"; break;
    case TDiskFaultKind::NoMedium: text = "the diskette is gone from the drive"; break;
    case TDiskFaultKind::InUse: text = "the drive is in use by another program"; break;
    case TDiskFaultKind::Permission: text = "the drive cannot be opened"; break;
    case TDiskFaultKind::NotRemovable:
    case TDiskFaultKind::NotADevice: text = "the drive is no diskette drive"; break;
    default: text = where.empty() ? std::string("the diskette ") + doing : where + doing; break;
    }
    if (!fault.detail.empty())
        text += " (" + fault.detail + ")";
    return text;
}

std::string WithoutFinalStop(std::string text)
{
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

void SetProblem(TDirDisk& disk, const std::string& what, const std::string& why)
{
    if (disk.Problem.empty())
        disk.Problem = what + ": " + why + ".";
}

bool Transfer(TRun& run, bool write, TDiskRange range, std::uint8_t* buffer, const std::string& name, bool counts)
{
    run.progress.counting(counts);
    const bool ok = TransferSectors(run.state, run.disk, write, range.firstSector, range.sectors, run.drive, buffer,
                                    name);
    run.progress.counting(false);
    return ok;
}

// ---- Reading

// Asks about every selected section the diskette does not hold; false when the user
// answers No. The flags of the sections found missing are cleared as it goes.
bool CheckDirectory(TRun& run)
{
    // A failed read leaves the zeros: every section then counts as absent.
    std::array<std::uint8_t, kSectorSize> directory{};
    Transfer(run, false, {kDirectorySector, 1}, directory.data(), "", false);
    auto& presence = run.state.globals.presence;
    for (int i = 0; i < kSectionCount; ++i) {
        if (presence[i] != 1 || MarkerMeansPresent(directory[i]))
            continue;
        presence[i] = 0;
        const std::string question = std::string("This Show Disk does not contain ") + kTexts[i].missing + " data. " +
                                     "\n" + "Do you want to continue to load the" + " rest of the data?";
        if (!run.state.ui().askYesNo(question, IUserInterface::Icon::Warning))
            return false;
    }
    return true;
}

// A read goes into copies of the show and its image (TReadTarget); the caller takes them
// over only when every chosen section came through.
struct TReadTarget {
    TShow& show;
    TShowImage& image;
};

// Reads a range of a section, naming the section when it fails.
bool ReadRange(TRun& run, TSection section, TDiskRange range, std::uint8_t* into, const std::string& status)
{
    if (Transfer(run, false, range, into, status, true))
        return true;
    SetProblem(run.disk, SectionName(section), FaultText(run.disk, "cannot be read"));
    return false;
}

// The diskette has no profile names: the curves come from it, the names are the defaults.
bool ReadProfiles(TRun& run, const std::string& status, TReadTarget into)
{
    if (!ReadRange(run, TSection::Profile, kProfileRange, into.image.profile().data(), status))
        return false;
    UnpackProfiles(into.show.profiles, into.image.profile());
    into.show.SetDefaultProfileNames();
    WriteDefaultProfileNamesBlock(into.image.profileNames());
    return true;
}

// Setup block first (types, devices, actions), then the position block from its two pieces.
bool ReadQuorvel(TRun& run, const std::string& status, TReadTarget into)
{
    auto& image = into.image;
    auto& quorvel = into.show.quorvel;
    if (!ReadRange(run, TSection::Quorvel, kQvSetupRange, image.qvSetup().data(), status))
        return false;
    into.show.ResetQuorvel();
    UnpackQuorvelSetup(quorvel, image.qvSetup());
    if (!ReadRange(run, TSection::Quorvel, kQvPositionB1Range, image.b1().data(), status) ||
        !ReadRange(run, TSection::Quorvel, kQvPositionB2Range, image.b2().data(), status))
        return false;
    auto block = image.qvPosition();
    std::copy_n(image.b1().begin(), kDiskBufferB1Size, block.begin());
    std::copy_n(image.b2().begin(), kB2PositionBytes, block.begin() + kDiskBufferB1Size);
    UnpackQuorvelPositions(quorvel, image.qvPosition());
    return true;
}

// Reads one section into its area and unpacks it at once.
bool ReadSection(TRun& run, TSection section, TReadTarget into)
{
    auto& image = into.image;
    const std::string status = kTexts[static_cast<int>(section)].loading;
    auto plain = [&](TDiskRange range, std::uint8_t* area) {
        if (!ReadRange(run, section, range, area, status))
            return false;
        UnpackSection(into.show, image, section);
        return true;
    };
    try {
        switch (section) {
        case TSection::Patch: return plain(kPatchRange, image.patch().data());
        case TSection::Profile: return ReadProfiles(run, status, into);
        case TSection::Macro: return plain(kMacroRange, image.macro().data());
        case TSection::Effects: return plain(kEffectsRange, image.effects().data());
        case TSection::Submaster: return plain(kSubmasterRange, image.submaster().data());
        case TSection::Cue: return plain(kCueRange, image.cue().data());
        case TSection::Quorvel: return ReadQuorvel(run, status, into);
        }
    } catch (const ELumoraError& e) {
        std::string why = WithoutFinalStop(e.what());
        if (!e.detail().empty())
            why += ": " + WithoutFinalStop(e.detail());
        SetProblem(run.disk, SectionName(section), "the data on the diskette is not valid (" + why + ")");
        throw;
    } catch (const std::exception& e) {
        SetProblem(run.disk, SectionName(section),
                   "the data on the diskette is not valid (" + WithoutFinalStop(e.what()) + ")");
        throw;
    }
    return false;
}

unsigned SectionSectors(TSection section)
{
    switch (section) {
    case TSection::Patch: return kPatchRange.sectors;
    case TSection::Profile: return kProfileRange.sectors;
    case TSection::Macro: return kMacroRange.sectors;
    case TSection::Effects: return kEffectsRange.sectors;
    case TSection::Submaster: return kSubmasterRange.sectors;
    case TSection::Cue: return kCueRange.sectors;
    case TSection::Quorvel: return kQvSetupRange.sectors + kQvPositionB1Range.sectors + kQvPositionB2Range.sectors;
    }
    return 0;
}

// The sectors of the sections whose presence flag is set.
std::uint64_t ChosenSectors(const TPresenceFlags& presence)
{
    std::uint64_t total = 0;
    for (int i = 0; i < kSectionCount; ++i)
        if (presence[i] != 0)
            total += SectionSectors(SectionAt(i));
    return total;
}

// ---- Writing and checking

// One transfer of a section to its sectors: the bytes the write puts there, and how many
// of them are the show's (the rest is padding the console never reads).
struct TPiece {
    unsigned firstSector;
    std::vector<std::uint8_t> bytes;
    std::size_t showBytes;
    unsigned sectors() const { return static_cast<unsigned>(bytes.size() / kSectorSize); }
};

TPiece PieceOf(TDiskRange range, std::span<const std::uint8_t> area)
{
    return {range.firstSector, {area.begin(), area.end()}, area.size()};
}

// What a write of the section puts on the diskette, transfer by transfer, in order.
std::vector<TPiece> PiecesOf(TShowImage& image, TSection section)
{
    switch (section) {
    case TSection::Patch: return {PieceOf(kPatchRange, image.patch())};
    case TSection::Profile: return {PieceOf(kProfileRange, image.profile())};
    case TSection::Macro: return {PieceOf(kMacroRange, image.macro())};
    case TSection::Effects: return {PieceOf(kEffectsRange, image.effects())};
    case TSection::Submaster: return {PieceOf(kSubmasterRange, image.submaster())};
    case TSection::Cue: {
        // Four transfers; the last one is the rest of the records, then zeros in place of
        // the 304 bytes after them.
        std::vector<TPiece> pieces;
        const auto cues = image.cue();
        unsigned sector = kCueRange.firstSector;
        std::size_t offset = 0;
        for (const unsigned count : kCueTransferSectors) {
            const std::size_t bytes = std::size_t{count} * kSectorSize;
            const std::size_t real = std::min(bytes, kCueRecordsBytes - offset);
            TPiece piece{sector, std::vector<std::uint8_t>(bytes, 0), real};
            std::copy_n(cues.begin() + static_cast<std::ptrdiff_t>(offset), real, piece.bytes.begin());
            pieces.push_back(std::move(piece));
            sector += count;
            offset += bytes;
        }
        return pieces;
    }
    case TSection::Quorvel: {
        std::vector<TPiece> pieces;
        pieces.push_back(PieceOf(kQvSetupRange, image.qvSetup()));
        pieces.push_back(PieceOf(kQvPositionB1Range, image.b1()));
        pieces.push_back(PieceOf(kQvPositionB2Range, image.b2()));
        // The end of B2 is what the last diskette read left there, not the show's.
        pieces.back().showBytes = kB2PositionBytes;
        return pieces;
    }
    }
    return {};
}

// Reads the sectors back from the medium itself, past any cache, without status text.
bool ReadBackSectors(TRun& run, unsigned firstSector, std::vector<std::uint8_t>& into, bool counts)
{
    try {
        if (!run.disk.IsRemovableDrive(run.drive)) {
            run.state.ui().error(std::string("Drive ") + run.drive + " is not a floppy drive.");
            return false;
        }
        run.disk.FirstSector = firstSector;
        run.disk.Sectors = static_cast<unsigned>(into.size() / kSectorSize);
        run.progress.counting(counts);
        const bool ok = run.disk.ReadBack(run.drive, into.data(), kMedia144);
        run.progress.counting(false);
        return ok;
    } catch (...) {
        run.progress.counting(false);
        return false;
    }
}

// The first sector at which two equally long byte runs differ.
unsigned FirstDifferingSector(const TPiece& piece, const std::vector<std::uint8_t>& back)
{
    const auto at = std::mismatch(piece.bytes.begin(), piece.bytes.end(), back.begin()).first - piece.bytes.begin();
    return piece.firstSector + static_cast<unsigned>(static_cast<std::size_t>(at) / kSectorSize);
}

// A write counts only when what the medium holds afterwards is what was meant: a drive
// can report a write done that never reached the diskette.
bool WriteAndReadBack(TRun& run, TPiece& piece, const std::string& status, const std::string& what, bool counts)
{
    if (!Transfer(run, true, {piece.firstSector, piece.sectors()}, piece.bytes.data(), status, counts)) {
        const TDiskFault& fault = run.disk.LastFault();
        if (fault.kind == TDiskFaultKind::WriteProtected && run.disk.Problem.empty())
            // Nothing of the diskette can be written, whichever sector came first.
            run.disk.Problem = std::string("The diskette in drive ") + run.drive + " is write-protected" +
                               (fault.detail.empty() ? "" : " (" + fault.detail + ")") + ".";
        SetProblem(run.disk, what, FaultText(run.disk, "cannot be written"));
        return false;
    }
    std::vector<std::uint8_t> back(piece.bytes.size());
    if (!ReadBackSectors(run, piece.firstSector, back, counts)) {
        SetProblem(run.disk, what, FaultText(run.disk, "cannot be read back"));
        return false;
    }
    if (back != piece.bytes) {
        SetProblem(run.disk, what,
                   "sector " + std::to_string(FirstDifferingSector(piece, back)) +
                       " does not read back as it was written (a worn diskette or a faulty drive)");
        return false;
    }
    return true;
}

constexpr const char* kDirectoryName = "the directory (sector 54)";

bool WriteDirectory(TRun& run, const std::vector<std::uint8_t>& bytes)
{
    TPiece directory{kDirectorySector, bytes, kSectorSize};
    return WriteAndReadBack(run, directory, "", kDirectoryName, false);
}

bool WriteSection(TRun& run, TSection section)
{
    const std::string status = kTexts[static_cast<int>(section)].saving;
    for (TPiece& piece : PiecesOf(run.state.image(), section))
        if (!WriteAndReadBack(run, piece, status, SectionName(section), true))
            return false; // the status panel still names the section
    return true;
}

} // namespace

// ---- Directory markers

std::uint8_t DirectoryMarker(TSection section)
{
    switch (section) {
    case TSection::Effects: return kMarkerEffects;
    case TSection::Quorvel: return kMarkerQuorvel;
    default: return kMarkerDefault;
    }
}

bool MarkerMeansPresent(std::uint8_t marker)
{
    return marker >= kMarkerPresentLow && marker <= kMarkerPresentHigh;
}

// ---- Status panel

void UpdateStatus(IUserInterface& ui, bool saving, const std::string& what)
{
    if (what.empty())
        return;
    ui.showStatus((saving ? "Saving " : "Loading ") + what + " Data...");
}

// ---- Show Options

void ApplyAllBox(TShowOptions& options, bool allChecked)
{
    options.all = allChecked;
    options.cues = options.subMasters = options.patches = options.profiles = allChecked;
    options.effects = options.macros = options.quorvel = allChecked;
}

void ApplyShowOptions(const TShowOptions& options, TPresenceFlags& presence)
{
    auto flag = [&](TSection section, bool box) { presence[static_cast<int>(section)] = box ? 1 : 0; };
    flag(TSection::Patch, options.patches);
    flag(TSection::Profile, options.profiles);
    flag(TSection::Macro, options.macros);
    flag(TSection::Effects, options.effects);
    flag(TSection::Submaster, options.subMasters);
    flag(TSection::Cue, options.cues);
    flag(TSection::Quorvel, options.quorvel);
}

// ---- Transfers

std::string WithDiskProblem(const char* message, const TDirDisk& disk)
{
    return disk.Problem.empty() ? std::string(message) : std::string(message) + "\n" + disk.Problem;
}

bool TransferSectors(TEditorState& state, TDirDisk& disk, bool write, unsigned firstSector, unsigned count, char drive,
                     std::uint8_t* buffer, const std::string& name)
{
    try {
        UpdateStatus(state.ui(), write, name);
        if (!disk.IsRemovableDrive(drive)) {
            state.ui().error(std::string("Drive ") + drive + " is not a floppy drive.");
            return false;
        }
        disk.FirstSector = firstSector;
        disk.Sectors = count;
        return write ? disk.Write(drive, buffer, kMedia144) : disk.Read(drive, buffer, kMedia144);
    } catch (...) {
        return false;
    }
}

namespace {

// What the diskette test found wrong, for the user: the drive's own message first, then the
// system's reason.
std::string DisketteProblem(const TDirDisk& disk, char drive)
{
    const TDiskFault& fault = disk.LastFault();
    std::string text;
    switch (fault.kind) {
    case TDiskFaultKind::NotRemovable:
    case TDiskFaultKind::NotADevice: text = std::string("Drive ") + drive + " is not a floppy drive."; break;
    case TDiskFaultKind::Permission: text = std::string("Drive ") + drive + " cannot be opened."; break;
    case TDiskFaultKind::InUse: text = std::string("Drive ") + drive + " is in use by another program."; break;
    default: text = std::string("Please make sure there is a diskette in drive ") + drive + "."; break;
    }
    if (!fault.detail.empty())
        text += "\n" + fault.detail;
    return text;
}

} // namespace

bool TestDiskette(TEditorState& state, TDirDisk& disk, char drive)
{
    bool ok = false;
    try {
        std::array<std::uint8_t, kSectorSize> sector{};
        disk.FirstSector = kDiskTestRange.firstSector;
        disk.Sectors = kDiskTestRange.sectors;
        ok = disk.Read(drive, sector.data(), kMedia144);
    } catch (...) {
        ok = false;
    }
    if (!ok)
        state.ui().error(DisketteProblem(disk, drive)); // the box says it all: no Problem of its own
    return ok;
}

bool ReadShowDisk(TEditorState& state, TDirDisk& disk, char drive)
{
    disk.Problem.clear();
    if (!TestDiskette(state, disk, drive))
        return false;
    TProgress progress(state.ui(), disk);
    TRun run{state, disk, drive, progress};
    const TPresenceFlags chosen = state.globals.presence;
    if (!CheckDirectory(run))
        return false; // answered No: the flags of the sections found missing stay cleared

    // Every section goes into copies first: a sector that cannot be read or a section that
    // does not unpack must not leave the show half the diskette's and half its own, under
    // its own file name, for a later Save to write out.
    auto show = std::make_unique<TShow>(state.show());
    auto image = std::make_unique<TShowImage>(state.image());
    progress.start(ChosenSectors(state.globals.presence));
    bool complete = true;
    try {
        for (int i = 0; i < kSectionCount && complete; ++i)
            if (state.globals.presence[i] != 0)
                complete = ReadSection(run, SectionAt(i), {*show, *image});
    } catch (const std::exception&) {
        complete = false;
    }
    if (!complete) {
        state.globals.presence = chosen;
        return false;
    }
    state.show() = std::move(*show);
    state.image() = std::move(*image);
    return true;
}

// The directory is what makes a diskette a show: an interrupted write must never leave one
// that reads back without complaint as part old show, part new (or as an empty show). So
// the sections being written are first marked absent, then written, and only then marked
// present. Stopped anywhere, the diskette holds the old show (before the first directory
// write), or lacks the sections being written (the read names them), or holds the new
// show. The final directory is the old one with the written sections' markers set.
bool WriteShowDisk(TEditorState& state, TDirDisk& disk, char drive)
{
    disk.Problem.clear();
    if (!TestDiskette(state, disk, drive))
        return false;
    try {
        CompileSections(state.show(), state.image(), state.globals.presence);
    } catch (const std::exception&) {
        return false; // nothing written
    }
    try {
        TProgress progress(state.ui(), disk);
        TRun run{state, disk, drive, progress};
        const auto& presence = state.globals.presence;
        std::vector<std::uint8_t> before(kSectorSize, 0);
        if (!Transfer(run, false, {kDirectorySector, 1}, before.data(), "", false)) {
            // writing zeros back would erase the markers of sections written before
            SetProblem(disk, kDirectoryName, FaultText(disk, "cannot be read"));
            return false;
        }
        std::vector<std::uint8_t> absent = before, present = before;
        for (int i = 0; i < kSectionCount; ++i) {
            if (presence[i] != 0)
                absent[i] = 0;
            if (presence[i] == 1)
                present[i] = DirectoryMarker(SectionAt(i));
        }
        progress.start(2 * ChosenSectors(presence)); // each sector written, then read back
        // Written even when nothing changes: a directory that cannot be written fails the
        // write before any section is spent on it.
        if (!WriteDirectory(run, absent))
            return false;
        for (int i = 0; i < kSectionCount; ++i)
            if (presence[i] != 0 && !WriteSection(run, SectionAt(i)))
                return false;
        if (!WriteDirectory(run, present))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::optional<TDiskCheck> VerifyShowDisk(TEditorState& state, TDirDisk& disk, char drive)
{
    disk.Problem.clear();
    if (!TestDiskette(state, disk, drive))
        return std::nullopt;
    try {
        CompileSections(state.show(), state.image(), state.globals.presence);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    TProgress progress(state.ui(), disk);
    TRun run{state, disk, drive, progress};
    std::vector<std::uint8_t> directory(kSectorSize, 0);
    const bool haveDirectory = ReadBackSectors(run, kDirectorySector, directory, false);

    TPresenceFlags compared{};
    for (int i = 0; i < kSectionCount; ++i)
        compared[i] = state.globals.presence[i] != 0 && haveDirectory && MarkerMeansPresent(directory[i]);
    progress.start(ChosenSectors(compared));

    TDiskCheck check{};
    for (int i = 0; i < kSectionCount; ++i) {
        if (state.globals.presence[i] == 0) {
            check[i] = TSectionCheck::NotChecked;
            continue;
        }
        if (!compared[i]) {
            check[i] = haveDirectory ? TSectionCheck::Absent : TSectionCheck::Unreadable;
            continue;
        }
        check[i] = TSectionCheck::Same;
        for (const TPiece& piece : PiecesOf(state.image(), SectionAt(i))) {
            std::vector<std::uint8_t> onDisk(piece.bytes.size());
            if (!ReadBackSectors(run, piece.firstSector, onDisk, true)) {
                check[i] = TSectionCheck::Unreadable;
                SetProblem(disk, SectionName(SectionAt(i)), FaultText(disk, "cannot be read"));
                break;
            }
            // Only the show's bytes count: padding and what an earlier read left are not the show.
            if (!std::equal(piece.bytes.begin(), piece.bytes.begin() + static_cast<std::ptrdiff_t>(piece.showBytes),
                            onDisk.begin()))
                check[i] = TSectionCheck::Differs;
        }
    }
    return check;
}

} // namespace lumora
