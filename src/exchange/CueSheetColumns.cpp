// The cue spreadsheet's columns and values: the headings people write, the header row
// below the titles, and times, numbers and follow marks as spreadsheets save them.

#include "exchange/CueSpreadsheet.h"

#include "show/Fields.h"

#include <algorithm>
#include <cctype>

namespace lumora {

namespace {

// The heading shown for a column and the key that names it in saved settings, one entry per
// column.
struct TColumnText {
    TCueSheetColumn column;
    std::string_view heading;
    std::string_view key;
};

// CueSheetColumnHeading and CueSheetColumnKey index this table by the column's enum value, so the
// entries must stay in enum order. The static_assert checks only the count.
constexpr TColumnText kColumnTexts[] = {
    {TCueSheetColumn::None, "(not taken)", "-"},
    {TCueSheetColumn::Cue, "Cue", "cue"},
    {TCueSheetColumn::Label, "Label", "label"},
    {TCueSheetColumn::Up, "Up", "up"},
    {TCueSheetColumn::Down, "Down", "down"},
    {TCueSheetColumn::UpDelay, "Up Delay", "up-delay"},
    {TCueSheetColumn::DownDelay, "Down Delay", "down-delay"},
    {TCueSheetColumn::Follow, "Follow", "follow"},
    {TCueSheetColumn::Link, "Link", "link"},
    {TCueSheetColumn::Macro, "Macro", "macro"},
};
static_assert(std::size(kColumnTexts) == kCueSheetColumnCount);

// Headings as people write them, without case, blanks and punctuation ("Cue #" is "cue",
// "Auto-follow" "autofollow").
struct THeading {
    std::string_view word;
    TCueSheetColumn column;
};

// Words are compared with HeadingWord's output, so each must be lower-case letters and digits
// only. The first match wins. A bare "delay" means the up delay.
constexpr THeading kHeadings[] = {
    {"cue", TCueSheetColumn::Cue},
    {"q", TCueSheetColumn::Cue},
    {"cueno", TCueSheetColumn::Cue},
    {"cuenumber", TCueSheetColumn::Cue},
    {"qno", TCueSheetColumn::Cue},
    {"lxq", TCueSheetColumn::Cue},
    {"label", TCueSheetColumn::Label},
    {"name", TCueSheetColumn::Label},
    {"description", TCueSheetColumn::Label},
    {"cuelabel", TCueSheetColumn::Label},
    {"up", TCueSheetColumn::Up},
    {"time", TCueSheetColumn::Up},
    {"uptime", TCueSheetColumn::Up},
    {"in", TCueSheetColumn::Up},
    {"timeup", TCueSheetColumn::Up},
    {"intime", TCueSheetColumn::Up},
    {"down", TCueSheetColumn::Down},
    {"downtime", TCueSheetColumn::Down},
    {"out", TCueSheetColumn::Down},
    {"timedown", TCueSheetColumn::Down},
    {"outtime", TCueSheetColumn::Down},
    {"delay", TCueSheetColumn::UpDelay},
    {"updelay", TCueSheetColumn::UpDelay},
    {"wait", TCueSheetColumn::UpDelay},
    {"delayup", TCueSheetColumn::UpDelay},
    {"downdelay", TCueSheetColumn::DownDelay},
    {"delaydown", TCueSheetColumn::DownDelay},
    {"follow", TCueSheetColumn::Follow},
    {"auto", TCueSheetColumn::Follow},
    {"autofollow", TCueSheetColumn::Follow},
    {"autostart", TCueSheetColumn::Follow},
    {"link", TCueSheetColumn::Link},
    {"goto", TCueSheetColumn::Link},
    {"macro", TCueSheetColumn::Macro},
};

// Letters and digits only, in lower case; a unit in brackets at the end ("Up (s)") dropped.
std::string HeadingWord(std::string_view heading)
{
    // Everything from the first ( or [ is dropped: "Up (s)" becomes "up" and "Time [s]" becomes
    // "time". A bracket in mid-heading cuts off the rest as well.
    heading = heading.substr(0, heading.find_first_of("(["));
    std::string word;
    for (const char c : heading)
        if (std::isalnum(static_cast<unsigned char>(c)))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// An empty text is not digits, so "h" or "mm" left empty fails in CueSheetTime.
bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal comma where there is no point: "2,5" is 2.5.
std::string DecimalPoint(std::string text)
{
    // A comma counts as the decimal point only when there is no point and exactly one comma. "2,5"
    // becomes 2.5, while "1,234.5" and "1,2,3" stay as written.
    if (text.find('.') == std::string::npos && std::count(text.begin(), text.end(), ',') == 1)
        std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// The header among the first rows: the first that names the Cue column and another one.
constexpr std::size_t kHeaderRowsLooked = 20;

} // namespace

// column must be a valid enum value; there is no bounds check.
std::string_view CueSheetColumnHeading(TCueSheetColumn column)
{
    return kColumnTexts[static_cast<int>(column)].heading;
}

std::string_view CueSheetColumnKey(TCueSheetColumn column)
{
    return kColumnTexts[static_cast<int>(column)].key;
}

// "-" gives None. An unknown key gives nothing.
std::optional<TCueSheetColumn> CueSheetColumnOfKey(std::string_view key)
{
    for (const TColumnText& t : kColumnTexts)
        if (t.key == key)
            return t.column;
    return std::nullopt;
}

std::optional<TCueSheetColumn> CueSheetColumnOfHeading(std::string_view heading)
{
    const std::string word = HeadingWord(heading);
    for (const THeading& h : kHeadings)
        if (h.word == word)
            return h.column;
    return std::nullopt;
}

bool TCueSheetLayout::hasCueColumn() const
{
    return std::find(columns.begin(), columns.end(), TCueSheetColumn::Cue) != columns.end();
}

// The longest row sets the width, so short rows are treated as padded. An empty sheet has width 0.
int CueSheetWidth(const TSpreadsheetText& sheet)
{
    std::size_t width = 0;
    for (const TSpreadsheetRow& row : sheet.rows)
        width = std::max(width, row.cells.size());
    return static_cast<int>(width);
}

namespace {

// A column named twice is taken the first time; columns without a name are left out
// (and listed when a row holds something in them).
TCueSheetLayout Layout(const TSpreadsheetText& sheet, std::vector<TCueSheetColumn> columns,
                       const std::vector<std::string>* headings, std::size_t firstRow)
{
    TCueSheetLayout layout;
    layout.firstRow = firstRow;
    const int width = CueSheetWidth(sheet);
    // The chosen columns are cut or padded with None to the sheet's width.
    columns.resize(static_cast<std::size_t>(width), TCueSheetColumn::None);
    // For each column, the 1-based sheet column that first took it; 0 means not yet taken.
    std::array<int, kCueSheetColumnCount> takenAt{};
    for (int c = 1; c <= width; ++c) {
        TCueSheetColumn& column = columns[static_cast<std::size_t>(c - 1)];
        const std::string heading = headings && static_cast<std::size_t>(c) <= headings->size()
                                        ? std::string(TrimBlanks((*headings)[c - 1]))
                                        : std::string();
        int& first = takenAt[static_cast<int>(column)];
        // A repeated column is listed as skipped and turned into None, so the plan reads only its
        // first place.
        if (column != TCueSheetColumn::None && first != 0) {
            layout.skipped.push_back({c, heading,
                                      "a second " + std::string(CueSheetColumnHeading(column)) + " column (column " +
                                          std::to_string(first) + " is taken)"});
            column = TCueSheetColumn::None;
            continue;
        }
        if (column != TCueSheetColumn::None) {
            first = c;
            continue;
        }
        // A column without a name counts as used when any data row from firstRow on has a
        // non-blank cell in it.
        bool used = false;
        for (std::size_t r = firstRow; r < sheet.rows.size() && !used; ++r) {
            const auto& cells = sheet.rows[r].cells;
            used = static_cast<std::size_t>(c) <= cells.size() && !TrimBlanks(cells[c - 1]).empty();
        }
        // A heading that is unknown is always listed, even when its column is empty. A nameless
        // column is listed only when used, and the reason depends on whether a header supplied the
        // headings.
        if (!heading.empty())
            layout.skipped.push_back({c, heading, "not a column of this console's cues"});
        else if (used)
            layout.skipped.push_back({c, heading, headings ? "it has no heading" : "no column was chosen for it"});
    }
    layout.columns = std::move(columns);
    return layout;
}

} // namespace

TCueSheetLayout FindCueSheetLayout(const TSpreadsheetText& sheet)
{
    // Only the first 20 rows can be the header.
    for (std::size_t r = 0; r < sheet.rows.size() && r < kHeaderRowsLooked; ++r) {
        const std::vector<std::string>& cells = sheet.rows[r].cells;
        std::vector<TCueSheetColumn> columns;
        int known = 0;
        bool cue = false;
        for (const std::string& cell : cells) {
            const auto column = CueSheetColumnOfHeading(cell);
            columns.push_back(column.value_or(TCueSheetColumn::None));
            known += column ? 1 : 0;
            cue = cue || column == TCueSheetColumn::Cue;
        }
        // A row is taken as the header when at least two of its cells are known headings and one
        // of them names Cue. Every recognised cell counts, repeats included.
        if (!cue || known < 2)
            continue;
        // Data starts at the row below the header.
        TCueSheetLayout layout = Layout(sheet, std::move(columns), &cells, r + 1);
        layout.header = true;
        layout.headerLine = sheet.rows[r].line;
        return layout;
    }
    // With no header row, every column is None and the other fields keep their defaults, so the
    // columns must be chosen, as CueSheetLayoutOf takes them.
    TCueSheetLayout layout;
    layout.columns.assign(static_cast<std::size_t>(CueSheetWidth(sheet)), TCueSheetColumn::None);
    return layout;
}

TCueSheetLayout CueSheetLayoutOf(const TSpreadsheetText& sheet, std::vector<TCueSheetColumn> columns,
                                 std::size_t firstRow)
{
    // With no headings, an unused column is never listed, and a used column is listed as having no
    // column chosen.
    return Layout(sheet, std::move(columns), nullptr, firstRow);
}

// ---- Values

std::optional<long> CueSheetTenths(std::string_view text)
{
    // A text with a colon is refused, so a time such as 1:30 is never read as a number.
    const std::string number = DecimalPoint(std::string(TrimBlanks(text)));
    if (number.find(':') != std::string::npos)
        return std::nullopt;
    return TTenthsField::number(number);
}

std::optional<std::uint16_t> CueSheetNumber(std::string_view text)
{
    const auto tenths = CueSheetTenths(text);
    // Only 1 to 9999 tenths are a cue number; "12.5" gives 125, while 0 or anything unreadable
    // gives nothing.
    if (!tenths || *tenths < 1 || *tenths > 9999)
        return std::nullopt;
    return static_cast<std::uint16_t>(*tenths);
}

std::optional<std::uint16_t> CueSheetTime(std::string_view text)
{
    std::string time = DecimalPoint(std::string(TrimBlanks(text)));
    if (std::count(time.begin(), time.end(), ':') == 2) {
        // h:mm:ss as a spreadsheet writes a time value: the hours and minutes, two digits
        // below 60, as minutes; the seconds as the time field reads them.
        const auto a = time.find(':'), b = time.find(':', a + 1);
        const std::string h = time.substr(0, a), mm = time.substr(a + 1, b - a - 1);
        // Hours may have at most three digits. Minutes must be exactly two digits starting 0 to 5,
        // so "1:5:00" and "0:75:00" are refused.
        if (!IsDigits(h) || h.size() > 3 || mm.size() != 2 || !IsDigits(mm) || mm[0] > '5')
            return std::nullopt;
        // The hours are folded into the minutes: "1:02:30.5" becomes "62:30.5". Text with one
        // colon or none goes to the time field unchanged.
        time = std::to_string(std::stoi(h) * 60 + std::stoi(mm)) + time.substr(b);
    }
    return kTimeField.read(time).value;
}

std::optional<bool> CueSheetFollow(std::string_view text)
{
    // The word is lower-cased first, so these must be written in lower case. tolower changes only
    // single bytes, so non-ASCII entries match only as written.
    static constexpr std::string_view kYes[] = {
        "yes",    "y",      "x",      "true", "auto", "a",    "f",   "follow",    "af", "autofollow", "on",   "1",
        "\u2713", "\u2714", "\u2611", "wahr", "ja",   "vrai", "oui", "verdadero", "si", "s\u00ed",    "vero", "waar"};
    // The empty string is here, so a blank cell reads as no follow.
    static constexpr std::string_view kNo[] = {"",       "no",   "n",    "false", "off",   "-",      "0",
                                               "falsch", "nein", "faux", "non",   "falso", "onwaar", "nee"};
    std::string word = std::string(TrimBlanks(text));
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(std::begin(kYes), std::end(kYes), word) != std::end(kYes))
        return true;
    if (std::find(std::begin(kNo), std::end(kNo), word) != std::end(kNo))
        return false;
    // Any other word gives nothing, which the plan reports as neither yes nor no.
    return std::nullopt;
}

} // namespace lumora
