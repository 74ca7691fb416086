/*
 * Builds the two submaster reports, as CSV rows or file text, from the show's pages of subs: a
 * levels report with one line per sub and channel, and a list report with one line per sub that is
 * not reset. The user's choices are checked first, with any warning shown through the user
 * interface, and a refusal returns before anything is written. The Rows functions give the rows to
 * the caller; the Print functions write the file at path and show an error when writing fails.
 */
#include "subs/SubReports.h"

#include "cues/CueReports.h"
#include "print/ReportChoice.h"
#include "show/LumoraError.h"
#include "subs/SubEditSession.h"

namespace lumora {

namespace {

constexpr int kMaxChannel = 512;
// A reset sub's line reads like "3,7,,,0,0,0": only longer lines are printed.
constexpr std::size_t kResetLineLength = 13;

std::string Trimmed(std::string_view text)
{
    // Only spaces are trimmed; a text of spaces alone gives an empty string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::optional<int> ReadNumber(const std::string& text, int lowest, int highest)
{
    const auto n = ReadWholeNumber(text);
    // No value for a text that is not a whole number or that lies outside lowest..highest.
    if (!n || *n < lowest || *n > highest)
        return std::nullopt;
    return n;
}

bool Blank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// A data file that cannot be written is said, as every report says it.
TReportOutcome WriteFailed(IUserInterface& ui, const std::string& why)
{
    // The reason is added in parentheses only when there is one.
    ui.error("The report file could not be written." + (why.empty() ? std::string() : " (" + why + ")"));
    return TReportOutcome::WriteFailed;
}

TReportOutcome WriteRows(const std::optional<std::vector<TReportRow>>& rows, const std::string& path,
                         IUserInterface& ui)
{
    // No rows means a choice was refused; its warning has already been shown.
    if (!rows)
        return TReportOutcome::Refused;
    std::string why;
    // An empty path counts as a failed write.
    if (path.empty() || !WriteReportRows(path, *rows, &why))
        return WriteFailed(ui, why);
    return TReportOutcome::Written;
}

} // namespace

// ---- Text forms

int ReportSubPercent(std::uint8_t level)
{
    // Integer arithmetic: 255 gives 100, and 128 gives 12800 / 255 = 50.
    return level * 100 / 255; // exact: level / 2.55 without the binary error of 2.55
}

std::string ReportChanLevel(int channel, std::uint8_t level)
{
    std::string text = std::to_string(channel) + ": ";
    // A level of 0 gives "5: " with nothing after it.
    if (level != 0)
        text += std::to_string(ReportSubPercent(level));
    return text;
}

std::vector<std::string> SubHeaderFields(const TSub& sub, int page, int number)
{
    return {std::to_string(page),     std::to_string(number),     Trimmed(sub.Name.view()),  SubTypeName(sub.SubType),
            ReportTenths(sub.TimeUp), ReportTenths(sub.TimeHold), ReportTenths(sub.TimeDown)};
}

// ---- Submaster levels report

std::optional<int> SubsChannelLimit(const TSubsChoice& choice, IUserInterface& ui)
{
    // With no limit asked for, all 512 channels are printed.
    if (!choice.limitChannels)
        return kMaxChannel;
    if (Blank(choice.channelText)) {
        ui.warning(kMsgNoMaximumChannel);
        return 0; // the report is still made, with its headers alone
    }
    const auto number = ReadWholeNumber(choice.channelText);
    // Text that is not a whole number throws; a number out of range is a refusal with a warning.
    if (!number)
        throw ELumoraError(kMsgNotValidChannel);
    if (*number < 1 || *number > kMaxChannel) {
        ui.warning(std::string(kMsgChannelBetweenPrefix) + std::to_string(kMaxChannel) + ".");
        return std::nullopt;
    }
    return *number;
}

void AppendSubLevelRows(std::vector<TReportRow>& rows, const TSub& sub, int page, int number, int limit)
{
    const TReportRow header = SubHeaderFields(sub, page, number);
    // A limit of 0 gives one row per sub: its header fields and one empty channel field.
    if (limit <= 0) {
        TReportRow row = header;
        row.emplace_back();
        rows.push_back(std::move(row));
        return;
    }
    for (int channel = 1; channel <= std::min(limit, kMaxChannel); ++channel) {
        TReportRow row;
        row.reserve(header.size() + 1);
        row = header;
        row.push_back(ReportChanLevel(channel, sub.Levels[channel - 1]));
        rows.push_back(std::move(row));
    }
}

namespace {

// The subs a levels report prints, and up to which channel.
struct TSubsSelection {
    std::vector<std::pair<int, int>> subs; // page, sub
    int limit = 0;
};

std::optional<TSubsSelection> SelectSubs(const TSubPages& subs, const TSubsChoice& choice, IUserInterface& ui)
{
    // The channel limit, then the sub: every choice is checked before anything is written.
    const auto limit = SubsChannelLimit(choice, ui);
    if (!limit)
        return std::nullopt;
    TSubsSelection selection;
    selection.limit = *limit;
    // The current page and sub are used unless Range mode reads them from the entries.
    int page = choice.currentPage;
    int number = choice.currentSub;
    if (choice.mode == TSubsMode::Range) {
        if (Blank(choice.pageText) || Blank(choice.subText)) {
            ui.warning(kMsgSubsBothEntries);
            return std::nullopt;
        }
        const auto p = ReadNumber(choice.pageText, 1, kSubPages);
        if (!p) {
            ui.warning(kMsgSubsValidPage);
            return std::nullopt;
        }
        const auto s = ReadNumber(choice.subText, 1, kSubsPerPage);
        if (!s) {
            ui.warning(kMsgSubsValidSub);
            return std::nullopt;
        }
        page = *p;
        number = *s;
    }
    if (choice.mode == TSubsMode::All) {
        // All mode takes every sub with a non-blank name, page by page, and returns before the
        // range check below.
        for (int p = 1; p <= kSubPages; ++p)
            for (int s = 1; s <= kSubsPerPage; ++s)
                if (!Trimmed(subs[p - 1][s - 1].Name.view()).empty())
                    selection.subs.emplace_back(p, s);
        return selection;
    }
    // A current page or sub out of range falls back to page 1, sub 1.
    if (page < 1 || page > kSubPages || number < 1 || number > kSubsPerPage)
        page = number = 1;
    selection.subs.emplace_back(page, number);
    return selection;
}

// The file's text straight from the subs: a sub's seven header fields are made once and
// repeated on each of its lines (a channel field never needs quoting). Gives the same
// bytes as CsvText of the rows.
std::string SubsReportText(const TSubPages& subs, const TSubsSelection& selection)
{
    std::string text;
    // Room is reserved for about 40 bytes per line.
    text.reserve(selection.subs.size() * static_cast<std::size_t>(std::max(selection.limit, 1)) * 40);
    for (const auto& [page, number] : selection.subs) {
        const TSub& sub = subs[page - 1][number - 1];
        std::string header = CsvLine(SubHeaderFields(sub, page, number));
        // The header's line without its CR LF and with a comma added, so each channel field
        // follows it on the same line; with a limit of 0 the comma gives the empty channel field.
        header.resize(header.size() - 2); // its CR LF
        header.push_back(',');
        if (selection.limit <= 0) {
            text += header;
            text += "\r\n";
            continue;
        }
        for (int channel = 1; channel <= std::min(selection.limit, kMaxChannel); ++channel) {
            text += header;
            text += ReportChanLevel(channel, sub.Levels[channel - 1]);
            text += "\r\n";
        }
    }
    return text;
}

} // namespace

std::optional<std::vector<TReportRow>> SubsReportRows(const TSubPages& subs, const TSubsChoice& choice,
                                                      IUserInterface& ui)
{
    // The same selection and checks as PrintSubsReport, returned as rows instead of written.
    const auto selection = SelectSubs(subs, choice, ui);
    if (!selection)
        return std::nullopt;
    std::vector<TReportRow> rows;
    for (const auto& [page, number] : selection->subs)
        AppendSubLevelRows(rows, subs[page - 1][number - 1], page, number, selection->limit);
    return rows;
}

TReportOutcome PrintSubsReport(const TSubPages& subs, const TSubsChoice& choice, IUserInterface& ui,
                               const std::string& path)
{
    const auto selection = SelectSubs(subs, choice, ui);
    if (!selection)
        return TReportOutcome::Refused;
    std::string why;
    // The text is built straight from the subs and written in one piece.
    if (path.empty() || !WriteReportFile(path, SubsReportText(subs, *selection), &why))
        return WriteFailed(ui, why);
    return TReportOutcome::Written;
}

// ---- Submaster list report

void AppendSubListRows(std::vector<TReportRow>& rows, const TSubPages& subs, int page)
{
    for (int s = 1; s <= kSubsPerPage; ++s) {
        TReportRow row = SubHeaderFields(subs[page - 1][s - 1], page, s);
        std::string line = CsvLine(row);
        // The length is measured without the CR LF, so a reset sub's line is compared at up to 13
        // characters.
        line.resize(line.size() - 2); // without its CR LF
        if (line.size() > kResetLineLength)
            rows.push_back(std::move(row));
    }
}

std::optional<std::vector<TReportRow>> SubListReportRows(const TSubPages& subs, const TSubListChoice& choice,
                                                         IUserInterface& ui)
{
    int first = 1;
    int last = kSubPages;
    if (choice.mode == TSubListMode::Current) {
        // The current page is clamped to 1..12 rather than refused.
        first = last = std::clamp(choice.currentPage, 1, kSubPages);
    } else if (choice.mode == TSubListMode::Page) {
        // Only Page mode reads the entry; any other mode prints pages 1 to 12.
        const auto page = ReadNumber(choice.pageText, 1, kSubPages);
        if (!page) {
            ui.warning(kMsgSubsValidPage);
            return std::nullopt;
        }
        first = last = *page;
    }
    std::vector<TReportRow> rows;
    for (int page = first; page <= last; ++page)
        AppendSubListRows(rows, subs, page);
    return rows;
}

TReportOutcome PrintSubListReport(const TSubPages& subs, const TSubListChoice& choice, IUserInterface& ui,
                                  const std::string& path)
{
    // A refusal writes nothing; an empty path or a failed write shows the error.
    return WriteRows(SubListReportRows(subs, choice, ui), path, ui);
}

} // namespace lumora
