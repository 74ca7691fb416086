// Report data files: the folder in use, the comma-separated text. The private folder and
// the replacing write are the platform's (ReportFilesPosix.cpp, ReportFilesWindows.cpp).

#include "print/ReportFiles.h"

#include "print/CsvFields.h"
#include "store/Utf8Path.h"

#include <filesystem>

namespace lumora {

namespace {

// The folder installed by SetReportFolder, or null while the platform default is in use; it is not
// owned here.
IReportFolder* g_installedFolder = nullptr;

} // namespace

// ---- The private report folder

IReportFolder& ReportFolder()
{
    // An installed folder wins; otherwise a function-local static is used, built on the first call
    // that finds none installed, so its default path is worked out once and only when needed.
    if (g_installedFolder)
        return *g_installedFolder;
    static TPlatformReportFolder defaultFolder;
    return defaultFolder;
}

void SetReportFolder(IReportFolder* folder)
{
    g_installedFolder = folder;
}

std::optional<std::string> ReportFilePath(IReportFolder& folder, std::string_view fileName, std::string* why)
{
    // ensure creates or checks the folder on every call, so a folder removed between prints is
    // made again; a refused folder gives nothing, with *why filled by ensure.
    const auto path = folder.ensure(why);
    if (!path)
        return std::nullopt;
    return PathUtf8(Utf8Path(*path) / Utf8Path(fileName));
}

// ---- Rows and their text

std::string CsvField(std::string_view field)
{
    // For example, a"b holds a quote and comes out as "a""b", while plain text such as Cue 12
    // comes out unchanged.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted;
    // Two extra characters for the outer quotes; each doubled inner quote can still grow the
    // string past this.
    quoted.reserve(field.size() + 2);
    quoted.push_back('"');
    for (const char c : field) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string CsvLine(const TReportRow& row)
{
    std::string line;
    // An empty row yields just CR LF.
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            line.push_back(',');
        line += CsvField(row[i]);
    }
    line += "\r\n";
    return line;
}

std::string CsvText(const std::vector<TReportRow>& rows)
{
    std::string text;
    for (const TReportRow& row : rows)
        text += CsvLine(row);
    return text;
}

std::vector<TReportRow> ParseCsv(std::string_view text)
{
    std::vector<TReportRow> rows;
    TReportRow row;
    ForEachCsvField(
        text, [&](std::string_view field, bool) { row.emplace_back(field); },
        [&] {
            // The row is reassigned after the move so the next line starts from an empty row, not
            // from a moved-from vector; the field callback's bool is ignored.
            rows.push_back(std::move(row));
            row = TReportRow();
        });
    return rows;
}

// ---- Writing a report file

bool WriteReportRows(const std::string& path, const std::vector<TReportRow>& rows, std::string* why,
                     const TFileFaults* faults)
{
    // The whole text is built in memory first, then handed to the platform's replacing write.
    return WriteReportFile(path, CsvText(rows), why, faults);
}

} // namespace lumora
