#pragma once

// The paperwork lists: the patch and the cues as the production's paperwork programs
// take them. Each is a CSV file with one header line of the column names those programs
// use, in UTF-8; the editor prints them through the report engine like every report.

#include "print/ReportFiles.h"
#include "show/Show.h"
#include "show/UserInterface.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumora {

inline constexpr const char kChannelHookupFile[] = "rptHookup.tmp";
inline constexpr const char kDimmerScheduleFile[] = "rptDimmers.tmp";
inline constexpr const char kCueSheetFile[] = "rptCueSheet.tmp";

inline constexpr const char kChannelHookupTitle[] = "Channel Hookup";
inline constexpr const char kDimmerScheduleTitle[] = "Dimmer Schedule";
inline constexpr const char kCueSheetTitle[] = "Cue Sheet";

inline constexpr const char kMsgNothingPatched[] = "Nothing to print: no dimmer is patched.";
inline constexpr const char kMsgNoCues[] = "Nothing to print: the show has no cues.";

// Header: Channel, Page, Dimmer, Level, Profile, Non-Dim, Park. By channel, the dimmers
// it feeds on page 1 then page 2; parked dimmers (fed by no channel) after them.
std::vector<TReportRow> ChannelHookupRows(const TShow& show);
// Header: Page, Dimmer, Channel, Level, Profile, Non-Dim, Park. Every patched or parked
// dimmer of page 1, then page 2.
std::vector<TReportRow> DimmerScheduleRows(const TShow& show);
// Header: Cue, Label, Type, Up, Up Delay, Down, Down Delay, Link, Macro. Times in seconds.
std::vector<TReportRow> CueSheetRows(const TShow& show);

// Writes the list's file at path; a show with nothing to list is told so on ui.
TReportOutcome PrintChannelHookup(const TShow& show, IUserInterface& ui, const std::string& path);
TReportOutcome PrintDimmerSchedule(const TShow& show, IUserInterface& ui, const std::string& path);
TReportOutcome PrintCueSheet(const TShow& show, IUserInterface& ui, const std::string& path);

// A console name (single bytes) as UTF-8: valid UTF-8 as it stands, other bytes as Latin-1.
std::string NameAsUtf8(std::string_view bytes);

} // namespace lumora
