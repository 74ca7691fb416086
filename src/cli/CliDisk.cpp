// lumora-cli's diskette commands: a blank image, a show written to and read from an
// image, and an image compared with a show.

#include "cli/CliCommand.h"

#include "disk/DirectDisk.h"
#include "disk/ShowDisk.h"
#include "document/ShowDocument.h"
#include "show/EditorState.h"
#include "show/LumoraError.h"
#include "show/ShowFile.h"
#include "store/SafeFile.h"

#include <array>

namespace lumora::cli {

namespace {

// Writes an image of kDisketteBytes zero bytes. The lock from KeepShowItReplaces is held until the
// write returns.
void DiskNew(TContext& ctx, std::span<const std::string> rest)
{
    const TArgs args = ParseArgs(rest, {});
    ExpectFiles(args, 1, "disk new");
    const std::string& path = args.positional[0];
    // Checked before anything is made, so "-" never creates a file.
    if (path == kStandardStream)
        throw EUsageError("disk new -: a diskette image is written as a file, not to standard output");
    const std::vector<std::uint8_t> blank(kDisketteBytes, 0);
    const TSaveLock lock = KeepShowItReplaces(ctx.ui, path);
    WriteOutputFile(path, blank);
}

// disk write and disk verify: the show (the first file) opened into document to go
// with the sections --sections names, and the image (the second) checked.
TArgs OpenShowForImage(TContext& ctx, std::span<const std::string> rest, const char* command, bool writesImage,
                       TShowDocument& document)
{
    static constexpr TOptionSpec kSpecs[] = {{"--sections", true}};
    TArgs args = ParseArgs(rest, kSpecs);
    ExpectFiles(args, 2, command);
    args.positional[1] = DrivePathAsTyped(args.positional[1]); // "A:" is the drive on Windows
    // --sections is parsed before any file is opened, so a bad list fails without touching the
    // show or the image.
    const TPresenceFlags sections = ParseSections(args.value("--sections"));
    const std::string& showPath = args.positional[0];
    const std::string& imagePath = args.positional[1];
    // Only disk write replaces the image, so only it refuses an image path that is the show
    // itself.
    if (writesImage)
        RefuseOwnInput(imagePath, {showPath});
    OpenShow(document, ctx.ui, showPath);
    CheckDiskImage(imagePath);
    // Set after OpenShow, so the sections named by --sections replace those the show file carried,
    // and the write or verify that follows sees them in state.
    document.state().globals.presence = sections;
    // args is returned by value because positional[1] was rewritten. Callers take the image path
    // from it, not from rest.
    return args;
}

void DiskWrite(TContext& ctx, std::span<const std::string> rest)
{
    TShowDocument document(ctx.ui);
    const TArgs args = OpenShowForImage(ctx, rest, "disk write", true, document);
    const std::string& imagePath = args.positional[1];
    TEditorState& state = document.state();
    // On failure, disk.Problem carries the reason, with its final full stop removed before it is
    // shown in parentheses.
    TDirDisk disk(MakeDiskBackend(imagePath));
    if (!WriteShowDisk(state, disk, state.globals.driveLetter))
        throw EFailure(imagePath + ": " + kMsgErrorWritingDisk + InParentheses(WithoutFinalStop(disk.Problem)));
}

// One line per section that is not on the diskette as the show would write it.
void DiskVerify(TContext& ctx, std::span<const std::string> rest)
{
    TShowDocument document(ctx.ui);
    const TArgs args = OpenShowForImage(ctx, rest, "disk verify", false, document);
    const std::string& showPath = args.positional[0];
    const std::string& imagePath = args.positional[1];
    TEditorState& state = document.state();
    TDirDisk disk(MakeDiskBackend(imagePath));
    // An empty result means no comparison could be made at all. Otherwise it holds one
    // TSectionCheck per section, indexed like kNames.
    const auto check = VerifyShowDisk(state, disk, state.globals.driveLetter);
    if (!check)
        throw EFailure(imagePath + ": cannot be compared with " + showPath);
    // The names must stay in the order of the section index used by check. Their count is fixed by
    // kSectionCount.
    static constexpr std::array<const char*, kSectionCount> kNames = {"patch",     "profile", "macro",  "effects",
                                                                      "submaster", "cue",     "quorvel"};
    std::string lines;
    int differing = 0;
    for (int i = 0; i < kSectionCount; ++i) {
        const char* how = nullptr;
        // NotChecked and Same add nothing. Each other result adds one line and is counted.
        switch ((*check)[i]) {
        case TSectionCheck::NotChecked:
        case TSectionCheck::Same: break;
        case TSectionCheck::Differs: how = "differs"; break;
        case TSectionCheck::Absent: how = "not on the diskette"; break;
        case TSectionCheck::Unreadable: how = "cannot be read"; break;
        }
        if (how) {
            lines += std::string(kNames[i]) + ": " + how + '\n';
            ++differing;
        }
    }
    // The lines are written before the failure is thrown, so a verify with differences lists them
    // and still fails. For example, two lines give "2 sections differ". With none, the output is
    // empty.
    WriteOut(ctx.out, lines);
    if (differing > 0)
        throw EFailure(imagePath + ": " + std::to_string(differing) +
                       (differing == 1 ? " section differs" : " sections differ") + " from " + showPath);
}

void DiskRead(TContext& ctx, std::span<const std::string> rest)
{
    static constexpr TOptionSpec kSpecs[] = {
        {"-o", true}, {"--sections", true}, {"--strict", false}, {"--no-backup", false}};
    const TArgs args = ParseArgs(rest, kSpecs);
    ExpectFiles(args, 1, "disk read");
    const TPresenceFlags sections = ParseSections(args.value("--sections"));
    // The same drive rewriting as disk write and verify.
    const std::string imagePath = DrivePathAsTyped(args.positional[0]); // "A:" is the drive on Windows
    const std::string output = FileOption(args, "-o", "disk read", kShowNeedsFile);
    // Set on the ui before anything is read, so it covers the whole read.
    ctx.ui.setStrict(args.has("--strict"));
    RefuseOwnInput(output, {imagePath});

    // The image is checked before a document exists, so a bad image fails with nothing made.
    CheckDiskImage(imagePath);
    // A new show: the sections not read keep the new show's content.
    TShowDocument document(ctx.ui);
    TEditorState& state = document.state();
    // Set before the read, so ReadShowDisk sees only the chosen sections.
    state.globals.presence = sections;
    TDirDisk disk(MakeDiskBackend(imagePath));
    if (!ReadShowDisk(state, disk, state.globals.driveLetter))
        throw EFailure(imagePath + ": " + kMsgErrorReadingDisk + InParentheses(WithoutFinalStop(disk.Problem)));
    // Set only after a successful read. A failed read throws above, and nothing is saved.
    state.globals.loadedFromDiskette = 1;
    SaveShow(args, document, output);
}

} // namespace

// Dispatches on the first word. No word, or an unknown one, is a usage error.
void Disk(TContext& ctx, std::span<const std::string> rest)
{
    if (rest.empty())
        throw EUsageError("disk needs new, write, read or verify");
    const std::string& what = rest[0];
    if (what == "new")
        DiskNew(ctx, rest.subspan(1));
    else if (what == "write")
        DiskWrite(ctx, rest.subspan(1));
    else if (what == "read")
        DiskRead(ctx, rest.subspan(1));
    else if (what == "verify")
        DiskVerify(ctx, rest.subspan(1));
    else
        throw EUsageError("unknown disk command " + what);
}

} // namespace lumora::cli
