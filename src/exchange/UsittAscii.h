#pragma once

// USITT ASCII (the lighting consoles' plain-text show format, version 3.0): writing a
// show as text, reading such a text into what it gives within this console's limits,
// with every decision the reading takes written down, and taking that into a show.
//
// What the standard keywords cannot carry (the hard/tracked mask, cue types and macros,
// sub types and hold times, patch profiles, non-dim and park, effects, macros, profile
// curves and the Quorvel data) travels in the program's own keywords: `$LUMORA...` opens
// a record of its own, `$$LUMORA...` is a line of its own inside a record or between
// records. Other readers skip them, as this one skips other makers' keywords.

#include "show/LumoraError.h"
#include "show/Show.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// ---- Writing

struct TAsciiExportOptions {
    bool percent = false; // levels in percent (exact to a byte) rather than `Hxx`
};

// The whole show: IDENT, MANUFACTURER, CONSOLE, CLEAR ALL, the patch, cues, subs and the
// program's own records, then ENDDATA. Lines of at most 80 printable ASCII characters,
// each ended by CR LF.
std::string ExportUsittAscii(const TShow& show, const TAsciiExportOptions& options = {});

// ---- Reading

inline constexpr std::size_t kAsciiLineLimit = 80;

enum class TAsciiNoteKind { Skipped, Changed, Notice };

// One decision, with the lines it was taken on (a note that repeats, such as another
// maker's keyword, is written once with all its lines).
struct TAsciiNote {
    TAsciiNoteKind kind = TAsciiNoteKind::Notice;
    std::string text;
    std::vector<int> lines;
};

struct TAsciiCounts {
    int cues = 0, cuesSkipped = 0;
    int parts = 0; // parts of multipart cues joined into their cue
    int groups = 0; // skipped
    int subs = 0, subsSkipped = 0;
    int patchEntries = 0, patchSkipped = 0;
    int ownRecords = 0, ownSkipped = 0; // effects, macros, profiles, Quorvel data
    int unknownKeywords = 0;
    int otherMakers = 0; // other makers' $ and $$ keywords (a $ record counts once)
    int valuesSkipped = 0; // channel levels and other values that could not be taken
};

struct TAsciiCue {
    TCueRecord record;
    int line = 0;
};
struct TAsciiSub {
    int page = 0, number = 0; // 1-based
    TSub sub;
    int line = 0;
};
struct TAsciiDimmer {
    int page = 0, dimmer = 0; // 1-based
    TPatchEntry entry;
};
template <class T> struct TAsciiNumbered {
    int number = 0; // 1-based
    T value;
};

// What a file gives, already within this console's limits.
struct TAsciiFile {
    std::string manufacturer, console;
    std::vector<TAsciiCue> cues; // ascending numbers, each number once
    std::vector<TAsciiSub> subs; // each page and number once, in file order
    std::array<bool, 2> patchPages{}; // the pages the file patches
    std::vector<TAsciiDimmer> dimmers; // each dimmer of a page once
    std::vector<TAsciiNumbered<TProfile>> profiles;
    std::vector<TAsciiNumbered<TEffect>> effects;
    std::vector<TAsciiNumbered<TMacro>> macros;
    std::vector<TAsciiNumbered<TQVType>> qvTypes;
    std::vector<TAsciiNumbered<TQVDevice>> qvDevices;
    std::vector<TAsciiNumbered<TQVAction>> qvActions;
    std::vector<TAsciiNumbered<TQVPosition>> qvPositions;
    std::vector<TAsciiNote> notes;
    TAsciiCounts counts;
};

// Reads a USITT ASCII text by the standard's rules: keywords in any case and compared on
// their first 10 characters; space, tab, comma, `/`, `;`, `<`, `=`, `>` and `@` as
// delimiters; `!` comments; LF, CR or CR LF line ends; reading stops at ENDDATA. A text
// that is not USITT ASCII at all (no IDENT before its data, binary data) raises
// ELumoraError with the reason, and nothing is taken.
TAsciiFile ReadUsittAscii(std::string_view text);

// ---- Taking a file into a show

enum class TAsciiTarget {
    OpenShow, // cues merged by number (the file's replace the show's); subs, dimmers and records the file names replaced
    NewShow,  // a new show first; a patch page the file patches starts with no dimmer patched
};

// Takes what the file gives into the show, as one change; what did not fit (the show
// holds at most 1,000 cues) is added to notes and counts.
void ApplyUsittAscii(TShow& show, const TAsciiFile& file, TAsciiTarget target, std::vector<TAsciiNote>& notes,
                     TAsciiCounts& counts);

// The report: one line per note ("line 12: cue 1.25 skipped: ..."), in line order, then
// one line of counts.
std::string AsciiReportText(const std::vector<TAsciiNote>& notes, const TAsciiCounts& counts);
std::string AsciiCountsLine(const TAsciiCounts& counts);
// "line 12", "lines 3, 7, 9", "lines 3, 7, 9 and 12 more".
std::string AsciiLinesText(const std::vector<int>& lines);

} // namespace lumora
