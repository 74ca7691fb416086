/*
 * Builds the show's paperwork as rows of text, with a header row first: the channel hookup, the
 * dimmer schedule and the cue sheet. It also writes them to a file or prints them. The row
 * builders choose patch pages through PaperworkPagesOf. They make names valid UTF-8 with
 * NameAsUtf8 and guard text against spreadsheet formulas with SpreadsheetText. The Print functions
 * hand rows to Write, which refuses a list holding only its header. PaperworkPrintRows undoes the
 * formula guard and turns the cue sheet's seconds into minutes for printing.
 */
#include "exchange/Paperwork.h"

#include "cues/CueList.h"
#include "cues/CueReports.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <tuple>

namespace lumora {

namespace {

std::string ProfileName(const TShow& show, int zeroBased)
{
    // An index outside the profiles prints as its 1-based number; an unnamed profile prints as
    // "Profile n".
    if (zeroBased < 0 || zeroBased >= kProfiles)
        return std::to_string(zeroBased + 1);
    const TProfile& profile = show.profiles[zeroBased];
    return profile.name.empty() ? "Profile " + std::to_string(zeroBased + 1)
                                : SpreadsheetText(NameAsUtf8(profile.name.view()));
}

std::string YesNo(bool on)
{
    return on ? "Yes" : "No";
}

TReportOutcome Write(const std::vector<TReportRow>& rows, IUserInterface& ui, const std::string& path,
                     const char* nothing)
{
    // A list with only its header row has nothing to print: the user is warned and nothing is
    // written.
    if (rows.size() <= 1) {
        ui.warning(nothing);
        return TReportOutcome::NothingToPrint;
    }
    // An empty path counts as a failed write.
    if (path.empty() || !WriteReportRows(path, rows))
        return TReportOutcome::WriteFailed;
    return TReportOutcome::Written;
}

} // namespace

// Keeps the bytes when they form well-formed UTF-8 sequences and converts them from Latin-1
// otherwise. The lead byte gives the count of continuation bytes, each of which must be 10xxxxxx.
// For example, a lone 0xE9 has two continuation bytes due but none left, so the name is read as
// Latin-1.
std::string NameAsUtf8(std::string_view bytes)
{
    bool valid = true;
    for (std::size_t i = 0; i < bytes.size() && valid;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const int follow = c < 0x80                 ? 0
                           : c >= 0xC2 && c <= 0xDF ? 1
                           : c >= 0xE0 && c <= 0xEF ? 2
                           : c >= 0xF0 && c <= 0xF4 ? 3
                                                    : -1;
        // For a multi-byte lead, the sequence must end inside the text; ASCII never fails this
        // test.
        if (follow < 0 || i + follow >= bytes.size() + (follow == 0 ? 1 : 0)) {
            valid = false;
            break;
        }
        for (int k = 1; k <= follow; ++k)
            valid = valid && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        i += 1 + follow;
    }
    return valid ? std::string(bytes) : Latin1ToUtf8(bytes);
}

bool IsUntouchedPatchPage(const TPatch& page)
{
    // Built once: a page after Unity(), the state that counts as never patched.
    static const TPatch untouched = [] {
        TPatch p;
        p.Unity();
        return p;
    }();
    return page == untouched;
}

std::array<bool, kPatchPages> PaperworkPagesOf(const TShow& show, TPaperworkPages pages)
{
    // An explicit choice of pages is taken as asked.
    switch (pages) {
    case TPaperworkPages::Page1: return {true, false};
    case TPaperworkPages::Page2: return {false, true};
    case TPaperworkPages::Both: return {true, true};
    case TPaperworkPages::Default: break;
    }
    const bool one = !IsUntouchedPatchPage(show.patches[0]);
    const bool two = !IsUntouchedPatchPage(show.patches[1]);
    // By default, untouched pages are left out, but page 1 is kept when page 2 is untouched too.
    // For example, both untouched gives page 1 only, and only page 2 patched gives page 2 only.
    return {one || !two, two};
}

namespace {

bool Patched(const TPatchEntry& e)
{
    // Parked dimmers count as patched whatever their channel.
    return e.Park || (e.Channel >= 1 && e.Channel <= kChannels);
}

// A dimmer fed by a channel the console does not have (only a damaged or diskette show
// holds one): listed with a remark, never left out.
bool BeyondChannels(const TPatchEntry& e)
{
    return !e.Park && e.Channel > kChannels;
}

// The remark column, only when a row needs it: every other list stays as it always was.
void AddRemarks(std::vector<TReportRow>& rows, const std::vector<std::string>& remarks)
{
    // No remark at all means no extra column. Otherwise remarks must hold one entry per data row,
    // in row order.
    if (std::all_of(remarks.begin(), remarks.end(), [](const std::string& r) { return r.empty(); }))
        return;
    rows[0].push_back(kPaperworkRemarkColumn);
    for (std::size_t r = 1; r < rows.size(); ++r)
        rows[r].push_back(remarks[r - 1]);
}

// A dimmer's row: the three fields that lead (they differ between the lists), then Level,
// Profile, Non-Dim and Park. A parked dimmer is held out of channel control: it is no
// non-dim, whatever the flag it comes back from an unpack with. Built by moves alone: the
// lists run to 2,048 rows.
TReportRow DimmerRow(std::string first, std::string second, std::string third, const TShow& show, const TPatchEntry& e)
{
    TReportRow row;
    row.reserve(7);
    row.push_back(std::move(first));
    row.push_back(std::move(second));
    row.push_back(std::move(third));
    row.push_back(std::to_string(e.Level));
    row.push_back(ProfileName(show, e.Profile));
    row.push_back(YesNo(e.Nondim && !e.Park));
    row.push_back(YesNo(e.Park));
    return row;
}

} // namespace

// Rows follow channel order, and each channel's dimmers follow page then dimmer. Then come dimmers
// on channels beyond the console, sorted by channel, page and dimmer, with a remark. Parked
// dimmers come last, with a blank channel.
std::vector<TReportRow> ChannelHookupRows(const TShow& show, TPaperworkPages pages)
{
    std::vector<TReportRow> rows{{"Channel", "Page", "Dimmer", "Level", "Profile", "Non-Dim", "Park"}};
    rows.reserve(1 + kPatchPages * kDimmers);
    const auto chosen = PaperworkPagesOf(show, pages);
    // Indexed by channel number, so slot 0 stays unused.
    std::array<std::vector<std::pair<int, int>>, kChannels + 1> fed; // channel -> (page, dimmer)
    std::vector<std::pair<int, int>> parked;
    std::vector<std::tuple<int, int, int>> beyond; // (channel, page, dimmer)
    for (int p = 1; p <= kPatchPages; ++p) {
        if (!chosen[p - 1])
            continue;
        for (int d = 1; d <= kDimmers; ++d) {
            const TPatchEntry& e = show.patches[p - 1].dimmer(d);
            if (e.Park)
                parked.emplace_back(p, d);
            else if (Patched(e))
                fed[e.Channel].emplace_back(p, d);
            else if (BeyondChannels(e))
                beyond.emplace_back(e.Channel, p, d);
        }
    }
    std::vector<std::string> remarks;
    // Each row appends its remark in step, keeping remarks aligned with rows for AddRemarks.
    const auto row = [&](std::string channel, int p, int d, const char* remark) {
        rows.push_back(
            DimmerRow(std::move(channel), std::to_string(p), std::to_string(d), show, show.patches[p - 1].dimmer(d)));
        remarks.emplace_back(remark);
    };
    for (int c = 1; c <= kChannels; ++c)
        for (const auto& [p, d] : fed[c])
            row(std::to_string(c), p, d, "");
    // After the console's channels, in the order of theirs.
    std::sort(beyond.begin(), beyond.end());
    for (const auto& [c, p, d] : beyond)
        row(std::to_string(c), p, d, kRemarkBeyondChannels);
    for (const auto& [p, d] : parked)
        row("", p, d, "");
    AddRemarks(rows, remarks);
    return rows;
}

// Page then dimmer order. Dimmers neither patched nor beyond the channels are left out, and a
// parked dimmer shows no channel.
std::vector<TReportRow> DimmerScheduleRows(const TShow& show, TPaperworkPages pages)
{
    std::vector<TReportRow> rows{{"Page", "Dimmer", "Channel", "Level", "Profile", "Non-Dim", "Park"}};
    rows.reserve(1 + kPatchPages * kDimmers);
    const auto chosen = PaperworkPagesOf(show, pages);
    std::vector<std::string> remarks;
    for (int p = 1; p <= kPatchPages; ++p) {
        if (!chosen[p - 1])
            continue;
        for (int d = 1; d <= kDimmers; ++d) {
            const TPatchEntry& e = show.patches[p - 1].dimmer(d);
            const bool beyond = BeyondChannels(e);
            if (!Patched(e) && !beyond)
                continue;
            rows.push_back(DimmerRow(std::to_string(p), std::to_string(d),
                                     e.Park ? std::string() : std::to_string(e.Channel), show, e));
            remarks.emplace_back(beyond ? kRemarkBeyondChannels : "");
        }
    }
    AddRemarks(rows, remarks);
    return rows;
}

// At most kMaxCues cues, in list order. Times and cue numbers go through ReportTenths, and a zero
// link or macro leaves its cell blank.
std::vector<TReportRow> CueSheetRows(const TShow& show)
{
    std::vector<TReportRow> rows{{"Cue", "Label", "Type", "Up", "Up Delay", "Down", "Down Delay", "Link", "Macro"}};
    const TCueList& list = show.cueList;
    const int count = std::min<int>(list.count, kMaxCues);
    for (int k = 1; k <= count; ++k) {
        const TCueRecord& cue = list.cue(k);
        std::string type;
        // A type CueTypeName cannot name is listed by its number rather than ending the list.
        try {
            type = CueTypeName(cue.type);
        } catch (...) {
            type = std::to_string(cue.type);
        }
        rows.push_back({ReportTenths(cue.number), SpreadsheetText(NameAsUtf8(cue.name.view())), type,
                        ReportTenths(cue.timeUp), ReportTenths(cue.delayUp), ReportTenths(cue.timeDown),
                        ReportTenths(cue.delayDown), cue.link != 0 ? ReportTenths(cue.link) : std::string(),
                        cue.macro != 0 ? std::to_string(cue.macro) : std::string()});
    }
    return rows;
}

TReportOutcome PrintChannelHookup(const TShow& show, IUserInterface& ui, const std::string& path, TPaperworkPages pages)
{
    return Write(ChannelHookupRows(show, pages), ui, path, kMsgNothingPatched);
}

TReportOutcome PrintDimmerSchedule(const TShow& show, IUserInterface& ui, const std::string& path,
                                   TPaperworkPages pages)
{
    return Write(DimmerScheduleRows(show, pages), ui, path, kMsgNothingPatched);
}

TReportOutcome PrintCueSheet(const TShow& show, IUserInterface& ui, const std::string& path)
{
    return Write(CueSheetRows(show), ui, path, kMsgNoCues);
}

namespace {

bool RunsAsFormula(std::string_view text)
{
    // Text starting with =, +, -, @, tab or carriage return could be read by a spreadsheet as a
    // formula.
    return !text.empty() &&
           (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t' || text[0] == '\r');
}

} // namespace

std::string SpreadsheetText(std::string text)
{
    // A leading apostrophe makes a spreadsheet keep the cell as text, for example "=A1" becomes
    // "'=A1".
    if (RunsAsFormula(text))
        text.insert(text.begin(), '\'');
    return text;
}

// Times under a minute keep ReportTenths' form. Longer times become minutes:seconds, with tenths
// only when non-zero. For example, 754 tenths gives "1:15.4" and 605 gives "1:00.5".
std::string PaperworkTime(std::uint16_t tenths)
{
    if (tenths < 600)
        return ReportTenths(tenths);
    const int minutes = tenths / 600;
    const int rest = tenths % 600;
    std::string text = std::to_string(minutes) + ':' + (rest < 100 ? "0" : "") + std::to_string(rest / 10);
    if (rest % 10 != 0)
        text += '.' + std::to_string(rest % 10);
    return text;
}

void PaperworkPrintRows(std::vector<TReportRow>& rows, bool cueSheet)
{
    // Row 0 is the header and is left as it is.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        TReportRow& row = rows[r];
        for (std::string& field : row)
            if (field.size() > 1 && field[0] == '\'' && RunsAsFormula(std::string_view(field).substr(1)))
                field.erase(0, 1);
        if (!cueSheet)
            continue;
        // Columns 3 to 6 are the cue sheet's Up, Up Delay, Down and Down Delay.
        for (std::size_t c = 3; c <= 6 && c < row.size(); ++c) {
            // The file holds whole tenths with at most one decimal: "75", "802.4".
            const std::string& t = row[c];
            const auto dot = t.find('.');
            int whole = 0, tenth = 0;
            try {
                whole = std::stoi(t.substr(0, dot));
                tenth = dot == std::string::npos ? 0 : std::stoi(t.substr(dot + 1, 1));
            } catch (...) {
                continue; // not a time this program wrote: printed as it stands
            }
            // "802.4" reads as 802 seconds and 4 tenths, that is 8024 tenths, and prints as
            // "13:22.4". Negative or larger values are printed as they stand.
            if (whole >= 0 && whole <= 6553)
                row[c] = PaperworkTime(static_cast<std::uint16_t>(whole * 10 + tenth));
        }
    }
}

} // namespace lumora
