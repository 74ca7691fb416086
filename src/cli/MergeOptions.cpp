/*
 * Reads the merge command's options into a TMergeChoice, one option at a time and in a fixed
 * order. Each range-valued option goes through Range, which splits "A-B", reads both ends with
 * WholeNumber or CueNumber, and lets MergeRangeProblem judge the range for its kind. Any value
 * that cannot be read or does not fit throws EUsageError, naming the option and the value as the
 * user typed it. The --whole-page rule is checked last because it depends on both --patch and
 * --policy having been read.
 */
#include "cli/MergeOptions.h"

#include "cli/CliReports.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace lumora::cli {

namespace {

// The message reads, for example, `--cues: "x" is not a cue number, ...`.
[[noreturn]] void Bad(std::string_view option, std::string_view value, std::string_view expected)
{
    throw EUsageError(std::string(option) + ": \"" + std::string(value) + "\" is not " + std::string(expected));
}

bool WholeNumber(std::string_view text, int& value)
{
    // from_chars rejects a leading "+" and spaces; a trailing character such as "12a" fails the
    // end check instead.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "12", "12.5" -> tenths. Whether the cue is one a show can hold is the range's to say.
bool CueNumber(std::string_view text, int& tenths)
{
    const auto dot = text.find('.');
    int whole = 0, tenth = 0;
    // An empty whole part, as in ".5", fails here, so a cue must start with a digit.
    if (!WholeNumber(text.substr(0, dot), whole))
        return false;
    if (dot != std::string_view::npos) {
        const std::string_view fraction = text.substr(dot + 1);
        // Exactly one digit is allowed after the dot: "12.50" and "12." are both refused rather
        // than rounded.
        if (fraction.size() != 1 || !WholeNumber(fraction, tenth))
            return false;
    }
    // This cap keeps whole * 10 inside int; whether the cue exists is judged later by
    // MergeRangeProblem.
    if (whole < 0 || whole > 1'000'000)
        return false;
    // For example, "12.5" gives 12 * 10 + 5 = 125, and "12" gives 120.
    tenths = whole * 10 + tenth;
    return true;
}

// "A", "A-B" or "all", each number read by `number`. A range its kind does not hold, or
// one running backwards, is a usage error that names the option and the value as typed
// (typed: the whole value, of which text may be the range part).
template <typename Number>
TMergeRange Range(std::string_view option, std::string_view text, TMergeRangeKind kind, Number&& number,
                  std::string_view expected, std::string_view typed)
{
    if (text == "all")
        return WholeMergeRange(kind);
    // The text is split at the first dash, so "1-2-3" fails because its right part "2-3" is not a
    // number. A leading "-" leaves an empty left part and fails too.
    const auto dash = text.find('-');
    TMergeRange range;
    if (!number(text.substr(0, dash), range.from))
        Bad(option, typed, expected);
    // A single number becomes the one-item range A-A, so "7" gives 7..7.
    range.to = range.from;
    if (dash != std::string_view::npos && !number(text.substr(dash + 1), range.to))
        Bad(option, typed, expected);
    // Ranges that read correctly but run backwards or lie outside the kind are reported as "--cues
    // 20-12: problem".
    if (const std::string problem = MergeRangeProblem(kind, range); !problem.empty())
        throw EUsageError(std::string(option) + " " + std::string(typed) + ": " + problem);
    return range;
}

TMergeRange Numbers(std::string_view option, std::string_view text, TMergeRangeKind kind, std::string_view typed)
{
    return Range(option, text, kind, WholeNumber, "a number, a range A-B or all", typed);
}

// "head:range" -> head, and the range when there is one.
std::pair<std::string_view, std::optional<TMergeRange>> WithRange(std::string_view option, std::string_view text,
                                                                  TMergeRangeKind kind, std::string_view typed)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return {text, std::nullopt};
    // The part after the colon is checked against the given kind, while the head is returned
    // unparsed for the caller. For example, "1,2:3-7" gives head "1,2" and range 3..7.
    return {text.substr(0, colon), Numbers(option, text.substr(colon + 1), kind, typed)};
}

} // namespace

TMergeChoice MergeChoiceFromOptions(const TMergeOptions& options)
{
    TMergeChoice choice;
    const auto value = [&](std::string_view name) -> const std::string* {
        const auto it = options.find(name);
        return it == options.end() ? nullptr : &it->second;
    };
    using K = TMergeRangeKind;
    if (const auto* v = value("--cues"))
        choice.cues = Range("--cues", *v, K::Cues, CueNumber, "a cue number, a range A-B (12.5-20) or all", *v);
    if (const auto* v = value("--subs")) {
        const auto [pages, subs] = WithRange("--subs", *v, K::Subs, *v);
        // In "PAGES:SUBS", the pages are checked as SubPages and the sub numbers as Subs.
        choice.subPages = Numbers("--subs", pages, K::SubPages, *v);
        if (subs)
            choice.subNumbers = *subs;
    }
    if (const auto* v = value("--effects"))
        choice.effects = Numbers("--effects", *v, K::Effects, *v);
    if (const auto* v = value("--macros"))
        choice.macros = Numbers("--macros", *v, K::Macros, *v);
    if (const auto* v = value("--profiles"))
        choice.profiles = Numbers("--profiles", *v, K::Profiles, *v);
    if (const auto* v = value("--patch")) {
        const auto [pages, dimmers] = WithRange("--patch", *v, K::Dimmers, *v);
        // Only these five spellings are accepted; something like "1,1" leaves both flags false and
        // is refused below.
        const bool both = pages == "1,2" || pages == "2,1" || pages == "all";
        choice.patchPage1 = both || pages == "1";
        choice.patchPage2 = both || pages == "2";
        if (!choice.patchPage1 && !choice.patchPage2)
            Bad("--patch", *v, "1, 2, 1,2 or all (with :D-D or :all for the dimmers)");
        if (dimmers)
            choice.dimmers = *dimmers;
    }
    if (const auto* v = value("--qv")) {
        // "all" is expanded to all four kinds with no ranges, so each of them gets its whole
        // range.
        const std::string_view every = *v == "all" ? "types,devices,actions,positions" : std::string_view(*v);
        std::string_view rest = every;
        while (true) {
            const auto comma = rest.find(',');
            const std::string_view item = rest.substr(0, comma);
            const std::string_view kindName = item.substr(0, item.find(':'));
            const struct {
                const char* name;
                std::optional<TMergeRange>* target;
                K kind;
            } kinds[] = {{"types", &choice.qvTypes, K::QvTypes},
                         {"devices", &choice.qvDevices, K::QvDevices},
                         {"actions", &choice.qvActions, K::QvActions},
                         {"positions", &choice.qvPositions, K::QvPositions}};
            const auto* found =
                std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return kindName == k.name; });
            // An empty item, such as one left by a trailing comma, has no matching kind and is
            // refused. A kind that is named twice keeps its later range.
            if (found == std::end(kinds))
                Bad("--qv", *v, "a list of types, devices, actions, positions (each with :A-B or :all), or all");
            const auto range = WithRange("--qv", item, found->kind, *v).second;
            *found->target = range ? *range : WholeMergeRange(found->kind);
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }
    choice.notes = value("--notes") != nullptr;
    choice.patchWholePage = value("--whole-page") != nullptr;
    if (const auto* v = value("--policy")) {
        const std::string_view policy = *v;
        if (policy == "replace") {
            choice.policy = TMergePolicy::Replace;
        } else if (policy == "keep") {
            choice.policy = TMergePolicy::Keep;
        } else if (int after = 0; policy.rfind("renumber:", 0) == 0 && CueNumber(policy.substr(9), after) &&
                                      after <= 9999) {
            choice.policy = TMergePolicy::Renumber;
            choice.renumberAfter = static_cast<std::uint16_t>(after);
        } else {
            Bad("--policy", policy, "replace, keep or renumber:N (N a cue number)");
        }
    }
    // This runs after --policy has been read, so it tests the policy that is finally chosen, not
    // the order the options were typed in.
    if (choice.patchWholePage && (!value("--patch") || choice.policy != TMergePolicy::Replace))
        throw EUsageError("--whole-page goes with --patch and the policy replace");
    return choice;
}

} // namespace lumora::cli
