// Reading USITT ASCII text into what it gives within this console's limits.

#include "exchange/AsciiKeywords.h"
#include "exchange/UsittAscii.h"

#include "show/ValueHelpers.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace lumora {

using namespace ascii;

namespace {

constexpr std::string_view kNotAscii = "This is not a USITT ASCII file: ";

constexpr std::array<bool, 256> kDelimiters = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view(" \t,/;<=>@\f"))
        table[c] = true;
    return table;
}();

bool IsDelimiter(char c)
{
    return kDelimiters[static_cast<unsigned char>(c)];
}

// How our own keywords compare: their first 10 characters (they are upper case already).
constexpr std::string_view Key(std::string_view keyword)
{
    return keyword.substr(0, 10);
}

// The keyword's first 10 characters in upper case, into a buffer that is reused.
void KeyInto(std::string_view word, std::string& key)
{
    key.assign(word.substr(0, 10));
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

// Control characters other than tab, form feed and line ends do not occur in a text file.
bool IsBinaryByte(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F;
}

// ---- Numbers

// "12", "12.5", "0.25": a decimal number as a whole part and up to 4 decimals (in ten
// thousandths); false when it is not one.
bool ParseDecimal(std::string_view text, std::int64_t& tenThousandths, bool& finer)
{
    std::int64_t whole = 0;
    std::size_t i = 0;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        whole = std::min<std::int64_t>(whole * 10 + (text[i] - '0'), 1'000'000'000);
        ++i;
        digits = true;
    }
    std::int64_t fraction = 0;
    finer = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int places = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (places < 4) {
                fraction = fraction * 10 + (text[i] - '0');
                ++places;
            } else if (text[i] != '0') {
                finer = true;
            }
            ++i;
            digits = true;
        }
        for (; places < 4; ++places)
            fraction *= 10;
    }
    if (!digits || i != text.size())
        return false;
    if (fraction % 1000 != 0)
        finer = true;
    tenThousandths = whole * 10000 + fraction;
    return true;
}

// A cue number in tenths 1..9999, or the reason it is not one.
std::optional<int> CueNumber(std::string_view text, std::string& why)
{
    std::int64_t v = 0;
    bool finer = false;
    if (!ParseDecimal(text, v, finer)) {
        why = "not a cue number";
        return std::nullopt;
    }
    if (finer) {
        why = "this console numbers cues in tenths";
        return std::nullopt;
    }
    if (v < 1000) {
        why = "below 0.1, the lowest cue number";
        return std::nullopt;
    }
    if (v > 9'999'000) {
        why = "above 999.9, the highest cue number";
        return std::nullopt;
    }
    return static_cast<int>(v / 1000);
}

// A whole number 0..limit; nothing when it is not one or is larger.
std::optional<int> Whole(std::string_view text, int limit)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > limit)
        return std::nullopt;
    return v;
}

struct TTime {
    int tenths = 0;
    bool rounded = false;
    bool clipped = false;
};

// "5", "0.5", "1:30", "1:02:03": seconds, or minutes and seconds (hours too).
std::optional<TTime> ParseTime(std::string_view text)
{
    std::int64_t total = 0; // ten thousandths of a second
    std::size_t start = 0;
    int fields = 0;
    bool finer = false;
    while (true) {
        const std::size_t colon = text.find(':', start);
        const std::string_view part = text.substr(start, colon == std::string_view::npos ? text.npos : colon - start);
        std::int64_t v = 0;
        bool partFiner = false;
        if (!ParseDecimal(part, v, partFiner))
            return std::nullopt;
        ++fields;
        if (fields > 3)
            return std::nullopt;
        if (colon != std::string_view::npos && v % 10000 != 0)
            return std::nullopt; // only the seconds may have decimals
        total = total * 60 + v;
        finer = finer || partFiner;
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    TTime time;
    const std::int64_t tenths = (total + 500) / 1000;
    time.rounded = finer || total % 1000 != 0;
    time.clipped = tenths > 65535;
    time.tenths = static_cast<int>(std::min<std::int64_t>(tenths, 65535));
    return time;
}

// A level: `H` and hex digits for the byte itself, or a percent (whole percents as the
// console's level table types them, finer ones to the nearest byte).
std::optional<std::uint8_t> ParseLevel(std::string_view text, bool& clipped)
{
    clipped = false;
    if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) {
        if (text.size() < 2 || text.size() > 3)
            return std::nullopt;
        int v = 0;
        for (char c : text.substr(1)) {
            const int d = HexValue(c);
            if (d < 0)
                return std::nullopt;
            v = v * 16 + d;
        }
        return static_cast<std::uint8_t>(v);
    }
    std::int64_t v = 0;
    bool finer = false;
    if (!ParseDecimal(text, v, finer))
        return std::nullopt;
    if (v > 100 * 10000) {
        clipped = true;
        return static_cast<std::uint8_t>(255);
    }
    if (v % 10000 == 0)
        return PercentToLevel(static_cast<int>(v / 10000));
    return static_cast<std::uint8_t>((v * 255 + 500000) / 1000000);
}

// A patch level in percent 0..100 as the patch stores it.
std::optional<std::uint8_t> ParsePatchPercent(std::string_view text, bool& changed)
{
    changed = false;
    if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) {
        bool clipped = false;
        const auto byte = ParseLevel(text, clipped);
        if (!byte)
            return std::nullopt;
        return static_cast<std::uint8_t>(LevelToPercent(*byte));
    }
    std::int64_t v = 0;
    bool finer = false;
    if (!ParseDecimal(text, v, finer))
        return std::nullopt;
    if (v > 100 * 10000) {
        changed = true;
        return static_cast<std::uint8_t>(100);
    }
    if (v % 10000 != 0)
        changed = true;
    return static_cast<std::uint8_t>((v + 5000) / 10000);
}

std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexValue(text[i]);
        const int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

std::string TenthsText(int tenths)
{
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text;
}

// ---- The reader

enum class TRecord { None, Cue, Sub, Group, Foreign, Own, Skipped };

enum class TOwnKind { Profile, Effect, Macro, QvType, QvDevice, QvAction, QvPosition };

struct TOwnBuild {
    TOwnKind kind = TOwnKind::Profile;
    int number = 0;
    int line = 0;
    std::optional<std::string> text, exactName;
    std::optional<int> type, steps, time;
    std::vector<std::uint8_t> data;
    bool bad = false;
};

class TReader {
public:
    TAsciiFile read(std::string_view text);

private:
    // ---- Notes
    void note(TAsciiNoteKind kind, int line, const std::string& text)
    {
        const auto [it, added] = m_noteIndex.try_emplace(text, m_file.notes.size());
        if (added)
            m_file.notes.push_back({kind, text, {}});
        auto& lines = m_file.notes[it->second].lines;
        if (lines.empty() || lines.back() != line)
            lines.push_back(line);
    }
    void skipValue(int line, const std::string& text)
    {
        ++m_file.counts.valuesSkipped;
        note(TAsciiNoteKind::Skipped, line, text);
    }

    // ---- Lines
    void dataLine(int line, std::string_view raw);
    void endRecord();
    void startCue(int line);
    void startSub(int line);
    void startOwn(int line, TOwnKind kind, int limit, std::string_view what);
    void cueLine(int line, const std::string& key);
    void subLine(int line, const std::string& key);
    void ownLine(int line, const std::string& key);
    void patchLine(int line);
    void ownPatchLine(int line, const std::string& key);
    void otherMaker(int line, const std::string& key, bool primary);
    void unknown(int line, const std::string& key);

    // A level pair list (CHAN): level into levels, channel marked in given.
    void channels(int line, std::array<std::uint8_t, kChannels>& levels, std::array<std::uint8_t, kChannels / 8>* hard);
    std::optional<std::string> textOf(int line) const;
    bool ownName(int line, std::optional<std::string>& exact);
    TPatchEntry& dimmer(int page, int number);

    TAsciiFile m_file;
    std::map<std::string, std::size_t> m_noteIndex;

    // The line being read
    std::string_view m_raw;              // without its comment
    std::vector<std::string_view> m_tok; // keyword first
    std::string m_key;                   // the keyword's first 10 characters, upper case

    // The record being read
    TRecord m_record = TRecord::None;
    bool m_ended = false; // ENDDATA read
    int m_recordLine = 0;
    std::string m_recordName; // "cue 5", "sub 3 of page 2"
    TAsciiCue m_cue;
    TAsciiSub m_sub;
    std::optional<std::string> m_exactName;
    std::vector<std::uint8_t> m_hard;
    bool m_hasHard = false;
    bool m_hardBad = false;
    int m_parts = 0;
    bool m_up = false, m_down = false;
    TOwnBuild m_own;

    std::vector<TAsciiCue> m_cues; // in file order
    std::array<std::array<int, kDimmers>, kPatchPages> m_dimmerAt{};
    std::map<std::pair<int, int>, std::size_t> m_subAt;
};

std::optional<std::string> TReader::textOf(int) const
{
    // The rest of the line after the keyword and the blanks after it.
    std::string_view rest = m_raw;
    std::size_t i = 0;
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t'))
        ++i;
    while (i < rest.size() && !IsDelimiter(rest[i]))
        ++i;
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t'))
        ++i;
    rest = rest.substr(i);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    return std::string(rest);
}

// $$LUMORATEXT: the exact name in hex ("-" for an empty one).
bool TReader::ownName(int line, std::optional<std::string>& exact)
{
    if (m_tok.size() != 2) {
        skipValue(line, std::string(kOwnText) + " without one hex field skipped");
        return false;
    }
    if (m_tok[1] == "-") {
        exact = std::string();
        return true;
    }
    const auto bytes = ParseHex(m_tok[1]);
    if (!bytes || bytes->size() > 16) {
        skipValue(line, std::string(kOwnText) + " with a damaged name skipped");
        return false;
    }
    exact = std::string(bytes->begin(), bytes->end());
    return true;
}

void TReader::channels(int line, std::array<std::uint8_t, kChannels>& levels,
                       std::array<std::uint8_t, kChannels / 8>* hard)
{
    const std::size_t n = m_tok.size();
    if ((n - 1) % 2 != 0)
        skipValue(line, "a channel without its level skipped");
    for (std::size_t i = 1; i + 1 < n; i += 2) {
        const std::string_view ch = m_tok[i];
        const auto channel = Whole(ch, 1'000'000);
        if (!channel || *channel == 0) {
            skipValue(line, "channel \"" + std::string(ch) + "\" is not a channel: skipped");
            continue;
        }
        if (*channel > kChannels) {
            skipValue(line, "channel above 512 skipped (this console has 512 channels)");
            continue;
        }
        bool clipped = false;
        const auto level = ParseLevel(m_tok[i + 1], clipped);
        if (!level) {
            skipValue(line, "level \"" + std::string(m_tok[i + 1]) + "\" is not a level: channel skipped");
            continue;
        }
        if (clipped)
            note(TAsciiNoteKind::Changed, line, "level above 100 taken as full");
        levels[*channel - 1] = *level;
        if (hard != nullptr)
            (*hard)[(*channel - 1) / 8] = static_cast<std::uint8_t>((*hard)[(*channel - 1) / 8] | (1u << ((*channel - 1) % 8)));
    }
}

TPatchEntry& TReader::dimmer(int page, int number)
{
    int& at = m_dimmerAt[page - 1][number - 1];
    if (at == 0) {
        TAsciiDimmer d;
        d.page = page;
        d.dimmer = number;
        d.entry = TPatchEntry{0, 100, 0, false, false};
        m_file.dimmers.push_back(d);
        at = static_cast<int>(m_file.dimmers.size());
    }
    return m_file.dimmers[at - 1].entry;
}

void TReader::otherMaker(int line, const std::string& key, bool primary)
{
    ++m_file.counts.otherMakers;
    note(TAsciiNoteKind::Skipped, line,
         "another maker's keyword " + key + (primary ? " skipped with its record" : " skipped"));
}

void TReader::unknown(int line, const std::string& key)
{
    ++m_file.counts.unknownKeywords;
    note(TAsciiNoteKind::Skipped, line, "unknown keyword " + key + " skipped");
}

void TReader::endRecord()
{
    switch (m_record) {
    case TRecord::Cue: {
        if (m_exactName)
            m_cue.record.name = *m_exactName;
        if (m_hasHard) {
            if (!m_hardBad && m_hard.size() == m_cue.record.hardMask.size())
                std::copy(m_hard.begin(), m_hard.end(), m_cue.record.hardMask.begin());
            else
                skipValue(m_recordLine, m_recordName + ": damaged hard levels (" + std::string(kOwnHard) +
                                            ") ignored; the levels it names are hard");
        }
        if (m_parts > 0) {
            m_file.counts.parts += m_parts;
            note(TAsciiNoteKind::Changed, m_recordLine,
                 m_recordName + ": its " + std::to_string(m_parts) +
                     " parts joined into one cue (this console has no multipart cues of its own)");
        }
        m_cues.push_back(m_cue);
        break;
    }
    case TRecord::Sub: {
        if (m_exactName)
            m_sub.sub.Name = *m_exactName;
        const auto key = std::make_pair(m_sub.page, m_sub.number);
        const auto found = m_subAt.find(key);
        if (found != m_subAt.end()) {
            TAsciiSub& earlier = m_file.subs[found->second];
            ++m_file.counts.subsSkipped;
            note(TAsciiNoteKind::Skipped, earlier.line,
                 m_recordName + " given twice (lines " + std::to_string(earlier.line) + " and " +
                     std::to_string(m_sub.line) + "): the later one is taken");
            earlier = m_sub;
        } else {
            m_subAt.emplace(key, m_file.subs.size());
            m_file.subs.push_back(m_sub);
        }
        break;
    }
    case TRecord::Own: {
        TOwnBuild& o = m_own;
        const auto fail = [&](const std::string& why) {
            ++m_file.counts.ownSkipped;
            note(TAsciiNoteKind::Skipped, o.line, m_recordName + " skipped: " + why);
        };
        if (o.bad) {
            fail("damaged data");
            break;
        }
        const std::string name = o.exactName ? *o.exactName : o.text.value_or(std::string());
        const std::span<const std::uint8_t> d(o.data);
        switch (o.kind) {
        case TOwnKind::Profile: {
            if (d.size() != 256) {
                fail("its curve is not 256 levels");
                break;
            }
            TProfile p;
            p.name = name;
            std::copy(d.begin(), d.end(), p.curve.begin());
            m_file.profiles.push_back({o.number, p});
            ++m_file.counts.ownRecords;
            break;
        }
        case TOwnKind::Effect: {
            if (d.size() % kEffectEntryDataSize != 0 || d.size() > kEffectEntries * kEffectEntryDataSize) {
                fail("its steps are damaged");
                break;
            }
            if (o.type && (*o.type < 0 || *o.type > kEffectRandom)) {
                fail("its type is not an effect type");
                break;
            }
            TEffect e;
            ResetEffect(e);
            e.Name = name;
            e.EffectType = static_cast<std::uint8_t>(o.type.value_or(kEffectForward));
            e.StepCount = static_cast<std::uint8_t>(std::min(o.steps.value_or(0), 255));
            e.EffectTime = static_cast<std::uint16_t>(std::min(o.time.value_or(0), 65535));
            for (std::size_t k = 0; k * kEffectEntryDataSize < d.size(); ++k) {
                const std::size_t at = k * kEffectEntryDataSize;
                e.Entries[k] = {GetWord(d, at), d[at + 2], d[at + 3]};
            }
            m_file.effects.push_back({o.number, e});
            ++m_file.counts.ownRecords;
            break;
        }
        case TOwnKind::Macro: {
            if (d.size() != kMacroKeys) {
                fail("it is not 20 keys");
                break;
            }
            TMacro m;
            std::copy(d.begin(), d.end(), m.Keys.begin());
            m.KeyCount = static_cast<std::uint8_t>(std::count_if(d.begin(), d.end(), [](auto b) { return b != 0; }));
            m_file.macros.push_back({o.number, m});
            ++m_file.counts.ownRecords;
            break;
        }
        case TOwnKind::QvType: {
            if (d.size() != kQvTypeDataSize) {
                fail("its attributes are damaged");
                break;
            }
            TQVType t;
            t.name = name;
            for (int a = 0; a < kQvAttributes; ++a) {
                const auto at = static_cast<std::size_t>(a) * 12;
                const std::size_t length = std::min<std::size_t>(d[at], 8);
                t.attrNames[a] = std::string_view(reinterpret_cast<const char*>(d.data() + at + 1), length);
                t.source[a] = d[at + 9];
                t.width[a] = d[at + 10];
                t.mastering[a] = d[at + 11];
            }
            m_file.qvTypes.push_back({o.number, t});
            ++m_file.counts.ownRecords;
            break;
        }
        case TOwnKind::QvDevice: {
            if (d.size() != kQvDeviceDataSize) {
                fail("its data is damaged");
                break;
            }
            TQVDevice dev;
            dev.name = name;
            dev.type = GetWord(d, 0);
            dev.address = GetWord(d, 2);
            for (std::size_t i = 0; i < dev.spare.size(); ++i)
                dev.spare[i] = GetWord(d, 4 + 2 * i);
            m_file.qvDevices.push_back({o.number, dev});
            ++m_file.counts.ownRecords;
            break;
        }
        case TOwnKind::QvAction: {
            if (d.size() != kQvActionDataSize) {
                fail("its steps are damaged");
                break;
            }
            TQVAction a;
            for (int s = 0; s < kQvSteps; ++s) {
                a.times[s] = GetWord(d, 2 * s);
                a.delays[s] = GetWord(d, 40 + 2 * s);
                a.positions[s] = GetWord(d, 80 + 2 * s);
            }
            a.singleStep = GetWord(d, 120);
            a.loops = GetWord(d, 122);
            m_file.qvActions.push_back({o.number, a});
            ++m_file.counts.ownRecords;
            break;
        }
        case TOwnKind::QvPosition: {
            if (d.size() != kQvPositionDataSize) {
                fail("its maps are damaged");
                break;
            }
            TQVPosition p;
            std::copy_n(d.begin(), kQvMapSize, p.valueMap.begin());
            std::copy_n(d.begin() + kQvMapSize, kQvMapSize, p.widthMap.begin());
            for (int i = 0; i < kQvMapSize; ++i)
                p.timeMap[i] = GetWord(d, 2 * kQvMapSize + 2 * static_cast<std::size_t>(i));
            std::copy_n(d.begin() + 4 * kQvMapSize, kQvSlots, p.slotDevices.begin());
            std::copy_n(d.begin() + 4 * kQvMapSize + kQvSlots, kQvSlots, p.slotMasters.begin());
            m_file.qvPositions.push_back({o.number, p});
            ++m_file.counts.ownRecords;
            break;
        }
        }
        break;
    }
    default:
        break;
    }
    m_record = TRecord::None;
}

void TReader::startCue(int line)
{
    const std::string given = m_tok.size() > 1 ? std::string(m_tok[1]) : std::string();
    m_recordLine = line;
    m_recordName = "cue " + given;
    std::string why;
    const int number = m_tok.size() > 1 ? CueNumber(m_tok[1], why).value_or(0) : 0;
    if (m_tok.size() < 2)
        why = "no cue number";
    if (number == 0) {
        ++m_file.counts.cuesSkipped;
        note(TAsciiNoteKind::Skipped, line, "cue " + given + " skipped: " + why);
        m_record = TRecord::Skipped;
        return;
    }
    if (m_tok.size() > 2 && m_tok[2] != "1") {
        ++m_file.counts.cuesSkipped;
        note(TAsciiNoteKind::Skipped, line,
             "cue " + given + " of list " + std::string(m_tok[2]) + " skipped: this console has one cue list");
        m_record = TRecord::Skipped;
        return;
    }
    m_record = TRecord::Cue;
    m_recordName = "cue " + TenthsText(number);
    m_cue = {};
    m_cue.record = TCueList::MakeEmptyCue();
    m_cue.record.number = static_cast<std::uint16_t>(number);
    m_cue.record.type = kCuePreset;
    m_cue.line = line;
    m_exactName.reset();
    m_hard.clear();
    m_hasHard = false;
    m_hardBad = false;
    m_parts = 0;
    m_up = m_down = false;
}

void TReader::startSub(int line)
{
    const std::string given = m_tok.size() > 1 ? std::string(m_tok[1]) : std::string();
    const std::string page = m_tok.size() > 2 ? std::string(m_tok[2]) : std::string("1");
    m_recordLine = line;
    const int number = m_tok.size() > 1 ? Whole(m_tok[1], 1'000'000).value_or(0) : 0;
    const int pageNumber = Whole(page, 1'000'000).value_or(0);
    std::string why;
    if (number == 0)
        why = "not a sub number";
    else if (number > kSubsPerPage)
        why = "this console has 24 subs a page";
    else if (pageNumber == 0)
        why = "not a page number";
    else if (pageNumber > kSubPages)
        why = "this console has 12 pages of subs";
    if (!why.empty()) {
        ++m_file.counts.subsSkipped;
        note(TAsciiNoteKind::Skipped, line, "sub " + given + " of page " + page + " skipped: " + why);
        m_record = TRecord::Skipped;
        return;
    }
    m_record = TRecord::Sub;
    m_recordName = "sub " + std::to_string(number) + " of page " + std::to_string(pageNumber);
    m_sub = {};
    m_sub.page = pageNumber;
    m_sub.number = number;
    m_sub.sub.SubType = kSubNormal;
    m_sub.line = line;
    m_exactName.reset();
}

void TReader::startOwn(int line, TOwnKind kind, int limit, std::string_view what)
{
    m_recordLine = line;
    const std::string given = m_tok.size() > 1 ? std::string(m_tok[1]) : std::string();
    const auto number = m_tok.size() > 1 ? Whole(m_tok[1], 1'000'000) : std::nullopt;
    if (!number || *number == 0 || *number > limit) {
        ++m_file.counts.ownSkipped;
        note(TAsciiNoteKind::Skipped, line,
             std::string(what) + " " + given + " skipped: this console numbers them 1 to " + std::to_string(limit));
        m_record = TRecord::Skipped;
        return;
    }
    m_record = TRecord::Own;
    m_recordName = std::string(what) + " " + std::to_string(*number);
    m_own = {};
    m_own.kind = kind;
    m_own.number = *number;
    m_own.line = line;
}

void TReader::cueLine(int line, const std::string& key)
{
    TCueRecord& cue = m_cue.record;
    const auto time = [&](std::uint16_t& t, std::uint16_t& delay, bool& seen, const char* what) {
        if (seen && m_parts > 1) {
            note(TAsciiNoteKind::Changed, line, m_recordName + ": " + what + " time of part " +
                                                    std::to_string(m_parts) + " dropped (the cue keeps its first)");
            return;
        }
        seen = true;
        if (m_tok.size() < 2 || m_tok.size() > 3) {
            skipValue(line, m_recordName + ": " + what + " without a time (or with more than a delay) skipped");
            return;
        }
        for (std::size_t i = 1; i < m_tok.size(); ++i) {
            const auto v = ParseTime(m_tok[i]);
            if (!v) {
                skipValue(line, m_recordName + ": " + what + " time \"" + std::string(m_tok[i]) + "\" is not a time");
                continue;
            }
            if (v->rounded)
                note(TAsciiNoteKind::Changed, line, "time " + std::string(m_tok[i]) + " rounded to tenths of a second");
            if (v->clipped)
                note(TAsciiNoteKind::Changed, line, "time " + std::string(m_tok[i]) + " taken as 6553.5 s, the longest");
            (i == 1 ? t : delay) = static_cast<std::uint16_t>(v->tenths);
        }
    };
    if (key == "TEXT") {
        std::string text = *textOf(line);
        if (text.size() > 16)
            note(TAsciiNoteKind::Changed, line, m_recordName + ": name cut to 16 characters");
        cue.name = text;
    } else if (key == "UP") {
        time(cue.timeUp, cue.delayUp, m_up, "UP");
    } else if (key == "DOWN") {
        time(cue.timeDown, cue.delayDown, m_down, "DOWN");
    } else if (key == "LINK") {
        std::string why = "no cue number";
        const auto target = m_tok.size() > 1 ? CueNumber(m_tok[1], why) : std::nullopt;
        if (!target)
            skipValue(line, m_recordName + ": LINK skipped: " + why);
        else
            cue.link = static_cast<std::uint16_t>(*target);
    } else if (key == "FOLLOWON") {
        skipValue(line, "FOLLOWON skipped: this console has no follow-on times");
    } else if (key == "PART") {
        ++m_parts;
    } else if (key == "CHAN") {
        channels(line, cue.levels, &cue.hardMask);
    } else if (key == Key(kOwnText)) {
        ownName(line, m_exactName);
    } else if (key == Key(kOwnType)) {
        const auto v = m_tok.size() == 2 ? Whole(m_tok[1], kCueMultipart) : std::nullopt;
        if (!v)
            skipValue(line, m_recordName + ": cue type not known: skipped");
        else
            cue.type = static_cast<std::uint8_t>(*v);
    } else if (key == Key(kOwnMacroKey)) {
        const auto v = m_tok.size() == 2 ? Whole(m_tok[1], kMacros) : std::nullopt;
        if (!v)
            skipValue(line, m_recordName + ": macro number not 1 to 2500: skipped");
        else
            cue.macro = static_cast<std::uint16_t>(*v);
    } else if (key == Key(kOwnHard)) {
        m_hasHard = true;
        const auto bytes = m_tok.size() == 2 ? ParseHex(m_tok[1]) : std::nullopt;
        if (bytes)
            m_hard.insert(m_hard.end(), bytes->begin(), bytes->end());
        else
            m_hardBad = true;
    } else if (key[0] == '$') {
        otherMaker(line, key, false);
    } else {
        unknown(line, key);
    }
}

void TReader::subLine(int line, const std::string& key)
{
    TSub& sub = m_sub.sub;
    const auto time = [&](std::uint16_t& t, const char* what) {
        if (m_tok.size() < 2) {
            skipValue(line, m_recordName + ": " + what + " without a time skipped");
            return;
        }
        const auto v = ParseTime(m_tok[1]);
        if (!v) {
            skipValue(line, m_recordName + ": " + what + " time \"" + std::string(m_tok[1]) + "\" is not a time");
            return;
        }
        if (v->rounded)
            note(TAsciiNoteKind::Changed, line, "time " + std::string(m_tok[1]) + " rounded to tenths of a second");
        if (v->clipped)
            note(TAsciiNoteKind::Changed, line, "time " + std::string(m_tok[1]) + " taken as 6553.5 s, the longest");
        t = static_cast<std::uint16_t>(v->tenths);
        if (m_tok.size() > 2)
            skipValue(line, "delay of a sub's fade skipped: subs have no delays on this console");
    };
    if (key == "TEXT") {
        std::string text = *textOf(line);
        if (text.size() > 16)
            note(TAsciiNoteKind::Changed, line, m_recordName + ": name cut to 16 characters");
        sub.Name = text;
    } else if (key == "UP") {
        time(sub.TimeUp, "UP");
    } else if (key == "DOWN") {
        time(sub.TimeDown, "DOWN");
    } else if (key == "CHAN") {
        channels(line, sub.Levels, nullptr);
    } else if (key == Key(kOwnText)) {
        ownName(line, m_exactName);
    } else if (key == Key(kOwnType)) {
        const auto v = m_tok.size() == 2 ? Whole(m_tok[1], kSubSolo) : std::nullopt;
        if (!v)
            skipValue(line, m_recordName + ": sub type not known: skipped");
        else
            sub.SubType = static_cast<std::uint8_t>(*v);
    } else if (key == Key(kOwnHold)) {
        time(sub.TimeHold, "hold");
    } else if (key == "LINK" || key == "FOLLOWON" || key == "PART") {
        skipValue(line, key + " in a sub skipped: subs have none on this console");
    } else if (key[0] == '$') {
        otherMaker(line, key, false);
    } else {
        unknown(line, key);
    }
}

void TReader::ownLine(int line, const std::string& key)
{
    TOwnBuild& o = m_own;
    const auto number = [&](std::optional<int>& into, int limit) {
        const auto v = m_tok.size() == 2 ? Whole(m_tok[1], limit) : std::nullopt;
        if (!v)
            o.bad = true;
        into = v;
    };
    if (key == "TEXT") {
        o.text = *textOf(line);
    } else if (key == Key(kOwnText)) {
        if (!ownName(line, o.exactName))
            o.bad = true;
    } else if (key == Key(kOwnType)) {
        number(o.type, 255);
    } else if (key == Key(kOwnSteps)) {
        number(o.steps, 255);
    } else if (key == Key(kOwnTime)) {
        number(o.time, 65535);
    } else if (key == Key(kOwnData)) {
        const auto bytes = m_tok.size() == 2 ? ParseHex(m_tok[1]) : std::nullopt;
        if (!bytes)
            o.bad = true;
        else if (o.data.size() < 8192)
            o.data.insert(o.data.end(), bytes->begin(), bytes->end());
    } else if (key[0] == '$') {
        otherMaker(line, key, false);
    } else {
        unknown(line, key);
    }
}

void TReader::patchLine(int line)
{
    if (m_tok.size() < 2) {
        skipValue(line, "PATCH without a page skipped");
        return;
    }
    const auto page = Whole(m_tok[1], 1'000'000);
    if (!page || *page == 0 || *page > kPatchPages) {
        m_file.counts.patchSkipped += static_cast<int>((m_tok.size() - 2) / 3);
        note(TAsciiNoteKind::Skipped, line,
             "patch page " + std::string(m_tok[1]) + " skipped: this console has two patch pages");
        return;
    }
    m_file.patchPages[*page - 1] = true;
    const std::size_t n = m_tok.size();
    if ((n - 2) % 3 != 0) {
        ++m_file.counts.patchSkipped;
        note(TAsciiNoteKind::Skipped, line, "a patch entry without channel, dimmer and level skipped");
    }
    for (std::size_t i = 2; i + 2 < n; i += 3) {
        const auto channel = Whole(m_tok[i], 1'000'000);
        const auto number = Whole(m_tok[i + 1], 1'000'000);
        bool changed = false;
        const auto level = ParsePatchPercent(m_tok[i + 2], changed);
        const auto skip = [&](const std::string& why) {
            ++m_file.counts.patchSkipped;
            note(TAsciiNoteKind::Skipped, line, why);
        };
        if (!channel || !number || *number == 0 || !level) {
            skip("patch entry " + std::string(m_tok[i]) + "<" + std::string(m_tok[i + 1]) + "@" +
                 std::string(m_tok[i + 2]) + " is not channel, dimmer and level: skipped");
            continue;
        }
        if (*number > kDimmers) {
            skip("patch to a dimmer above 1024 skipped (this console has 1,024 dimmers)");
            continue;
        }
        if (*channel > kChannels) {
            skip("patch of a channel above 512 skipped (this console has 512 channels)");
            continue;
        }
        if (changed)
            note(TAsciiNoteKind::Changed, line, "patch level " + std::string(m_tok[i + 2]) +
                                                    " taken as " + std::to_string(*level) + " %");
        if (m_dimmerAt[*page - 1][*number - 1] != 0)
            note(TAsciiNoteKind::Changed, line,
                 "dimmer " + std::to_string(*number) + " of page " + std::to_string(*page) +
                     " patched again: the later patch is taken");
        else
            ++m_file.counts.patchEntries;
        TPatchEntry& e = dimmer(*page, *number);
        e = TPatchEntry{static_cast<std::uint16_t>(*channel), *level, 0, false, false};
    }
}

void TReader::ownPatchLine(int line, const std::string& key)
{
    const auto page = m_tok.size() > 1 ? Whole(m_tok[1], kPatchPages) : std::nullopt;
    if (!page || *page == 0) {
        skipValue(line, key + " without a patch page of this console skipped");
        return;
    }
    const bool pairs = key != Key(kOwnNondim);
    const std::size_t step = pairs ? 2 : 1;
    if ((m_tok.size() - 2) % step != 0)
        skipValue(line, key + ": a dimmer without its value skipped");
    for (std::size_t i = 2; i + step - 1 < m_tok.size(); i += step) {
        const auto number = Whole(m_tok[i], kDimmers);
        const auto value = pairs ? Whole(m_tok[i + 1], key == Key(kOwnProfileOf) ? 256 : 100) : std::optional<int>(0);
        if (!number || *number == 0 || !value || (key == Key(kOwnProfileOf) && *value == 0)) {
            skipValue(line, key + ": a damaged dimmer entry skipped");
            continue;
        }
        const bool fresh = m_dimmerAt[*page - 1][*number - 1] == 0;
        TPatchEntry& e = dimmer(*page, *number);
        if (fresh)
            ++m_file.counts.patchEntries;
        if (key == Key(kOwnProfileOf)) {
            e.Profile = static_cast<std::uint8_t>(*value - 1);
        } else if (key == Key(kOwnNondim)) {
            e.Nondim = true;
        } else if (key == Key(kOwnPark)) {
            e.Channel = kParkedChannel;
            e.Park = true;
            e.Nondim = true;
            e.Level = static_cast<std::uint8_t>(*value);
        } else {
            e.Level = static_cast<std::uint8_t>(*value);
        }
    }
}

void TReader::dataLine(int line, std::string_view raw)
{
    m_raw = raw;
    m_tok.clear();
    std::size_t i = 0;
    while (i < raw.size()) {
        while (i < raw.size() && IsDelimiter(raw[i]))
            ++i;
        const std::size_t start = i;
        while (i < raw.size() && !IsDelimiter(raw[i]))
            ++i;
        if (i > start)
            m_tok.push_back(raw.substr(start, i - start));
    }
    if (m_tok.empty())
        return;
    KeyInto(m_tok[0], m_key);
    const std::string& key = m_key;

    if (key == "ENDDATA") {
        endRecord();
        m_ended = true;
        return;
    }

    // Records: a primary keyword ends the one before it.
    if (key == "CUE") {
        endRecord();
        startCue(line);
        return;
    }
    if (key == "SUB") {
        endRecord();
        startSub(line);
        return;
    }
    if (key == "GROUP") {
        endRecord();
        ++m_file.counts.groups;
        note(TAsciiNoteKind::Skipped, line, "GROUP skipped with its lines: this console has no groups");
        m_record = TRecord::Group;
        return;
    }
    if (key.size() >= 2 && key[0] == '$' && key[1] != '$') {
        endRecord();
        static const struct {
            std::string_view keyword;
            TOwnKind kind;
            int limit;
            const char* what;
        } kOwn[] = {
            {kOwnProfile, TOwnKind::Profile, kProfiles, "profile"},
            {kOwnEffect, TOwnKind::Effect, kEffects, "effect"},
            {kOwnMacro, TOwnKind::Macro, kMacros, "macro"},
            {kOwnQvType, TOwnKind::QvType, kQvTypes, "QV type"},
            {kOwnQvDevice, TOwnKind::QvDevice, kQvDevices, "QV device"},
            {kOwnQvAction, TOwnKind::QvAction, kQvActions, "QV action"},
            {kOwnQvPosition, TOwnKind::QvPosition, kQvPositions, "QV position"},
        };
        for (const auto& own : kOwn)
            if (key == Key(own.keyword)) {
                startOwn(line, own.kind, own.limit, own.what);
                return;
            }
        otherMaker(line, key, true);
        m_record = TRecord::Foreign;
        return;
    }

    // Basic keywords: they stand between records.
    if (key == "PATCH") {
        endRecord();
        patchLine(line);
        return;
    }
    if (key == Key(kOwnProfileOf) || key == Key(kOwnNondim) || key == Key(kOwnPark) ||
        key == Key(kOwnLevel)) {
        endRecord();
        ownPatchLine(line, key);
        return;
    }
    if (key == "CLEAR") {
        endRecord();
        note(TAsciiNoteKind::Notice, line,
             "CLEAR " + (m_tok.size() > 1 ? std::string(m_tok[1]) : std::string()) +
                 " not carried out: the import goes into the open show or a new show, as chosen");
        return;
    }
    if (key == "SET") {
        endRecord();
        skipValue(line, "SET skipped: no console settings are taken");
        return;
    }
    if (key == "MANUFACTUR" || key == "CONSOLE") {
        endRecord();
        (key == "CONSOLE" ? m_file.console : m_file.manufacturer) = *textOf(line);
        return;
    }
    if (key == "IDENT") {
        note(TAsciiNoteKind::Notice, line, "IDENT given again: ignored");
        return;
    }

    // Secondary keywords belong to the record being read.
    switch (m_record) {
    case TRecord::Cue: cueLine(line, key); return;
    case TRecord::Sub: subLine(line, key); return;
    case TRecord::Own: ownLine(line, key); return;
    case TRecord::Group:
    case TRecord::Foreign:
    case TRecord::Skipped: return; // skipped with their record
    case TRecord::None: break;
    }
    static constexpr std::string_view kSecondaries[] = {"TEXT", "UP", "DOWN", "FOLLOWON", "LINK", "PART", "CHAN"};
    if (std::find(std::begin(kSecondaries), std::end(kSecondaries), key) != std::end(kSecondaries))
        skipValue(line, key + " outside a cue or sub skipped");
    else if (key[0] == '$')
        otherMaker(line, key, false);
    else
        unknown(line, key);
}

TAsciiFile TReader::read(std::string_view text)
{
    // A byte-order mark is not part of the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    // Binary data anywhere refuses the whole file before anything is read. A Ctrl-Z may
    // close a text file, nowhere else.
    while (!text.empty() && text.back() == '\x1A')
        text.remove_suffix(1);
    {
        int binaryLine = 1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
                ++binaryLine;
            else if (IsBinaryByte(c) || c == 0x1A)
                throw ELumoraError(std::string(kNotAscii) + "it holds binary data (line " + std::to_string(binaryLine) +
                                   ").");
        }
    }

    bool identSeen = false;
    std::vector<int> longLines;
    int afterEnd = 0;
    int line = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        ++line;
        std::size_t end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        std::string_view raw = text.substr(at, end - at);
        at = end;
        if (at < text.size()) {
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            ++at;
        }
        if (raw.size() > kAsciiLineLimit)
            longLines.push_back(line);
        if (const auto bang = raw.find('!'); bang != std::string_view::npos)
            raw = raw.substr(0, bang);
        if (m_ended) {
            if (raw.find_first_not_of(" \t,/;<=>@\f") != std::string_view::npos)
                ++afterEnd;
            continue;
        }
        if (!identSeen) {
            std::size_t i = 0;
            while (i < raw.size() && IsDelimiter(raw[i]))
                ++i;
            if (i == raw.size())
                continue;
            std::size_t j = i;
            while (j < raw.size() && !IsDelimiter(raw[j]))
                ++j;
            const std::string key = KeywordKey(raw.substr(i, j - i));
            if (key != "IDENT")
                throw ELumoraError(std::string(kNotAscii) + "its first line (line " + std::to_string(line) +
                                   ") is not IDENT.");
            identSeen = true;
            while (j < raw.size() && IsDelimiter(raw[j]))
                ++j;
            std::size_t k = j;
            while (k < raw.size() && !IsDelimiter(raw[k]))
                ++k;
            const std::string_view version = raw.substr(j, k - j);
            if (version != "3:0" && version != "3.0" && version != "3")
                note(TAsciiNoteKind::Notice, line,
                     "IDENT " + std::string(version) + " is not version 3.0: read by the rules of 3.0");
            continue;
        }
        dataLine(line, raw);
    }
    if (!identSeen)
        throw ELumoraError(std::string(kNotAscii) + "it has no IDENT line.");
    endRecord();
    if (!m_ended)
        note(TAsciiNoteKind::Notice, line, "no ENDDATA: the file was read to its end");
    if (afterEnd > 0)
        note(TAsciiNoteKind::Notice, line,
             std::to_string(afterEnd) + " lines after ENDDATA not read");
    for (int n : longLines)
        note(TAsciiNoteKind::Notice, n, "line longer than 80 characters: read in full");

    // Cues: in number order, a number given twice taken from its later record.
    std::stable_sort(m_cues.begin(), m_cues.end(),
                     [](const TAsciiCue& a, const TAsciiCue& b) { return a.record.number < b.record.number; });
    for (std::size_t k = 0; k < m_cues.size(); ++k) {
        if (k + 1 < m_cues.size() && m_cues[k + 1].record.number == m_cues[k].record.number) {
            ++m_file.counts.cuesSkipped;
            note(TAsciiNoteKind::Skipped, m_cues[k].line,
                 "cue " + TenthsText(m_cues[k].record.number) + " given twice (lines " +
                     std::to_string(m_cues[k].line) + " and " + std::to_string(m_cues[k + 1].line) +
                     "): the later one is taken");
            continue;
        }
        m_file.cues.push_back(std::move(m_cues[k]));
    }
    m_file.counts.cues = static_cast<int>(m_file.cues.size());
    m_file.counts.subs = static_cast<int>(m_file.subs.size());
    return std::move(m_file);
}

} // namespace

TAsciiFile ReadUsittAscii(std::string_view text)
{
    TReader reader;
    return reader.read(text);
}

} // namespace lumora
