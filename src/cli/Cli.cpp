/*
 * Runs the lumora-cli command line. RunCli picks a command by its first word and hands the
 * remaining words to a command function. That function parses them with ParseArgs, reads its
 * shows, and writes text to the context's output or a show through SaveShow. Help is cut out of
 * UsageText by CommandUsageText, which depends on that text's layout: usage lines led by
 * "lumora-cli ", continuation lines indented twelve spaces, then note paragraphs. RunCli turns
 * exceptions into exit statuses; check and diff return their own status, so their failures use a
 * separate one.
 */
#include "cli/Cli.h"
#include "cli/CliCommand.h"

#include "cli/CheckJson.h"
#include "cli/MergeOptions.h"
#include "cli/CliReports.h"
#include "cli/JsonText.h"
#include "cli/ShowInfo.h"
#include "cli/ShowJson.h"
#include "cli/TerminalUi.h"

#include "exchange/UsittAscii.h"
#include "quorvel/QVTypeFile.h"
#include "show/EditorState.h"
#include "show/LumoraError.h"
#include "show/Sections.h"
#include "show/ShowFile.h"
#include "check/ShowSource.h"
#include "document/ShowDocument.h"

#include <LumoraVersion.h>

#include <algorithm>
#include <array>
#include <istream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>

namespace lumora::cli {

namespace {

// ---------------------------------------------------------------- commands

// info and dump: one show, read, and what describe makes of it written out.
template <class Describe>
void DescribeShow(TContext& ctx, std::span<const std::string> rest, const char* command, Describe describe)
{
    // No options are taken, and ExpectFiles checks for the single show path.
    const TArgs args = ParseArgs(rest, {});
    ExpectFiles(args, 1, command);
    const TReadShow read = OpenShowReadOnly(ctx.ui, args.positional[0]);
    // describe turns the read show and its notes into the text that is written out.
    WriteOut(ctx.out, describe(*read.show, read.notes));
}

void Info(TContext& ctx, std::span<const std::string> rest)
{
    DescribeShow(ctx, rest, "info",
                 [](const TShow& show, const std::string& notes) { return FormatSummary(SummarizeShow(show, notes)); });
}

void Dump(TContext& ctx, std::span<const std::string> rest)
{
    DescribeShow(ctx, rest, "dump",
                 [](const TShow& show, const std::string& notes) { return FormatJson(ShowToJson(show, notes)); });
}

void Build(TContext& ctx, std::span<const std::string> rest)
{
    static constexpr TOptionSpec kSpecs[] = {{"-o", true}, {"--base", true}, {"--no-backup", false}};
    const TArgs args = ParseArgs(rest, kSpecs);
    ExpectFiles(args, 1, "build");
    const std::string& source = args.positional[0];
    const std::string output = RequiredOption(args, "-o", "build");
    // Names the source in error messages; a source of "-" is read from standard input by ReadText.
    const std::string where = source == "-" ? "standard input" : source;
    // The output may be the --base show itself: it is read whole first, and kept as a backup.
    RefuseOwnInput(output, {source});

    TJson json;
    try {
        // Two catches are needed: EShowJsonError comes from ParseJsonText itself, TJson::exception
        // from the JSON library.
        json = ParseJsonText(ReadText(source, ctx.in));
    } catch (const EShowJsonError& e) {
        throw EFailure(where + ": not valid JSON: " + e.what());
    } catch (const TJson::exception& e) {
        // A syntax error, or a number too large for any number type (out_of_range). The
        // library's text starts with its own tag in brackets; the rest says where.
        std::string what = e.what();
        if (const auto tag = what.find("] "); what.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
            what.erase(0, tag + 2);
        throw EFailure(where + ": not valid JSON: " + what);
    }
    // The show is built apart from the document and moves in only after any --base bytes are in
    // the image.
    auto show = std::make_unique<TShow>();
    std::string notes;
    try {
        ShowFromJson(json, *show, notes);
    } catch (const EShowJsonError& e) {
        throw EFailure(where + ": " + e.what());
    }

    TShowDocument document(ctx.ui);
    TEditorState& state = document.state();
    // A --base show is checked first. Its first kShowFileSize bytes then become the image, so
    // bytes no compile writes come from it; a shorter read fails.
    if (const auto base = args.value("--base")) {
        if (!CheckShowFile(state, *base))
            throw EFailure(*base + ": " + Joined(ctx.ui.takeErrors()));
        std::string why;
        const auto bytes = ReadFileHead(*base, kShowFileSize, &why);
        if (!bytes || bytes->size() < kShowFileSize)
            throw EFailure(*base + ": " + kMsgErrorReadingFile + InParentheses(why));
        std::copy(bytes->begin(), bytes->end(), state.image().file().begin());
    }
    // Runs after the base bytes are copied, so the spares come from the base's QV setup when
    // --base is given and from the new document's image otherwise.
    StoreQuorvelDeviceSpares(show->quorvel, state.image().qvSetup());
    state.show() = std::move(*show);
    state.globals.notes = std::move(notes);
    SaveShow(args, document, output);
}
void Report(TContext& ctx, std::span<const std::string> rest)
{
    // The first word names the report; the words after it are that report's options, the show and
    // the output.
    if (rest.empty())
        throw EUsageError("report needs a report name");
    const TCliReport* report = FindCliReport(rest[0]);
    if (report == nullptr)
        throw EUsageError("unknown report " + rest[0]);

    // The report's own options plus the two outputs. The equality test refuses both --csv and
    // --pdf given together, and neither given.
    std::vector<TOptionSpec> optionSpecs = report->options;
    optionSpecs.push_back({"--csv", true});
    optionSpecs.push_back({"--pdf", true});
    const TArgs args = ParseArgs(rest.subspan(1), optionSpecs);
    ExpectFiles(args, 1, "report");
    if (args.has("--csv") == args.has("--pdf"))
        throw EUsageError("report needs one of --csv FILE and --pdf FILE");
    const bool csv = args.has("--csv");
    const std::string output = RequiredOption(args, csv ? "--csv" : "--pdf", "report");
    // The output options are removed so that choose sees only the report's own options.
    TReportOptions options(args.options.begin(), args.options.end());
    options.erase("--csv");
    options.erase("--pdf");
    const TReportPrint print = report->choose(options);

    const std::string& show = args.positional[0];
    RefuseOwnInput(output, {show});
    TReadShow read = OpenShowReadOnly(ctx.ui, show);
    // The read show and notes go into an editor state, which is what WriteCliReport works from.
    TEditorState state(ctx.ui, std::move(read.show));
    state.globals.notes = std::move(read.notes);
    KeepShowItReplaces(output);
    try {
        WriteCliReport(*report, print, state, csv ? TReportOutput::Csv : TReportOutput::Pdf, output, show);
    } catch (const EReportFailed& e) {
        throw EFailure(e.what());
    }
}

// Findings one a line ("error: cue 12.5: ..."), or as JSON; 0 clean, 1 any error, 3 only warnings.
int Check(TContext& ctx, std::span<const std::string> rest)
{
    // The exit status depends on the findings: none gives kExitOk, any error gives
    // kExitCheckErrors, and only warnings give kExitCheckWarnings.
    static constexpr TOptionSpec kSpecs[] = {{"--json", false}};
    const TArgs args = ParseArgs(rest, kSpecs);
    ExpectFiles(args, 1, "check");
    const TReadShow read = OpenShowReadOnly(ctx.ui, args.positional[0]);
    const std::vector<TCheckFinding> findings = CheckShow(*read.show);
    if (args.has("--json")) {
        WriteOut(ctx.out, FormatJson(FindingsToJson(findings)));
    } else {
        std::string text;
        for (const TCheckFinding& f : findings)
            text += FormatFinding(f) + '\n';
        WriteOut(ctx.out, text);
    }
    if (findings.empty())
        return kExitOk;
    return HasErrors(findings) ? kExitCheckErrors : kExitCheckWarnings;
}

// An ELumoraError is rethrown as an EFailure led by the path, with its detail in parentheses.
TShowSource ReadSource(TTerminalUi& ui, const std::string& path, const TPresenceFlags& chosen)
{
    try {
        return ReadShowSource(ui, path, chosen);
    } catch (const ELumoraError& e) {
        throw EFailure(path + ": " + e.what() + InParentheses(e.detail()));
    }
}

// What differs, as text or JSON; 0 the same, 1 different.
int Diff(TContext& ctx, std::span<const std::string> rest)
{
    static constexpr TOptionSpec kSpecs[] = {{"--json", false}, {"--sections", true}};
    const TArgs args = ParseArgs(rest, kSpecs);
    ExpectFiles(args, 2, "diff");
    // Both sources are read with the chosen sections, so a diskette reads only those that are both
    // chosen and listed.
    const TPresenceFlags chosen = ParseSections(args.value("--sections"));
    const TShowSource a = ReadSource(ctx.ui, args.positional[0], chosen);
    const TShowSource b = ReadSource(ctx.ui, args.positional[1], chosen);
    // compared holds the chosen sections both sides hold. When it differs from chosen, the text
    // starts with that list, or "none" when no chosen section is on both sides.
    const TPresenceFlags compared = ComparedSections(a.side(), b.side(), chosen);
    const TShowDiff diff = DiffShows(a.side(), b.side(), chosen);
    if (args.has("--json")) {
        WriteOut(ctx.out, FormatJson(DiffToJson(diff, compared)));
    } else {
        std::string text;
        if (compared != chosen) {
            std::string names;
            for (const std::string& name : SectionNames(compared))
                names += (names.empty() ? "" : ", ") + name;
            text = "Sections compared: " + (names.empty() ? std::string("none") : names) + "\n\n";
        }
        WriteOut(ctx.out, text + FormatDiffText(diff));
    }
    // A failure here gets kExitTrouble from RunCli, so 1 means only that the shows differ.
    return diff.same() ? kExitOk : kExitDiffers;
}

// Takes chosen parts of a source show or diskette into a show: prints every change it
// makes (text or JSON) and writes the result, or with --dry-run nothing.
void Merge(TContext& ctx, std::span<const std::string> rest)
{
    static constexpr TOptionSpec kSpecs[] = {
        {"-o", true},         {"--cues", true},     {"--subs", true},      {"--effects", true}, {"--macros", true},
        {"--patch", true},    {"--profiles", true}, {"--qv", true},        {"--notes", false},  {"--policy", true},
        {"--dry-run", false}, {"--json", false},    {"--no-backup", false}, {"--whole-page", false}};
    const TArgs args = ParseArgs(rest, kSpecs);
    ExpectFiles(args, 2, "merge");
    // The merge options are turned into a choice; one that takes no part of the source is a usage
    // error.
    const TMergeChoice choice = MergeChoiceFromOptions(args.options);
    if (!choice.takesAnything())
        throw EUsageError("merge needs at least one of --cues, --subs, --effects, --macros, --patch, --profiles, --qv, "
                          "--notes");
    const bool dryRun = args.has("--dry-run");
    // A dry run needs no output, and no output is refused.
    const std::string output = dryRun ? std::string() : RequiredOption(args, "-o", "merge");
    const std::string& showPath = args.positional[0];
    const std::string& sourcePath = args.positional[1];
    // Only the source is refused as output, so the show being updated may be written over.
    if (!dryRun)
        RefuseOwnInput(output, {sourcePath}); // the show it updates may be the output

    TShowDocument document(ctx.ui);
    TEditorState& state = document.state();
    OpenShow(document, ctx.ui, showPath);
    // The source is read for just the sections the merge takes.
    const TShowSource source = ReadSource(ctx.ui, sourcePath, choice.sections());
    TMergePlan plan;
    try {
        // A planning error is reported against the source path, in the same way as ReadSource.
        plan = PlanMerge(state.show(), state.globals.notes, source, choice);
    } catch (const ELumoraError& e) {
        throw EFailure(sourcePath + ": " + e.what() + InParentheses(e.detail()));
    }
    std::string listing;
    if (args.has("--json")) {
        // The planned changes are shown in diff form with every section marked compared, plus the
        // merge's own fields.
        TJson j = DiffToJson(plan.changes, TPresenceFlags{1, 1, 1, 1, 1, 1, 1});
        j["summary"] = MergeSummaryLines(plan);
        j["renumbered"] = MergeRenumberedLines(plan);
        j["kept"] = plan.keptCount;
        j["remarks"] = plan.remarks;
        j["written"] = !dryRun;
        listing = FormatJson(j);
    } else {
        listing = FormatMergePreview(plan);
    }
    if (dryRun) {
        WriteOut(ctx.out, listing);
        return;
    }
    // Saved first, then printed: a reader that stops early (a closed pipe) cannot keep
    // the show from being written.
    ApplyMerge(state, std::move(plan));
    SaveShow(args, document, output);
    WriteOutAfterSave(ctx.out, listing, output);
}

// "--type N", a QV type 1..8.
int QvTypeOption(const TArgs& args, const char* command)
{
    const auto value = args.value("--type");
    if (!value)
        throw EUsageError(std::string(command) + " needs --type N");
    // Exactly one digit from '1' to '8'; for example "0", "9" and "10" are refused.
    if (value->size() != 1 || (*value)[0] < '1' || (*value)[0] > '8')
        throw EUsageError("--type must be a QV type 1..8, not \"" + *value + "\"");
    return (*value)[0] - '0';
}

// The QV type file: one type of a show out to a .qvt file, or a .qvt file into a type
// of a show, with the type editor's checks and messages; both written by the safe save.
void Qvt(TContext& ctx, std::span<const std::string> rest)
{
    if (rest.empty())
        throw EUsageError("qvt needs export or import");
    static constexpr TOptionSpec kExportSpecs[] = {{"-o", true}, {"--type", true}};
    static constexpr TOptionSpec kImportSpecs[] = {{"-o", true}, {"--type", true}, {"--no-backup", false}};
    const std::string& what = rest[0];
    // Only import takes --no-backup, since only import writes a show.
    const TArgs args = ParseArgs(rest.subspan(1), what == "import" ? std::span<const TOptionSpec>(kImportSpecs)
                                                                   : std::span<const TOptionSpec>(kExportSpecs));
    if (what == "export") {
        ExpectFiles(args, 1, "qvt export");
        const int type = QvTypeOption(args, "qvt export");
        const std::string output = RequiredOption(args, "-o", "qvt export");
        RefuseOwnInput(output, {args.positional[0]});
        const TReadShow read = OpenShowReadOnly(ctx.ui, args.positional[0]);
        // An existing file at the output is kept before the type file replaces it.
        KeepShowItReplaces(output);
        std::string why;
        if (!WriteQvTypeFile(output, read.show->quorvel.type(type), &why))
            throw EFailure(output + ": " + kMsgErrorSavingQvt + InParentheses(why));
    } else if (what == "import") {
        ExpectFiles(args, 2, "qvt import");
        const int type = QvTypeOption(args, "qvt import");
        const std::string output = RequiredOption(args, "-o", "qvt import");
        const std::string& typeFile = args.positional[1];
        // The output may be the show itself: it is read whole first, and kept as a backup.
        RefuseOwnInput(output, {typeFile});
        TShowDocument document(ctx.ui);
        TEditorState& state = document.state();
        OpenShow(document, ctx.ui, args.positional[0]);
        std::string why;
        const auto record = ReadQvTypeFile(typeFile, &why);
        if (!record)
            throw EFailure(typeFile + ": " + kMsgErrorImportingQvt + InParentheses(why));
        // The record replaces that type slot in the opened show, and the whole show is then saved.
        state.show().quorvel.type(type) = *record;
        SaveShow(args, document, output);
    } else {
        throw EUsageError("unknown qvt command " + what);
    }
}

// "--cue-list N": the file's cue list to take (0 when not given: the first in the file).
int AsciiCueListOption(const TArgs& args, const TAsciiFile& file, const std::string& where)
{
    const auto value = args.value("--cue-list");
    if (!value)
        return 0;
    // Digits only, at most six of them, and not zero. The length check keeps stoi within int. For
    // example "007" gives 7, while "0" and "-1" are refused.
    if (value->empty() || value->size() > 6 || value->find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(*value) == 0)
        throw EUsageError("--cue-list must be a cue list number, not \"" + *value + "\"");
    const int number = std::stoi(*value);
    std::string lists;
    // The number must be one of the file's cue lists. Otherwise the error names the lists it
    // holds, or says it holds no cues.
    for (const TAsciiCueList& list : file.cueLists) {
        if (list.number == number)
            return number;
        lists += (lists.empty() ? "" : ", ") + std::to_string(list.number);
    }
    throw EFailure(where + ": has no cue list " + *value +
                   (lists.empty() ? " (it holds no cues)" : " (its cue lists: " + lists + ")"));
}

// USITT ASCII: a show out as text, or a text file into a show with the report of what
// was taken and what was not (on standard output; --dry-run writes nothing else).
void Ascii(TContext& ctx, std::span<const std::string> rest)
{
    if (rest.empty())
        throw EUsageError("ascii needs export or import");
    const std::string& what = rest[0];
    if (what == "export") {
        static constexpr TOptionSpec kSpecs[] = {{"-o", true}, {"--percent", false}};
        const TArgs args = ParseArgs(rest.subspan(1), kSpecs);
        ExpectFiles(args, 1, "ascii export");
        const std::string output = RequiredOption(args, "-o", "ascii export");
        RefuseOwnInput(output, {args.positional[0]});
        TShowDocument document(ctx.ui);
        OpenShow(document, ctx.ui, args.positional[0]);
        // The notes and the image's bytes no compile writes go along (a new show gets them back),
        // so this export reads the show with its one image; the history is made only on a change.
        const std::string text = ExportUsittAscii(document.show(), {.percent = args.has("--percent"),
                                                                    .notes = &document.state().globals.notes,
                                                                    .image = &document.state().image()});
        KeepShowItReplaces(output);
        std::string why;
        // The text is written as raw bytes in one atomic write.
        if (!WriteFileAtomically(output, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                 &why))
            throw EFailure(output + ": cannot be written" + InParentheses(why));
    } else if (what == "import") {
        static constexpr TOptionSpec kSpecs[] = {
            {"-o", true}, {"--dry-run", false}, {"--new", false}, {"--no-backup", false}, {"--cue-list", true}};
        const TArgs args = ParseArgs(rest.subspan(1), kSpecs);
        // With --new there is one positional (the ASCII file) and no show to open; without it the
        // file is the second positional.
        const bool fresh = args.has("--new");
        ExpectFiles(args, fresh ? 1 : 2, fresh ? "ascii import --new" : "ascii import");
        const bool dryRun = args.has("--dry-run");
        // A dry run takes -o if given but does not require it; an empty output then goes unused.
        const std::string output = dryRun ? args.value("-o").value_or("") : RequiredOption(args, "-o", "ascii import");
        const std::string& source = args.positional[fresh ? 0 : 1];
        // The output may be the show itself: it is read whole first, and kept as a backup.
        if (!dryRun)
            RefuseOwnInput(output, {source});
        TShowDocument document(ctx.ui);
        if (!fresh)
            OpenShow(document, ctx.ui, args.positional[0]);
        const std::string text = ReadText(source, ctx.in);
        const std::string where = source == "-" ? "standard input" : source;
        TAsciiFile file;
        try {
            file = ReadUsittAscii(text);
        } catch (const ELumoraError& e) {
            throw EFailure(where + ": " + e.what());
        }
        const TAsciiImportOptions options{fresh ? TAsciiTarget::NewShow : TAsciiTarget::OpenShow,
                                          AsciiCueListOption(args, file, where)};
        // Starts from the notes and counts the reader made; ApplyUsittAscii adds its own to them,
        // and the report covers both.
        std::vector<TAsciiNote> notes = file.notes;
        TAsciiCounts counts = file.counts;
        ApplyUsittAscii(document.state(), file, options, notes, counts);
        document.state().changedBy("Import USITT ASCII");
        const std::string report = AsciiReportText(notes, counts);
        if (dryRun) {
            WriteOut(ctx.out, report);
            return;
        }
        // Saving comes before printing, so a reader that stops early cannot keep the show from
        // being written.
        SaveShow(args, document, output); // then the report: see Merge
        WriteOutAfterSave(ctx.out, report, output);
    } else {
        throw EUsageError("unknown ascii command " + what);
    }
}

// "-h" or "--help" among a command's words, before a "--" ends the options.
bool AsksForHelp(std::span<const std::string> rest)
{
    // Words after "--" are not options, so "merge -- -h" is not a help request.
    for (const std::string& word : rest) {
        if (word == "--")
            return false;
        if (word == "-h" || word == "--help")
            return true;
    }
    return false;
}

} // namespace

std::string UsageText()
{
    // CommandUsageText works on this layout. Usage lines start with "usage: lumora-cli " or seven
    // spaces and "lumora-cli "; their continuations start with twelve spaces; note paragraphs
    // follow. Report lines start with two spaces, their defaults with six.
    std::string text = "usage: lumora-cli info SHOW.lmr\n"
                       "       lumora-cli dump SHOW.lmr\n"
                       "       lumora-cli build SHOW.json -o SHOW.lmr [--base OLD.lmr] [--no-backup]\n"
                       "       lumora-cli disk new IMAGE.img\n"
                       "       lumora-cli disk write SHOW.lmr IMAGE.img [--sections LIST]\n"
                       "       lumora-cli disk read IMAGE.img -o SHOW.lmr [--sections LIST] [--strict] [--no-backup]\n"
                       "       lumora-cli disk verify SHOW.lmr IMAGE.img [--sections LIST]\n"
                       "       lumora-cli report NAME SHOW.lmr [OPTIONS] (--csv FILE | --pdf FILE)\n"
                       "       lumora-cli check SHOW.lmr [--json]\n"
                       "       lumora-cli diff A B [--json] [--sections LIST]   (A, B: show files or diskette images)\n"
                       "       lumora-cli merge SHOW.lmr SOURCE -o OUT.lmr [--cues A-B] [--subs P[:S-S]] [--effects A-B]\n"
                       "            [--macros A-B] [--patch 1|2|1,2[:D-D]] [--whole-page] [--profiles A-B]\n"
                       "            [--qv types,devices,actions,positions] [--notes] [--policy replace|keep|renumber:N]\n"
                       "            [--dry-run] [--json] [--no-backup]   (SOURCE: a show file or diskette image)\n"
                       "            (each range A-B may be one number, or all)\n"
                       "       lumora-cli qvt export SHOW.lmr --type N -o TYPE.qvt\n"
                       "       lumora-cli qvt import SHOW.lmr --type N TYPE.qvt -o OUT.lmr [--no-backup]\n"
                       "       lumora-cli ascii export SHOW.lmr -o SHOW.asc [--percent]\n"
                       "       lumora-cli ascii import SHOW.lmr FILE.asc -o OUT.lmr [--cue-list N] [--dry-run]\n"
                       "            [--no-backup]\n"
                       "       lumora-cli ascii import --new FILE.asc -o OUT.lmr [--cue-list N] [--dry-run] [--no-backup]\n"
                       "       lumora-cli cues export SHOW.lmr -o SHEET.csv\n"
                       "       lumora-cli cues import SHOW.lmr SHEET.csv -o OUT.lmr [--columns NAMES] [--dry-run] [--json]\n"
                       "            [--no-backup]\n"
                       "       lumora-cli overview SHOW.lmr -o MAP.svg|MAP.png [--used-only]\n"
                       "       lumora-cli --version\n"
                       "LIST: comma-separated sections of patch, profile, macro, effects, submaster, cue, quorvel\n"
                       "      (all when not given)\n"
                       "build reads standard input for SHOW.json \"-\".\n"
                       "ascii import prints what it takes and skips, with line numbers, and a line of counts;\n"
                       "--dry-run writes nothing, --new imports into a new show instead of SHOW.lmr,\n"
                       "--cue-list N takes the file's cue list N (the first in the file when not given).\n"
                       "cues export writes the cue list as a spreadsheet's CSV (Cue, Label, Up, Up Delay, Down,\n"
                       "Down Delay, Follow, Link, Macro). cues import reads such a sheet (CSV or tab-separated, any\n"
                       "of the usual headings, title rows above them) and prints every change, the rows and columns\n"
                       "not taken; --dry-run writes nothing; --columns names the columns of a sheet without a header\n"
                       "in order (cue, label, up, down, up-delay, down-delay, follow, link, macro, - for one not taken).\n"
                       "build, disk read, merge, qvt import, ascii import and cues import keep a SHOW.lmr they replace\n"
                       "in the editor's backups folder (not with --no-backup); other outputs keep a show file they\n"
                       "would replace.\n"
                       "An output may not be one of the command's inputs (but for the show it updates).\n"
                       "overview draws the level map and timing chart of the cue list (--used-only: only the channels\n"
                       "some cue sets above 0), as SVG or PNG by the output's extension.\n"
                       "reports (N: 1..512 or all):\n";
    // One line per report: two spaces, its name and its usage. Its defaults, if any, follow on a
    // line indented six spaces.
    for (const TCliReport& report : CliReports()) {
        text += "  " + std::string(report.name) + (report.usage.empty() ? "" : " ") + std::string(report.usage) + '\n';
        if (!report.defaults.empty())
            text += "      " + std::string(report.defaults) + '\n';
    }
    text += "A report writes its data file as the editor does (--csv) or its pages as a PDF (--pdf).\n";
    return text;
}

namespace {

// A final line break adds no empty line, while empty lines inside are kept: "a\n\nb\n" gives "a",
// "", "b".
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        from = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The words of a usage line after "lumora-cli", or none for a line that is no usage line.
std::vector<std::string> UsageWords(const std::string& line)
{
    static const std::string kLead = "lumora-cli ";
    if (line.rfind("usage: " + kLead, 0) != 0 && line.rfind("       " + kLead, 0) != 0)
        return {};
    std::vector<std::string> words;
    // Takes at most two words after the lead. "       lumora-cli disk write SHOW.lmr IMAGE.img"
    // gives "disk", "write", and "usage: lumora-cli info SHOW.lmr" gives "info", "SHOW.lmr". The
    // second word may therefore be an argument, not a subcommand.
    std::size_t at = line.find(kLead) + kLead.size();
    for (int i = 0; i < 2 && at < line.size(); ++i) {
        const auto space = line.find(' ', at);
        words.push_back(line.substr(at, space == std::string::npos ? std::string::npos : space - at));
        at = space == std::string::npos ? line.size() : space + 1;
    }
    return words;
}

// Whether text names phrase as words of its own ("merge" in "build, merge and ...").
bool NamesPhrase(const std::string& text, const std::string& phrase)
{
    // A match counts only with a boundary character or the text's edge on both sides, so "disk" is
    // not found in "diskette", but is found in "disk read,".
    const auto boundary = [](char c) { return c == ' ' || c == ',' || c == ';' || c == '.' || c == ':'; };
    for (auto at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1)) {
        const std::size_t end = at + phrase.size();
        if ((at == 0 || boundary(text[at - 1])) && (end == text.size() || boundary(text[end])))
            return true;
    }
    return false;
}

} // namespace

std::string CommandUsageText(const std::vector<std::string>& words)
{
    if (words.empty())
        return UsageText();
    const std::string& command = words[0];
    const std::vector<std::string> lines = SplitLines(UsageText());

    // The command's usage lines (with a subcommand given, only its own) and the lines
    // that carry them on.
    bool hasSub = false;
    // First pass: a subcommand counts only if some usage line has it as its second word. "help
    // disk read" sets hasSub; "help info x" does not, so every info line is kept.
    for (const std::string& line : lines) {
        const auto w = UsageWords(line);
        hasSub = hasSub || (w.size() == 2 && w[0] == command && words.size() > 1 && w[1] == words[1]);
    }
    std::vector<std::string> usage;
    std::size_t notesFrom = lines.size();
    bool picking = false;
    // Second pass: each usage line sets picking, continuation lines follow the last usage line's
    // choice, and the first other line is where the notes start.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto w = UsageWords(lines[i]);
        if (!w.empty()) {
            picking = w[0] == command && (!hasSub || (w.size() == 2 && w[1] == words[1]));
            if (picking)
                usage.push_back((usage.empty() ? "usage: " : "       ") +
                                lines[i].substr(lines[i].find("lumora-cli ")));
        } else if (lines[i].rfind("            ", 0) == 0) {
            if (picking)
                usage.push_back(lines[i]);
        } else {
            notesFrom = i;
            break;
        }
    }
    // No usage line for the command: RunCli reports an unknown command.
    if (usage.empty())
        return {};

    // The notes, a paragraph at a time: a paragraph starts at a line that is not indented
    // after a line that ends a sentence or is indented itself.
    std::vector<std::vector<std::string>> paragraphs;
    // A new paragraph starts at a line that is not indented when the line before is empty, ends
    // with '.', or is indented. So "LIST: ..." keeps its "      (all when not given)" line, and
    // "build reads ..." after it starts a new paragraph.
    for (std::size_t i = notesFrom; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool indented = !line.empty() && line[0] == ' ';
        const std::string& before = i > notesFrom ? lines[i - 1] : std::string();
        if (paragraphs.empty() || (!indented && (before.empty() || before.back() == '.' || before[0] == ' ')))
            paragraphs.emplace_back();
        paragraphs.back().push_back(line);
    }
    // With a subcommand the phrase is, for example, "disk read"; otherwise just the command.
    const std::string phrase = hasSub ? command + " " + words[1] : command;
    bool usesList = false;
    for (const std::string& line : usage)
        usesList = usesList || line.find("LIST") != std::string::npos;
    std::string text;
    for (const std::string& line : usage)
        text += line + '\n';
    for (const auto& paragraph : paragraphs) {
        const std::string& first = paragraph.front();
        // The reports paragraph goes only to report's help. A line not indented six spaces starts
        // a report's entry, and own then decides whether that line and its defaults are printed.
        // The added " " lets a line that is only "  NAME" match too.
        if (first.rfind("reports ", 0) == 0) {
            if (command != "report")
                continue;
            // With a report named, only its own lines.
            const std::string name = words.size() > 1 ? "  " + words[1] + " " : std::string();
            bool own = false;
            text += first + '\n';
            for (std::size_t i = 1; i < paragraph.size(); ++i) {
                if (paragraph[i].rfind("      ", 0) != 0)
                    own = name.empty() || (paragraph[i] + " ").rfind(name, 0) == 0;
                if (own)
                    text += paragraph[i] + '\n';
            }
            continue;
        }
        std::string joined;
        for (const std::string& line : paragraph)
            joined += line + ' ';
        // The LIST paragraph goes with any usage line that mentions LIST; other paragraphs go when
        // they name the phrase as words of their own.
        if ((first.rfind("LIST:", 0) == 0 && usesList) || NamesPhrase(joined, phrase) ||
            (hasSub && NamesPhrase(joined, command + " " + words[1])))
            for (const std::string& line : paragraph)
                text += line + '\n';
    }
    return text;
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           bool errIsTerminal)
{
    // The progress line is used only when the error stream is a terminal.
    TTerminalUi ui(err);
    ui.setProgressLine(errIsTerminal);
    TContext ctx{in, out, ui};
    int status = kExitOk;
    // check and diff answer with 1 themselves: their failures need a status of their own.
    int failure = kExitFailure;
    try {
        if (args.empty())
            throw EUsageError("no command given");
        const std::string& command = args[0];
        const std::span<const std::string> rest(args.data() + 1, args.size() - 1);
        if (command == "-h" || command == "--help" || command == "help" || AsksForHelp(rest)) {
            // The whole usage, or a command's own: "help merge", "merge --help".
            const bool whole = command == "-h" || command == "--help" || command == "help";
            std::vector<std::string> words;
            // With help, -h or --help first, the words after it are used; otherwise all words, the
            // command included. Words starting with '-' are dropped: "merge --help" gives "merge",
            // and "help disk read" gives "disk", "read".
            for (const std::string& word : whole ? rest : std::span<const std::string>(args))
                if (!word.empty() && word[0] != '-')
                    words.push_back(word);
            // A plain "help" with nothing after it gets the whole usage.
            if (whole && words.empty()) {
                WriteOut(out, UsageText());
                return kExitOk;
            }
            const std::string usage = CommandUsageText(words);
            if (usage.empty())
                throw EUsageError("unknown command " + words.front());
            WriteOut(out, usage);
            return kExitOk;
        }
        if (command == "--version") {
            WriteOut(out, std::string(kProgramName) + ' ' + kProgramVersion + '\n');
            return kExitOk;
        }
        if (command == "info")
            Info(ctx, rest);
        else if (command == "dump")
            Dump(ctx, rest);
        else if (command == "build")
            Build(ctx, rest);
        else if (command == "disk")
            Disk(ctx, rest);
        else if (command == "report")
            Report(ctx, rest);
        else if (command == "check" || command == "diff") {
            // Set before the call, so a failure thrown inside check or diff leaves with
            // kExitTrouble.
            failure = kExitTrouble;
            status = command == "check" ? Check(ctx, rest) : Diff(ctx, rest);
        } else if (command == "qvt")
            Qvt(ctx, rest);
        else if (command == "merge")
            Merge(ctx, rest);
        else if (command == "ascii")
            Ascii(ctx, rest);
        else if (command == "overview")
            Overview(ctx, rest);
        else if (command == "cues")
            Cues(ctx, rest);
        else
            throw EUsageError("unknown command " + command);
    } catch (const EUsageError& e) {
        // A usage error prints its message followed by the whole usage.
        err << kProgramName << ": " << e.what() << '\n' << UsageText();
        err.flush();
        return kExitUsage;
    } catch (const ESavedNotPrinted& e) {
        err << kProgramName << ": " << e.what() << '\n';
        err.flush();
        return kExitSavedNotPrinted;
    } catch (const EFailure& e) {
        // Boxes the core showed on the way are the reason: they go on the same line.
        err << kProgramName << ": " << e.what() << InParentheses(Joined(ui.takeErrors())) << '\n';
        err.flush();
        return failure;
    } catch (const ELumoraError& e) {
        err << kProgramName << ": " << e.what() << InParentheses(Joined(ui.takeErrors())) << '\n';
        err.flush();
        return failure;
    } catch (const std::bad_alloc&) {
        err << kProgramName << ": out of memory\n";
        // Running out of memory ends with the same failure status as any other failure of that
        // command.
        return failure;
    }
    // Anything the core showed on a path that still succeeded.
    for (const std::string& line : ui.takeErrors())
        err << kProgramName << ": " << line << '\n';
    err.flush();
    return status;
}

} // namespace lumora::cli
