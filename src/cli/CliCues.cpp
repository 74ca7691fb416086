// lumora-cli cues: the stage manager's cue list as a spreadsheet, out of a show and into
// one, with the preview's change list.

#include "cli/CliCommand.h"

#include "cli/CheckJson.h"
#include "document/ShowDocument.h"
#include "exchange/CueSpreadsheet.h"
#include "show/LumoraError.h"
#include "store/SafeFile.h"

namespace lumora::cli {

namespace {

// "--columns cue,label,-,up": the sheet's columns in order, "-" for one not taken.
std::vector<TCueSheetColumn> ColumnsOption(const std::string& list)
{
    // The list is split at every comma, so the sheet gets one column more than the list has
    // commas. For example, "cue,label,-,up" gives four columns, the third of them not taken. An
    // empty piece, such as from a trailing comma, is looked up as a key like any other.
    std::vector<TCueSheetColumn> columns;
    std::size_t from = 0;
    while (true) {
        const auto comma = list.find(',', from);
        // With no comma left, npos as the length takes the rest of the list. Otherwise comma -
        // from is the piece's length: from 4 and a comma at 9 give "label".
        const std::string key = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto column = CueSheetColumnOfKey(key);
        if (!column)
            throw EUsageError("--columns: unknown column \"" + key +
                              "\" (cue, label, up, down, up-delay, down-delay, follow, link, macro, or - for a "
                              "column not taken)");
        columns.push_back(*column);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    // This is checked only after the whole list is parsed, so an unknown key is reported before a
    // missing cue column.
    if (std::find(columns.begin(), columns.end(), TCueSheetColumn::Cue) == columns.end())
        throw EUsageError("--columns must name the cue column");
    return columns;
}

// The sheet's bytes: a file, or standard input for "-". A file is read only a little past
// the reader's limit, which then refuses it with its reason.
std::string ReadSheetBytes(const std::string& path, std::istream& in)
{
    // For "-" the path is handed on as is, and the bytes come from in.
    if (path == "-")
        return ReadText(path, in);
    std::string why;
    // One byte past the limit is enough. A file of the limit's size or less arrives whole, and a
    // longer one arrives exactly one byte too long, without the rest being read.
    const auto bytes = ReadFileHead(path, kSpreadsheetMaxBytes + 1, &why);
    // A file that cannot be opened or read ends the command here, with ReadFileHead's reason in
    // parentheses.
    if (!bytes)
        throw EFailure(path + ": cannot be read" + InParentheses(why));
    return std::string(bytes->begin(), bytes->end());
}

// Builds the --json listing: the plan's changes as a diff, then the sheet's encoding, separator
// and header line, the summary lines, the rows and columns the plan skipped, its remarks, and
// whether the show was written.
TJson PlanJson(const TCueSheetPlan& plan, const TSpreadsheetText& sheet, const TCueSheetLayout& layout, bool written)
{
    // The flags start value-initialised, and only the cue section is set, so the diff is given the
    // cue section alone.
    TPresenceFlags cues{};
    cues[static_cast<int>(TSection::Cue)] = 1;
    TJson j = DiffToJson(plan.changes, cues);
    j["sheet"] = {{"encoding", SpreadsheetEncodingName(sheet.encoding)},
                  {"separator", SpreadsheetSeparatorName(sheet.separator)},
                  {"headerLine", layout.header ? TJson(layout.headerLine) : TJson()}};
    j["summary"] = CueSheetSummaryLines(plan);
    // Both lists are set to empty arrays first, so a plan that skipped nothing still gives []
    // instead of leaving the key out.
    j["rowsNotTaken"] = TJson::array();
    for (const TCueSheetSkippedRow& row : plan.skippedRows)
        j["rowsNotTaken"].push_back({{"line", row.line}, {"cue", row.cue}, {"reasons", row.reasons}});
    j["columnsNotTaken"] = TJson::array();
    for (const TCueSheetSkippedColumn& column : plan.skippedColumns)
        j["columnsNotTaken"].push_back({{"column", column.column}, {"heading", column.heading}, {"why", column.why}});
    j["remarks"] = plan.remarks;
    // Import passes !dryRun here. The listing is built before the save, and it is only printed
    // after the save succeeds.
    j["written"] = written;
    return j;
}

// Opens the show read-only, turns its cue list into sheet text, and writes that text atomically to
// -o.
void Export(TContext& ctx, std::span<const std::string> rest)
{
    static constexpr TOptionSpec kSpecs[] = {{"-o", true}};
    const TArgs args = ParseArgs(rest, kSpecs);
    ExpectFiles(args, 1, "cues export");
    const std::string output = RequiredOption(args, "-o", "cues export");
    RefuseOwnInput(output, {args.positional[0]});
    const TReadShow read = OpenShowReadOnly(ctx.ui, args.positional[0]);
    const std::string text = CueSheetExportText(*read.show);
    KeepShowItReplaces(output);
    std::string why;
    // The text's chars are passed as bytes without a copy. A failed write throws with the writer's
    // reason in parentheses.
    if (!WriteFileAtomically(output, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &why))
        throw EFailure(output + ": cannot be written" + InParentheses(why));
}

// Prints every change the import makes (text or JSON) after writing the result, or with
// --dry-run writes nothing.
void Import(TContext& ctx, std::span<const std::string> rest)
{
    static constexpr TOptionSpec kSpecs[] = {
        {"-o", true}, {"--columns", true}, {"--dry-run", false}, {"--json", false}, {"--no-backup", false}};
    const TArgs args = ParseArgs(rest, kSpecs);
    ExpectFiles(args, 2, "cues import");
    const bool dryRun = args.has("--dry-run");
    // With --dry-run, -o is neither required nor used: output stays empty, and the dry-run branch
    // returns before SaveShow.
    const std::string output = dryRun ? std::string() : RequiredOption(args, "-o", "cues import");
    const std::optional<std::vector<TCueSheetColumn>> columns =
        args.has("--columns") ? std::optional(ColumnsOption(*args.value("--columns"))) : std::nullopt;
    const std::string& showPath = args.positional[0];
    const std::string& source = args.positional[1];
    if (!dryRun)
        RefuseOwnInput(output, {source}); // the show it updates may be the output

    TShowDocument document(ctx.ui);
    OpenShow(document, ctx.ui, showPath);
    // The name used in every message about the sheet, with "-" shown as standard input.
    const std::string where = source == "-" ? "standard input" : source;
    TSpreadsheetText sheet;
    // Reader errors are rethrown as a failure that names the sheet, with the message's final full
    // stop dropped and the detail in parentheses.
    try {
        sheet = ReadSpreadsheetText(ReadSheetBytes(source, ctx.in));
    } catch (const ELumoraError& e) {
        throw EFailure(where + ": " + WithoutFinalStop(e.what()) + InParentheses(e.detail()));
    }
    // The detected layout is used even with --columns: if a header row was found, the given
    // columns start at its firstRow, and otherwise at row 0. Without --columns, a sheet with no
    // header row is refused with a hint.
    TCueSheetLayout layout = FindCueSheetLayout(sheet);
    if (columns)
        layout = CueSheetLayoutOf(sheet, *columns, layout.header ? layout.firstRow : 0);
    else if (!layout.header)
        throw EFailure(where + ": " + kMsgCueSheetNoHeader +
                       " Name the columns in order with --columns, for example --columns cue,label,up,down");
    // The plan is worked out in full before anything is printed or changed, so a dry run and a
    // real import print the same listing.
    TCueSheetPlan plan = PlanCueSheetImport(document.show(), sheet, layout);
    // The listing must be made here, because ApplyCueSheetImport below takes the plan by move.
    const std::string listing =
        args.has("--json") ? FormatJson(PlanJson(plan, sheet, layout, !dryRun)) : FormatCueSheetPreview(plan);
    if (dryRun) {
        WriteOut(ctx.out, listing);
        return;
    }
    // Saved first, then printed: a reader that stops early cannot keep the show from being written.
    ApplyCueSheetImport(document.state(), std::move(plan));
    // output may be the show's own path, since only the sheet was refused as an output.
    SaveShow(args, document, output);
    WriteOutAfterSave(ctx.out, listing, output);
}

} // namespace

// Dispatches on the first word and hands the remaining arguments on. No word, or an unknown one,
// is a usage error.
void Cues(TContext& ctx, std::span<const std::string> rest)
{
    if (rest.empty())
        throw EUsageError("cues needs export or import");
    if (rest[0] == "export")
        Export(ctx, rest.subspan(1));
    else if (rest[0] == "import")
        Import(ctx, rest.subspan(1));
    else
        throw EUsageError("unknown cues command " + rest[0]);
}

} // namespace lumora::cli
