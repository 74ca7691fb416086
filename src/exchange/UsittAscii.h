#pragma once

// USITT ASCII (the lighting consoles' plain-text show format, version 3.0): writing a
// show as text, reading such a text into what it gives within this console's limits,
// with every decision the reading takes written down, and taking that into a show.
//
// What the standard keywords cannot carry (the hard/tracked mask, cue types and macros,
// sub types and hold times, patch profiles, non-dim and park, patch entries outside the
// console's ranges, effects, macros, profile curves, the Quorvel data, the show notes and
// the bytes of the show image that no screen shows) travels in the program's own
// keywords: `$LUMORA...` opens a record of its own, `$$LUMORA...` is a line of its own
// inside a record or between records. Other readers skip them, as this one skips other
// makers' keywords.

#include "show/LumoraError.h"
#include "show/Show.h"
#include "show/ShowImage.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class TEditorState;

// ---- Writing

struct TAsciiExportOptions {
    bool percent = false; // levels in percent (exact to a byte) rather than `Hxx`
    // What the show file holds besides the show itself, so that an import as a new show
    // gives back every byte: the show notes, and the image whose bytes no compile writes
    // (what the show was read with) go along when given.
    const std::string* notes = nullptr;
    const TShowImage* image = nullptr;
};

// The whole show: IDENT, MANUFACTURER, CONSOLE, CLEAR ALL, the patch, cues, subs and the
// program's own records, then ENDDATA. Lines of at most 80 printable ASCII characters,
// each ended by CR LF.
std::string ExportUsittAscii(const TShow& show, const TAsciiExportOptions& options = {});

// ---- Reading

inline constexpr std::size_t kAsciiLineLimit = 80;
// The largest text read: a full show of this console is about 5 MB; anything past this
// is refused with the reason before a line is read.
inline constexpr std::size_t kAsciiSizeLimit = std::size_t{64} << 20;
inline constexpr const char kAsciiTooLarge[] =
    "This file is too large to import: more than 64 MiB (a full show is about 5 MB of USITT ASCII).";

// Skipped: something of the file was not taken. Changed: taken, but not as the file
// gives it. Notice: said for the record.
enum class TAsciiNoteKind { Skipped, Changed, Notice };

// One decision, with the lines it was taken on. A decision that repeats (another maker's
// keyword, the same reason for many cues) is one note: its first lines, how many more
// there are, and for many cues the first and how many more ("cue 1.25 and 3 more
// skipped: ...").
struct TAsciiNote {
    TAsciiNoteKind kind = TAsciiNoteKind::Notice;
    std::string text;
    std::vector<int> lines;
    int moreLines = 0; // lines beyond those kept in `lines`
};

// A note's lines kept one by one; the rest are counted.
inline constexpr std::size_t kAsciiNoteLinesKept = 8;

struct TAsciiCounts {
    int cues = 0, cuesSkipped = 0;
    int cueLists = 0, cueListsSkipped = 0; // the list taken (one at most) and the others
    int parts = 0;                         // parts of multipart cues joined into their cue
    int chaseEffects = 0;                  // chasers of the file taken as effects
    // Skipped, as are the ones below that say so.
    int groups = 0;                  // the standard's GROUP and makers' $GROUP records
    int chases = 0;                  // other makers' chases and effects, chasers that fit no effect
    int masterPages = 0;             // master and sub pages (pages, not their items)
    int independents = 0;            // and of those, how many hold channels:
    int independentsWithChannels = 0;
    int fixturePatches = 0; // makers' fixture patch records ($PATCH)
    int curves = 0;         // makers' curves ($CURVE)
    int personalities = 0;  // makers' fixture personalities ($PERSONALITY)
    int cueWaits = 0;       // cues with a wait or follow-on time this console has no place for
    int subs = 0, subsSkipped = 0;
    int patchEntries = 0, patchSkipped = 0;
    int ownRecords = 0, ownSkipped = 0; // effects, macros, profiles, Quorvel data, notes, image bytes
    int settings = 0;                   // SET lines: no console settings are taken
    int charactersReplaced = 0;         // characters of texts this console cannot hold
    int unknownKeywords = 0;
    int otherMakers = 0;   // other makers' $ and $$ keywords (a $ record counts once)
    int valuesSkipped = 0; // channel levels and other values that could not be taken

    TAsciiCounts& operator+=(const TAsciiCounts& other);
};

// What a cue record of the file says, beyond its fields: which fields it gives (a cue
// that lands as moves on this show's cues takes those alone), the channels it names and
// the channels its maker says move in it.
enum TAsciiGiven : std::uint8_t {
    kGivenName = 1,
    kGivenUp = 2,
    kGivenDown = 4,
    kGivenLink = 8,
    kGivenMacro = 16,
    kGivenType = 32, // our own type and hard levels ($$LUMORATYPE, $$LUMORAHARD)
};

struct TAsciiCue {
    TCueRecord record;
    int line = 0;
    int slot = 0;             // its place in the show's list, when the file gives it (our own files)
    std::uint8_t given = 0;   // TAsciiGiven bits
    int stepTime = -1;        // a chaser step's time in tenths ($$STEPTIME), -1: none
    bool chanMove = false;    // a maker's $$ChanMove names the channels that move in it:
    std::array<std::uint8_t, kChannels / 8> moves{}; // those channels (bit order as a hard mask)
    std::array<std::uint8_t, kChannels / 8> named{}; // the channels its CHAN lines name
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

// How the file writes a cue list: as CUE records with a list number (`CUE 5 2`, a list
// a maker's `$CueList 2` or `$Cue LIST 2` announces), or as a maker's `$SEQUENCE 2` with
// its `$CUE 2 x` steps; a sequence with a step time (or one its maker calls a chase) is
// a chaser.
enum class TAsciiListKind { CueList, Sequence, Chaser };

// The cues of one cue list of the file (`CUE 5 2` is cue 5 of list 2; a cue without a
// list number belongs to list 1, or to the list a maker's `$CueList` announced last),
// with the decisions taken on them: they count only when the list is taken.
struct TAsciiCueList {
    int number = 1;
    int line = 0; // where the file first names it
    TAsciiListKind kind = TAsciiListKind::CueList;
    std::string name;              // the TEXT of its announcing record (the console's characters)
    int stepTime = -1;             // a chaser's step time for every step, in tenths; -1: none given
    std::vector<TAsciiCue> cues;   // ascending numbers 0.1..999.9, each number once: what a merge takes
    std::vector<TAsciiNote> notes; // the decisions on its cue records
    TAsciiCounts counts;
    // Merging by number needs each number once and within 0.1..999.9: what did not fit.
    std::vector<TAsciiNote> mergeNotes;
    int mergeSkipped = 0;
    // The cues as the show listed them, when the file says (our own files: a show read
    // from a diskette may hold its cues out of order, a number twice or above 999.9): a
    // new show takes them so. Empty otherwise.
    std::vector<TAsciiCue> asListed;
};

// "cue list", "sequence", "chaser".
std::string_view AsciiListKindText(TAsciiListKind kind);
// "List 2: sequence, 12 cues", "List 5: chaser, 8 steps".
std::string AsciiListChoiceText(const TAsciiCueList& list);

// A CLEAR line: what it clears depends on where the file goes.
struct TAsciiClear {
    std::string text; // what follows CLEAR, as given ("All", "PATCH 1")
    std::string item; // upper case: "ALL", "PATCH", ...
    std::string page; // as given; empty when none
    int line = 0;
};

// A run of bytes of the show image that no compile writes, at its offset in the show
// file's layout.
struct TAsciiImageBytes {
    std::size_t offset = 0;
    std::vector<std::uint8_t> bytes;
    int line = 0;
};

// What a file gives, already within this console's limits.
struct TAsciiFile {
    std::string manufacturer, console;   // as UTF-8, for showing
    bool utf8 = false;                   // its texts are UTF-8 (converted to the console's characters)
    bool mixed = false;                  // some of its lines are UTF-8, others another code page
    bool clearsAll = false;              // it starts with CLEAR ALL: a whole show, best taken as a new one
    std::vector<TAsciiCueList> cueLists; // in the order the file first names them
    std::vector<TAsciiClear> clears;
    std::vector<TAsciiSub> subs;       // each page and number once, in file order
    std::array<bool, 2> patchPages{};  // the pages the file patches
    std::vector<TAsciiDimmer> dimmers; // each dimmer of a page once
    std::vector<TAsciiNumbered<TProfile>> profiles;
    std::vector<TAsciiNumbered<TEffect>> effects;
    std::vector<TAsciiNumbered<TMacro>> macros;
    std::vector<TAsciiNumbered<TQVType>> qvTypes;
    std::vector<TAsciiNumbered<TQVDevice>> qvDevices;
    std::vector<TAsciiNumbered<TQVAction>> qvActions;
    std::vector<TAsciiNumbered<TQVPosition>> qvPositions;
    bool hasShowNotes = false;
    std::string showNotes; // the show notes, as the notes block holds them
    int showNotesLine = 0;
    bool hasImage = false; // the file carries the image bytes no compile writes (zero where no run is given)
    std::vector<TAsciiImageBytes> image;
    int imageLine = 0;
    std::vector<TAsciiNote> notes; // the decisions outside the cue lists
    TAsciiCounts counts;
};

// Reads a USITT ASCII text by the standard's rules: keywords in any case and compared on
// their first 10 characters; space, tab, comma, `/`, `;`, `<`, `=`, `>` and `@` as
// delimiters; `!` comments; LF, CR or CR LF line ends; reading stops at ENDDATA. A text
// in UTF-8 (or UTF-16 with its byte order mark) has its texts converted to the console's
// characters (Latin-1); in a file that mixes UTF-8 and another code page each text is
// read in the encoding its line shows. A text that is not USITT ASCII at all (no IDENT
// before its data, binary data) or is larger than kAsciiSizeLimit raises ELumoraError
// with the reason, and nothing is taken.
TAsciiFile ReadUsittAscii(std::string_view text);

// ---- Taking a file into a show

enum class TAsciiTarget {
    OpenShow, // cues land on the show's as chosen (TAsciiLanding); subs, dimmers and records the file names replaced
    NewShow,  // a new show first; a patch page the file patches starts with no dimmer patched
};

// How the file's cues land on the show's cues.
enum class TAsciiLanding {
    Default, // Moves into the open show, AsFile as a new show or for a file that starts with CLEAR ALL
    // "as moves on this show's cues": a cue keeps its type; where the file's level differs
    // from the level the cue has now it becomes a hard level, as typed into the cue
    // editor; channels the file does not name keep what they have; a cue the show does not
    // have comes in as Insert Cue makes one (a Track cue after the cue before it).
    Moves,
    // "as the file gives them": each cue a Preset of the levels the file names, the rest
    // at 0, replacing the show's cue of its number.
    AsFile,
};
inline constexpr const char kAsciiLandMoves[] = "as moves on this show's cues";
inline constexpr const char kAsciiLandAsFile[] = "as the file gives them";

struct TAsciiImportOptions {
    TAsciiTarget target = TAsciiTarget::OpenShow;
    int cueList = 0; // the file's cue list to take; 0 (or one the file does not hold): the first in the file
    TAsciiLanding landing = TAsciiLanding::Default;
    int chaseEffect = 0; // the effect the first chaser goes into; 0: the first free effect
};

// The landing an import takes: the one chosen, or for Default the one that fits where the
// file goes.
TAsciiLanding AsciiLandingOf(const TAsciiFile& file, const TAsciiImportOptions& options);
// "as moves on this show's cues", "as the file gives them".
const char* AsciiLandingText(TAsciiLanding landing);

// The cue list an import takes: the one chosen when the file holds it, else the first
// that is not a chaser (nullptr when there is none: a file of chasers alone brings effects).
const TAsciiCueList* ChosenCueList(const TAsciiFile& file, int cueList);

// Takes what the file gives into the show, as one change: the cue list chosen, landing as
// chosen, and the file's other chasers as chase effects; the decisions of the lists
// taken, and what did not fit (the show holds at most 1,000 cues, 50 effects), are added
// to notes and counts.
void ApplyUsittAscii(TShow& show, const TAsciiFile& file, const TAsciiImportOptions& options,
                     std::vector<TAsciiNote>& notes, TAsciiCounts& counts);
inline void ApplyUsittAscii(TShow& show, const TAsciiFile& file, TAsciiTarget target, std::vector<TAsciiNote>& notes,
                            TAsciiCounts& counts)
{
    ApplyUsittAscii(show, file, TAsciiImportOptions{target}, notes, counts);
}
// The same into the editor's show, with what the show file holds besides the show: the
// Quorvel devices' spare words of the devices the file names go into the image, and as
// a new show the show notes and the image bytes no compile writes are the file's.
void ApplyUsittAscii(TEditorState& state, const TAsciiFile& file, const TAsciiImportOptions& options,
                     std::vector<TAsciiNote>& notes, TAsciiCounts& counts);

// The report: one line per note ("line 12: cue 1.25 skipped: ..."), in line order, then
// one line of counts.
std::string AsciiReportText(const std::vector<TAsciiNote>& notes, const TAsciiCounts& counts);
// "Taken: 12 cues, 1 sub, ...; skipped: 1 group, 2 values." (counts as words: "1 cue").
std::string AsciiCountsLine(const TAsciiCounts& counts);
// "line 12", "lines 3, 7, 9", "lines 3, 7, 9 and 12 more" (more: lines beyond those given).
std::string AsciiLinesText(const std::vector<int>& lines, int more = 0);
// The notes in the report's order: by their first line; on one line, what was skipped
// or changed before what is only said.
std::vector<const TAsciiNote*> AsciiNotesInOrder(const std::vector<TAsciiNote>& notes);
// The report's note line: "line 12: cue 1.25 skipped: ...".
std::string AsciiNoteLine(const TAsciiNote& note);

} // namespace lumora
