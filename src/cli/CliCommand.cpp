// What lumora-cli's commands share: command lines, and the files they read and write.

#include "cli/CliCommand.h"

#include "document/ShowDocument.h"
#include "show/EditorState.h"
#include "show/LumoraError.h"
#include "show/ShowFile.h"
#include "store/Backups.h"
#include "store/FileStatus.h"
#include "store/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

namespace lumora::cli {

namespace {

// A show as JSON is a few megabytes; anything far beyond is not one (or never ends).
constexpr std::size_t kMaxJsonBytes = std::size_t{256} << 20;

} // namespace

std::string InParentheses(const std::string& detail)
{
    return detail.empty() ? std::string() : " (" + detail + ")";
}

std::string WithoutFinalStop(std::string text)
{
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : " ") + line;
    return text;
}

// ---------------------------------------------------------------- command lines

// Options may stand anywhere after the command's words, as "--name value" or
// "--name=value"; "--" ends them, and "-" alone is a file name (standard input).
TArgs ParseArgs(std::span<const std::string> args, std::span<const TOptionSpec> optionSpecs)
{
    TArgs parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const auto optionSpec =
            std::find_if(optionSpecs.begin(), optionSpecs.end(), [&](const TOptionSpec& s) { return s.name == name; });
        if (optionSpec == optionSpecs.end())
            throw EUsageError("unknown option " + name);
        std::string value;
        if (optionSpec->takesValue) {
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size())
                value = args[++i];
            else
                throw EUsageError("option " + name + " needs a value");
        } else if (inlineValue) {
            throw EUsageError("option " + name + " takes no value");
        }
        if (!parsed.options.emplace(name, value).second)
            throw EUsageError("option " + name + " given twice");
    }
    return parsed;
}

void ExpectFiles(const TArgs& args, std::size_t count, const char* command)
{
    if (args.positional.size() != count)
        throw EUsageError(std::string(command) + " takes " + std::to_string(count) + (count == 1 ? " file" : " files") +
                          ", not " + std::to_string(args.positional.size()));
}

std::string RequiredOption(const TArgs& args, std::string_view name, const char* command)
{
    const auto value = args.value(name);
    if (!value || value->empty())
        throw EUsageError(std::string(command) + " needs " + std::string(name) + " FILE");
    return *value;
}

std::string FileOption(const TArgs& args, std::string_view name, const char* command, const char* needsFile)
{
    std::string value = RequiredOption(args, name, command);
    if (value == kStandardStream)
        throw EUsageError(std::string(name) + " " + kStandardStream + ": " + needsFile + ", not to standard output");
    return value;
}

// "patch,cue" -> the presence flags of those sections; all seven when not given.
TPresenceFlags ParseSections(const std::optional<std::string>& list)
{
    static constexpr std::array<std::string_view, kSectionCount> kNames = {"patch",     "profile", "macro",  "effects",
                                                                           "submaster", "cue",     "quorvel"};
    TPresenceFlags presence{};
    if (!list) {
        presence.fill(1);
        return presence;
    }
    std::string_view rest = *list;
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        const auto it = std::find(kNames.begin(), kNames.end(), name);
        if (it == kNames.end())
            throw EUsageError("--sections: unknown section \"" + std::string(name) +
                              "\" (patch, profile, macro, effects, submaster, cue, quorvel)");
        presence[static_cast<std::size_t>(it - kNames.begin())] = 1;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return presence;
}

// ---------------------------------------------------------------- files

// A whole text file, or standard input for "-"; either at most kMaxJsonBytes.
std::string ReadText(const std::string& path, std::istream& in)
{
    return ReadText(path, in, kMaxJsonBytes, "256 MiB");
}

std::string ReadText(const std::string& path, std::istream& in, std::size_t limit, const char* limitText)
{
    const std::string tooLarge = std::string(": too large for a show (more than ") + limitText + ")";
    std::string text;
    if (path == "-") {
        char buffer[1 << 16];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
            if (text.size() > limit)
                throw EFailure("standard input" + tooLarge);
        }
        if (in.bad())
            throw EFailure("standard input: cannot be read");
        return text;
    }
    std::string why;
    bool over = false;
    auto read = ReadInputFile(path, limit, &why, &over);
    if (over)
        throw EFailure(path + tooLarge);
    if (!read)
        throw EFailure(path + ": cannot be read" + InParentheses(why));
    return std::move(*read);
}

// Reads a show file as File > Open does: the size check, then every section and the notes.
void OpenShow(TShowDocument& document, TTerminalUi& ui, const std::string& path)
{
    try {
        if (!document.open(path))
            throw EFailure(path + ": " + Joined(ui.takeErrors()));
    } catch (const ELumoraError& e) {
        throw EFailure(path + ": " + e.what() + InParentheses(e.detail()));
    }
}

TReadShow OpenShowReadOnly(TTerminalUi& ui, const std::string& path)
{
    try {
        if (!CheckShowFile(ui, path))
            throw EFailure(path + ": " + Joined(ui.takeErrors()));
        return ReadShowFile(path);
    } catch (const ELumoraError& e) {
        throw EFailure(path + ": " + e.what() + InParentheses(e.detail()));
    }
}

[[noreturn]] void BackupFailed(const std::string& path, const std::string& why)
{
    throw EFailure(path + ": not replaced, because it could not be kept as a backup first" + InParentheses(why));
}

[[noreturn]] void SaveBusy(const std::string& path, const ESaveBusy& busy)
{
    throw EFailure(path + ": not written, because " + busy.what());
}

// Writes the show as File > Save does, keeping the file it replaces in the editor's
// backups folder first, as the editor keeps it (unless the command says --no-backup);
// the failure line carries what lay underneath.
void SaveShow(const TArgs& args, TShowDocument& document, const std::string& path)
{
    try {
        SaveShowWithBackup(document.state(), path, args.has("--no-backup") ? std::string() : DefaultBackupsFolder(),
                           std::time(nullptr), kBackupsKept, nullptr, TBackupReason::CommandLine);
    } catch (const EBackupFailed& e) {
        BackupFailed(path, e.what());
    } catch (const ESaveBusy& e) {
        SaveBusy(path, e);
    } catch (const ELumoraError& e) {
        throw EFailure(path + ": " + e.what() + InParentheses(e.detail()));
    }
}

// A command that writes something other than a show (a report, a type file, a blank
// image) over a show file keeps that show as a backup first, as a save would, under the
// output's save lock.
TSaveLock KeepShowItReplaces(TTerminalUi& ui, const std::string& path)
{
    TSaveLock lock;
    try {
        lock = LockForSave(path, ui);
    } catch (const ESaveBusy& e) {
        SaveBusy(path, e);
    }
    // Under the lock, where no other save holds the file for its rename.
    if (const auto why = WhyNotSavable(path))
        throw EFailure(path + ": cannot be written" + InParentheses(*why));
    const auto size = FileSize(path);
    if (!size || *size != kShowFileSize)
        return lock;
    std::string why;
    if (!BackUpShowFile(path, DefaultBackupsFolder(), std::time(nullptr), &why, kBackupsKept, nullptr,
                        TBackupReason::CommandLine))
        BackupFailed(path, why);
    return lock;
}

// An output that is one of the command's inputs (under any name: the same device and
// inode) would be destroyed while, or before, it is read.
void RefuseOwnInput(const std::string& output, std::initializer_list<std::string> inputs)
{
    if (output == kStandardStream)
        return;
    for (const std::string& input : inputs) {
        if (input != "-" && SameFile(output, input))
            throw EFailure(output + ": not written, because it is the same file as the input " + input);
        if (input == "-" && SameFileAsStandardInput(output))
            throw EFailure(output + ": not written, because it is the same file as standard input");
    }
}

// A diskette image must be exactly one 1.44 MB diskette; a device is left to the drive code.
void CheckDiskImage(const std::string& path)
{
    std::string why;
    const auto st = StatusOf(path, &why);
    if (!st)
        throw EFailure(path + ": no diskette image" + InParentheses(why));
    if (st->kind == TFileKind::Regular && st->size != kDisketteBytes)
        throw EFailure(path + ": not a 1.44 MB diskette image (" + std::to_string(st->size) +
                       " bytes; an image has 1474560)");
    if (st->kind != TFileKind::Regular && st->kind != TFileKind::BlockDevice)
        throw EFailure(path + ": neither a diskette image nor a diskette drive");
}

namespace {

// Writes text out; the system's reason when it could not.
std::optional<std::string> WriteFailure(std::ostream& out, const std::string& text)
{
    errno = 0;
    out << text;
    out.flush();
    if (out)
        return std::nullopt;
    return errno != 0 ? std::string(std::strerror(errno)) : std::string();
}

} // namespace

void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::string why;
    if (!WriteFileAtomically(path, bytes, &why))
        throw EFailure(path + ": cannot be written" + InParentheses(why));
}

void WriteTextOutput(TContext& ctx, const std::string& output, std::string_view text)
{
    if (output == kStandardStream) {
        WriteOut(ctx.out, std::string(text));
        return;
    }
    const TSaveLock lock = KeepShowItReplaces(ctx.ui, output);
    WriteOutputFile(output, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void WriteOut(std::ostream& out, const std::string& text)
{
    if (const auto why = WriteFailure(out, text))
        throw EPrintFailed("standard output: write failed" + InParentheses(*why));
}

void WriteOutAfterSave(std::ostream& out, const std::string& text, const std::string& saved)
{
    if (const auto why = WriteFailure(out, text))
        throw ESavedNotPrinted("standard output: write failed" + InParentheses(*why) + "; " + saved + " was saved");
}

} // namespace lumora::cli
