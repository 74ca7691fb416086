// Reading USITT ASCII text into what it gives within this console's limits.

#include "exchange/AsciiReader.h"

#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora {

namespace ascii_read {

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
        // The data must be exactly size bytes; otherwise the record is skipped for why.
        const auto sized = [&](std::size_t size, const char* why) {
            if (d.size() == size)
                return true;
            fail(why);
            return false;
        };
        const auto keep = [&](auto& list, const auto& record) {
            list.push_back({o.number, record});
            ++m_file.counts.ownRecords;
        };
        // A record carried as the show image holds it, read by the image's own unpacking.
        const auto keepUnpacked =
            [&]<typename Item, std::size_t N>(auto& list, void (*unpack)(Item&, std::span<const std::uint8_t, N>),
                                              const char* why) {
                if (!sized(N, why))
                    return;
                Item record;
                unpack(record, d.first<N>());
                keep(list, record);
            };
        switch (o.kind) {
        case TOwnKind::Profile: {
            if (!sized(256, "its curve is not 256 levels"))
                break;
            TProfile p;
            p.name = name;
            std::copy(d.begin(), d.end(), p.curve.begin());
            keep(m_file.profiles, p);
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
            keep(m_file.effects, e);
            break;
        }
        case TOwnKind::Macro: {
            if (!sized(kMacroKeys, "it is not 20 keys"))
                break;
            TMacro m;
            std::copy(d.begin(), d.end(), m.Keys.begin());
            m.KeyCount = static_cast<std::uint8_t>(std::count_if(d.begin(), d.end(), [](auto b) { return b != 0; }));
            keep(m_file.macros, m);
            break;
        }
        case TOwnKind::QvType: {
            if (!sized(kQvTypeDataSize, "its attributes are damaged"))
                break;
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
            keep(m_file.qvTypes, t);
            break;
        }
        case TOwnKind::QvDevice: {
            if (!sized(kQvDeviceDataSize, "its data is damaged"))
                break;
            TQVDevice dev;
            dev.name = name;
            dev.type = GetWord(d, 0);
            dev.address = GetWord(d, 2);
            for (std::size_t i = 0; i < dev.spare.size(); ++i)
                dev.spare[i] = GetWord(d, 4 + 2 * i);
            keep(m_file.qvDevices, dev);
            break;
        }
        case TOwnKind::QvAction: keepUnpacked(m_file.qvActions, UnpackQvAction, "its steps are damaged"); break;
        case TOwnKind::QvPosition: keepUnpacked(m_file.qvPositions, UnpackQvPosition, "its maps are damaged"); break;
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

} // namespace ascii_read

TAsciiFile ReadUsittAscii(std::string_view text)
{
    ascii_read::TReader reader;
    return reader.read(text);
}

} // namespace lumora
