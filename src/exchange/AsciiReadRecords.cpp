// The USITT ASCII reader's record lines: what each keyword inside a cue, sub, patch or
// record of our own gives, and the helpers they share.

#include "exchange/AsciiReader.h"

#include "show/ValueHelpers.h"

#include <algorithm>

namespace lumora::ascii_read {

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

std::string TReader::nameOf(int line)
{
    std::string text = *textOf(line);
    if (text.size() > 16)
        note(TAsciiNoteKind::Changed, line, m_recordName + ": name cut to 16 characters");
    return text;
}

std::optional<std::uint16_t> TReader::timeOf(int line, std::string_view token, const char* what)
{
    const auto v = ParseTime(token);
    if (!v) {
        skipValue(line, m_recordName + ": " + what + " time \"" + std::string(token) + "\" is not a time");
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
        skipValue(line, m_recordName + ": " + fault + ": skipped");
    return v;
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
        for (std::size_t i = 1; i < m_tok.size(); ++i)
            if (const auto tenths = timeOf(line, m_tok[i], what))
                (i == 1 ? t : delay) = *tenths;
    };
    if (key == "TEXT") {
        cue.name = nameOf(line);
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
        if (const auto v = ownWhole(line, kCueMultipart, "cue type not known"))
            cue.type = static_cast<std::uint8_t>(*v);
    } else if (key == Key(kOwnMacroKey)) {
        if (const auto v = ownWhole(line, kMacros, "macro number not 1 to 2500"))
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
        const auto tenths = timeOf(line, m_tok[1], what);
        if (!tenths)
            return;
        t = *tenths;
        if (m_tok.size() > 2)
            skipValue(line, "delay of a sub's fade skipped: subs have no delays on this console");
    };
    if (key == "TEXT") {
        sub.Name = nameOf(line);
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

} // namespace lumora::ascii_read
