#include "cli/MergeOptions.h"

#include "cli/CliReports.h"

#include <charconv>
#include <string_view>

namespace lumora::cli {

namespace {

[[noreturn]] void Bad(std::string_view option, std::string_view value, std::string_view expected)
{
    throw EUsageError(std::string(option) + ": \"" + std::string(value) + "\" is not " + std::string(expected));
}

bool WholeNumber(std::string_view text, int& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "12", "12.5" -> tenths.
bool CueNumber(std::string_view text, int& tenths)
{
    const auto dot = text.find('.');
    int whole = 0, tenth = 0;
    if (!WholeNumber(text.substr(0, dot), whole))
        return false;
    if (dot != std::string_view::npos) {
        const std::string_view fraction = text.substr(dot + 1);
        if (fraction.size() != 1 || !WholeNumber(fraction, tenth))
            return false;
    }
    tenths = whole * 10 + tenth;
    return whole >= 0 && whole <= 999;
}

// "A" or "A-B", each read by `number`.
template <typename Number>
TMergeRange Range(std::string_view option, std::string_view text, Number&& number, std::string_view expected)
{
    const auto dash = text.find('-');
    TMergeRange range;
    if (!number(text.substr(0, dash), range.from))
        Bad(option, text, expected);
    range.to = range.from;
    if (dash != std::string_view::npos && !number(text.substr(dash + 1), range.to))
        Bad(option, text, expected);
    return range;
}

TMergeRange Numbers(std::string_view option, std::string_view text)
{
    return Range(option, text, WholeNumber, "a number or a range A-B");
}

// "head:range" -> head, and the range when there is one.
std::pair<std::string_view, std::optional<TMergeRange>> WithRange(std::string_view option, std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return {text, std::nullopt};
    return {text.substr(0, colon), Numbers(option, text.substr(colon + 1))};
}

} // namespace

TMergeChoice MergeChoiceFromOptions(const TMergeOptions& options)
{
    TMergeChoice choice;
    const auto value = [&](std::string_view name) -> const std::string* {
        const auto it = options.find(name);
        return it == options.end() ? nullptr : &it->second;
    };
    if (const auto* v = value("--cues"))
        choice.cues = Range("--cues", *v, CueNumber, "a cue number or a range A-B (12.5-20)");
    if (const auto* v = value("--subs")) {
        const auto [pages, subs] = WithRange("--subs", *v);
        choice.subPages = Numbers("--subs", pages);
        if (subs)
            choice.subNumbers = *subs;
    }
    if (const auto* v = value("--effects"))
        choice.effects = Numbers("--effects", *v);
    if (const auto* v = value("--macros"))
        choice.macros = Numbers("--macros", *v);
    if (const auto* v = value("--profiles"))
        choice.profiles = Numbers("--profiles", *v);
    if (const auto* v = value("--patch")) {
        const auto [pages, dimmers] = WithRange("--patch", *v);
        if (pages == "1" || pages == "1,2" || pages == "2,1")
            choice.patchPage1 = true;
        if (pages == "2" || pages == "1,2" || pages == "2,1")
            choice.patchPage2 = true;
        if (!choice.patchPage1 && !choice.patchPage2)
            Bad("--patch", *v, "1, 2 or 1,2 (with :D-D for a dimmer range)");
        if (dimmers)
            choice.dimmers = *dimmers;
    }
    if (const auto* v = value("--qv")) {
        std::string_view rest = *v;
        while (true) {
            const auto comma = rest.find(',');
            const auto [kind, range] = WithRange("--qv", rest.substr(0, comma));
            std::optional<TMergeRange>* target = kind == "types"       ? &choice.qvTypes
                                                 : kind == "devices"   ? &choice.qvDevices
                                                 : kind == "actions"   ? &choice.qvActions
                                                 : kind == "positions" ? &choice.qvPositions
                                                                       : nullptr;
            if (target == nullptr)
                Bad("--qv", *v, "a list of types, devices, actions, positions (each with :A-B for a range)");
            const int last = target == &choice.qvTypes     ? kQvTypes
                             : target == &choice.qvDevices ? kQvDevices
                             : target == &choice.qvActions ? kQvActions
                                                           : kQvPositions;
            *target = range ? *range : TMergeRange{1, last};
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }
    choice.notes = value("--notes") != nullptr;
    if (const auto* v = value("--policy")) {
        const std::string_view policy = *v;
        if (policy == "replace") {
            choice.policy = TMergePolicy::Replace;
        } else if (policy == "keep") {
            choice.policy = TMergePolicy::Keep;
        } else if (int after = 0; policy.rfind("renumber:", 0) == 0 && CueNumber(policy.substr(9), after)) {
            choice.policy = TMergePolicy::Renumber;
            choice.renumberAfter = static_cast<std::uint16_t>(after);
        } else {
            Bad("--policy", policy, "replace, keep or renumber:N (N a cue number)");
        }
    }
    return choice;
}

} // namespace lumora::cli
