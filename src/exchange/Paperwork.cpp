#include "exchange/Paperwork.h"

#include "cues/CueList.h"
#include "cues/CueReports.h"
#include "show/ValueHelpers.h"

namespace lumora {

namespace {

std::string ProfileName(const TShow& show, int zeroBased)
{
    if (zeroBased < 0 || zeroBased >= kProfiles)
        return std::to_string(zeroBased + 1);
    const TProfile& profile = show.profiles[zeroBased];
    return profile.name.empty() ? "Profile " + std::to_string(zeroBased + 1) : NameAsUtf8(profile.name.view());
}

std::string YesNo(bool on)
{
    return on ? "Yes" : "No";
}

TReportOutcome Write(const std::vector<TReportRow>& rows, IUserInterface& ui, const std::string& path,
                     const char* nothing)
{
    if (rows.size() <= 1) {
        ui.warning(nothing);
        return TReportOutcome::NothingToPrint;
    }
    if (path.empty() || !WriteReportRows(path, rows))
        return TReportOutcome::WriteFailed;
    return TReportOutcome::Written;
}

} // namespace

std::string NameAsUtf8(std::string_view bytes)
{
    bool valid = true;
    for (std::size_t i = 0; i < bytes.size() && valid;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const int follow = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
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

std::vector<TReportRow> ChannelHookupRows(const TShow& show)
{
    std::vector<TReportRow> rows{{"Channel", "Page", "Dimmer", "Level", "Profile", "Non-Dim", "Park"}};
    std::array<std::vector<std::pair<int, int>>, kChannels + 1> fed; // channel -> (page, dimmer)
    std::vector<std::pair<int, int>> parked;
    for (int p = 1; p <= kPatchPages; ++p)
        for (int d = 1; d <= kDimmers; ++d) {
            const TPatchEntry& e = show.patches[p - 1].dimmer(d);
            if (e.Park)
                parked.emplace_back(p, d);
            else if (e.Channel >= 1 && e.Channel <= kChannels)
                fed[e.Channel].emplace_back(p, d);
        }
    const auto row = [&](const std::string& channel, int p, int d) {
        const TPatchEntry& e = show.patches[p - 1].dimmer(d);
        rows.push_back({channel, std::to_string(p), std::to_string(d), std::to_string(e.Level),
                        ProfileName(show, e.Profile), YesNo(e.Nondim), YesNo(e.Park)});
    };
    for (int c = 1; c <= kChannels; ++c)
        for (const auto& [p, d] : fed[c])
            row(std::to_string(c), p, d);
    for (const auto& [p, d] : parked)
        row("", p, d);
    return rows;
}

std::vector<TReportRow> DimmerScheduleRows(const TShow& show)
{
    std::vector<TReportRow> rows{{"Page", "Dimmer", "Channel", "Level", "Profile", "Non-Dim", "Park"}};
    for (int p = 1; p <= kPatchPages; ++p)
        for (int d = 1; d <= kDimmers; ++d) {
            const TPatchEntry& e = show.patches[p - 1].dimmer(d);
            if (!e.Park && (e.Channel < 1 || e.Channel > kChannels))
                continue;
            rows.push_back({std::to_string(p), std::to_string(d), e.Park ? std::string() : std::to_string(e.Channel),
                            std::to_string(e.Level), ProfileName(show, e.Profile), YesNo(e.Nondim), YesNo(e.Park)});
        }
    return rows;
}

std::vector<TReportRow> CueSheetRows(const TShow& show)
{
    std::vector<TReportRow> rows{
        {"Cue", "Label", "Type", "Up", "Up Delay", "Down", "Down Delay", "Link", "Macro"}};
    const TCueList& list = show.cueList;
    const int count = std::min<int>(list.count, kMaxCues);
    for (int k = 1; k <= count; ++k) {
        const TCueRecord& cue = list.cue(k);
        std::string type;
        try {
            type = CueTypeName(cue.type);
        } catch (...) {
            type = std::to_string(cue.type);
        }
        rows.push_back({ReportTenths(cue.number), NameAsUtf8(cue.name.view()), type, ReportTenths(cue.timeUp),
                        ReportTenths(cue.delayUp), ReportTenths(cue.timeDown), ReportTenths(cue.delayDown),
                        cue.link != 0 ? ReportTenths(cue.link) : std::string(),
                        cue.macro != 0 ? std::to_string(cue.macro) : std::string()});
    }
    return rows;
}

TReportOutcome PrintChannelHookup(const TShow& show, IUserInterface& ui, const std::string& path)
{
    return Write(ChannelHookupRows(show), ui, path, kMsgNothingPatched);
}

TReportOutcome PrintDimmerSchedule(const TShow& show, IUserInterface& ui, const std::string& path)
{
    return Write(DimmerScheduleRows(show), ui, path, kMsgNothingPatched);
}

TReportOutcome PrintCueSheet(const TShow& show, IUserInterface& ui, const std::string& path)
{
    return Write(CueSheetRows(show), ui, path, kMsgNoCues);
}

} // namespace lumora
