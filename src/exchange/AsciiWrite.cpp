// Writing a show as USITT ASCII text.

#include "exchange/AsciiKeywords.h"
#include "exchange/UnwrittenBytes.h"
#include "exchange/UsittAscii.h"

#include "show/Utf8Text.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <type_traits>

namespace lumora {

using namespace ascii;

namespace {

class TWriter {
public:
    explicit TWriter(const TAsciiExportOptions& options) : m_percent(options.percent)
    {
        m_out.reserve(8 << 20);
        for (int b = 0; b < 256; ++b)
            levelText(m_levels[b], static_cast<std::uint8_t>(b));
    }

    std::string take() { return std::move(m_out); }

    void line(std::string_view text)
    {
        m_out.append(text);
        m_out.append("\r\n");
    }

    // Lines of "keyword item item ...", a new line with the keyword when one would pass
    // 80 characters. The first item (a page) is repeated on each line when `repeatFirst`.
    class TItems {
    public:
        TItems(TWriter& w, std::string_view keyword, std::string_view first = {}) : m_w(w)
        {
            m_head.assign(keyword);
            if (!first.empty()) {
                m_head += ' ';
                m_head.append(first);
            }
        }
        ~TItems() { flush(); }
        void add(std::string_view item)
        {
            if (m_line.empty())
                m_line = m_head;
            else if (m_line.size() + 1 + item.size() > kAsciiLineLimit) {
                m_w.line(m_line);
                m_line = m_head;
            }
            m_line += ' ';
            m_line.append(item);
            m_any = true;
        }
        // The keyword line even with no item (a patch page with nothing patched).
        void always() { m_always = true; }
        void flush()
        {
            if (!m_line.empty())
                m_w.line(m_line);
            else if (m_always && !m_any)
                m_w.line(m_head);
            m_line.clear();
            m_always = false;
        }

    private:
        TWriter& m_w;
        std::string m_head;
        std::string m_line;
        bool m_any = false;
        bool m_always = false;
    };

    // "12.5", "3", "0": tenths as a decimal number.
    static std::string tenths(unsigned value)
    {
        std::string text = std::to_string(value / 10);
        if (value % 10 != 0) {
            text += '.';
            text += static_cast<char>('0' + value % 10);
        }
        return text;
    }

    // A level as written (from a table made once).
    void level(std::string& text, std::uint8_t byte) const { text += m_levels[byte]; }

    // A level: "HFF", or with levels in percent the whole percent where it reads back to
    // the same byte ("50"), "HFF" where none does: readers take whole percents, and a file
    // may mix both forms, level by level.
    void levelText(std::string& text, std::uint8_t byte) const
    {
        const int whole = LevelToPercent(byte);
        if (m_percent && PercentToLevel(whole) == byte) {
            text += std::to_string(whole);
            return;
        }
        text += 'H';
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 15];
    }

    // TEXT with the name as far as ASCII can say it: letters with accents without them
    // ("Entrée" as "Entree"), other characters outside printable ASCII and `!` (which
    // starts a comment) as `?`. A name with letters outside ASCII has its exact text in
    // UTF-8 in `$$TEXT` too, as other consoles write it; and the exact bytes go in our own
    // keyword whenever TEXT cannot carry them (also for blanks at either end).
    void name(std::string_view name)
    {
        std::string shown;
        std::string utf8;
        bool exact = true, beyondAscii = false;
        for (char c : name) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x20 && u <= 0x7E && c != '!') {
                shown += c;
                utf8 += c;
                continue;
            }
            exact = false;
            if (u >= 0xA0) {
                beyondAscii = true;
                shown += AsciiFolded(u);
                AppendUtf8(utf8, u);
            } else {
                shown += '?';
                utf8 += '?';
            }
        }
        const auto trim = [](const std::string& text) {
            const auto first = text.find_first_not_of(' ');
            const auto last = text.find_last_not_of(' ');
            return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        };
        const std::string trimmed = trim(shown);
        if (trimmed.size() != shown.size())
            exact = false;
        if (!trimmed.empty())
            line("TEXT " + trimmed);
        if (beyondAscii)
            line("$$TEXT " + trim(utf8));
        if (!exact) {
            std::string hex;
            for (char c : name) {
                const auto u = static_cast<unsigned char>(c);
                hex += kHexDigits[u >> 4];
                hex += kHexDigits[u & 15];
            }
            // An empty hex field still says "this name is empty", which a blank TEXT cannot.
            line(std::string(kOwnText) + " " + (hex.empty() ? std::string("-") : hex));
        }
    }

    // A Latin-1 character from 0xA0 up as ASCII: a letter without its accent, a space for
    // the no-break space, `?` for the rest.
    static std::string_view AsciiFolded(unsigned char c)
    {
        static constexpr std::string_view kFolded[96] = {
            " ", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",                 // A0
            "?", "?", "?", "?", "?", "u", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",                 // B0
            "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",             // C0
            "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",            // D0
            "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",             // E0
            "d", "n", "o", "o", "o", "o", "o", "?", "o", "u", "u", "u", "u", "y", "th", "y",             // F0
        };
        return kFolded[c - 0xA0];
    }

    void data(std::span<const std::uint8_t> bytes)
    {
        const std::size_t perLine = (kAsciiLineLimit - kOwnData.size() - 1) / 2;
        for (std::size_t at = 0; at < bytes.size(); at += perLine) {
            std::string text(kOwnData);
            text += ' ';
            const std::size_t end = std::min(bytes.size(), at + perLine);
            for (std::size_t i = at; i < end; ++i) {
                text += kHexDigits[bytes[i] >> 4];
                text += kHexDigits[bytes[i] & 15];
            }
            line(text);
        }
    }

    void keyValue(std::string_view keyword, unsigned value)
    {
        line(std::string(keyword) + " " + std::to_string(value));
    }

private:
    std::string m_out;
    bool m_percent;
    std::array<std::string, 256> m_levels;
};

std::string Pair(unsigned a, unsigned b)
{
    return std::to_string(a) + "/" + std::to_string(b);
}

// What PATCH says as other consoles read it: a channel of this console at a level in
// percent. Anything else a show may hold (read from a diskette) goes in our own keywords.
bool StandardPatch(const TPatchEntry& e)
{
    return !e.Park && e.Channel >= 1 && e.Channel <= kChannels && e.Level <= 100;
}

void WritePatch(TWriter& w, const TShow& show)
{
    for (int p = 1; p <= kPatchPages; ++p) {
        const TPatch& page = show.patches[p - 1];
        const std::string pageText = std::to_string(p);
        {
            TWriter::TItems items(w, "PATCH", pageText);
            items.always();
            for (int d = 1; d <= kDimmers; ++d) {
                const TPatchEntry& e = page.dimmer(d);
                if (StandardPatch(e))
                    items.add(std::to_string(e.Channel) + "<" + std::to_string(d) + "@" + std::to_string(e.Level));
            }
        }
        {
            TWriter::TItems items(w, kOwnRawPatch, pageText);
            for (int d = 1; d <= kDimmers; ++d) {
                const TPatchEntry& e = page.dimmer(d);
                if (!e.Park && e.Channel != 0 && !StandardPatch(e))
                    items.add(Pair(d, e.Channel) + "/" + std::to_string(e.Level));
            }
        }
        {
            TWriter::TItems items(w, kOwnProfileOf, pageText);
            for (int d = 1; d <= kDimmers; ++d)
                if (page.dimmer(d).Profile != 0)
                    items.add(Pair(d, page.dimmer(d).Profile + 1u));
        }
        {
            TWriter::TItems items(w, kOwnNondim, pageText);
            for (int d = 1; d <= kDimmers; ++d)
                if (page.dimmer(d).Nondim && !page.dimmer(d).Park)
                    items.add(std::to_string(d));
        }
        {
            TWriter::TItems items(w, kOwnPark, pageText);
            for (int d = 1; d <= kDimmers; ++d)
                if (page.dimmer(d).Park)
                    items.add(Pair(d, page.dimmer(d).Level));
        }
        {
            TWriter::TItems items(w, kOwnLevel, pageText);
            for (int d = 1; d <= kDimmers; ++d) {
                const TPatchEntry& e = page.dimmer(d);
                if (!e.Park && e.Channel == 0 && e.Level != 100)
                    items.add(Pair(d, e.Level));
            }
        }
    }
}

void WriteLevels(TWriter& w, const std::array<std::uint8_t, kChannels>& levels)
{
    static const std::array<std::string, kChannels + 1> kChannelTexts = [] {
        std::array<std::string, kChannels + 1> texts;
        for (int c = 1; c <= kChannels; ++c)
            texts[c] = std::to_string(c) + "/";
        return texts;
    }();
    TWriter::TItems items(w, "CHAN");
    std::string item;
    for (int c = 1; c <= kChannels; ++c) {
        const std::uint8_t level = levels[c - 1];
        if (level == 0)
            continue;
        item = kChannelTexts[c];
        w.level(item, level);
        items.add(item);
    }
}

std::string Hex(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (std::uint8_t b : bytes) {
        text += kHexDigits[b >> 4];
        text += kHexDigits[b & 15];
    }
    return text;
}

// slot: the cue's place in the show's list, written when the list is one merging by
// number would not give back (0: not written).
void WriteCue(TWriter& w, const TCueRecord& cue, int slot)
{
    w.line("CUE " + TWriter::tenths(cue.number));
    if (slot != 0)
        w.keyValue(kOwnSlot, static_cast<unsigned>(slot));
    w.name(cue.name.view());
    w.line("UP " + TWriter::tenths(cue.timeUp) + (cue.delayUp != 0 ? "/" + TWriter::tenths(cue.delayUp) : ""));
    w.line("DOWN " + TWriter::tenths(cue.timeDown) + (cue.delayDown != 0 ? "/" + TWriter::tenths(cue.delayDown) : ""));
    if (cue.link != 0)
        w.line("LINK " + TWriter::tenths(cue.link));
    WriteLevels(w, cue.levels);
    w.keyValue(kOwnType, cue.type);
    if (cue.macro != 0)
        w.keyValue(kOwnMacroKey, cue.macro);
    const std::span<const std::uint8_t> mask(cue.hardMask);
    const std::size_t half = mask.size() / 2;
    w.line(std::string(kOwnHard) + " " + Hex(mask.first(half)));
    w.line(std::string(kOwnHard) + " " + Hex(mask.subspan(half)));
}

void WriteSub(TWriter& w, int page, int number, const TSub& sub)
{
    w.line("SUB " + std::to_string(number) + " " + std::to_string(page));
    w.name(sub.Name.view());
    w.line("UP " + TWriter::tenths(sub.TimeUp));
    w.line("DOWN " + TWriter::tenths(sub.TimeDown));
    WriteLevels(w, sub.Levels);
    w.keyValue(kOwnType, sub.SubType);
    w.line(std::string(kOwnHold) + " " + TWriter::tenths(sub.TimeHold));
}

void Record(TWriter& w, std::string_view keyword, int number)
{
    w.line(std::string(keyword) + " " + std::to_string(number));
}

// The records of a list a new show would not hold (unused(record, n) tells the others),
// each as "<keyword> <n>" and what write puts after it.
template <typename Item, std::size_t N, typename Unused, typename Write>
void WriteRecords(TWriter& w, std::string_view keyword, const std::array<Item, N>& records, Unused unused, Write write)
{
    for (int n = 1; n <= static_cast<int>(N); ++n) {
        const Item& record = records[n - 1];
        if (unused(record, n))
            continue;
        Record(w, keyword, n);
        write(record);
    }
}

void WriteOwnRecords(TWriter& w, const TShow& show)
{
    TProfiles defaults;
    SetDefaultProfiles(defaults);
    const auto asDefault = [&](const TProfile& profile, int n) { return profile == defaults[n - 1]; };
    WriteRecords(w, kOwnProfile, show.profiles, asDefault, [&](const TProfile& profile) {
        w.name(profile.name.view());
        w.data(profile.curve);
    });

    // An effect that compiles to the bytes of a reset one is as a new show holds it (a show
    // read from a file has "Linear" padded with spaces): not written.
    TEffect resetEffect;
    ResetEffect(resetEffect);
    std::array<std::uint8_t, kEffectRecordSize> resetBytes{}, effectBytes{};
    CompileEffect(resetEffect, resetBytes);
    std::vector<std::uint8_t> bytes;
    const auto asReset = [&](const TEffect& effect, int) {
        if (effect == resetEffect)
            return true;
        try {
            CompileEffect(effect, effectBytes);
        } catch (const ELumoraError&) {
            return false; // a type no record holds: written as it stands
        }
        return effectBytes == resetBytes;
    };
    WriteRecords(w, kOwnEffect, show.effects, asReset, [&](const TEffect& effect) {
        w.name(effect.Name.view());
        w.keyValue(kOwnType, effect.EffectType);
        w.keyValue(kOwnSteps, effect.StepCount);
        w.keyValue(kOwnTime, effect.EffectTime);
        int used = kEffectEntries;
        while (used > 0 && effect.Entries[used - 1] == TEffectEntry{})
            --used;
        bytes.clear();
        for (int k = 0; k < used; ++k) {
            PutWord(bytes, effect.Entries[k].EntryChannel);
            bytes.push_back(effect.Entries[k].EntryLevel);
            bytes.push_back(effect.Entries[k].EntryStep);
        }
        w.data(bytes);
    });

    const auto noKeys = [](const TMacro& macro, int) {
        return std::all_of(macro.Keys.begin(), macro.Keys.end(), [](std::uint8_t k) { return k == 0; });
    };
    WriteRecords(w, kOwnMacro, show.macros, noKeys, [&](const TMacro& macro) { w.data(macro.Keys); });

    // A Quorvel record is unused as long as it is as a new show holds it.
    const TQuorvel& qv = show.quorvel;
    const auto asNew = [](const auto& record, int) { return record == std::decay_t<decltype(record)>{}; };
    WriteRecords(w, kOwnQvType, qv.types, asNew, [&](const TQVType& type) {
        w.name(type.name.view());
        bytes.clear();
        for (int a = 0; a < kQvAttributes; ++a) {
            const std::string_view attr = type.attrNames[a].view();
            bytes.push_back(static_cast<std::uint8_t>(attr.size()));
            for (std::size_t i = 0; i < 8; ++i)
                bytes.push_back(i < attr.size() ? static_cast<std::uint8_t>(attr[i]) : 0);
            bytes.push_back(type.source[a]);
            bytes.push_back(type.width[a]);
            bytes.push_back(type.mastering[a]);
        }
        w.data(bytes);
    });
    WriteRecords(w, kOwnQvDevice, qv.devices, asNew, [&](const TQVDevice& device) {
        w.name(device.name.view());
        bytes.clear();
        PutWord(bytes, device.type);
        PutWord(bytes, device.address);
        for (std::uint16_t spare : device.spare)
            PutWord(bytes, spare);
        w.data(bytes);
    });
    WriteRecords(w, kOwnQvAction, qv.actions, asNew, [&](const TQVAction& action) {
        bytes.assign(kQvActionDataSize, 0);
        CompileQvAction(action, std::span<std::uint8_t, kQvActionDataSize>(bytes));
        w.data(bytes);
    });
    WriteRecords(w, kOwnQvPosition, qv.positions, asNew, [&](const TQVPosition& position) {
        bytes.assign(kQvPositionDataSize, 0);
        CompileQvPosition(position, std::span<std::uint8_t, kQvPositionDataSize>(bytes));
        w.data(bytes);
    });
}

// The show notes, and the runs of the image's bytes that no compile writes and that are
// not zero (a run goes on over a few zeros rather than opening a new record).
void WriteShowFileRest(TWriter& w, const TShow& show, const TAsciiExportOptions& options)
{
    if (options.notes != nullptr && !options.notes->empty()) {
        w.line(std::string(kOwnNotes));
        // As the notes block holds them: at most its 1,024 bytes.
        const std::string_view held = std::string_view(*options.notes).substr(0, kNotesSize);
        w.data(std::span(reinterpret_cast<const std::uint8_t*>(held.data()), held.size()));
    }
    if (options.image == nullptr)
        return;
    constexpr std::size_t kLongestGap = 16;
    const std::vector<std::uint8_t> unwritten = UnwrittenBytes(show);
    const auto bytes = options.image->file();
    const std::size_t n = unwritten.size();
    for (std::size_t i = 0; i < n;) {
        if (!unwritten[i] || bytes[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::size_t last = i;
        for (std::size_t j = i + 1; j < n && unwritten[j] && j - start < kImageRunLimit && j - last <= kLongestGap; ++j)
            if (bytes[j] != 0)
                last = j;
        Record(w, kOwnImage, static_cast<int>(start));
        w.data(bytes.subspan(start, last - start + 1));
        i = last + 1;
    }
}

} // namespace

std::string ExportUsittAscii(const TShow& show, const TAsciiExportOptions& options)
{
    TWriter w(options);
    w.line("IDENT 3:0");
    w.line("MANUFACTURER Lumora");
    w.line("CONSOLE Lumora Offline Editor");
    w.line("CLEAR ALL");
    WritePatch(w, show);
    // Our own records before the first cue: a reader that does not know them and reads on
    // in the record before them then takes their lines as nothing of a cue's.
    WriteOwnRecords(w, show);
    WriteShowFileRest(w, show, options);

    // A list as the console keeps it (ascending, each number once, numbers and links within
    // 0.1..999.9) comes back from the cue numbers alone; any other (a show read from a
    // diskette may hold one) says each cue's place.
    const TCueList& list = show.cueList;
    const int cues = std::min<int>(list.count, kMaxCues);
    bool byNumber = true;
    for (int k = 1; k <= cues; ++k)
        byNumber = byNumber && list.cue(k).number <= 9999 && list.cue(k).link <= 9999 &&
                   (k == 1 || list.cue(k).number > list.cue(k - 1).number);
    for (int k = 1; k <= cues; ++k)
        WriteCue(w, list.cue(k), byNumber ? 0 : k);

    const TSub emptySub{};
    for (int p = 1; p <= kSubPages; ++p)
        for (int s = 1; s <= kSubsPerPage; ++s)
            if (!(show.subs[p - 1][s - 1] == emptySub))
                WriteSub(w, p, s, show.subs[p - 1][s - 1]);

    w.line("ENDDATA");
    return w.take();
}

} // namespace lumora
