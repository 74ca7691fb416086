// Reading USITT ASCII text into what it gives within this console's limits.

#include "exchange/AsciiReader.h"

#include "check/DiffText.h"
#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora {

TAsciiCounts& TAsciiCounts::operator+=(const TAsciiCounts& o)
{
    cues += o.cues, cuesSkipped += o.cuesSkipped;
    cueLists += o.cueLists, cueListsSkipped += o.cueListsSkipped;
    parts += o.parts, chaseEffects += o.chaseEffects;
    groups += o.groups, chases += o.chases, masterPages += o.masterPages;
    independents += o.independents, independentsWithChannels += o.independentsWithChannels;
    fixturePatches += o.fixturePatches, curves += o.curves, personalities += o.personalities;
    cueWaits += o.cueWaits;
    subs += o.subs, subsSkipped += o.subsSkipped;
    patchEntries += o.patchEntries, patchSkipped += o.patchSkipped;
    ownRecords += o.ownRecords, ownSkipped += o.ownSkipped;
    settings += o.settings, charactersReplaced += o.charactersReplaced;
    unknownKeywords += o.unknownKeywords, otherMakers += o.otherMakers, valuesSkipped += o.valuesSkipped;
    return *this;
}

std::string_view AsciiListKindText(TAsciiListKind kind)
{
    switch (kind) {
    case TAsciiListKind::Sequence: return "sequence";
    case TAsciiListKind::Chaser: return "chaser";
    case TAsciiListKind::CueList: break;
    }
    return "cue list";
}

std::string AsciiListChoiceText(const TAsciiCueList& list)
{
    const auto n = static_cast<long long>(list.cues.size());
    return "List " + std::to_string(list.number) + ": " + std::string(AsciiListKindText(list.kind)) + ", " +
           (list.kind == TAsciiListKind::Chaser ? CountText(n, "step", "steps") : CountText(n, "cue", "cues"));
}

namespace ascii_read {

namespace {

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view part)
{
    return text.substr(0, part.size()) == part;
}

std::string Upper(std::string_view word)
{
    std::string key(word);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

} // namespace

TReader::TSink TReader::sink()
{
    if (!m_provisional.empty())
        return {&m_provisionalNotes, &m_provisionalBook, &m_provisionalCounts};
    if (m_list < 0)
        return {&m_file.notes, &m_book, &m_file.counts};
    const auto l = static_cast<std::size_t>(m_list);
    return {&m_file.cueLists[l].notes, &m_listBooks[l], &m_file.cueLists[l].counts};
}

void TReader::note(TAsciiNoteKind kind, int line, const std::string& text)
{
    const TSink s = sink();
    s.book->add(*s.notes, kind, line, text);
}

void TReader::noteOn(TAsciiNoteKind kind, int line, const std::string& subject, const std::string& rest)
{
    const TSink s = sink();
    s.book->addOn(*s.notes, kind, line, subject, rest);
}

std::string TReader::wholeKey() const
{
    return m_tok.empty() ? std::string() : Upper(m_tok[0]);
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
    m_provisionalBook.clear();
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
            m_provisionalBook.clear();
            m_provisionalCounts = {};
            ++counts().cuesSkipped;
            noteOn(TAsciiNoteKind::Skipped, m_recordLine, m_recordName, " skipped: " + why);
            return;
        }
    }
    cue.name = m_exactName ? *m_exactName : nameOf();
    if (m_exactName || m_text || m_makerText)
        m_cue.given |= kGivenName;
    if (m_hasHard) {
        if (!m_hardBad && m_hard.size() == cue.hardMask.size())
            std::copy(m_hard.begin(), m_hard.end(), cue.hardMask.begin());
        else
            skipValueOnRecord(m_recordLine, "damaged hard levels (" + std::string(kOwnHard) +
                                                ") ignored; the levels it names are hard");
    }
    if (m_cue.chanMove) {
        // A tracking console's cue: the channels that move are its hard levels, the
        // others track the cue before it.
        cue.type = kCueTrack;
        cue.hardMask = m_cue.moves;
        for (int c = 0; c < kChannels; ++c)
            if ((m_cue.moves[c / 8] >> (c % 8)) & 1 && !((m_cue.named[c / 8] >> (c % 8)) & 1))
                cue.levels[c] = 0; // a channel that moves to a level the CHAN lines leave out: 0
    }
    if (m_parts > 0) {
        counts().parts += m_parts;
        noteOnRecord(TAsciiNoteKind::Changed, m_recordLine,
                     "its " + CountText(m_parts, "part", "parts") +
                         " joined into one cue (this console has no multipart cues of its own)");
    }
    if (!m_twice.empty()) {
        std::string channels;
        constexpr std::size_t kShown = 8;
        for (std::size_t i = 0; i < std::min(m_twice.size(), kShown); ++i)
            channels += (i > 0 ? ", " : "") + std::to_string(m_twice[i]);
        if (m_twice.size() > kShown)
            channels += " and " + std::to_string(m_twice.size() - kShown) + " more";
        noteOnRecord(TAsciiNoteKind::Changed, m_recordLine,
                     (m_twice.size() == 1 ? "channel " : "channels ") + channels +
                         " given in two parts: the later level is kept");
    }
    keepCue();
}

void TReader::keepCue()
{
    const auto l = static_cast<std::size_t>(m_list);
    std::vector<TAsciiCue>& cues = m_cues[l];
    auto& numberAt = m_numberAt[l];
    const int number = m_cue.record.number;
    const auto seen = numberAt.find(number);
    // A number given again: while the list may still be one a show listed (our own files,
    // every cue with its place) both are kept; otherwise the later replaces the earlier
    // at once, so that a file of a million cues keeps no more than its numbers.
    if (seen != numberAt.end() && (!m_allSlotted[l] || cues.size() >= static_cast<std::size_t>(kMaxCues))) {
        TAsciiCue& earlier = cues[seen->second];
        TAsciiCueList& list = m_file.cueLists[l];
        ++list.mergeSkipped;
        const std::string subject = "cue " + TenthsText(number);
        m_mergeBooks[l].addOn(list.mergeNotes, TAsciiNoteKind::Skipped, earlier.line, subject,
                              " given twice: the later one is taken");
        m_mergeBooks[l].addOn(list.mergeNotes, TAsciiNoteKind::Skipped, m_cue.line, subject,
                              " given twice: the later one is taken");
        earlier = m_cue;
        return;
    }
    if (m_keptCues >= kKeptCueLimit) {
        ++counts().cuesSkipped;
        noteOn(TAsciiNoteKind::Skipped, m_cue.line, m_recordName,
               " skipped: the file holds more than " + std::string(kKeptCueLimitText) +
                   " cues, more than are read");
        return;
    }
    ++m_keptCues;
    numberAt[number] = cues.size(); // the latest of a number is the one a later one replaces
    cues.push_back(m_cue);
}

void TReader::endForeign()
{
    const std::string number = m_foreignNumber.empty() ? std::string() : " " + shown(m_foreignNumber);
    const std::string_view name = std::string_view(m_foreignKey).substr(1);
    switch (m_foreign) {
    case TForeignKind::Chase: {
        ++counts().chases;
        const bool effect = Contains(m_foreignKey, "EFFECT") || Contains(m_foreignKey, "FX");
        std::string text = (effect ? "effect" : "chase") + number;
        if (m_foreignSteps > 0)
            text += " (" + CountText(m_foreignSteps, "step", "steps") + ")";
        note(TAsciiNoteKind::Skipped, m_recordLine, text + " not taken: no chase import");
        break;
    }
    case TForeignKind::MasterPage: {
        ++counts().masterPages;
        const std::string what = Contains(name, "SUB") ? "sub page" : "master page";
        std::string text = what + number;
        if (m_foreignItems > 0)
            text += " (" + CountText(m_foreignItems, "item", "items") + ")";
        note(TAsciiNoteKind::Skipped, m_recordLine, text + " not taken: no " + what + " import");
        break;
    }
    case TForeignKind::Independent:
        ++counts().independents;
        if (m_foreignChannels)
            ++counts().independentsWithChannels;
        note(TAsciiNoteKind::Skipped, m_recordLine,
             "independent" + number + (m_foreignChannels ? ", which holds channels," : "") +
                 " not taken: this console has no independents");
        break;
    case TForeignKind::Group:
        ++counts().groups;
        note(TAsciiNoteKind::Skipped, m_recordLine, m_foreignKey + " skipped with its lines: this console has no groups");
        break;
    case TForeignKind::FixturePatch:
        ++counts().fixturePatches;
        note(TAsciiNoteKind::Skipped, m_recordLine,
             "fixture patch (" + m_foreignKey + ") skipped: this console patches dimmers, not fixtures");
        break;
    case TForeignKind::Curve:
        ++counts().curves;
        note(TAsciiNoteKind::Skipped, m_recordLine,
             "curve" + number + " (" + m_foreignKey + ") not taken: no curve import (this console's curves are "
                                                      "its profiles)");
        break;
    case TForeignKind::Personality:
        ++counts().personalities;
        note(TAsciiNoteKind::Skipped, m_recordLine,
             "personality" + number + " (" + m_foreignKey + ") not taken: this console has no fixture personalities");
        break;
    case TForeignKind::List:
    case TForeignKind::Other: break;
    }
}

int TReader::listOf(int number, int line)
{
    if (const auto at = m_listAt.find(number); at != m_listAt.end())
        return static_cast<int>(at->second);
    if (m_file.cueLists.size() >= kCueListLimit)
        return -1;
    m_listAt.emplace(number, m_file.cueLists.size());
    m_file.cueLists.push_back({});
    m_file.cueLists.back().number = number;
    m_file.cueLists.back().line = line;
    m_cues.emplace_back();
    m_allSlotted.push_back(true);
    m_numberAt.emplace_back();
    m_listBooks.emplace_back();
    m_mergeBooks.emplace_back();
    m_chaseMarked.push_back(false);
    return static_cast<int>(m_file.cueLists.size()) - 1;
}

void TReader::startCue(int line, std::string_view given, std::string_view listGiven)
{
    m_anyData = true;
    m_recordLine = line;
    const std::string givenText = shown(given);
    m_recordName = "cue " + givenText;
    int listNumber = m_defaultList;
    if (!listGiven.empty()) {
        const auto number = Whole(listGiven, 1'000'000);
        if (!number || *number == 0) {
            ++counts().cuesSkipped;
            noteOn(TAsciiNoteKind::Skipped, line, "cue " + givenText + " of list " + shown(listGiven),
                   " skipped: not a cue list number");
            m_record = TRecord::Skipped;
            return;
        }
        listNumber = *number;
    }
    m_list = listOf(listNumber, line);
    if (m_list < 0) {
        ++counts().cuesSkipped;
        noteOn(TAsciiNoteKind::Skipped, line, "cue " + givenText + " of list " + std::to_string(listNumber),
               " skipped: the file holds more than " + std::string(kCueListLimitText) +
                   " cue lists, more than are read");
        m_record = TRecord::Skipped;
        return;
    }

    std::string why;
    int number = !given.empty() ? CueNumber(given, why).value_or(0) : 0;
    if (given.empty())
        why = "no cue number";
    m_provisional.clear();
    if (number == 0) {
        // Above 999.9 a cue may still be one a show listed so (its record says it is).
        const auto listed = !given.empty() ? ListedNumber(given) : std::nullopt;
        if (!listed) {
            m_allSlotted[static_cast<std::size_t>(m_list)] = false;
            ++counts().cuesSkipped;
            noteOn(TAsciiNoteKind::Skipped, line, "cue " + givenText, " skipped: " + why);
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
    m_partNumbers.clear();
    m_upFrom = m_downFrom = -1;
    m_partOf.fill(0);
    m_twice.clear();
}

void TReader::startSub(int line)
{
    m_anyData = true;
    const std::string given = m_tok.size() > 1 ? shown(m_tok[1]) : std::string();
    const std::string page = m_tok.size() > 2 ? shown(m_tok[2]) : std::string("1");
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
        noteOn(TAsciiNoteKind::Skipped, line, "sub " + given + " of page " + page, " skipped: " + why);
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
    const std::string given = m_tok.size() > 1 ? shown(m_tok[1]) : std::string();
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

void TReader::startList(int line, std::string_view given, TAsciiListKind kind)
{
    m_anyData = true;
    m_recordLine = line;
    m_record = TRecord::Foreign;
    m_foreign = TForeignKind::List;
    const auto number = Whole(given, 1'000'000);
    if (!number || *number == 0) {
        skipValue(line, m_foreignKey + " " + shown(given) + " skipped: not a cue list number");
        m_record = TRecord::Skipped;
        return;
    }
    const int at = listOf(*number, line);
    if (at < 0) {
        skipValue(line, "cue list " + std::to_string(*number) + " skipped: the file holds more than " +
                            kCueListLimitText + " cue lists, more than are read");
        m_record = TRecord::Skipped;
        return;
    }
    TAsciiCueList& list = m_file.cueLists[static_cast<std::size_t>(at)];
    if (kind == TAsciiListKind::Sequence)
        list.kind = TAsciiListKind::Sequence;
    else
        m_defaultList = *number; // the CUE records after it belong to it
    m_foreignNumber = std::to_string(*number);
    m_list = -1;
    m_foreignList = at; // the list whose settings follow
}

void TReader::startForeign(int line, const std::string& key)
{
    m_anyData = true;
    m_recordLine = line;
    m_record = TRecord::Foreign;
    m_foreignKey = wholeKey();
    m_foreignNumber = m_tok.size() > 1 ? std::string(m_tok[1]) : std::string();
    m_foreignSteps = 0;
    m_foreignItems = 0;
    m_foreignChannels = false;
    const std::string_view name = std::string_view(m_foreignKey).substr(1);
    (void)key;
    if (name == "CUE") {
        // `$Cue LIST N` announces a list; `$CUE N x` is step x of sequence N.
        if (m_tok.size() > 2 && Upper(m_tok[1]) == "LIST") {
            startList(line, m_tok[2], TAsciiListKind::CueList);
        } else if (m_tok.size() > 2) {
            startCue(line, m_tok[2], m_tok[1]);
        } else {
            startCue(line, m_tok.size() > 1 ? m_tok[1] : std::string_view(), {});
        }
        return;
    }
    if (StartsWith(name, "CUELIST")) {
        startList(line, m_tok.size() > 1 ? m_tok[1] : std::string_view(), TAsciiListKind::CueList);
        return;
    }
    if (StartsWith(name, "SEQUENCE")) {
        startList(line, m_tok.size() > 1 ? m_tok[1] : std::string_view(), TAsciiListKind::Sequence);
        return;
    }
    if (Contains(name, "CHASE") || Contains(name, "EFFECT") || StartsWith(name, "FX"))
        m_foreign = TForeignKind::Chase; // each of these is said when it ends, with what it held
    else if (Contains(name, "PAG"))
        m_foreign = TForeignKind::MasterPage;
    else if (Contains(name, "INDEP") || StartsWith(name, "SPECIALFUNC"))
        m_foreign = TForeignKind::Independent;
    else if (StartsWith(name, "GROUP"))
        m_foreign = TForeignKind::Group;
    else if (StartsWith(name, "PATCH"))
        m_foreign = TForeignKind::FixturePatch;
    else if (StartsWith(name, "CURVE"))
        m_foreign = TForeignKind::Curve;
    else if (StartsWith(name, "PERSONALIT"))
        m_foreign = TForeignKind::Personality;
    else
        m_foreign = TForeignKind::Other;

    if (m_foreign == TForeignKind::FixturePatch) {
        // `$PATCH channel address personality`: the channel it would patch.
        if (const auto channel = m_tok.size() > 1 ? Whole(m_tok[1], kChannels) : std::nullopt; channel && *channel > 0)
            m_fixtureChannels.push_back(*channel);
        m_fixtureLines.push_back(line);
    }
    if (m_foreign == TForeignKind::Other)
        otherMaker(line, true);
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
        startCue(line, m_tok.size() > 1 ? m_tok[1] : std::string_view(),
                 m_tok.size() > 2 ? m_tok[2] : std::string_view());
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
        if (m_record == TRecord::Foreign) {
            // A console that writes a chase's steps as its own cue records: they belong to it.
            if (m_foreign == TForeignKind::Chase && key == "$CUE") {
                ++m_foreignSteps;
                return;
            }
            // A master page's items follow it, each on a line of its own.
            if (m_foreign == TForeignKind::MasterPage && Contains(wholeKey(), "ITEM")) {
                ++m_foreignItems;
                return;
            }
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
    case TRecord::Foreign: foreignLine(line, key); return;
    case TRecord::Group:
    case TRecord::Skipped: return; // skipped with their record
    case TRecord::None: break;
    }
    static constexpr std::string_view kSecondaries[] = {"TEXT", "UP", "DOWN", "FOLLOWON", "LINK", "PART", "CHAN"};
    if (std::find(std::begin(kSecondaries), std::end(kSecondaries), key) != std::end(kSecondaries))
        skipValue(line, key + " outside a cue or sub skipped");
    else if (key[0] == '$')
        otherMaker(line, false);
    else
        unknown(line);
}

void TReader::finishLists()
{
    for (std::size_t l = 0; l < m_cues.size(); ++l) {
        std::vector<TAsciiCue>& cues = m_cues[l];
        TAsciiCueList& list = m_file.cueLists[l];
        // A sequence with a step time, or one its maker calls a chase, is a chaser.
        if (list.kind == TAsciiListKind::Sequence &&
            (m_chaseMarked[l] || list.stepTime >= 0 ||
             std::any_of(cues.begin(), cues.end(), [](const TAsciiCue& c) { return c.stepTime >= 0; })))
            list.kind = TAsciiListKind::Chaser;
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
        TNoteBook& book = m_mergeBooks[l];
        const auto skip = [&](const TAsciiCue& cue, const std::string& why) {
            ++list.mergeSkipped;
            book.addOn(list.mergeNotes, TAsciiNoteKind::Skipped, cue.line, "cue " + TenthsText(cue.record.number),
                       why);
        };
        std::stable_sort(cues.begin(), cues.end(),
                         [](const TAsciiCue& a, const TAsciiCue& b) { return a.record.number < b.record.number; });
        list.cues.reserve(cues.size());
        for (std::size_t k = 0; k < cues.size(); ++k) {
            if (cues[k].record.number > 9999) {
                skip(cues[k], " skipped: above 999.9, the highest cue number");
                continue;
            }
            if (k + 1 < cues.size() && cues[k + 1].record.number == cues[k].record.number) {
                skip(cues[k], " given twice: the later one is taken");
                book.addOn(list.mergeNotes, TAsciiNoteKind::Skipped, cues[k + 1].line,
                           "cue " + TenthsText(cues[k].record.number), " given twice: the later one is taken");
                continue;
            }
            list.cues.push_back(std::move(cues[k]));
        }
        // The merge notes in the order of their lines.
        for (TAsciiNote& n : list.mergeNotes)
            std::sort(n.lines.begin(), n.lines.end());
    }
    // A list announced without a cue of its own is no list to take: said, not offered.
    for (std::size_t l = m_file.cueLists.size(); l-- > 0;) {
        const TAsciiCueList& list = m_file.cueLists[l];
        if (!list.cues.empty() || !list.asListed.empty() || !list.notes.empty() || list.mergeSkipped > 0)
            continue;
        std::string text = std::string(AsciiListKindText(list.kind)) + " " + std::to_string(list.number);
        if (!list.name.empty())
            text += " (" + Latin1ToUtf8(list.name) + ")";
        m_file.notes.push_back({TAsciiNoteKind::Notice, text + " holds no cues", {list.line}});
        m_file.cueLists.erase(m_file.cueLists.begin() + static_cast<std::ptrdiff_t>(l));
    }
    // What makers' fixture patch records would patch and the PATCH lines do not.
    if (!m_fixtureChannels.empty()) {
        std::vector<bool> patched(kChannels + 1, false);
        for (const TAsciiDimmer& d : m_file.dimmers)
            if (d.entry.Channel >= 1 && d.entry.Channel <= kChannels)
                patched[d.entry.Channel] = true;
        std::vector<int> missing;
        for (int c : m_fixtureChannels)
            if (!patched[static_cast<std::size_t>(c)])
                missing.push_back(c);
        std::sort(missing.begin(), missing.end());
        missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
        if (!missing.empty()) {
            TAsciiNote n{TAsciiNoteKind::Skipped,
                         (missing.size() == 1 ? "channel " : "channels ") + diff_text::Ranges(missing) +
                             (missing.size() == 1 ? " is" : " are") +
                             " patched by the fixture patch records only: the PATCH lines do not patch " +
                             (missing.size() == 1 ? "it" : "them"),
                         {}};
            for (int line : m_fixtureLines)
                AddNoteLine(n, line);
            m_file.notes.push_back(std::move(n));
        }
    }
}

TAsciiFile TReader::read(std::string_view text)
{
    if (text.size() > kAsciiSizeLimit)
        throw ELumoraError(kAsciiTooLarge);
    // A UTF-16 file (its byte order mark says which order) is read as its UTF-8.
    int utf16Bad = 0;
    const char* utf16 = nullptr;
    if (text.size() >= 2 && (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF")) {
        const bool big = text[0] == '\xFE';
        utf16 = big ? "UTF-16 (big-endian)" : "UTF-16 (little-endian)";
        m_decoded = Utf16ToUtf8(text.substr(2), big, utf16Bad);
        text = m_decoded;
    }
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
    m_file.utf8 = scan.utf8 || (utf16 != nullptr && scan.firstUtf8Line > 0);
    m_file.mixed = !m_file.utf8 && scan.firstUtf8Line > 0 && scan.firstCodePageLine > 0;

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
            if (utf16 != nullptr)
                note(TAsciiNoteKind::Notice, line,
                     std::string("the file is in ") + utf16 +
                         ": its texts are converted to this console's characters (Latin-1)");
            else if (m_file.utf8)
                note(TAsciiNoteKind::Notice, line,
                     "the file is in UTF-8: its texts are converted to this console's characters (Latin-1)");
            if (utf16Bad > 0)
                note(TAsciiNoteKind::Changed, line,
                     CountText(utf16Bad, "broken UTF-16 character", "broken UTF-16 characters") + " read as ?");
            if (m_file.mixed)
                note(TAsciiNoteKind::Notice, line,
                     "the file mixes UTF-8 (first on line " + std::to_string(scan.firstUtf8Line) +
                         ") and another code page (first on line " + std::to_string(scan.firstCodePageLine) +
                         "): each text is read in the encoding its line shows");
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

    finishLists();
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
