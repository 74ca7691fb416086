#pragma once

// The pieces the USITT ASCII reader is made of: the field parsers (numbers, times,
// levels, hex, text) and the reader that walks the text record by record. Only the
// reader's own files include this; the rest of the program calls ReadUsittAscii.

#include "exchange/AsciiKeywords.h"
#include "exchange/UsittAscii.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::ascii_read {

using namespace lumora::ascii;

inline constexpr std::string_view kNotAscii = "This is not a USITT ASCII file: ";

// ---- Fields

// Blanks and the punctuation that separates a line's words.
bool IsDelimiter(char c);

// How our own keywords compare: their first 10 characters (they are upper case already).
constexpr std::string_view Key(std::string_view keyword)
{
    return keyword.substr(0, 10);
}

// The keyword's first 10 characters in upper case, into a buffer that is reused.
void KeyInto(std::string_view word, std::string& key);

// Control characters other than tab, form feed and line ends do not occur in a text file.
constexpr bool IsBinaryByte(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F;
}

// "12", "12.5", "0.25": a decimal number as a whole part and up to 4 decimals (in ten
// thousandths); false when it is not one.
bool ParseDecimal(std::string_view text, std::int64_t& tenThousandths, bool& finer);

// A cue number in tenths 1..9999, or the reason it is not one.
std::optional<int> CueNumber(std::string_view text, std::string& why);

// A cue number or link as a show may hold it: tenths 1..65535 ("6553.5"); nothing when it
// is not one.
std::optional<int> ListedNumber(std::string_view text);

// A whole number 0..limit; nothing when it is not one or is larger.
std::optional<int> Whole(std::string_view text, int limit);

struct TTime {
    int tenths = 0;
    bool rounded = false;
    bool clipped = false;
};

// "5", "0.5", "1:30", "1:30.5", "1:02:03": seconds, or minutes and seconds (hours too).
// After a colon come two digits below 60: "1:99" and "1:5" are not times.
std::optional<TTime> ParseTime(std::string_view text);

// A level: `H` and hex digits for the byte itself, or a percent (whole percents as the
// console's level table types them, finer ones to the nearest byte).
std::optional<std::uint8_t> ParseLevel(std::string_view text, bool& clipped);

// A patch level in percent 0..100 as the patch stores it.
std::optional<std::uint8_t> ParsePatchPercent(std::string_view text, bool& changed);

// Pairs of hex digits as bytes; nothing when the text is not that.
std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view text);

// Tenths of a second as "12" or "12.5".
std::string TenthsText(int tenths);

// ---- Text

// What a text is made of, in one pass: the line of its first binary byte (0: none), and
// its encodings: whether it is UTF-8 (at least one multi-byte sequence, and every byte
// above 127 in a valid one), and the first line that shows UTF-8 and the first that
// shows another code page (a byte above 127 in no valid sequence); both: it mixes them.
struct TTextScan {
    int binaryLine = 0;
    bool utf8 = false;
    int firstUtf8Line = 0, firstCodePageLine = 0;
};
TTextScan ScanText(std::string_view text);

// A text that is UTF-8 and needs it: a multi-byte sequence, every byte above 127 in one.
bool IsUtf8Text(std::string_view text);

// UTF-8 (valid or not: a byte that starts no valid sequence is taken as Latin-1) in the
// console's characters (Latin-1): a character it cannot hold becomes `?`; replaced
// counts them and unheld collects them as UTF-8.
std::string Utf8ToConsole(std::string_view text, int& replaced, std::string& unheld);

// UTF-16 code units (after a byte order mark) as UTF-8; a lone surrogate or a last odd
// byte becomes U+FFFD and is counted in bad.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, int& bad);
// A maker's `$$UText` value: UTF-16 code units as four hex digits each
// ("0047007200f600df0065" is "Größe"), as UTF-8; nothing when the text is not that.
std::optional<std::string> HexUtf16ToUtf8(std::string_view text);

// ---- Notes

// Adds a line to a note: the first kAsciiNoteLinesKept one by one, the rest counted.
void AddNoteLine(TAsciiNote& note, int line);
// "cue 1.25 skipped: ..." for one subject, "cue 1.25 and 3 more skipped: ..." for more.
std::string SubjectsText(const std::string& first, int subjects, std::string_view rest);

// The notes of one list of decisions, each decision once: the same text again adds its
// line; the same decision on another subject (rest the same) adds the subject. Past
// kNotesListed decisions the rest are counted in one note, so that no file makes a report
// longer than that.
class TNoteBook {
public:
    static constexpr std::size_t kNotesListed = 1000;
    void add(std::vector<TAsciiNote>& notes, TAsciiNoteKind kind, int line, const std::string& text);
    void addOn(std::vector<TAsciiNote>& notes, TAsciiNoteKind kind, int line, const std::string& subject,
               const std::string& rest);
    void clear() { *this = TNoteBook(); }

private:
    struct TAt {
        std::size_t index = 0;
        int lastLine = -1;
        std::string first, last; // the first and the latest subject ("cue 1.25"); empty for a plain text
        int subjects = 0;
    };
    TAt* find(std::vector<TAsciiNote>& notes, TAsciiNoteKind kind, const std::string& key, int line);

    std::map<std::string, TAt> m_at;
    std::size_t m_overflow = static_cast<std::size_t>(-1); // the note that counts the rest
    int m_unlisted = 0;
};

// ---- The reader

enum class TRecord { None, Cue, Sub, Group, Foreign, Own, Skipped };

enum class TOwnKind { Profile, Effect, Macro, QvType, QvDevice, QvAction, QvPosition, Notes, Image };

// What another maker's record is, by its keyword: what a designer would miss, or a cue
// list it announces.
enum class TForeignKind {
    Other,
    Chase,
    MasterPage,
    Independent,
    Group,
    FixturePatch,
    Curve,
    Personality,
    List, // `$CueList N`, `$Cue LIST N`, `$SEQUENCE N`: a cue list of the file, read from its cues
};

struct TOwnBuild {
    TOwnKind kind = TOwnKind::Profile;
    int number = 0;
    int line = 0;
    std::optional<std::string> text, exactName;
    std::optional<int> type, steps, time;
    std::vector<std::uint8_t> data;
    bool bad = false;
};

// A text a cue or sub gives for its name, and the line it is on.
struct TNameText {
    std::string text; // as in the file (bytes; a maker's $$UText in hex already as UTF-8)
    std::string key;  // the keyword that gave it: "TEXT", "$$UTEXT", ...
    int line = 0;
};

// Beyond these a file's cues and cue lists are counted, not kept: a real show has far
// fewer, and a file of a million cues is read in bounded memory.
inline constexpr std::size_t kKeptCueLimit = 65536;
inline constexpr std::size_t kCueListLimit = 1000;
inline constexpr const char kKeptCueLimitText[] = "65,536";
inline constexpr const char kCueListLimitText[] = "1,000";

class TReader {
public:
    TAsciiFile read(std::string_view text);

private:
    // ---- Notes: into the cue list being read, or the file's own
    struct TSink {
        std::vector<TAsciiNote>* notes;
        TNoteBook* book;
        TAsciiCounts* counts;
    };
    TSink sink();
    // The notes of a cue whose number is above 999.9 wait until its record tells whether
    // it is ours (a cue as a show listed it) or is skipped.
    void flushProvisional();
    TAsciiCounts& counts() { return *sink().counts; }
    void note(TAsciiNoteKind kind, int line, const std::string& text);
    // A decision on one subject ("cue 5"): the same decision on many is one note.
    void noteOn(TAsciiNoteKind kind, int line, const std::string& subject, const std::string& rest);
    void skipValue(int line, const std::string& text)
    {
        ++counts().valuesSkipped;
        note(TAsciiNoteKind::Skipped, line, text);
    }
    // A decision on the record being read ("cue 5: DOWN time ..."): the same decision on
    // many records is one note, so that a fault every cue repeats is said once.
    void noteOnRecord(TAsciiNoteKind kind, int line, const std::string& rest)
    {
        noteOn(kind, line, m_recordName, ": " + rest);
    }
    void skipValueOnRecord(int line, const std::string& rest)
    {
        ++counts().valuesSkipped;
        noteOnRecord(TAsciiNoteKind::Skipped, line, rest);
    }

    // ---- Lines
    void dataLine(int line, std::string_view raw);
    void endRecord();
    void endCue();
    void keepCue();
    void endForeign();
    void endOwn();
    // A cue record: number as given, and the list it belongs to (its number as given, for
    // the report; empty: the list a maker announced last, or 1).
    void startCue(int line, std::string_view given, std::string_view listGiven);
    void startSub(int line);
    void startOwn(int line, TOwnKind kind, int limit, std::string_view what);
    void startForeign(int line, const std::string& key);
    // A maker's cue list record: `$CueList N` and `$Cue LIST N` announce the list the CUE
    // records after them belong to; `$SEQUENCE N` is a list whose steps are `$CUE N x`.
    void startList(int line, std::string_view given, TAsciiListKind kind);
    void cueLine(int line, const std::string& key);
    void subLine(int line, const std::string& key);
    void ownLine(int line, const std::string& key);
    void foreignLine(int line, const std::string& key);
    void patchLine(int line);
    void ownPatchLine(int line, const std::string& key);
    void clearLine(int line);
    void otherMaker(int line, bool primary);
    void unknown(int line);
    // A cue's wait or follow-on: a time this console has no place for unless it is 0.
    void waitLine(int line, const char* what);
    void partLine(int line);
    void textLine(int line, std::optional<TNameText>& into, const std::string& key);

    // The index of list `number` (made when new; -1 past kCueListLimit).
    int listOf(int number, int line);

    // A level pair list (CHAN): level into levels, channel marked in given.
    void channels(int line, std::array<std::uint8_t, kChannels>& levels, std::array<std::uint8_t, kChannels / 8>* hard);
    // $$ChanMove: the channels that move in the cue.
    void moveLine(int line);
    // The rest of the line after the keyword, without the blanks at its ends.
    std::string restOfLine() const;
    // The whole keyword of the line, upper case (reports print keywords whole).
    std::string wholeKey() const;
    // Whether a text of the file is UTF-8: the file's encoding, or in a file that mixes
    // encodings the one the text shows.
    bool utf8Text(std::string_view text) const;
    // A text of the file for showing (UTF-8).
    std::string shown(std::string_view text) const;
    bool ownName(int line, std::optional<std::string>& exact);
    // A maker's Unicode twin of TEXT ($$TEXT, $$UTEXT).
    bool isMakerText(const std::string& key) const;
    // The name a cue or sub takes from its TEXT and its maker's Unicode text, in the
    // console's characters; the choice between them, a replaced character, a control
    // character and a cut to 16 characters are said.
    std::string nameOf();
    // The tenths of a record's time (what names it: "UP", "hold"); nothing when the token
    // is not a time, and the value is skipped. Rounding and clipping are said.
    std::optional<std::uint16_t> timeOf(int line, std::string_view token, const char* what);
    // A line of our own with one whole number up to limit; nothing when it has not, and the
    // value is skipped as "<record>: <fault>: skipped".
    std::optional<int> ownWhole(int line, int limit, const char* fault);
    TPatchEntry& dimmer(int page, int number);
    void finishLists();

    TAsciiFile m_file;
    TNoteBook m_book;
    std::string m_decoded; // a UTF-16 file as UTF-8

    // The line being read
    std::string_view m_raw;              // without its comment
    std::vector<std::string_view> m_tok; // keyword first
    std::string m_key;                   // the keyword's first 10 characters, upper case
    bool m_anyData = false;              // a record or patch line was read

    // The record being read
    TRecord m_record = TRecord::None;
    bool m_ended = false; // ENDDATA read
    int m_recordLine = 0;
    std::string m_recordName;  // "cue 5", "sub 3 of page 2"
    int m_list = -1;           // the cue list (index into m_file.cueLists) of the cue being read
    std::string m_provisional; // why the cue's number does not fit, while its record may still be ours
    std::vector<TAsciiNote> m_provisionalNotes;
    TNoteBook m_provisionalBook;
    TAsciiCounts m_provisionalCounts;
    TAsciiCue m_cue;
    TAsciiSub m_sub;
    std::optional<std::string> m_exactName;
    std::optional<TNameText> m_text, m_makerText;
    std::vector<std::uint8_t> m_hard;
    bool m_hasHard = false;
    bool m_hardBad = false;
    int m_parts = 0;
    std::vector<int> m_partNumbers;                 // the part numbers given, to say one given twice
    int m_upFrom = -1, m_downFrom = -1;             // the part that gave the cue's time (0: the cue itself), -1: none
    std::array<std::uint8_t, kChannels> m_partOf{}; // the part that gave a channel's level, 1-based; 0: none yet
    std::vector<int> m_twice;                       // channels given in two parts
    TOwnBuild m_own;
    TForeignKind m_foreign = TForeignKind::Other;
    std::string m_foreignKey, m_foreignNumber;
    int m_foreignSteps = 0;
    int m_foreignList = -1;        // a list record's list (index into m_file.cueLists)
    int m_foreignItems = 0;        // a master page's items
    bool m_foreignChannels = false; // an independent holds channels

    int m_defaultList = 1;                      // the list of a CUE record without a list number
    std::map<int, std::size_t> m_listAt;        // list number -> index into m_file.cueLists
    std::vector<std::vector<TAsciiCue>> m_cues; // per cue list, in file order
    std::vector<bool> m_allSlotted;             // per cue list: every cue record gave its place
    std::vector<std::map<int, std::size_t>> m_numberAt; // per cue list: number -> its cue in m_cues
    std::vector<TNoteBook> m_listBooks, m_mergeBooks;
    std::vector<bool> m_chaseMarked; // per cue list: a sequence its maker calls a chase
    std::size_t m_keptCues = 0;
    std::array<std::array<int, kDimmers>, kPatchPages> m_dimmerAt{};
    std::map<std::pair<int, int>, std::size_t> m_subAt;
    std::vector<int> m_fixtureChannels; // what makers' fixture patch records would patch
    std::vector<int> m_fixtureLines;
};

} // namespace lumora::ascii_read
