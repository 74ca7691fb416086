// Reading USITT ASCII text into what it gives within this console's limits.

#include "exchange/AsciiReader.h"

#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora {

TAsciiCounts& TAsciiCounts::operator+=(const TAsciiCounts& o)
{
    cues += o.cues, cuesSkipped += o.cuesSkipped;
    cueLists += o.cueLists, cueListsSkipped += o.cueListsSkipped;
    parts += o.parts, groups += o.groups, chases += o.chases, masterPages += o.masterPages;
    independents += o.independents;
    subs += o.subs, subsSkipped += o.subsSkipped;
    patchEntries += o.patchEntries, patchSkipped += o.patchSkipped;
    ownRecords += o.ownRecords, ownSkipped += o.ownSkipped;
    settings += o.settings, charactersReplaced += o.charactersReplaced;
    unknownKeywords += o.unknownKeywords, otherMakers += o.otherMakers, valuesSkipped += o.valuesSkipped;
    return *this;
}

namespace ascii_read {

namespace {

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

TReader::TSink TReader::sink()
{
    if (!m_provisional.empty())
        return {&m_provisionalNotes, &m_provisionalIndex, &m_provisionalCounts};
    if (m_list < 0)
        return {&m_file.notes, &m_noteIndex, &m_file.counts};
    TAsciiCueList& list = m_file.cueLists[static_cast<std::size_t>(m_list)];
    return {&list.notes, &m_listNoteIndex[static_cast<std::size_t>(m_list)], &list.counts};
}

void TReader::note(TAsciiNoteKind kind, int line, const std::string& text)
{
    const TSink s = sink();
    const auto [it, added] = s.index->try_emplace(text, s.notes->size());
    if (added)
        s.notes->push_back({kind, text, {}});
    auto& lines = (*s.notes)[it->second].lines;
    if (lines.empty() || lines.back() != line)
        lines.push_back(line);
}

void TReader::endRecord()
{
    switch (m_record) {
    case TRecord::Cue: endCue(); break;
    case TRecord::Sub: {
        m_sub.sub.Name = m_exactName ? *m_exactName : nameOf();
        const auto key = std::make_pair(m_sub.page, m_sub.number);
        const auto found = m_subAt.find(key);
        if (found != m_subAt.end()) {
            TAsciiSub& earlier = m_file.subs[found->second];
            ++counts().subsSkipped;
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
    case TRecord::Own: endOwn(); break;
    case TRecord::Foreign: endForeign(); break;
    default: break;
    }
    m_record = TRecord::None;
    m_list = -1;
}

void TReader::flushProvisional()
{
    std::vector<TAsciiNote> notes = std::move(m_provisionalNotes);
    const TAsciiCounts counts = m_provisionalCounts;
    m_provisional.clear();
    m_provisionalNotes.clear();
    m_provisionalIndex.clear();
    m_provisionalCounts = {};
    for (const TAsciiNote& n : notes)
        for (int line : n.lines)
            note(n.kind, line, n.text);
    this->counts() += counts;
}

void TReader::endCue()
{
    TCueRecord& cue = m_cue.record;
    if (m_cue.slot == 0)
        m_allSlotted[static_cast<std::size_t>(m_list)] = false;
    if (!m_provisional.empty()) {
        // A number above 999.9 is taken only as a show listed its cues.
        if (m_cue.slot > 0) {
            flushProvisional();
        } else {
            const std::string why = m_provisional;
            m_provisional.clear();
            m_provisionalNotes.clear();
            m_provisionalIndex.clear();
            m_provisionalCounts = {};
            ++counts().cuesSkipped;
            note(TAsciiNoteKind::Skipped, m_recordLine, m_recordName + " skipped: " + why);
            return;
        }
    }
    cue.name = m_exactName ? *m_exactName : nameOf();
    if (m_hasHard) {
        if (!m_hardBad && m_hard.size() == cue.hardMask.size())
            std::copy(m_hard.begin(), m_hard.end(), cue.hardMask.begin());
        else
            skipValue(m_recordLine, m_recordName + ": damaged hard levels (" + std::string(kOwnHard) +
                                        ") ignored; the levels it names are hard");
    }
    if (m_parts > 0) {
        counts().parts += m_parts;
        note(TAsciiNoteKind::Changed, m_recordLine,
             m_recordName + ": its " + std::to_string(m_parts) +
                 " parts joined into one cue (this console has no multipart cues of its own)");
    }
    if (!m_twice.empty()) {
        std::string channels;
        constexpr std::size_t kShown = 8;
        for (std::size_t i = 0; i < std::min(m_twice.size(), kShown); ++i)
            channels += (i > 0 ? ", " : "") + std::to_string(m_twice[i]);
        if (m_twice.size() > kShown)
            channels += " and " + std::to_string(m_twice.size() - kShown) + " more";
        note(TAsciiNoteKind::Changed, m_recordLine,
             m_recordName + ": " + (m_twice.size() == 1 ? "channel " : "channels ") + channels +
                 " given in two parts: the later level is kept");
    }
    m_cues[static_cast<std::size_t>(m_list)].push_back(m_cue);
}

void TReader::endForeign()
{
    if (m_foreign != TForeignKind::Chase)
        return;
    ++counts().chases;
    const bool effect = Contains(m_foreignKey, "EFFECT") || Contains(m_foreignKey, "FX");
    std::string text = effect ? "effect" : "chase";
    if (!m_foreignNumber.empty())
        text += " " + m_foreignNumber;
    if (m_foreignSteps > 0)
        text += " (" + CountText(m_foreignSteps, "step", "steps") + ")";
    note(TAsciiNoteKind::Skipped, m_recordLine, text + " not taken: no chase import");
}

void TReader::startCue(int line)
{
    m_anyData = true;
    const std::string given = m_tok.size() > 1 ? std::string(m_tok[1]) : std::string();
    m_recordLine = line;
    m_recordName = "cue " + given;
    int listNumber = 1;
    if (m_tok.size() > 2) {
        const auto number = Whole(m_tok[2], 1'000'000);
        if (!number || *number == 0) {
            ++counts().cuesSkipped;
            note(TAsciiNoteKind::Skipped, line,
                 "cue " + given + " of list " + std::string(m_tok[2]) + " skipped: not a cue list number");
            m_record = TRecord::Skipped;
            return;
        }
        listNumber = *number;
    }
    const auto list = std::find_if(m_file.cueLists.begin(), m_file.cueLists.end(),
                                   [&](const TAsciiCueList& l) { return l.number == listNumber; });
    if (list == m_file.cueLists.end()) {
        m_file.cueLists.push_back({});
        m_file.cueLists.back().number = listNumber;
        m_file.cueLists.back().line = line;
        m_cues.emplace_back();
        m_allSlotted.push_back(true);
        m_listNoteIndex.emplace_back();
        m_list = static_cast<int>(m_file.cueLists.size()) - 1;
    } else {
        m_list = static_cast<int>(list - m_file.cueLists.begin());
    }

    std::string why;
    int number = m_tok.size() > 1 ? CueNumber(m_tok[1], why).value_or(0) : 0;
    if (m_tok.size() < 2)
        why = "no cue number";
    m_provisional.clear();
    if (number == 0) {
        // Above 999.9 a cue may still be one a show listed so (its record says it is).
        const auto listed = m_tok.size() > 1 ? ListedNumber(m_tok[1]) : std::nullopt;
        if (!listed) {
            m_allSlotted[static_cast<std::size_t>(m_list)] = false;
            ++counts().cuesSkipped;
            note(TAsciiNoteKind::Skipped, line, "cue " + given + " skipped: " + why);
            m_record = TRecord::Skipped;
            return;
        }
        number = *listed;
        m_provisional = why;
    }
    m_record = TRecord::Cue;
    m_recordName = "cue " + TenthsText(number);
    m_cue = {};
    m_cue.record = TCueList::MakeEmptyCue();
    m_cue.record.number = static_cast<std::uint16_t>(number);
    m_cue.record.type = kCuePreset;
    m_cue.line = line;
    m_exactName.reset();
    m_text.reset();
    m_makerText.reset();
    m_hard.clear();
    m_hasHard = false;
    m_hardBad = false;
    m_parts = 0;
    m_upFrom = m_downFrom = -1;
    m_partOf.fill(0);
    m_twice.clear();
}

void TReader::startSub(int line)
{
    m_anyData = true;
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
        ++counts().subsSkipped;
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
    m_text.reset();
    m_makerText.reset();
}

void TReader::startOwn(int line, TOwnKind kind, int limit, std::string_view what)
{
    m_anyData = true;
    m_recordLine = line;
    const std::string given = m_tok.size() > 1 ? std::string(m_tok[1]) : std::string();
    int number = 0;
    if (kind == TOwnKind::Image) {
        // Numbered by its offset: any byte of the sections.
        const auto offset = m_tok.size() > 1 ? Whole(m_tok[1], static_cast<int>(kNotesOffset) - 1) : std::nullopt;
        if (!offset) {
            ++counts().ownSkipped;
            note(TAsciiNoteKind::Skipped, line,
                 std::string(what) + " " + given + " skipped: not an offset in the show");
            m_record = TRecord::Skipped;
            return;
        }
        number = *offset;
    } else if (kind != TOwnKind::Notes) {
        const auto n = m_tok.size() > 1 ? Whole(m_tok[1], 1'000'000) : std::nullopt;
        if (!n || *n == 0 || *n > limit) {
            ++counts().ownSkipped;
            note(TAsciiNoteKind::Skipped, line,
                 std::string(what) + " " + given + " skipped: this console numbers them 1 to " + std::to_string(limit));
            m_record = TRecord::Skipped;
            return;
        }
        number = *n;
    }
    m_record = TRecord::Own;
    m_recordName = kind == TOwnKind::Notes ? std::string(what) : std::string(what) + " " + std::to_string(number);
    m_own = {};
    m_own.kind = kind;
    m_own.number = number;
    m_own.line = line;
}

void TReader::startForeign(int line, const std::string& key)
{
    m_anyData = true;
    m_recordLine = line;
    m_record = TRecord::Foreign;
    m_foreignKey = key;
    m_foreignNumber = m_tok.size() > 1 ? std::string(m_tok[1]) : std::string();
    m_foreignSteps = 0;
    const std::string_view name = std::string_view(key).substr(1);
    const std::string number = m_foreignNumber.empty() ? std::string() : " " + m_foreignNumber;
    if (Contains(name, "CHASE") || Contains(name, "EFFECT") || name.substr(0, 2) == "FX") {
        m_foreign = TForeignKind::Chase; // said when it ends, with its steps
    } else if (Contains(name, "INDEP")) {
        m_foreign = TForeignKind::Independent;
        ++counts().independents;
        note(TAsciiNoteKind::Skipped, line, "independent" + number + " not taken: this console has no independents");
    } else if (Contains(name, "PAG")) {
        m_foreign = TForeignKind::MasterPage;
        ++counts().masterPages;
        const std::string what = Contains(name, "SUB") ? "sub page" : "master page";
        note(TAsciiNoteKind::Skipped, line, what + number + " not taken: no " + what + " import");
    } else if (Contains(name, "CUELIST") || Contains(name, "SEQUENCE")) {
        m_foreign = TForeignKind::ListSettings;
        ++counts().otherMakers;
        note(TAsciiNoteKind::Skipped, line,
             (m_foreignNumber.empty() ? std::string("a cue list's") : "cue list " + m_foreignNumber + "'s") +
                 " own settings (" + key + ") skipped: its cues are read from their CUE records");
    } else {
        m_foreign = TForeignKind::Other;
        otherMaker(line, key, true);
    }
}

void TReader::clearLine(int line)
{
    TAsciiClear clear;
    clear.text = shown(restOfLine());
    if (m_tok.size() > 1) {
        KeyInto(m_tok[1], clear.item);
        clear.page = m_tok.size() > 2 ? std::string(m_tok[2]) : std::string();
    }
    clear.line = line;
    if (clear.item == "ALL" && !m_anyData)
        m_file.clearsAll = true;
    m_file.clears.push_back(std::move(clear));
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
        m_anyData = true;
        ++counts().groups;
        note(TAsciiNoteKind::Skipped, line, "GROUP skipped with its lines: this console has no groups");
        m_record = TRecord::Group;
        return;
    }
    if (key.size() >= 2 && key[0] == '$' && key[1] != '$') {
        // A console that writes a chase's steps as its own cue records: they belong to it.
        if (m_record == TRecord::Foreign && m_foreign == TForeignKind::Chase && key == "$CUE") {
            ++m_foreignSteps;
            return;
        }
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
            {kOwnNotes, TOwnKind::Notes, 0, "show notes"},
            {kOwnImage, TOwnKind::Image, 0, "image bytes at"},
        };
        for (const auto& own : kOwn)
            if (key == Key(own.keyword)) {
                startOwn(line, own.kind, own.limit, own.what);
                return;
            }
        startForeign(line, key);
        return;
    }

    // Basic keywords: they stand between records.
    if (key == "PATCH") {
        endRecord();
        m_anyData = true;
        patchLine(line);
        return;
    }
    if (key == Key(kOwnProfileOf) || key == Key(kOwnNondim) || key == Key(kOwnPark) || key == Key(kOwnLevel) ||
        key == Key(kOwnRawPatch)) {
        endRecord();
        m_anyData = true;
        ownPatchLine(line, key);
        return;
    }
    if (key == "CLEAR") {
        endRecord();
        clearLine(line);
        return;
    }
    if (key == "SET") {
        endRecord();
        ++counts().settings;
        note(TAsciiNoteKind::Skipped, line, "SET skipped: no console settings are taken");
        return;
    }
    if (key == "MANUFACTUR" || key == "CONSOLE") {
        endRecord();
        (key == "CONSOLE" ? m_file.console : m_file.manufacturer) = shown(restOfLine());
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
    case TRecord::Foreign:
        if (m_foreign == TForeignKind::Chase && Contains(key, "STEP"))
            ++m_foreignSteps;
        return;
    case TRecord::Group:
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
    const TTextScan scan = ScanText(text);
    if (scan.binaryLine > 0)
        throw ELumoraError(std::string(kNotAscii) + "it holds binary data (line " + std::to_string(scan.binaryLine) +
                           ").");
    m_file.utf8 = scan.utf8;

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
                     "IDENT " + shown(version) + " is not version 3.0: read by the rules of 3.0");
            if (m_file.utf8)
                note(TAsciiNoteKind::Notice, line,
                     "the file is in UTF-8: its texts are converted to this console's characters (Latin-1)");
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
        note(TAsciiNoteKind::Notice, line, std::to_string(afterEnd) + " lines after ENDDATA not read");
    for (int n : longLines)
        note(TAsciiNoteKind::Notice, n, "line longer than 80 characters: read in full");

    for (std::size_t l = 0; l < m_cues.size(); ++l) {
        std::vector<TAsciiCue>& cues = m_cues[l];
        TAsciiCueList& list = m_file.cueLists[l];
        // As the show listed them, when every record gives its place and each place is
        // given once.
        if (m_allSlotted[l] && !cues.empty() && cues.size() <= static_cast<std::size_t>(kMaxCues)) {
            std::vector<TAsciiCue> placed(cues.size());
            bool whole = true;
            for (const TAsciiCue& cue : cues) {
                const auto at = static_cast<std::size_t>(cue.slot);
                whole = whole && at >= 1 && at <= placed.size() && placed[at - 1].slot == 0;
                if (whole)
                    placed[at - 1] = cue;
            }
            if (whole)
                list.asListed = std::move(placed);
        }
        // For a merge by number: each number once (a number given twice taken from its later
        // record) and within this console's numbers, in number order.
        const auto skip = [&](const TAsciiCue& cue, const std::string& why) {
            ++list.mergeSkipped;
            list.mergeNotes.push_back(
                {TAsciiNoteKind::Skipped, "cue " + TenthsText(cue.record.number) + " " + why, {cue.line}});
        };
        std::stable_sort(cues.begin(), cues.end(),
                         [](const TAsciiCue& a, const TAsciiCue& b) { return a.record.number < b.record.number; });
        for (std::size_t k = 0; k < cues.size(); ++k) {
            if (cues[k].record.number > 9999) {
                skip(cues[k], "skipped: above 999.9, the highest cue number");
                continue;
            }
            if (k + 1 < cues.size() && cues[k + 1].record.number == cues[k].record.number) {
                skip(cues[k], "given twice (lines " + std::to_string(cues[k].line) + " and " +
                                  std::to_string(cues[k + 1].line) + "): the later one is taken");
                continue;
            }
            list.cues.push_back(std::move(cues[k]));
        }
    }
    m_list = -1;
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
