#pragma once

// The paperwork lists: the patch and the cues as the production's paperwork programs
// take them. Each is a CSV file with one header line of the column names those programs
// use, in UTF-8; the editor prints them through the report engine like every report.

#include "print/ReportFiles.h"
#include "show/Show.h"
#include "show/UserInterface.h"

#include <array>
#include <cstdint>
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

// The last column of a hookup or dimmer schedule that lists a dimmer fed by a channel
// above 512, and what it says there.
inline constexpr const char kPaperworkRemarkColumn[] = "Remark";
inline constexpr const char kRemarkBeyondChannels[] = "channel above 512";

inline constexpr const char kMsgNothingPatched[] = "Nothing to print: no dimmer is patched.";
inline constexpr const char kMsgNoCues[] = "Nothing to print: the show has no cues.";

// ---- Which patch pages the hookup and the dimmer schedule list

enum class TPaperworkPages { Default, Page1, Page2, Both };
// The pages chosen, [0] page 1. Default: the pages that hold a patch other than the
// untouched default (1:1 at full, profile 1, as a new show has it); page 1 when neither does.
std::array<bool, kPatchPages> PaperworkPagesOf(const TShow& show, TPaperworkPages pages);
// True when the page is the untouched 1:1 default.
bool IsUntouchedPatchPage(const TPatch& page);

// ---- The lists' rows (the first row is the header line)

// Header: Channel, Page, Dimmer, Level, Profile, Non-Dim, Park. By channel, the patched
// dimmers it feeds on the pages chosen, page 1 first; dimmers fed by a channel above 512
// (only a damaged or diskette show holds one) after them, then parked dimmers (fed by no
// channel). A list with a dimmer above 512 has a last column, Remark, that says so.
std::vector<TReportRow> ChannelHookupRows(const TShow& show, TPaperworkPages pages = TPaperworkPages::Default);
// Header: Page, Dimmer, Channel, Level, Profile, Non-Dim, Park. Every patched or parked
// dimmer of the pages chosen, page by page, and with a Remark column as the hookup's any
// dimmer fed by a channel above 512.
std::vector<TReportRow> DimmerScheduleRows(const TShow& show, TPaperworkPages pages = TPaperworkPages::Default);
// Header: Cue, Label, Type, Up, Up Delay, Down, Down Delay, Link, Macro. Times in seconds.
std::vector<TReportRow> CueSheetRows(const TShow& show);

// Writes the list's file at path; a show with nothing to list is told so on ui.
TReportOutcome PrintChannelHookup(const TShow& show, IUserInterface& ui, const std::string& path,
                                  TPaperworkPages pages = TPaperworkPages::Default);
TReportOutcome PrintDimmerSchedule(const TShow& show, IUserInterface& ui, const std::string& path,
                                   TPaperworkPages pages = TPaperworkPages::Default);
TReportOutcome PrintCueSheet(const TShow& show, IUserInterface& ui, const std::string& path);

// ---- Spreadsheet safety and the printed page

// A text of the show (a name) as a spreadsheet cell: one that a spreadsheet program
// would run as a formula (it starts with =, +, -, @, a tab or a CR) gets a ' before it.
// The lists' numbers are the program's own and never need it.
std::string SpreadsheetText(std::string text);
// The rows as the printed page shows them: texts without that guard, and on the cue
// sheet (times are columns 3 to 6) times of a minute or more as m:ss ("1:15", "13:24.2").
void PaperworkPrintRows(std::vector<TReportRow>& rows, bool cueSheet);
// Tenths of a second as the printed cue sheet shows them: "2.5", "59.9", "1:00", "13:24.2".
std::string PaperworkTime(std::uint16_t tenths);

// A console name (single bytes) as UTF-8: valid UTF-8 as it stands, other bytes as Latin-1.
std::string NameAsUtf8(std::string_view bytes);

} // namespace lumora
