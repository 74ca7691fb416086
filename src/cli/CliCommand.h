#pragma once

// What lumora-cli's commands share: the failure they throw, their command lines, and
// reading, opening and writing the files they work on. Only the commands include this.

#include "cli/CliReports.h"
#include "cli/TerminalUi.h"

#include "show/Sections.h"
#include "show/ShowFile.h"

#include <initializer_list>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {
class TShowDocument;
}

namespace lumora::cli {

// The command failed: one line, exit status 1.
class EFailure final : public std::runtime_error {
public:
    explicit EFailure(const std::string& message) : std::runtime_error(message) {}
};

// The output was saved, but printing what the command did failed: one line, exit status 5.
class ESavedNotPrinted final : public std::runtime_error {
public:
    explicit ESavedNotPrinted(const std::string& message) : std::runtime_error(message) {}
};

// " (detail)", or nothing for no detail.
std::string InParentheses(const std::string& detail);
std::string WithoutFinalStop(std::string text);
// The lines joined by blanks.
std::string Joined(const std::vector<std::string>& lines);

// ---------------------------------------------------------------- command lines

struct TArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;

    bool has(std::string_view name) const { return options.find(name) != options.end(); }
    std::optional<std::string> value(std::string_view name) const
    {
        const auto it = options.find(name);
        return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// Options may stand anywhere after the command's words, as "--name value" or
// "--name=value"; "--" ends them, and "-" alone is a file name (standard input).
TArgs ParseArgs(std::span<const std::string> args, std::span<const TOptionSpec> optionSpecs);
// Exactly count file names, or a usage error naming the command.
void ExpectFiles(const TArgs& args, std::size_t count, const char* command);
// The option's value, or a usage error naming the command.
std::string RequiredOption(const TArgs& args, std::string_view name, const char* command);
// "patch,cue" -> the presence flags of those sections; all seven when not given.
TPresenceFlags ParseSections(const std::optional<std::string>& list);

// ---------------------------------------------------------------- files

// A whole text file, or standard input for "-"; either at most 256 MB.
std::string ReadText(const std::string& path, std::istream& in);
// Reads a show file as File > Open does: the size check, then every section and the notes.
void OpenShow(TShowDocument& document, TTerminalUi& ui, const std::string& path);
// The same for a command that only looks at the show (info, dump, check, report, the
// exports): the same show, notes and failure lines, but no document, history, backups
// folder or image, only the show's model and its notes.
TReadShow OpenShowReadOnly(TTerminalUi& ui, const std::string& path);
// Writes the show as File > Save does, keeping the file it replaces in the editor's
// backups folder first, as the editor keeps it (unless the command says --no-backup);
// the failure line carries what lay underneath.
void SaveShow(const TArgs& args, TShowDocument& document, const std::string& path);
// A command that writes something other than a show (a report, a type file, a blank
// image) over a show file keeps that show as a backup first, as a save would.
void KeepShowItReplaces(const std::string& path);
// An output that is one of the command's inputs (under any name: the same device and
// inode) would be destroyed while, or before, it is read.
void RefuseOwnInput(const std::string& output, std::initializer_list<std::string> inputs);
// A diskette image must be exactly one 1.44 MB diskette; a device is left to the drive code.
void CheckDiskImage(const std::string& path);
void WriteOut(std::ostream& out, const std::string& text);
// The same after the command saved `saved`: a failure says the file was written.
void WriteOutAfterSave(std::ostream& out, const std::string& text, const std::string& saved);

// ---------------------------------------------------------------- commands

struct TContext {
    std::istream& in;
    std::ostream& out;
    TTerminalUi& ui;
};

// disk new, write, read and verify.
void Disk(TContext& ctx, std::span<const std::string> rest);
// overview: the level map and timing chart as an SVG or PNG picture.
void Overview(TContext& ctx, std::span<const std::string> rest);
// cues export and import: the cue list as a spreadsheet.
void Cues(TContext& ctx, std::span<const std::string> rest);

} // namespace lumora::cli
