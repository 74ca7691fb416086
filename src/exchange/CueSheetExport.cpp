// The show's cue list as the stage manager's spreadsheet, in the columns the import reads.

#include "exchange/CueSpreadsheet.h"

#include "cues/CueReports.h"
#include "exchange/Paperwork.h"
#include "show/Fields.h"

namespace lumora {

namespace {

// The index of a column within TCueSheetCells.
constexpr std::size_t At(TCueSheetColumn column)
{
    return static_cast<std::size_t>(column);
}

} // namespace

TCueSheetCells CueSheetCellsOf(const TCueRecord& cue)
{
    std::string label = NameAsUtf8(cue.name.view());
    // Control characters become spaces, so the label stays on one line within one cell.
    for (char& c : label)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    TCueSheetCells cells;
    cells[At(TCueSheetColumn::Cue)] = ReportTenths(cue.number);
    cells[At(TCueSheetColumn::Label)] = SpreadsheetText(std::string(TrimBlanks(label)));
    cells[At(TCueSheetColumn::Up)] = ReportTenths(cue.timeUp);
    cells[At(TCueSheetColumn::Down)] = ReportTenths(cue.timeDown);
    cells[At(TCueSheetColumn::UpDelay)] = ReportTenths(cue.delayUp);
    cells[At(TCueSheetColumn::DownDelay)] = ReportTenths(cue.delayDown);
    // "Yes" is written for the two Autostart types only. The import compares each cell with this
    // text, so an unchanged row changes nothing.
    cells[At(TCueSheetColumn::Follow)] = cue.type == kCueAutostartPreset || cue.type == kCueAutostartTrack ? "Yes" : "";
    // A link or macro of 0 is written as an empty cell, and an empty cell reads back as none.
    cells[At(TCueSheetColumn::Link)] = cue.link != 0 ? ReportTenths(cue.link) : std::string();
    cells[At(TCueSheetColumn::Macro)] = cue.macro != 0 ? std::to_string(cue.macro) : std::string();
    return cells;
}

std::vector<TReportRow> CueSheetExportRows(const TShow& show)
{
    // The column order here is free, since the import finds columns by their headings.
    static constexpr TCueSheetColumn kOrder[] = {
        TCueSheetColumn::Cue,     TCueSheetColumn::Label, TCueSheetColumn::Up,
        TCueSheetColumn::UpDelay, TCueSheetColumn::Down,  TCueSheetColumn::DownDelay,
        TCueSheetColumn::Follow,  TCueSheetColumn::Link,  TCueSheetColumn::Macro};
    // The first row is the header, made of the columns' headings.
    std::vector<TReportRow> rows(1);
    for (const TCueSheetColumn column : kOrder)
        rows[0].emplace_back(CueSheetColumnHeading(column));
    const TCueList& list = show.cueList;
    // The count is capped at kMaxCues; cues are numbered from 1.
    const int count = std::min<int>(list.count, kMaxCues);
    rows.reserve(static_cast<std::size_t>(count) + 1);
    for (int k = 1; k <= count; ++k) {
        TCueSheetCells cells = CueSheetCellsOf(list.cue(k));
        TReportRow& row = rows.emplace_back();
        row.reserve(std::size(kOrder));
        for (const TCueSheetColumn column : kOrder)
            row.push_back(std::move(cells[At(column)]));
    }
    return rows;
}

std::string CueSheetExportText(const TShow& show)
{
    return "\xEF\xBB\xBF" + CsvText(CueSheetExportRows(show));
}

} // namespace lumora
