// The cue spreadsheet into a show: each row read and checked, the plan made on a copy of
// the show, its change list, and the one step that applies it.

#include "exchange/CueSpreadsheet.h"

#include "check/ShowCheck.h"
#include "cues/CueTexts.h"
#include "exchange/AsciiReader.h"
#include "exchange/Paperwork.h"
#include "merge/ShowMerge.h"
#include "show/EditorState.h"
#include "show/Fields.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <map>
#include <set>

namespace lumora {

namespace {

constexpr std::size_t kNameLength = 16;

std::string Quote(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// ---------------------------------------------------------------- one row

// The times' columns and the record's fields they fill.
constexpr TCueSheetColumn kTimeColumns[] = {TCueSheetColumn::Up, TCueSheetColumn::Down, TCueSheetColumn::UpDelay,
                                            TCueSheetColumn::DownDelay};
constexpr std::uint16_t TCueRecord::*kTimeFields[] = {&TCueRecord::timeUp, &TCueRecord::timeDown, &TCueRecord::delayUp,
                                                      &TCueRecord::delayDown};

// What a row says, field by field: nothing where the row leaves the field as it is.
struct TRow {
    int line = 0;
    std::string cueText;
    long number = 0;                  // tenths, as written (0: none could be read)
    std::optional<std::string> label; // as the console holds it
    std::array<std::optional<std::uint16_t>, 4> times;
    std::optional<bool> follow;
    std::optional<std::uint16_t> link;  // 0: none
    std::optional<std::uint16_t> macro; // 0: none
    std::vector<std::string> remarks;
    std::vector<std::string> reasons; // why it cannot be taken; none: it is taken
    int index = 0;                    // the cue of the show it changes; 0: a new cue
};

// Characters that Latin-1 lacks and people type all the time, as the console can hold them.
std::string PlainMarks(std::string_view text)
{
    static constexpr std::pair<std::string_view, std::string_view> kMarks[] = {
        {"\u2018", "'"},  {"\u2019", "'"},   {"\u201A", "'"},  {"\u2032", "'"}, {"\u201C", "\""},
        {"\u201D", "\""}, {"\u201E", "\""},  {"\u2033", "\""}, {"\u2013", "-"}, {"\u2014", "-"},
        {"\u2212", "-"},  {"\u2026", "..."}, {"\u00A0", " "}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            for (const auto& [mark, plain] : kMarks)
                if (text.substr(i, mark.size()) == mark) {
                    out += plain;
                    i += mark.size();
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// The label as the console holds it: the paperwork's formula guard taken off again, line
// breaks, tabs and other control characters as spaces, typographic marks plain, other characters Latin-1 lacks as
// "?", at most 16 characters; what was lost is remarked.
std::string ConsoleLabel(std::string text, std::vector<std::string>& remarks)
{
    if (text.size() > 1 && text[0] == '\'' && SpreadsheetText(text.substr(1)) == text)
        text.erase(0, 1);
    bool folded = false;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
            folded = true;
        }
    if (folded)
        remarks.push_back("the label's line breaks became spaces");
    int replaced = 0;
    std::string unheld;
    std::string label = ascii_read::Utf8ToConsole(PlainMarks(TrimBlanks(text)), replaced, unheld);
    if (replaced > 0)
        remarks.push_back("the label's " + unheld + " became \"?\": the console cannot hold " +
                          (replaced == 1 ? "it" : "them"));
    if (label.size() > kNameLength) {
        label.resize(kNameLength);
        remarks.push_back("the label is cut to 16 characters: " + Quote(Latin1ToUtf8(label)));
    }
    return label;
}

// The sheet's columns for one row: the cell of a column (trimmed), or nothing when the
// sheet has no such column.
class TRowCells {
public:
    TRowCells(const TSpreadsheetRow& row, const std::vector<int>& at) : m_row(row), m_at(at) {}
    std::optional<std::string> operator()(TCueSheetColumn column) const
    {
        const int c = m_at[static_cast<std::size_t>(column)];
        if (c < 0)
            return std::nullopt;
        return static_cast<std::size_t>(c) < m_row.cells.size()
                   ? std::string(TrimBlanks(m_row.cells[static_cast<std::size_t>(c)]))
                   : std::string();
    }

private:
    const TSpreadsheetRow& m_row;
    const std::vector<int>& m_at;
};

// The row's fields, each read where its cell differs from what the export writes for the
// cue the row changes (a new cue: from an empty cue), or its reasons. Links are checked
// later, against the show the import makes.
void ReadFields(TRow& row, const TRowCells& cell, const TCueSheetCells& now)
{
    const auto changed = [&](TCueSheetColumn column) -> std::optional<std::string> {
        auto text = cell(column);
        if (text && *text == now[static_cast<std::size_t>(column)])
            return std::nullopt;
        return text;
    };
    if (const auto label = changed(TCueSheetColumn::Label); label && !label->empty())
        row.label = ConsoleLabel(*label, row.remarks);
    for (std::size_t t = 0; t < std::size(kTimeColumns); ++t) {
        const auto text = changed(kTimeColumns[t]);
        if (!text || text->empty())
            continue;
        row.times[t] = CueSheetTime(*text);
        if (!row.times[t])
            row.reasons.push_back(std::string(CueSheetColumnHeading(kTimeColumns[t])) + " " + Quote(*text) +
                                  " is not a time of 0 to 999.9 s (seconds, m:ss or h:mm:ss)");
    }
    if (const auto text = changed(TCueSheetColumn::Follow)) {
        row.follow = CueSheetFollow(*text);
        if (!row.follow)
            row.reasons.push_back("Follow " + Quote(*text) + " is neither a yes (Yes, X, Auto, F) nor a no");
    }
    if (const auto text = changed(TCueSheetColumn::Link)) {
        row.link = text->empty() || *text == "0" ? std::optional<std::uint16_t>(0) : CueSheetNumber(*text);
        if (!row.link)
            row.reasons.push_back("Link " + Quote(*text) + " is not a cue number");
    }
    if (const auto text = changed(TCueSheetColumn::Macro)) {
        row.macro = TWholeField({.lowest = 0, .highest = kMaxMacro, .empty = 0}).read(*text).value;
        if (!row.macro)
            row.reasons.push_back("Macro " + Quote(*text) + " is not a macro of 1 to 2500");
    }
}

// The type a cue gets from the follow mark: the Autostart twin of a Preset or Track cue,
// and back. A Multipart cue has no twin.
std::optional<std::uint8_t> TypeWithFollow(std::uint8_t type, bool follow)
{
    switch (type) {
    case kCuePreset:
    case kCueAutostartPreset: return follow ? kCueAutostartPreset : kCuePreset;
    case kCueTrack:
    case kCueAutostartTrack: return follow ? kCueAutostartTrack : kCueTrack;
    default: return follow ? std::nullopt : std::optional<std::uint8_t>(type);
    }
}

// The row's fields into the cue.
void Fill(TCueRecord& cue, const TRow& row)
{
    if (row.label)
        cue.name = *row.label;
    for (std::size_t t = 0; t < row.times.size(); ++t)
        if (row.times[t])
            cue.*kTimeFields[t] = *row.times[t];
    // A type change between a cue and its Autostart twin moves no level and no mask bit.
    if (row.follow)
        cue.type = TypeWithFollow(cue.type, *row.follow).value_or(cue.type);
    if (row.link)
        cue.link = *row.link;
    if (row.macro)
        cue.macro = *row.macro;
}

// An added cue's entry says what it is and its levels; the fields a row gave it follow, in
// the words of a changed cue's lines ("time up: 4"), so every change is in the list.
void AddNewCuesFields(TShowDiff& changes, const TCueList& list)
{
    std::map<std::string, const TCueRecord*> byName;
    for (TDiffGroup& group : changes.groups) {
        if (group.kind != TDiffKind::Cues)
            continue;
        if (byName.empty())
            for (int k = 1; k <= std::min<int>(list.count, kMaxCues); ++k)
                byName.emplace(CueObjectName(list.cue(k).number), &list.cue(k));
        for (TDiffEntry& entry : group.entries) {
            const auto found = byName.find(entry.object);
            if (entry.change != TDiffChange::Added || found == byName.end())
                continue;
            const TCueRecord& cue = *found->second;
            const std::pair<const char*, std::uint16_t> tenths[] = {{"time up", cue.timeUp},
                                                                    {"time down", cue.timeDown},
                                                                    {"delay up", cue.delayUp},
                                                                    {"delay down", cue.delayDown},
                                                                    {"link", cue.link}};
            for (const auto& [what, value] : tenths)
                if (value != 0)
                    entry.lines.push_back(std::string(what) + ": " + TenthsText(value));
            if (cue.macro != 0)
                entry.lines.push_back("macro: " + std::to_string(cue.macro));
        }
    }
}

std::string LineText(int line)
{
    return "line " + std::to_string(line);
}

} // namespace

// ---------------------------------------------------------------- the plan

TCueSheetPlan PlanCueSheetImport(const TShow& show, const TSpreadsheetText& sheet, const TCueSheetLayout& layout)
{
    TCueSheetPlan plan;
    plan.show = std::make_unique<TShow>(show);
    plan.skippedColumns = layout.skipped;
    TCueList& list = plan.show->cueList;
    const int count = std::min<int>(list.count, kMaxCues);

    // Where each column is; -1 when the sheet has none.
    std::vector<int> at(kCueSheetColumnCount, -1);
    for (std::size_t c = 0; c < layout.columns.size(); ++c)
        if (layout.columns[c] != TCueSheetColumn::None)
            at[static_cast<int>(layout.columns[c])] = static_cast<int>(c);
    if (at[static_cast<int>(TCueSheetColumn::Cue)] < 0)
        return plan; // nothing can be read without cue numbers

    if (const std::size_t titles = layout.firstRow > 0 ? layout.firstRow - 1 : 0; titles == 1)
        plan.remarks.push_back("the title row above the header (" + LineText(sheet.rows.front().line) +
                               ") is not a cue");
    else if (titles > 1)
        plan.remarks.push_back("the " + std::to_string(titles) + " title rows above the header (lines " +
                               std::to_string(sheet.rows.front().line) + " to " +
                               std::to_string(sheet.rows[titles - 1].line) + ") are not cues");

    // The cues of the show by number: the n-th row of a number changes the n-th cue of it
    // (a show read from a damaged file may hold a number twice).
    std::map<long, std::vector<int>> inShow;
    for (int k = 1; k <= count; ++k)
        inShow[list.cue(k).number].push_back(k);
    static const TCueSheetCells kNewCue = CueSheetCellsOf(TCueList::MakeEmptyCue());

    std::vector<TRow> rows;
    std::map<long, std::pair<std::size_t, int>> seen; // number -> its rows so far, the line of the first
    for (std::size_t r = layout.firstRow; r < sheet.rows.size(); ++r) {
        const TRowCells cell(sheet.rows[r], at);
        TRow row;
        row.line = sheet.rows[r].line;
        row.cueText = *cell(TCueSheetColumn::Cue);
        const auto tenths = CueSheetTenths(row.cueText);
        if (row.cueText.empty()) {
            row.reasons.push_back("it has no cue number");
        } else if (tenths) {
            row.number = *tenths;
            auto& [rowsSoFar, firstLine] = seen[*tenths];
            if (rowsSoFar++ == 0)
                firstLine = row.line;
            const auto found = inShow.find(*tenths);
            if (found != inShow.end() && rowsSoFar <= found->second.size())
                row.index = found->second[rowsSoFar - 1];
            else if (found != inShow.end() || rowsSoFar > 1)
                row.reasons.push_back("cue " + row.cueText + " is on " + LineText(firstLine) + " already");
        }
        if (!row.cueText.empty() && row.index == 0 && (!tenths || *tenths < 1 || *tenths > kMaxTenths))
            row.reasons.push_back(Quote(row.cueText) + " is not a cue number of 0.1 to 999.9 with at most one decimal");
        ReadFields(row, cell, row.index != 0 ? CueSheetCellsOf(list.cue(row.index)) : kNewCue);
        if (row.index != 0 && row.follow && !TypeWithFollow(list.cue(row.index).type, *row.follow))
            row.reasons.push_back("it is a Multipart cue, which cannot start by itself");
        rows.push_back(std::move(row));
    }
    // New cues while the list has room, in the sheet's order.
    int room = kMaxCues - count;
    for (TRow& row : rows)
        if (row.reasons.empty() && row.index == 0 && room-- <= 0)
            row.reasons.push_back("the show holds at most 1,000 cues: there is no room for it");
    // A link must lead to a cue the show will hold (unless it is the cue's link already).
    for (bool again = true; again;) {
        again = false;
        std::set<long> numbers;
        for (const auto& [number, indexes] : inShow)
            numbers.insert(number);
        for (const TRow& row : rows)
            if (row.reasons.empty())
                numbers.insert(row.number);
        for (TRow& row : rows) {
            if (!row.reasons.empty() || !row.link || *row.link == 0 || numbers.count(*row.link) != 0 ||
                (row.index != 0 && list.cue(row.index).link == *row.link))
                continue;
            row.reasons.push_back("Link " + TenthsText(*row.link) + ": the show holds no cue " + TenthsText(*row.link));
            again = again || row.index == 0; // rows linking to this new cue lose their target
        }
    }

    // The cues the show holds first, while their places stand; then the new ones in number
    // order, each as Insert Cue makes a Track cue in tracking mode.
    std::vector<const TRow*> added;
    for (const TRow& row : rows) {
        if (!row.reasons.empty()) {
            plan.skippedRows.push_back({row.line, row.cueText, row.reasons});
            continue;
        }
        ++plan.rowsTaken;
        for (const std::string& remark : row.remarks)
            plan.remarks.push_back(LineText(row.line) + ": cue " + row.cueText + ": " + remark);
        if (row.index != 0)
            Fill(list.cue(row.index), row);
        else
            added.push_back(&row);
    }
    std::sort(added.begin(), added.end(), [](const TRow* a, const TRow* b) { return a->number < b->number; });
    const bool cueOnly = list.cueOnlyMode;
    const std::uint16_t current = list.current;
    list.cueOnlyMode = false;
    for (const TRow* row : added) {
        list.InsertCue(static_cast<std::uint16_t>(row->number),
                       row->follow.value_or(false) ? kCueAutostartTrack : kCueTrack);
        Fill(list.cue(list.current), *row);
    }
    list.cueOnlyMode = cueOnly;
    list.current = list.count == 0 ? 0 : std::clamp<std::uint16_t>(current, 1, list.count);

    TPresenceFlags cues{};
    cues[static_cast<int>(TSection::Cue)] = 1;
    plan.changes = DiffShows({.show = &show}, {.show = plan.show.get()}, cues);
    AddNewCuesFields(plan.changes, list);
    return plan;
}

// ---------------------------------------------------------------- texts

std::string CueSheetSkippedRowLine(const TCueSheetSkippedRow& row)
{
    std::string text = LineText(row.line) + ": ";
    if (!row.cue.empty())
        text += "cue " + row.cue + ": ";
    for (std::size_t i = 0; i < row.reasons.size(); ++i)
        text += (i == 0 ? "" : "; ") + row.reasons[i];
    return text;
}

std::string CueSheetSkippedColumnLine(const TCueSheetSkippedColumn& column)
{
    return "column " + std::to_string(column.column) + (column.heading.empty() ? "" : " " + Quote(column.heading)) +
           ": " + column.why;
}

std::vector<std::string> CueSheetSummaryLines(const TCueSheetPlan& plan)
{
    std::vector<std::string> lines = MergeSummaryLines(plan.changes);
    lines.push_back("Rows taken: " + std::to_string(plan.rowsTaken) +
                    (plan.skippedRows.empty() ? "" : "; not taken: " + std::to_string(plan.skippedRows.size())));
    if (!plan.skippedColumns.empty()) {
        std::string line = "Columns not taken:";
        for (std::size_t i = 0; i < plan.skippedColumns.size(); ++i) {
            const TCueSheetSkippedColumn& c = plan.skippedColumns[i];
            line += (i == 0 ? " " : ", ") + (c.heading.empty() ? "column " + std::to_string(c.column) : c.heading);
        }
        lines.push_back(line);
    }
    return lines;
}

std::string FormatCueSheetPreview(const TCueSheetPlan& plan)
{
    std::string text;
    if (plan.changesNothing())
        text = std::string(kCueSheetChangesNothing) + '\n';
    for (const std::string& line : CueSheetSummaryLines(plan))
        text += line + '\n';
    if (!plan.skippedRows.empty()) {
        text += "\nRows not taken:\n";
        for (const TCueSheetSkippedRow& row : plan.skippedRows)
            text += "  " + CueSheetSkippedRowLine(row) + '\n';
    }
    if (!plan.skippedColumns.empty()) {
        text += "\nColumns not taken:\n";
        for (const TCueSheetSkippedColumn& column : plan.skippedColumns)
            text += "  " + CueSheetSkippedColumnLine(column) + '\n';
    }
    if (!plan.remarks.empty()) {
        text += '\n';
        for (const std::string& remark : plan.remarks)
            text += "! " + remark + '\n';
    }
    return plan.changesNothing() ? text : text + '\n' + FormatDiffText(plan.changes);
}

// ---------------------------------------------------------------- applying

bool ApplyCueSheetImport(TEditorState& state, TCueSheetPlan&& plan)
{
    if (plan.changesNothing() || !plan.show)
        return false;
    state.show().cueList = plan.show->cueList;
    state.changedBy(kCueSheetImportStep);
    return true;
}

} // namespace lumora
