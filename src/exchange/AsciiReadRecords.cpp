// The USITT ASCII reader's record lines: what each keyword inside a cue, sub, patch or
// record of our own gives, and the helpers they share.

#include "exchange/AsciiReader.h"

#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora::ascii_read {

std::string TReader::restOfLine() const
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

bool TReader::utf8Text(std::string_view text) const
{
    return m_file.utf8 || (m_file.mixed && IsUtf8Text(text));
}

std::string TReader::shown(std::string_view text) const
{
    return utf8Text(text) ? std::string(text) : Latin1ToUtf8(text);
}

bool TReader::isMakerText(const std::string& key) const
{
    return key.size() >= 6 && key[0] == '$' && (key == "$$TEXT" || key == "$$UTEXT");
}

std::string TReader::nameOf()
{
    if (!m_text && !m_makerText)
        return {};
    struct TConverted {
        std::string text, unheld;
        int replaced = 0;
    };
    // A maker's Unicode text is UTF-8 whatever the rest of the file is.
    const auto convert = [&](const TNameText& t, bool unicode) {
        TConverted c;
        c.text = unicode || utf8Text(t.text) ? Utf8ToConsole(t.text, c.replaced, c.unheld) : t.text;
        return c;
    };
    // A maker's $$UText holds UTF-16 code units in hex ("0047007200f600df0065"), unless
    // it is TEXT again or no text at all as hex (control characters).
    if (m_makerText && m_makerText->key == "$$UTEXT" && !(m_text && m_text->text == m_makerText->text))
        if (const auto decoded = HexUtf16ToUtf8(m_makerText->text);
            decoded && std::none_of(decoded->begin(), decoded->end(), [](char c) { return IsBinaryByte(c); }))
            m_makerText->text = *decoded;
    std::optional<TConverted> plain, unicode;
    if (m_text)
        plain = convert(*m_text, false);
    if (m_makerText)
        unicode = convert(*m_makerText, true);
    const bool takeUnicode = unicode && (!plain || unicode->replaced <= plain->replaced);
    TConverted& taken = takeUnicode ? *unicode : *plain;
    const TNameText& from = takeUnicode ? *m_makerText : *m_text;
    if (plain && unicode && plain->text != unicode->text) {
        if (takeUnicode)
            note(TAsciiNoteKind::Notice, from.line,
                 m_recordName + ": the Unicode text (" + m_makerText->key +
                     ") taken rather than TEXT: this console holds it more exactly");
        else
            note(TAsciiNoteKind::Notice, from.line,
                 m_recordName + ": TEXT taken rather than the Unicode text (" + m_makerText->key +
                     "): this console cannot hold " + std::to_string(unicode->replaced) + " of its characters");
    }
    if (taken.replaced > 0) {
        counts().charactersReplaced += taken.replaced;
        note(TAsciiNoteKind::Changed, from.line,
             m_recordName + ": " + CountText(taken.replaced, "character", "characters") +
                 " this console cannot hold (" + taken.unheld + ") written as ?");
    }
    // A tab or another control character has no place in a name: a space stands for it.
    int controls = 0;
    for (char& ch : taken.text)
        if (IsBinaryByte(static_cast<unsigned char>(ch)) || ch == '\t' || ch == '\f') {
            ch = ' ';
            ++controls;
        }
    if (controls > 0)
        noteOn(TAsciiNoteKind::Changed, from.line, m_recordName,
               ": " + CountText(controls, "tab or control character", "tabs or control characters") +
                   " in its name replaced by spaces");
    if (taken.text.size() > 16)
        noteOn(TAsciiNoteKind::Changed, from.line, m_recordName, ": name cut to 16 characters");
    return taken.text;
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
    // In a part of a multipart cue, a channel an earlier part gave is said once.
    const bool inPart = m_record == TRecord::Cue && m_parts > 0;
    const std::size_t n = m_tok.size();
    if ((n - 1) % 2 != 0)
        skipValue(line, "a channel without its level skipped");
    for (std::size_t i = 1; i + 1 < n; i += 2) {
        const std::string_view ch = m_tok[i];
        const auto channel = Whole(ch, 1'000'000);
        if (!channel || *channel == 0) {
            skipValue(line, "channel \"" + shown(ch) + "\" is not a channel: skipped");
            continue;
        }
        if (*channel > kChannels) {
            skipValue(line, "channel above 512 skipped (this console has 512 channels)");
            continue;
        }
        bool clipped = false;
        const auto level = ParseLevel(m_tok[i + 1], clipped);
        if (!level) {
            skipValue(line, "level \"" + shown(m_tok[i + 1]) + "\" is not a level: channel skipped");
            continue;
        }
        if (clipped)
            note(TAsciiNoteKind::Changed, line, "level above 100 taken as full");
        const int c = *channel - 1;
        levels[c] = *level;
        if (hard != nullptr) {
            (*hard)[c / 8] = static_cast<std::uint8_t>((*hard)[c / 8] | (1u << (c % 8)));
            m_cue.named[c / 8] = static_cast<std::uint8_t>(m_cue.named[c / 8] | (1u << (c % 8)));
        }
        if (inPart) {
            const int from = m_partOf[c];
            if (from != 0 && from != m_parts && std::find(m_twice.begin(), m_twice.end(), c + 1) == m_twice.end())
                m_twice.push_back(c + 1);
            m_partOf[c] = static_cast<std::uint8_t>(std::min(m_parts, 255));
        }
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

void TReader::otherMaker(int line, bool primary)
{
    ++counts().otherMakers;
    note(TAsciiNoteKind::Skipped, line,
         "another maker's keyword " + shown(wholeKey()) + (primary ? " skipped with its record" : " skipped"));
}

void TReader::unknown(int line)
{
    ++counts().unknownKeywords;
    note(TAsciiNoteKind::Skipped, line, "unknown keyword " + shown(wholeKey()) + " skipped");
}

void TReader::waitLine(int line, const char* what)
{
    const bool followOn = std::string_view(what) == "FOLLOWON";
    const std::string keyword = followOn ? std::string(what) : shown(wholeKey());
    if (m_tok.size() < 2) {
        skipValueOnRecord(line, keyword + " without a time skipped");
        return;
    }
    const auto time = ParseTime(m_tok[1]);
    if (!time) {
        skipValueOnRecord(line, keyword + " time \"" + shown(m_tok[1]) + "\" is not a time");
        return;
    }
    if (time->tenths == 0 && !time->rounded)
        return; // no wait: nothing this console lacks
    ++counts().cueWaits;
    noteOnRecord(TAsciiNoteKind::Skipped, line,
                 std::string("its ") + (followOn ? "follow-on" : "wait") + " of " + TenthsText(time->tenths) + " s (" +
                     keyword + ") not taken: this console has no " + (followOn ? "follow-on times" : "wait times"));
}

void TReader::partLine(int line)
{
    ++m_parts;
    const std::string given = m_tok.size() > 1 ? shown(m_tok[1]) : std::string();
    const auto number = m_tok.size() > 1 ? Whole(m_tok[1], 99) : std::nullopt;
    if (!number || *number == 0) {
        noteOnRecord(TAsciiNoteKind::Changed, line,
                     (given.empty() ? "PART without a number" : "PART " + given) +
                         " is not a part number 1 to 99: its lines are joined into the cue all the same");
        return;
    }
    if (std::find(m_partNumbers.begin(), m_partNumbers.end(), *number) != m_partNumbers.end()) {
        noteOnRecord(TAsciiNoteKind::Changed, line,
                     "PART " + given + " given twice: the lines of both are joined into the cue");
        return;
    }
    m_partNumbers.push_back(*number);
}

void TReader::textLine(int line, std::optional<TNameText>& into, const std::string& key)
{
    if (into) {
        // Both lines are said; the later text is the one taken.
        const std::string rest = ": " + key + " given twice: the later one is taken";
        noteOn(TAsciiNoteKind::Changed, into->line, m_recordName, rest);
        noteOn(TAsciiNoteKind::Changed, line, m_recordName, rest);
    }
    into = TNameText{restOfLine(), key, line};
}

void TReader::moveLine(int line)
{
    // The channels that move: "1 2 3", or channel/level pairs as in CHAN (the levels are
    // CHAN's to give).
    m_cue.chanMove = true;
    const bool pairs = m_raw.find('/') != std::string_view::npos;
    for (std::size_t i = 1; i < m_tok.size(); i += pairs ? 2 : 1) {
        const auto channel = Whole(m_tok[i], 1'000'000);
        if (!channel || *channel == 0) {
            skipValue(line, "channel \"" + shown(m_tok[i]) + "\" is not a channel: skipped");
            continue;
        }
        if (*channel > kChannels) {
            skipValue(line, "channel above 512 skipped (this console has 512 channels)");
            continue;
        }
        const int c = *channel - 1;
        m_cue.moves[c / 8] = static_cast<std::uint8_t>(m_cue.moves[c / 8] | (1u << (c % 8)));
    }
}

std::optional<std::uint16_t> TReader::timeOf(int line, std::string_view token, const char* what)
{
    const auto v = ParseTime(token);
    if (!v) {
        skipValueOnRecord(line, std::string(what) + " time \"" + shown(token) + "\" is not a time");
        return std::nullopt;
    }
    if (v->rounded)
        note(TAsciiNoteKind::Changed, line, "time " + std::string(token) + " rounded to tenths of a second");
    if (v->clipped)
        note(TAsciiNoteKind::Changed, line, "time " + std::string(token) + " taken as 6553.5 s, the longest");
    return static_cast<std::uint16_t>(v->tenths);
}

std::optional<int> TReader::ownWhole(int line, int limit, const char* fault)
{
    const auto v = m_tok.size() == 2 ? Whole(m_tok[1], limit) : std::nullopt;
    if (!v)
        skipValueOnRecord(line, std::string(fault) + ": skipped");
    return v;
}

void TReader::cueLine(int line, const std::string& key)
{
    TCueRecord& cue = m_cue.record;
    // A cue keeps one time of each kind: the first part's replaces the cue's own, a later
    // part's is dropped.
    const auto time = [&](std::uint16_t& t, std::uint16_t& delay, int& from, const char* what) {
        if (from >= 1 && m_parts > from) {
            noteOnRecord(TAsciiNoteKind::Changed, line,
                         std::string(what) + " time of part " + std::to_string(m_parts) +
                             " dropped (the cue keeps its first)");
            return;
        }
        if (m_tok.size() < 2 || m_tok.size() > 3) {
            skipValueOnRecord(line, std::string(what) + " without a time (or with more than a delay) skipped");
            return;
        }
        if (from == 0 && m_parts >= 1)
            noteOnRecord(TAsciiNoteKind::Changed, line,
                         "its own " + std::string(what) + " time replaced by part " + std::to_string(m_parts) +
                             "'s (this console keeps one " + what + " time a cue)");
        from = m_parts;
        for (std::size_t i = 1; i < m_tok.size(); ++i)
            if (const auto tenths = timeOf(line, m_tok[i], what))
                (i == 1 ? t : delay) = *tenths;
    };
    if (key == "CHAN") { // most lines of a cue
        channels(line, cue.levels, &cue.hardMask);
    } else if (key == "TEXT") {
        textLine(line, m_text, key);
    } else if (isMakerText(key)) {
        textLine(line, m_makerText, key);
    } else if (key == "UP") {
        time(cue.timeUp, cue.delayUp, m_upFrom, "UP");
        m_cue.given |= kGivenUp;
    } else if (key == "DOWN") {
        time(cue.timeDown, cue.delayDown, m_downFrom, "DOWN");
        m_cue.given |= kGivenDown;
    } else if (key == "LINK") {
        std::string why = "no cue number";
        auto target = m_tok.size() > 1 ? CueNumber(m_tok[1], why) : std::nullopt;
        if (!target && m_cue.slot > 0 && m_tok.size() > 1) // a link as a show holds it
            target = ListedNumber(m_tok[1]);
        if (!target) {
            skipValueOnRecord(line, "LINK skipped: " + why);
        } else {
            cue.link = static_cast<std::uint16_t>(*target);
            m_cue.given |= kGivenLink;
        }
    } else if (key == "FOLLOWON") {
        waitLine(line, "FOLLOWON");
    } else if (key == "PART") {
        partLine(line);
    } else if (key == "$$CHANMOVE") {
        moveLine(line);
    } else if (key.rfind("$$WAIT", 0) == 0 || key.rfind("$$FOLLOW", 0) == 0) {
        waitLine(line, "wait");
    } else if (key == "$$STEPTIME" && m_file.cueLists[static_cast<std::size_t>(m_list)].kind == TAsciiListKind::Sequence) {
        if (m_tok.size() < 2) {
            skipValueOnRecord(line, "$$STEPTIME without a time skipped");
        } else if (const auto tenths = timeOf(line, m_tok[1], "step")) {
            m_cue.stepTime = *tenths;
        }
    } else if (key == Key(kOwnText)) {
        ownName(line, m_exactName);
    } else if (key == Key(kOwnType)) {
        if (const auto v = ownWhole(line, kCueMultipart, "cue type not known")) {
            cue.type = static_cast<std::uint8_t>(*v);
            m_cue.given |= kGivenType;
        }
    } else if (key == Key(kOwnMacroKey)) {
        // As the show holds it: a show read from a diskette may name a macro above 2500.
        if (const auto v = ownWhole(line, 65535, "macro number damaged")) {
            cue.macro = static_cast<std::uint16_t>(*v);
            m_cue.given |= kGivenMacro;
        }
    } else if (key == Key(kOwnSlot)) {
        if (const auto v = ownWhole(line, kMaxCues, "place in the list damaged"); v && *v > 0)
            m_cue.slot = *v;
    } else if (key == Key(kOwnHard)) {
        m_hasHard = true;
        m_cue.given |= kGivenType;
        const auto bytes = m_tok.size() == 2 ? ParseHex(m_tok[1]) : std::nullopt;
        if (bytes)
            m_hard.insert(m_hard.end(), bytes->begin(), bytes->end());
        else
            m_hardBad = true;
    } else if (key[0] == '$') {
        otherMaker(line, false);
    } else {
        unknown(line);
    }
}

void TReader::subLine(int line, const std::string& key)
{
    TSub& sub = m_sub.sub;
    const auto time = [&](std::uint16_t& t, const char* what) {
        if (m_tok.size() < 2) {
            skipValueOnRecord(line, std::string(what) + " without a time skipped");
            return;
        }
        const auto tenths = timeOf(line, m_tok[1], what);
        if (!tenths)
            return;
        t = *tenths;
        if (m_tok.size() > 2)
            skipValue(line, "delay of a sub's fade skipped: subs have no delays on this console");
    };
    if (key == "TEXT") {
        textLine(line, m_text, key);
    } else if (isMakerText(key)) {
        textLine(line, m_makerText, key);
    } else if (key == "UP") {
        time(sub.TimeUp, "UP");
    } else if (key == "DOWN") {
        time(sub.TimeDown, "DOWN");
    } else if (key == "CHAN") {
        channels(line, sub.Levels, nullptr);
    } else if (key == Key(kOwnText)) {
        ownName(line, m_exactName);
    } else if (key == Key(kOwnType)) {
        if (const auto v = ownWhole(line, kSubSolo, "sub type not known"))
            sub.SubType = static_cast<std::uint8_t>(*v);
    } else if (key == Key(kOwnHold)) {
        time(sub.TimeHold, "hold");
    } else if (key == "LINK" || key == "FOLLOWON" || key == "PART") {
        skipValue(line, key + " in a sub skipped: subs have none on this console");
    } else if (key[0] == '$') {
        otherMaker(line, false);
    } else {
        unknown(line);
    }
}

void TReader::foreignLine(int line, const std::string& key)
{
    switch (m_foreign) {
    case TForeignKind::Chase:
        if (key.find("STEP") != std::string::npos)
            ++m_foreignSteps;
        return;
    case TForeignKind::Independent:
        if ((key == "CHAN" || wholeKey().find("CHAN") != std::string::npos) && m_tok.size() >= 2)
            m_foreignChannels = true;
        return;
    case TForeignKind::List: break;
    default: return; // skipped with their record
    }
    TAsciiCueList& list = m_file.cueLists[static_cast<std::size_t>(m_foreignList)];
    const bool sequence = list.kind == TAsciiListKind::Sequence;
    bool chase = false;
    for (std::string_view word : m_tok)
        chase = chase || KeywordKey(word).find("CHASE") != std::string::npos;
    if (key == "TEXT") {
        int replaced = 0;
        std::string unheld;
        const std::string text = restOfLine();
        list.name = utf8Text(text) ? Utf8ToConsole(text, replaced, unheld) : text;
    } else if (sequence && key == "$$STEPTIME") {
        if (m_tok.size() < 2)
            skipValue(line, "sequence " + m_foreignNumber + ": $$STEPTIME without a time skipped");
        else if (const auto tenths = timeOf(line, m_tok[1], "step"))
            list.stepTime = *tenths;
    } else if (sequence && key[0] == '$' && chase) {
        m_chaseMarked[static_cast<std::size_t>(m_foreignList)] = true; // a sequence its maker calls a chase
    } else if (key[0] == '$') {
        otherMaker(line, false);
    } else {
        skipValue(line, shown(wholeKey()) + " in " + std::string(AsciiListKindText(list.kind)) + " " + m_foreignNumber +
                            "'s own record skipped");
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
        int replaced = 0;
        std::string unheld;
        const std::string text = restOfLine();
        o.text = utf8Text(text) ? Utf8ToConsole(text, replaced, unheld) : text;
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
    } else if (isMakerText(key)) {
        // The Unicode twin of TEXT that other readers take: the exact name is ours.
    } else if (key[0] == '$') {
        otherMaker(line, false);
    } else {
        unknown(line);
    }
}

void TReader::endOwn()
{
    TOwnBuild& o = m_own;
    const auto fail = [&](const std::string& why) {
        ++counts().ownSkipped;
        note(TAsciiNoteKind::Skipped, o.line, m_recordName + " skipped: " + why);
    };
    if (o.bad) {
        fail("damaged data");
        return;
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
        ++counts().ownRecords;
    };
    // A record carried as the show image holds it, read by the image's own unpacking.
    const auto keepUnpacked = [&]<typename Item, std::size_t N>(auto& list,
                                                                void (*unpack)(Item&, std::span<const std::uint8_t, N>),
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
    case TOwnKind::Notes: {
        // The notes block's characters: at most the block.
        if (d.size() > kNotesSize) {
            fail("damaged data");
            break;
        }
        if (m_file.hasShowNotes)
            note(TAsciiNoteKind::Changed, o.line,
                 "show notes given twice (lines " + std::to_string(m_file.showNotesLine) + " and " +
                     std::to_string(o.line) + "): the later ones are taken");
        m_file.hasShowNotes = true;
        m_file.showNotes.assign(d.begin(), d.end());
        m_file.showNotesLine = o.line;
        ++counts().ownRecords;
        break;
    }
    case TOwnKind::Image: {
        if (d.empty() || static_cast<std::size_t>(o.number) + d.size() > kNotesOffset) {
            fail("damaged data");
            break;
        }
        if (!m_file.hasImage)
            m_file.imageLine = o.line;
        m_file.hasImage = true;
        m_file.image.push_back({static_cast<std::size_t>(o.number), o.data, o.line});
        ++counts().ownRecords;
        break;
    }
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
             "patch page " + shown(m_tok[1]) + " skipped: this console has two patch pages");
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
            skip("patch entry " + shown(m_tok[i]) + "<" + shown(m_tok[i + 1]) + "@" + shown(m_tok[i + 2]) +
                 " is not channel, dimmer and level: skipped");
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
            note(TAsciiNoteKind::Changed, line,
                 "patch level " + shown(m_tok[i + 2]) + " taken as " + std::to_string(*level) + " %");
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
        skipValue(line, wholeKey() + " without a patch page of this console skipped");
        return;
    }
    // Dimmer and value pairs, dimmers alone (non-dim), or dimmer, channel and level (raw).
    const bool raw = key == Key(kOwnRawPatch);
    const std::size_t step = raw ? 3 : key == Key(kOwnNondim) ? 1 : 2;
    // A patch level is a byte: a show read from a diskette may hold any.
    const int limit = key == Key(kOwnProfileOf) ? 256 : 255;
    if ((m_tok.size() - 2) % step != 0)
        skipValue(line, wholeKey() + ": a dimmer without its value skipped");
    for (std::size_t i = 2; i + step - 1 < m_tok.size(); i += step) {
        const auto number = Whole(m_tok[i], kDimmers);
        const auto value = step >= 2 ? Whole(m_tok[i + 1], raw ? 65535 : limit) : std::optional<int>(0);
        const auto level = raw ? Whole(m_tok[i + 2], 255) : std::optional<int>(0);
        if (!number || *number == 0 || !value || !level || (key == Key(kOwnProfileOf) && *value == 0)) {
            skipValue(line, wholeKey() + ": a damaged dimmer entry skipped");
            continue;
        }
        const bool fresh = m_dimmerAt[*page - 1][*number - 1] == 0;
        TPatchEntry& e = dimmer(*page, *number);
        if (fresh)
            ++m_file.counts.patchEntries;
        if (raw) {
            e.Channel = static_cast<std::uint16_t>(*value);
            e.Level = static_cast<std::uint8_t>(*level);
        } else if (key == Key(kOwnProfileOf)) {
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

} // namespace lumora::ascii_read
