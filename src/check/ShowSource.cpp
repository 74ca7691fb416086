/*
 * Builds the TShowSource that a comparison or merge works on, in one of three ways. It can read a
 * diskette through an editor state that starts as a new show. It can take a path and, by its file
 * status, send it either down that diskette route or to the show-file reader. Or it can compile
 * the editor's own show into a copy of its image and unpack it again. On the diskette route the
 * directory sector is read first to narrow the presence flags, then the show disk is read, and
 * Taken moves the state's show and notes into the source.
 */
#include "check/ShowSource.h"

#include "disk/DirectDisk.h"
#include "disk/ShowDisk.h"
#include "show/LumoraError.h"
#include "show/Sections.h"
#include "show/ShowFile.h"

#include "store/FileStatus.h"

#include <array>

namespace lumora {

namespace {

constexpr char kDrive = 'A';

// The state's show and notes are moved out, so the state must not be used for them afterwards. The
// presence flags are copied, so the source holds exactly the sections the read was limited to.
TShowSource Taken(TEditorState& state, bool diskette)
{
    TShowSource source;
    source.show = std::make_unique<TShow>(std::move(state.show()));
    source.notes = std::move(state.globals.notes);
    source.diskette = diskette;
    source.sections = state.globals.presence;
    return source;
}

} // namespace

TShowSource ReadShowSource(IUserInterface& ui, TDirDisk& disk, const TPresenceFlags& wanted)
{
    TEditorState state(ui); // a new show: what the diskette lacks stays as in a new show
    struct THideStatus {
        IUserInterface& ui;
        // Hides the status on every way out of the read, including the throws below.
        ~THideStatus() { ui.hideStatus(); }
    } hide{ui};

    // Only the sections the directory lists are read, so nobody is asked about the others.
    std::array<std::uint8_t, kSectorSize> directory{};
    if (!TestDiskette(state, disk, kDrive) ||
        !TransferSectors(state, disk, false, kDirectorySector, 1, kDrive, directory.data(), ""))
        throw ELumoraError(kMsgErrorReadingDisk);
    // A section is read only when it is both wanted and listed. For example, a wanted section
    // whose directory marker does not mean present gets 0 and is never asked for.
    for (int i = 0; i < kSectionCount; ++i)
        state.globals.presence[i] = wanted[i] != 0 && MarkerMeansPresent(directory[i]) ? 1 : 0;
    if (!ReadShowDisk(state, disk, kDrive))
        throw ELumoraError(kMsgErrorReadingDisk);
    return Taken(state, true);
}

TShowSource ReadShowSource(IUserInterface& ui, const std::string& path, const TPresenceFlags& wanted)
{
    std::string why;
    const auto st = StatusOf(path, &why);
    if (!st)
        throw ELumoraError(kMsgErrorReadingFile, why);
    const bool regular = st->kind == TFileKind::Regular;
    // The diskette test comes before the show-file size test: a block device, or a regular file of
    // a diskette's size, always takes the diskette route.
    if (st->kind == TFileKind::BlockDevice || (regular && st->size == kDisketteBytes)) {
        TDirDisk disk(MakeDiskBackend(path));
        return ReadShowSource(ui, disk, wanted);
    }
    if (!regular || st->size != kShowFileSize)
        throw ELumoraError(kMsgIncompatibleFile,
                           regular
                               ? std::to_string(st->size) + " bytes; a show file has 1367881, a diskette image 1474560"
                               : "neither a show file nor a diskette");
    TReadShow read = ReadShowFile(path);
    TShowSource source;
    source.show = std::move(read.show);
    source.notes = std::move(read.notes);
    // A show file holds every section. The default diskette = false lets side() report profile
    // names and notes as present.
    source.sections.fill(1);
    return source;
}

TShowSource CompiledShow(TEditorState& state)
{
    // The state's image stays as it is: a copy takes the compile.
    TShowImage image = state.image();
    TPresenceFlags all;
    all.fill(1);
    CompileSections(state.show(), image, all);
    TShowSource source;
    source.show = std::make_unique<TShow>();
    UnpackSections(*source.show, image, all);
    source.notes = state.globals.notes;
    source.sections = all;
    return source;
}

} // namespace lumora
