/*
 * Builds the rows of three reports from a cue list (the cue list, one cue's levels, and the
 * tracking sheet) and writes them to a file. Each Print function first refuses an empty list with
 * a warning, then checks the user's channel limit, then writes. Values held in tenths print with
 * at most one decimal, levels print as percents with " t" when tracked, and a zero level prints as
 * an empty field. The cue count used throughout is capped at kMaxCues. The tracking report is
 * paged by blocks of cues and, within each, blocks of channels, and its file is built directly as
 * text.
 */
#include "cues/CueReports.h"

#include "show/LumoraError.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace lumora {

namespace {

// Never more cues than the list has slots, whatever count says.
int CueCount(const TCueList& cues)
{
    return std::min<int>(cues.count, kMaxCues);
}

// A whole number with optional spaces around it and an optional sign, as a user types
// it into a number box; nothing for anything else (or a number too large to hold).
std::optional<long> ParseWholeNumber(std::string_view text)
{
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // A leading '+' is stripped here because from_chars does not take one, while a '-' is left for
    // from_chars. So "-7" reads as -7 and "+-7" is refused.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-'))
        return std::nullopt;
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be read and the value must fit a 32-bit int, so "12abc" and "3000000000"
    // both give nothing.
    if (ec != std::errc() || end != text.data() + text.size() || value < -2147483648L || value > 2147483647L)
        return std::nullopt;
    return value;
}

// The nine fields that every row of the cue list and cue levels reports starts with: number, name,
// type, the four times, link and macro.
TReportRow CueHeaderFields(const TCueRecord& cue)
{
    return {ReportTenths(cue.number),    cue.name.str(),
            ReportCueType(cue.type),     ReportTenths(cue.timeUp),
            ReportTenths(cue.timeDown),  ReportTenths(cue.delayUp),
            ReportTenths(cue.delayDown), ReportTenths(cue.link),
            std::to_string(cue.macro)};
}

bool WriteRows(const std::vector<TReportRow>& rows, const std::string& path, std::string* why)
{
    return WriteReportRows(path, rows, why);
}

// True, with the nothing-to-print warning shown, when the list has no cue.
bool NoCuesToPrint(const TCueList& cues, IUserInterface& ui)
{
    if (CueCount(cues) != 0)
        return false;
    ui.warning(kMsgNothingToPrint);
    return true;
}

} // namespace

// ---- Text forms

std::string ReportTenths(std::uint16_t tenths)
{
    // Gives the whole part, then a point and the tenths digit only when that digit is not zero:
    // 125 gives "12.5", 120 gives "12", 0 gives "0".
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text.push_back('.');
        text.push_back(static_cast<char>('0' + tenths % 10));
    }
    return text;
}

std::string ReportCueType(int code)
{
    // Multipart cues print with this spelling, and every other code takes CueTypeName's text.
    if (code == kCueMultipart)
        return "MultiPart";
    return CueTypeName(code);
}

std::string ReportLevel(const TCueRecord& cue, int channel)
{
    // Channels outside 1..kChannels and zero levels both print as empty fields.
    if (channel < 1 || channel > kChannels)
        return {};
    const std::uint8_t level = cue.levels[channel - 1];
    if (level == 0)
        return {};
    std::string text = std::to_string(LevelToPercent(level));
    // In a track-type cue, a level that is not hard on this channel gets " t" after its percent
    // text.
    if (TCueList::IsTrackType(cue) && !TCueList::IsHard(cue, channel))
        text += " t";
    return text;
}

// ---- Cue list report

std::vector<TReportRow> CueListReportRows(const TCueList& cues)
{
    std::vector<TReportRow> rows;
    rows.reserve(static_cast<std::size_t>(CueCount(cues)));
    for (int k = 1; k <= CueCount(cues); ++k)
        rows.push_back(CueHeaderFields(cues.cue(k)));
    return rows;
}

bool WriteCueListReport(const TCueList& cues, const std::string& path, std::string* why)
{
    return WriteRows(CueListReportRows(cues), path, why);
}

TReportOutcome PrintCueListReport(const TCueList& cues, IUserInterface& ui, const std::string& path)
{
    if (NoCuesToPrint(cues, ui))
        return TReportOutcome::NothingToPrint;
    // Called without a reason pointer, so only success or failure comes back as the outcome.
    return WriteCueListReport(cues, path) ? TReportOutcome::Written : TReportOutcome::WriteFailed;
}

// ---- Cue levels report

std::optional<int> CueLevelsChannelLimit(const TCueLevelsChoice& choice, IUserInterface& ui)
{
    // An unchecked limit means every channel. An empty box warns and gives no limit. Text that is
    // not a whole number throws ELumoraError. A number outside 1..kChannels warns with the message
    // ending in kChannels. Only a number that passes all of these is taken.
    if (!choice.limitChannels)
        return kChannels;
    if (choice.channelText.empty()) {
        ui.warning(kMsgNoMaximumChannel);
        return std::nullopt;
    }
    const auto number = ParseWholeNumber(choice.channelText);
    if (!number)
        throw ELumoraError(kMsgNotValidChannel);
    if (*number < 1 || *number > kChannels) {
        ui.warning(std::string(kMsgChannelBetweenPrefix) + std::to_string(kChannels) + ".");
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::vector<TReportRow> CueLevelsReportRows(const TCueRecord& cue, int limit)
{
    // The limit is clamped, so any caller's value still yields at least one block. Each block of
    // kCueLevelsBlock channels adds two rows that both start with the cue's fields: one row of
    // channel numbers and one of their levels. With limit = 2 * kCueLevelsBlock + 1 there are
    // three blocks and six rows, and the last pair holds one channel.
    limit = std::clamp(limit, 1, kChannels);
    const TReportRow header = CueHeaderFields(cue);
    std::vector<TReportRow> rows;
    for (int first = 1; first <= limit; first += kCueLevelsBlock) {
        const int last = std::min(first + kCueLevelsBlock - 1, limit);
        TReportRow channels = header;
        TReportRow levels = header;
        for (int c = first; c <= last; ++c) {
            channels.push_back(std::to_string(c));
            levels.push_back(ReportLevel(cue, c));
        }
        rows.push_back(std::move(channels));
        rows.push_back(std::move(levels));
    }
    return rows;
}

bool WriteCueLevelsReport(const TCueRecord& cue, int limit, const std::string& path, std::string* why)
{
    return WriteRows(CueLevelsReportRows(cue, limit), path, why);
}

TReportOutcome PrintCueLevelsReport(const TCueList& cues, int cueIndex, const TCueLevelsChoice& choice,
                                    IUserInterface& ui, const std::string& path)
{
    if (NoCuesToPrint(cues, ui))
        return TReportOutcome::NothingToPrint;
    const auto limit = CueLevelsChannelLimit(choice, ui);
    if (!limit)
        return TReportOutcome::Refused;
    // An index outside the list falls back to the first cue rather than failing; the list is known
    // not to be empty by this point.
    if (cueIndex < 1 || cueIndex > CueCount(cues))
        cueIndex = 1;
    return WriteCueLevelsReport(cues.cue(cueIndex), *limit, path) ? TReportOutcome::Written
                                                                  : TReportOutcome::WriteFailed;
}

// ---- Tracking report

std::optional<int> TrackChannelLimit(const TTrackChoice& choice, IUserInterface& ui)
{
    // Unlike the cue levels check, an empty box, non-number text and an out-of-range number all
    // get the same error, and nothing is thrown.
    if (!choice.limitChannels)
        return kChannels;
    const auto number = ParseWholeNumber(choice.channelText);
    if (!number || *number < 1 || *number > kChannels) {
        ui.error(kMsgValidChannelBetween);
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::vector<TReportRow> TrackReportRows(const TCueList& cues, int limit)
{
    limit = std::clamp(limit, 1, kChannels);
    const int count = CueCount(cues);
    // Levels and types of each cue worked out once, not once per page.
    std::vector<std::string> levelText(static_cast<std::size_t>(count) * kChannels);
    // The table keeps kChannels slots per cue, indexed (k - 1) * kChannels + (c - 1). Only
    // channels up to limit are filled, and only those are read below.
    for (int k = 1; k <= count; ++k)
        for (int c = 1; c <= limit; ++c)
            levelText[static_cast<std::size_t>(k - 1) * kChannels + (c - 1)] = ReportLevel(cues.cue(k), c);

    std::vector<TReportRow> rows;
    // Reserves one heading row plus at most kTrackCuesPerPage cue rows per page.
    rows.reserve(static_cast<std::size_t>(TrackReportPages(cues, limit)) * (kTrackCuesPerPage + 1));
    // Pages run cue block by cue block and, inside each, through the channel blocks, with one page
    // number counting across all of them. For example, two cue blocks and three channel blocks
    // give pages 1-3 for the first cues and 4-6 for the rest.
    int page = 0;
    for (int firstCue = 1; firstCue <= count; firstCue += kTrackCuesPerPage) {
        const int lastCue = std::min(firstCue + kTrackCuesPerPage - 1, count);
        for (int firstChannel = 1; firstChannel <= limit; firstChannel += kTrackChannelsPerPage) {
            const int lastChannel = std::min(firstChannel + kTrackChannelsPerPage - 1, limit);
            const std::string pageText = std::to_string(++page);
            // Each channel field is followed by a comma, so every line ends with one.
            TReportRow heading{pageText, "Cue", "Type"};
            for (int c = firstChannel; c <= lastChannel; ++c)
                heading.push_back(std::to_string(c));
            heading.emplace_back();
            rows.push_back(std::move(heading));
            for (int k = firstCue; k <= lastCue; ++k) {
                const TCueRecord& cue = cues.cue(k);
                TReportRow line{pageText, ReportTenths(cue.number), ReportCueType(cue.type)};
                line.reserve(static_cast<std::size_t>(lastChannel - firstChannel) + 5);
                for (int c = firstChannel; c <= lastChannel; ++c)
                    line.push_back(levelText[static_cast<std::size_t>(k - 1) * kChannels + (c - 1)]);
                line.emplace_back();
                rows.push_back(std::move(line));
            }
        }
    }
    return rows;
}

namespace {

// The tracking report's file straight from the cues, the same bytes as CsvText of
// TrackReportRows: each cue's number and type, and the text of every level (one of 255
// percents, tracked or not), are made once rather than once a page.
std::string TrackReportText(const TCueList& cues, int limit)
{
    limit = std::clamp(limit, 1, kChannels);
    const int count = CueCount(cues);

    // Level texts by level and tracking: [level] and [256 + level]; 0 prints nothing.
    std::vector<std::string> levelTexts(512);
    for (int level = 1; level < 256; ++level) {
        levelTexts[level] = std::to_string(LevelToPercent(static_cast<std::uint8_t>(level)));
        levelTexts[256 + level] = levelTexts[level] + " t";
    }
    std::vector<std::string> cueFields(static_cast<std::size_t>(count));
    std::vector<std::uint16_t> levels(static_cast<std::size_t>(count) * kChannels);
    for (int k = 1; k <= count; ++k) {
        const TCueRecord& cue = cues.cue(k);
        // Number and type go through CsvField once per cue, each followed by its comma, and are
        // reused on every page the cue appears on.
        cueFields[k - 1] = CsvField(ReportTenths(cue.number)) + ',' + CsvField(ReportCueType(cue.type)) + ',';
        const bool tracks = TCueList::IsTrackType(cue);
        std::uint16_t* row = &levels[static_cast<std::size_t>(k - 1) * kChannels];
        for (int c = 1; c <= limit; ++c) {
            const std::uint8_t level = cue.levels[c - 1];
            // Each level becomes an index into levelTexts, so the page loop only looks up strings:
            // 0 for an empty level, the level itself for a hard or non-track one, and 256 + level
            // for a tracked one.
            row[c - 1] =
                static_cast<std::uint16_t>(level == 0 ? 0 : (tracks && !TCueList::IsHard(cue, c) ? 256 : 0) + level);
        }
    }

    std::string text;
    text.reserve(static_cast<std::size_t>(TrackReportPages(cues, limit)) * (kTrackCuesPerPage + 1) *
                 (16 + kTrackChannelsPerPage * 5));
    int page = 0;
    for (int firstCue = 1; firstCue <= count; firstCue += kTrackCuesPerPage) {
        const int lastCue = std::min(firstCue + kTrackCuesPerPage - 1, count);
        for (int firstChannel = 1; firstChannel <= limit; firstChannel += kTrackChannelsPerPage) {
            const int lastChannel = std::min(firstChannel + kTrackChannelsPerPage - 1, limit);
            // The page number carries its comma because it starts the heading and every cue line
            // of that page.
            const std::string pageText = std::to_string(++page) + ',';
            // Each channel field is followed by a comma, so every line ends with one.
            text += pageText;
            text += "Cue,Type,";
            for (int c = firstChannel; c <= lastChannel; ++c) {
                text += std::to_string(c);
                text += ',';
            }
            text += "\r\n";
            for (int k = firstCue; k <= lastCue; ++k) {
                text += pageText;
                text += cueFields[k - 1];
                const std::uint16_t* row = &levels[static_cast<std::size_t>(k - 1) * kChannels];
                for (int c = firstChannel; c <= lastChannel; ++c) {
                    text += levelTexts[row[c - 1]];
                    text += ',';
                }
                text += "\r\n";
            }
        }
    }
    return text;
}

} // namespace

bool WriteTrackReport(const TCueList& cues, int limit, const std::string& path, std::string* why)
{
    // The file is written from the directly built text, not from TrackReportRows.
    return WriteReportFile(path, TrackReportText(cues, limit), why);
}

int TrackReportPages(const TCueList& cues, int limit)
{
    limit = std::clamp(limit, 1, kChannels);
    // Both block counts are rounded up and then multiplied, so an empty list gives 0 pages. For
    // example, kTrackCuesPerPage + 1 cues with limit kTrackChannelsPerPage gives 2 x 1 = 2 pages.
    const int cueBlocks = (CueCount(cues) + kTrackCuesPerPage - 1) / kTrackCuesPerPage;
    const int channelBlocks = (limit + kTrackChannelsPerPage - 1) / kTrackChannelsPerPage;
    return cueBlocks * channelBlocks;
}

TReportOutcome PrintTrackReport(const TCueList& cues, const TTrackChoice& choice, IUserInterface& ui,
                                const std::string& path)
{
    if (NoCuesToPrint(cues, ui))
        return TReportOutcome::NothingToPrint;
    const auto limit = TrackChannelLimit(choice, ui);
    if (!limit)
        return TReportOutcome::Refused;
    return WriteTrackReport(cues, *limit, path) ? TReportOutcome::Written : TReportOutcome::WriteFailed;
}

} // namespace lumora
