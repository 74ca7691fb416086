/*
 * Looks through a loaded show for faults and returns them as findings. CheckShow runs the section
 * checks in a fixed order (cues, subs, effects, macros, patch, Quorvel), and each appends to one
 * shared TFindings. The list therefore comes out grouped by section and, within a section, in
 * record order. Each finding carries its kind's script key and words, a severity, the object's
 * name and place, and a sentence for the designer. Macros are read through WalkMacro, which both
 * the macro check and MacroRunsNothing use. HasErrors and CheckSummary digest the finished list.
 */
#include "check/ShowCheck.h"

#include "macros/KeyNames.h"
#include "show/Fields.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace lumora {

namespace {

using Severity = TCheckSeverity;
using Object = TCheckObject;

std::string Quoted(std::string_view text)
{
    return "\"" + Latin1ToUtf8(text) + "\"";
}

// The value is in tenths, so a stored 105 becomes 10.5 before it is formatted. Cue numbers, links
// and times all pass through here.
std::string Tenths(unsigned value)
{
    return FormatTenths(value / 10.0);
}

// Each kind of finding: its key for scripts and its words for the designer.
struct TKind {
    const char* key;
    const char* words;
};
constexpr TKind kCueTypeInvalid{"cue-type-invalid", "cue type that does not exist"};
constexpr TKind kCueNumberZero{"cue-number-zero", "cue numbered 0"};
constexpr TKind kCueNumberDuplicate{"cue-number-duplicate", "cue number used twice"};
constexpr TKind kCueOrder{"cue-order", "cue out of order"};
constexpr TKind kCueLinkMissing{"cue-link-missing", "link to a missing cue"};
constexpr TKind kCueMacroMissing{"cue-macro-missing", "cue runs a missing macro"};
constexpr TKind kCueMacroEmpty{"cue-macro-empty", "cue runs an empty macro"};
// Cue times are stored in tenths of a second, so this kind fires for any stored value above 9999.
constexpr TKind kCueTimeRange{"cue-time-range", "time beyond 999.9 s"};
constexpr TKind kSubTypeInvalid{"sub-type-invalid", "sub type that does not exist"};
constexpr TKind kSubLevelsWithoutType{"sub-levels-without-type", "levels in a sub of type None"};
constexpr TKind kEffectTypeInvalid{"effect-type-invalid", "effect type that does not exist"};
constexpr TKind kEffectStepCountRange{"effect-step-count-range", "more than 100 steps"};
constexpr TKind kEffectChannelRange{"effect-channel-range", "entry beyond channel 512"};
constexpr TKind kEffectStepRange{"effect-step-range", "entry on a step outside 1 to 100"};
constexpr TKind kEffectStepAboveCount{"effect-step-above-count", "entry past the last step"};
constexpr TKind kMacroPositionMissing{"macro-position-missing", "runs a missing QV position"};
constexpr TKind kMacroPositionEmpty{"macro-position-empty", "runs an empty QV position"};
constexpr TKind kMacroActionMissing{"macro-action-missing", "runs a missing QV action"};
constexpr TKind kMacroActionEmpty{"macro-action-empty", "runs an empty QV action"};
constexpr TKind kMacroEffectMissing{"macro-effect-missing", "loads a missing effect"};
constexpr TKind kMacroEffectUndefined{"macro-effect-undefined", "loads an undefined effect"};
constexpr TKind kMacroKeyUndefined{"macro-key-undefined", "code that is no console key"};
constexpr TKind kMacroSpecialCut{"macro-special-cut", "entry cut off at the end"};
constexpr TKind kPatchChannelRange{"patch-channel-range", "dimmer fed by a channel above 512"};
constexpr TKind kPatchLevelRange{"patch-level-range", "dimmer level above 100 %"};
constexpr TKind kPatchProfileRange{"patch-profile-range", "dimmer on a missing profile"};
constexpr TKind kChannelUnpatched{"channel-unpatched", "channel no dimmer follows"};
constexpr TKind kQvTypeNameDuplicate{"qv-type-name-duplicate", "QV type name used twice"};
constexpr TKind kQvDeviceTypeMissing{"qv-device-type-missing", "device of a missing QV type"};
constexpr TKind kQvDeviceTypeEmpty{"qv-device-type-empty", "device of a QV type without attributes"};
constexpr TKind kQvDevicePastEnd{"qv-device-past-end", "DMX channels past 1024"};
constexpr TKind kQvDeviceOverlap{"qv-device-overlap", "DMX channels shared with another device"};
constexpr TKind kQvActionPositionMissing{"qv-action-position-missing", "step runs a missing QV position"};
constexpr TKind kQvPositionDeviceMissing{"qv-position-device-missing", "slot names a missing QV device"};
constexpr TKind kQvPositionDeviceIncomplete{"qv-position-device-incomplete",
                                            "slot names a device without type or address"};

// Collects findings in the order the checks add them. take moves the list out, so it is called
// once, after every check has run.
class TFindings {
public:
    void add(const TKind& kind, Severity severity, Object objectKind, std::string object, TShowPlace place,
             std::string text)
    {
        // The braces follow TCheckFinding's member order, in which text comes before words and
        // place comes last, unlike the parameter order.
        m_list.push_back({kind.key, severity, objectKind, std::move(object), std::move(text), kind.words, place});
    }
    std::vector<TCheckFinding> take() { return std::move(m_list); }

private:
    std::vector<TCheckFinding> m_list;
};

// ---------------------------------------------------------------- macros, as the console reads them

// Walks a macro's keystrokes as the macro editor reads them; specials too near the end
// are reported through `cut` and skipped byte by byte.
template <typename Stroke, typename Cut> void WalkMacro(const TMacro& macro, Stroke&& stroke, Cut&& cut)
{
    // i is a 0-based index into Keys. The callbacks get i + 1, the 1-based key position the
    // findings show.
    int i = 0;
    while (i < kMacroKeys) {
        const std::uint8_t code = macro.Keys[i];
        const int length = KeystrokeLength(code);
        // Blank codes are skipped one byte at a time rather than ending the walk, so keys placed
        // after a blank are still read.
        if (code == 0 || code == kKeyEmptyEnd) {
            ++i;
            continue;
        }
        // The keystroke would need bytes past the last key. It is reported, and only its code byte
        // is skipped, so the bytes that would have been its numbers are read next as keystrokes of
        // their own.
        if (i + length > kMacroKeys) {
            cut(i + 1, code);
            ++i;
            continue;
        }
        // Argument bytes the keystroke does not have are passed as 0. A one-byte key gets (0, 0)
        // and a two-byte key gets (first, 0).
        stroke(i + 1, code, length > 1 ? macro.Keys[i + 1] : 0, length > 2 ? macro.Keys[i + 2] : 0);
        i += length;
    }
}

// Codes of the console's keys (the specials are read apart).
constexpr std::array<bool, 256> MakeKeyTable()
{
    // One flag per possible byte value, built at compile time. Codes absent from kConsoleKeys stay
    // false, and CheckMacros reports them.
    std::array<bool, 256> keys{};
    for (const TConsoleKey& key : kConsoleKeys)
        keys[key.code] = true;
    return keys;
}
constexpr std::array<bool, 256> kIsKey = MakeKeyTable();

} // namespace

// True when the walk meets no whole keystroke. A macro holding only blanks, or only specials cut
// off at the end, counts as running nothing.
bool MacroRunsNothing(const TMacro& macro)
{
    bool any = false;
    WalkMacro(
        macro, [&](int, std::uint8_t, std::uint8_t, std::uint8_t) { any = true; }, [](int, std::uint8_t) {});
    return !any;
}

namespace {

// A slot holding device 0 is empty, so a position is empty when every slot is 0.
bool PositionHoldsNothing(const TQVPosition& position)
{
    return std::all_of(position.slotDevices.begin(), position.slotDevices.end(), [](std::uint8_t d) { return d == 0; });
}

// A step holding position 0 is empty, and an action is empty when all its steps are 0.
bool ActionHoldsNothing(const TQVAction& action)
{
    return std::all_of(action.positions.begin(), action.positions.end(), [](std::uint16_t p) { return p == 0; });
}

// Only Run Position and Run Action are matched; every other code reaching here is named Load Sub
// Handle.
std::string SpecialName(std::uint8_t code)
{
    switch (code) {
    case kKeyRunPosition: return "Run Position";
    case kKeyRunAction: return "Run Action";
    default: return "Load Sub Handle";
    }
}

// ---------------------------------------------------------------- cues

void CheckCues(const TShow& show, TFindings& out)
{
    // The count is clamped so a stored count above kMaxCues cannot make the loops read past the
    // cue array.
    const TCueList& list = show.cueList;
    const int count = std::min<int>(list.count, kMaxCues);
    // This first pass records every cue number before any is checked, so a link to a cue later in
    // the list is still found.
    std::bitset<65536> numbers; // every 16-bit number a loaded cue may hold
    for (int k = 1; k <= count; ++k)
        numbers.set(list.cue(k).number);

    // Holds only the numbers of cues already passed. Of two cues with the same number, only the
    // second is reported.
    std::bitset<65536> seen;
    for (int k = 1; k <= count; ++k) {
        const TCueRecord& cue = list.cue(k);
        const auto object = [&] { return CueObjectName(cue.number); };
        if (cue.type > kCueMultipart)
            out.add(kCueTypeInvalid, Severity::Error, Object::Cue, object(), TShowPlace{0, k, 0},
                    "Its type code " + std::to_string(cue.type) + " is no cue type, so the show cannot be saved.");
        // The branches exclude each other: a cue numbered 0 is not also checked for duplicates or
        // order, and a duplicate is not also reported out of order.
        if (cue.number == 0)
            out.add(kCueNumberZero, Severity::Error, Object::Cue, object(), TShowPlace{0, k, 0},
                    "Its number is 0, which marks an unused record: saving the show drops it.");
        else if (seen.test(cue.number))
            out.add(kCueNumberDuplicate, Severity::Error, Object::Cue, object(), TShowPlace{0, k, 0},
                    "Another cue before it in the list has the same number.");
        else if (k > 1 && cue.number < list.cue(k - 1).number)
            out.add(kCueOrder, Severity::Error, Object::Cue, object(), TShowPlace{0, k, 0},
                    "It comes after " + CueObjectName(list.cue(k - 1).number) +
                        " in the list although its number is lower.");
        seen.set(cue.number);
        // A link of 0 means none. Any other link must match a loaded cue's number, which may be
        // the cue's own.
        if (cue.link != 0 && !numbers.test(cue.link))
            out.add(kCueLinkMissing, Severity::Error, Object::Cue, object(), TShowPlace{0, k, 0},
                    "It links to cue " + Tenths(cue.link) + ", which does not exist.");
        // Macro numbers run from 1 to kMacros and index macros at macro - 1. A number above the
        // range is an error; 0 runs no macro and is skipped.
        if (cue.macro > kMacros)
            out.add(kCueMacroMissing, Severity::Error, Object::Cue, object(), TShowPlace{0, k, 0},
                    "It runs macro " + std::to_string(cue.macro) + ", but macros go up to " + std::to_string(kMacros) +
                        ".");
        else if (cue.macro != 0 && MacroRunsNothing(show.macros[cue.macro - 1]))
            out.add(kCueMacroEmpty, Severity::Warning, Object::Cue, object(), TShowPlace{0, k, 0},
                    "It runs macro " + std::to_string(cue.macro) + ", which is empty.");
        // All four times are in tenths. Each one above 9999 gets its own finding, so one cue can
        // give up to four.
        const std::array<std::pair<const char*, std::uint16_t>, 4> times = {{{"fade up time", cue.timeUp},
                                                                             {"fade down time", cue.timeDown},
                                                                             {"up delay", cue.delayUp},
                                                                             {"down delay", cue.delayDown}}};
        for (const auto& [what, value] : times)
            if (value > 9999)
                out.add(kCueTimeRange, Severity::Warning, Object::Cue, object(), TShowPlace{0, k, 0},
                        std::string("Its ") + what + " of " + Tenths(value) + " s is beyond 999.9 s.");
    }
}

// ---------------------------------------------------------------- subs

void CheckSubs(const TShow& show, TFindings& out)
{
    // Pages and numbers are 1-based in findings and places, and 0-based in the subs array.
    for (int page = 1; page <= kSubPages; ++page)
        for (int number = 1; number <= kSubsPerPage; ++number) {
            const TSub& sub = show.subs[page - 1][number - 1];
            const auto object = [&] { return SubObjectName(page, number); };
            // An invalid type is an error, and it skips the levels test. Only a valid None type
            // with any nonzero level gives the warning.
            if (sub.SubType > kSubSolo)
                out.add(kSubTypeInvalid, Severity::Error, Object::Sub, object(), TShowPlace{page, number, 0},
                        "Its type code " + std::to_string(sub.SubType) +
                            " is no sub type, so the show cannot be saved.");
            else if (sub.SubType == kSubNone &&
                     std::any_of(sub.Levels.begin(), sub.Levels.end(), [](std::uint8_t l) { return l != 0; }))
                out.add(kSubLevelsWithoutType, Severity::Warning, Object::Sub, object(), TShowPlace{page, number, 0},
                        "It holds levels but its type is None, so the console ignores it and the levels are lost "
                        "when the show is loaded again.");
        }
}

// ---------------------------------------------------------------- effects

void CheckEffects(const TShow& show, TFindings& out)
{
    for (int n = 1; n <= kEffects; ++n) {
        const TEffect& effect = show.effects[n - 1];
        const auto object = [&] { return "effect " + std::to_string(n); };
        // The type and step-count tests are independent, so one effect can get both.
        if (effect.EffectType > kEffectRandom)
            out.add(kEffectTypeInvalid, Severity::Error, Object::Effect, object(), TShowPlace{0, n, 0},
                    "Its type code " + std::to_string(effect.EffectType) +
                        " is no effect type, so the show cannot be saved.");
        if (effect.StepCount > kEffectSteps)
            out.add(kEffectStepCountRange, Severity::Error, Object::Effect, object(), TShowPlace{0, n, 0},
                    "It claims " + std::to_string(effect.StepCount) + " steps; an effect has at most 100.");

        // One finding per fault, naming its first entry and how many share it.
        struct TFault {
            int first = 0;
            int value = 0;
            int count = 0;
            void note(int entry, int v)
            {
                if (count++ == 0) {
                    first = entry;
                    value = v;
                }
            }
        } channelRange, stepRange, aboveCount;
        for (int k = 1; k <= kEffectEntries; ++k) {
            const TEffectEntry& entry = effect.Entries[k - 1];
            // An entry with channel 0 is not tested at all, whatever its step holds.
            if (entry.EntryChannel == 0)
                continue; // a free entry
            // A channel fault and a step fault are tested separately, so one entry can be counted
            // in both.
            if (entry.EntryChannel > kChannels)
                channelRange.note(k, entry.EntryChannel);
            // Only steps inside 1 to kEffectSteps are compared with StepCount, so an entry lands
            // in at most one of the two step faults. With a StepCount of 0, every used in-range
            // step is past the count.
            if (entry.EntryStep < 1 || entry.EntryStep > kEffectSteps)
                stepRange.note(k, entry.EntryStep);
            else if (entry.EntryStep > effect.StepCount)
                aboveCount.note(k, entry.EntryStep);
        }
        const auto more = [](const TFault& f) {
            return f.count > 1 ? " (" + std::to_string(f.count) + " entries in all)" : std::string();
        };
        if (channelRange.count > 0)
            out.add(kEffectChannelRange, Severity::Error, Object::Effect, object(), TShowPlace{0, n, 0},
                    "Entry " + std::to_string(channelRange.first) + " sets channel " +
                        std::to_string(channelRange.value) + ", beyond the console's 512 channels" +
                        more(channelRange) + ".");
        if (stepRange.count > 0)
            out.add(kEffectStepRange, Severity::Error, Object::Effect, object(), TShowPlace{0, n, 0},
                    "Entry " + std::to_string(stepRange.first) + " is on step " + std::to_string(stepRange.value) +
                        "; steps go from 1 to 100" + more(stepRange) + ".");
        // If StepCount is itself above kEffectSteps, no in-range step can exceed it, and only the
        // step-count finding appears.
        if (aboveCount.count > 0)
            out.add(kEffectStepAboveCount, Severity::Error, Object::Effect, object(), TShowPlace{0, n, 0},
                    "Entry " + std::to_string(aboveCount.first) + " is on step " + std::to_string(aboveCount.value) +
                        ", but the effect has only " + std::to_string(effect.StepCount) +
                        (effect.StepCount == 1 ? " step" : " steps") + more(aboveCount) + ".");
    }
}

// ---------------------------------------------------------------- macros

void CheckMacros(const TShow& show, TFindings& out)
{
    const TQuorvel& qv = show.quorvel;
    for (int n = 1; n <= kMacros; ++n) {
        const TMacro& macro = show.macros[n - 1];
        const auto object = [&] { return "macro " + std::to_string(n); };
        // Gets the 1-based key position and up to two argument bytes. Run Position and Run Action
        // read the first byte; Load Sub Handle reads its effect from the second.
        const auto stroke = [&](int at, std::uint8_t code, std::uint8_t first, std::uint8_t second) {
            const auto where = [at] { return " at key " + std::to_string(at); };
            if (code == kKeyRunPosition) {
                if (first < 1 || first > kQvPositions)
                    out.add(kMacroPositionMissing, Severity::Error, Object::Macro, object(), TShowPlace{0, n, 0},
                            "Run Position " + std::to_string(first) + where() + " names no QV position (1 to 100).");
                else if (PositionHoldsNothing(qv.positions[first - 1]))
                    out.add(kMacroPositionEmpty, Severity::Warning, Object::Macro, object(), TShowPlace{0, n, 0},
                            "Run Position " + std::to_string(first) + where() +
                                " runs a QV position that holds nothing.");
            } else if (code == kKeyRunAction) {
                if (first < 1 || first > kQvActions)
                    out.add(kMacroActionMissing, Severity::Error, Object::Macro, object(), TShowPlace{0, n, 0},
                            "Run Action " + std::to_string(first) + where() + " names no QV action (1 to 100).");
                else if (ActionHoldsNothing(qv.actions[first - 1]))
                    out.add(kMacroActionEmpty, Severity::Warning, Object::Macro, object(), TShowPlace{0, n, 0},
                            "Run Action " + std::to_string(first) + where() + " runs a QV action that holds nothing.");
            } else if (code == kKeyLoadSubHandle) {
                const auto entry = [&] {
                    return "Load Sub Handle " + std::to_string(first) + " With " + std::to_string(second) + where();
                };
                // The first byte of Load Sub Handle is only quoted in the text; only the effect
                // number in the second byte is checked, against 1 to kEffects.
                if (second < 1 || second > kEffects)
                    out.add(kMacroEffectMissing, Severity::Error, Object::Macro, object(), TShowPlace{0, n, 0},
                            entry() + " names no effect (1 to 50).");
                else if (!IsDefinedEffect(show.effects[second - 1]))
                    out.add(kMacroEffectUndefined, Severity::Warning, Object::Macro, object(), TShowPlace{0, n, 0},
                            entry() + " loads an effect that is not defined.");
            } else if (!kIsKey[code]) {
                out.add(kMacroKeyUndefined, Severity::Warning, Object::Macro, object(), TShowPlace{0, n, 0},
                        "Code " + std::to_string(code) + where() + " is no key of the console.");
            }
        };
        // Called for a keystroke that WalkMacro cut off at the end of the macro. Such an entry is
        // a warning because the console skips it.
        const auto cut = [&](int at, std::uint8_t code) {
            out.add(kMacroSpecialCut, Severity::Warning, Object::Macro, object(), TShowPlace{0, n, 0},
                    "The " + SpecialName(code) + " entry at key " + std::to_string(at) +
                        " has no room for its numbers, so the console skips it.");
        };
        WalkMacro(macro, stroke, cut);
    }
}

// ---------------------------------------------------------------- patch

void CheckPatch(const TShow& show, TFindings& out)
{
    // Indexed by channel number 1 to kChannels; bit 0 is unused.
    std::bitset<kChannels + 1> patched;
    for (int page = 1; page <= kPatchPages; ++page)
        for (int dimmer = 1; dimmer <= kDimmers; ++dimmer) {
            const TPatchEntry& e = show.patches[page - 1].dimmer(dimmer);
            const auto object = [&] { return DimmerObjectName(page, dimmer); };
            // Parked dimmers and channels outside 1 to kChannels do not count as patching a
            // channel.
            if (!e.Park && e.Channel >= 1 && e.Channel <= kChannels)
                patched.set(e.Channel);
            // A channel above kChannels is an error unless the dimmer is parked or the channel
            // equals kParkedChannel.
            if (!e.Park && e.Channel > kChannels && e.Channel != kParkedChannel)
                out.add(kPatchChannelRange, Severity::Error, Object::Dimmer, object(), TShowPlace{page, dimmer, 0},
                        "It is fed by channel " + std::to_string(e.Channel) +
                            ", which no cue can reach (channels go up to 512).");
            if (e.Level > 100)
                out.add(kPatchLevelRange, Severity::Error, Object::Dimmer, object(), TShowPlace{page, dimmer, 0},
                        "Its level of " + std::to_string(e.Level) + " % is above 100 %.");
            // Profile is stored 0-based and shown 1-based, so a stored 25 is reported as profile
            // 26.
            if (e.Profile >= kProfiles)
                out.add(kPatchProfileRange, Severity::Error, Object::Dimmer, object(), TShowPlace{page, dimmer, 0},
                        "It uses profile " + std::to_string(e.Profile + 1) + ", but there are only 25.");
        }

    // Channels that cues set but no dimmer follows: the first cue that sets each.
    const TCueList& list = show.cueList;
    const int count = std::min<int>(list.count, kMaxCues);
    // Holds, for each channel, the 1-based position of the first cue found setting it. Position 0
    // means none yet, which is why positions start at 1.
    std::array<int, kChannels + 1> firstCue{};
    // Counts unpatched channels, so the cue scan can stop once each has a first cue. If any
    // unpatched channel is never set, every cue is scanned.
    int missing = 0;
    for (int c = 1; c <= kChannels; ++c)
        missing += patched.test(c) ? 0 : 1;
    for (int k = 1; k <= count && missing > 0; ++k) {
        const auto& levels = list.cue(k).levels;
        for (int c = 1; c <= kChannels; ++c)
            if (levels[c - 1] != 0 && !patched.test(c) && firstCue[c] == 0) {
                firstCue[c] = k;
                --missing;
            }
    }
    // Findings come out in channel order, not cue order, and each names only the first cue that
    // sets the channel. Channel findings are placed on page 1.
    for (int c = 1; c <= kChannels; ++c)
        if (firstCue[c] != 0)
            out.add(kChannelUnpatched, Severity::Warning, Object::Channel, "channel " + std::to_string(c),
                    TShowPlace{1, c, 0},
                    "Cues set it (the first is " + CueObjectName(list.cue(firstCue[c]).number) +
                        "), but no dimmer is patched to it.");
}

// ---------------------------------------------------------------- Quorvel

// DMX channels a device of this type takes: its named attributes 1..25, as positions
// place them (a 16-bit one takes two).
int Footprint(const TQVType& type)
{
    // Attributes with an empty name take no channels, and a nonzero width takes two. For example,
    // five named attributes, two of them 16-bit, take 7 channels.
    int n = 0;
    for (int k = 0; k < 25; ++k)
        if (!type.attrNames[k].empty())
            n += type.width[k] != 0 ? 2 : 1;
    return n;
}

std::string DmxRange(int first, int last)
{
    // A single channel prints alone, so (3, 3) gives "3" and (1, 7) gives "1–7".
    return first == last ? std::to_string(first) : std::to_string(first) + "\u2013" + std::to_string(last);
}

void CheckQuorvel(const TShow& show, TFindings& out)
{
    const TQuorvel& qv = show.quorvel;

    // Types
    for (int t = 2; t <= kQvTypes; ++t) {
        // Names compare as the windows show them: trimmed ("Spot" is "            Spot", and
        // 16 spaces is no name).
        const TQVType& type = qv.types[t - 1];
        // Names are trimmed before comparing, and a type whose name is empty after trimming is
        // never reported.
        const std::string_view name = TrimBlanks(type.name.view());
        if (name.empty())
            continue;
        // Each type is compared only with earlier ones, and the loop stops at the first match.
        // Every later type sharing a name gets one finding naming the earliest same-named type,
        // and type 1 is never reported itself.
        for (int u = 1; u < t; ++u)
            if (TrimBlanks(qv.types[u - 1].name.view()) == name) {
                out.add(kQvTypeNameDuplicate, Severity::Warning, Object::QvType, "QV type " + std::to_string(t),
                        TShowPlace{0, t, 0},
                        "It has the same name as QV type " + std::to_string(u) + " (" + Quoted(name) + ").");
                break;
            }
    }

    // Devices: their DMX channels, first and last (0 when the device drives none).
    struct TSpan {
        int first = 0, last = 0;
    };
    // Zero-initialized, so first == 0 marks a device with no channels. Devices skipped below keep
    // that mark and are never overlapped.
    std::array<TSpan, kQvDevices> spans{};
    for (int d = 1; d <= kQvDevices; ++d) {
        const TQVDevice& device = qv.devices[d - 1];
        const auto object = [&] { return "QV device " + std::to_string(d); };
        // A device of type 0 is unused and gets no finding.
        if (device.type == 0)
            continue;
        if (device.type > kQvTypes) {
            out.add(kQvDeviceTypeMissing, Severity::Error, Object::QvDevice, object(), TShowPlace{0, d, 0},
                    "Its type " + std::to_string(device.type) + " does not exist (QV types go from 1 to 8).");
            continue;
        }
        const int width = Footprint(qv.types[device.type - 1]);
        if (width == 0) {
            out.add(kQvDeviceTypeEmpty, Severity::Warning, Object::QvDevice, object(), TShowPlace{0, d, 0},
                    "Its type, QV type " + std::to_string(device.type) + ", has no attributes, so it drives nothing.");
            continue;
        }
        // A device with no address drives no channels, so it gets no span and cannot overlap.
        if (device.address == 0)
            continue;
        const int first = device.address;
        // For example, address 1020 with a footprint of 7 gives last = 1026, which runs past
        // kQvMapSize. It is reported, and its span is kept as 1020 to 1024.
        const int last = device.address + width - 1;
        if (last > kQvMapSize)
            out.add(kQvDevicePastEnd, Severity::Error, Object::QvDevice, object(), TShowPlace{0, d, 0},
                    "Its DMX channels " + DmxRange(first, last) + " run past 1024.");
        // Later overlap tests use the clamped span, but this device's own overlap text below shows
        // its unclamped last channel.
        spans[d - 1] = {first, std::min(last, kQvMapSize)};
        // Each device is compared only with earlier ones, so an overlapping pair is reported once,
        // on the later device.
        for (int e = 1; e < d; ++e) {
            const TSpan& other = spans[e - 1];
            // Closed ranges that share any channel overlap: 10–16 and 16–20 share 16.
            if (other.first != 0 && first <= other.last && other.first <= last) {
                out.add(kQvDeviceOverlap, Severity::Error, Object::QvDevice, object(), TShowPlace{0, d, 0},
                        "Its DMX channels " + DmxRange(first, last) + " overlap those of QV device " +
                            std::to_string(e) + " (" + DmxRange(other.first, other.last) + ").");
            }
        }
    }

    // Actions
    for (int a = 1; a <= kQvActions; ++a) {
        const TQVAction& action = qv.actions[a - 1];
        // Position 0 marks an empty step. Only numbers above kQvPositions are reported, and the
        // place carries the step.
        for (int s = 1; s <= kQvSteps; ++s)
            if (action.positions[s - 1] > kQvPositions) {
                out.add(kQvActionPositionMissing, Severity::Error, Object::QvAction, "QV action " + std::to_string(a),
                        TShowPlace{0, a, s},
                        "Step " + std::to_string(s) + " runs QV position " + std::to_string(action.positions[s - 1]) +
                            ", which does not exist (1 to 100).");
            }
    }

    // Positions
    for (int p = 1; p <= kQvPositions; ++p) {
        const TQVPosition& position = qv.positions[p - 1];
        const auto object = [&] { return "QV position " + std::to_string(p); };
        for (int s = 1; s <= kQvSlots; ++s) {
            const int d = position.slotDevices[s - 1];
            // Device 0 marks an empty slot, which is skipped.
            if (d == 0)
                continue;
            const std::string slot = "Slot " + std::to_string(s) + " names QV device " + std::to_string(d);
            if (d > kQvDevices) {
                out.add(kQvPositionDeviceMissing, Severity::Error, Object::QvPosition, object(), TShowPlace{0, p, s},
                        slot + ", which does not exist (1 to 40).");
                continue;
            }
            const TQVDevice& device = qv.devices[d - 1];
            // A device whose type is above kQvTypes is not flagged here; CheckQuorvel's device
            // pass already reports it. The text names whichever of type and address is missing.
            if (device.type == 0 || device.address == 0)
                out.add(kQvPositionDeviceIncomplete, Severity::Error, Object::QvPosition, object(), TShowPlace{0, p, s},
                        slot + ", which has no " +
                            (device.type == 0 && device.address == 0 ? "type and no address"
                             : device.type == 0                      ? "type"
                                                                     : "address") +
                            ".");
        }
    }
}

} // namespace

// ---------------------------------------------------------------- public

std::string CueObjectName(std::uint16_t number)
{
    // Cue numbers are stored in tenths, so 105 is named "cue 10.5".
    return "cue " + Tenths(number);
}

std::string SubObjectName(int page, int number)
{
    return "sub " + std::to_string(page) + "/" + std::to_string(number);
}

std::string DimmerObjectName(int page, int dimmer)
{
    return "dimmer " + std::to_string(page) + "/" + std::to_string(dimmer);
}

// The order of these calls is the order of the sections in the returned list.
std::vector<TCheckFinding> CheckShow(const TShow& show)
{
    TFindings out;
    CheckCues(show, out);
    CheckSubs(show, out);
    CheckEffects(show, out);
    CheckMacros(show, out);
    CheckPatch(show, out);
    CheckQuorvel(show, out);
    return out.take();
}

std::string_view SeverityName(TCheckSeverity severity)
{
    // Any severity other than Error is named "warning".
    return severity == TCheckSeverity::Error ? "error" : "warning";
}

std::string FormatFinding(const TCheckFinding& finding)
{
    // For example, "error: cue 10.5: Its number is 0, …".
    return std::string(SeverityName(finding.severity)) + ": " + finding.object + ": " + finding.text;
}

bool HasErrors(const std::vector<TCheckFinding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const TCheckFinding& f) { return f.severity == TCheckSeverity::Error; });
}

std::string CheckSummary(const std::vector<TCheckFinding>& findings)
{
    // With no findings, the fixed kCheckClean text is returned instead of counts.
    if (findings.empty())
        return kCheckClean;
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const TCheckFinding& f) { return f.severity == TCheckSeverity::Error; });
    // Every finding that is not an error is counted as a warning. The summary leaves out a kind
    // with none and joins the two with "and" when both occur.
    const auto warnings = static_cast<long>(findings.size()) - errors;
    const std::string errorCount = CountText(errors, "error", "errors");
    const std::string warningCount = CountText(warnings, "warning", "warnings");
    if (errors == 0)
        return warningCount + ".";
    if (warnings == 0)
        return errorCount + ".";
    return errorCount + " and " + warningCount + ".";
}

} // namespace lumora
