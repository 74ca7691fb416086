/*
 * Reads and writes the texts of cue fields: decimals and whole numbers with their sign rules, and
 * cue numbers, times, links, macros and percents through the shared field readers. Each reader
 * gives nothing when the text is refused.
 */
#include "cues/CueTexts.h"

#include "show/Fields.h"
#include "show/ValueHelpers.h"

#include <charconv>
#include <cmath>

namespace lumora {

namespace {

// Only the space character is trimmed, so a tab stays in the text.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string TenthsText(std::uint16_t tenths)
{
    return TTenthsField::text(tenths);
}

std::optional<double> ParseDecimal(std::string_view text)
{
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits and one point: from_chars alone would also read "inf", "nan" and a
    // second sign.
    bool point = false;
    bool anyDigit = false;
    for (const char ch : text) {
        if (ch >= '0' && ch <= '9')
            anyDigit = true;
        else if (ch == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // A sign or point alone, such as "-" or ".", has no digit and is refused. "-12.5" reads as
    // -12.5, and "1.2.3" fails at its second point.
    if (!anyDigit)
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<long> ParseWhole(std::string_view text)
{
    // The whole-number rule of every field, with a minus sign read too.
    text = Trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // After the minus, an empty rest, a space ("- 5") or a plus ("-+5") is refused before the
    // field's own rule is applied.
    if (text.empty() || text.front() == ' ' || (negative && text.front() == '+'))
        return std::nullopt;
    const auto value = TWholeField::number(text);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<std::uint16_t> ParseCueNumber(std::string_view text)
{
    return TCueNumberField().read(text).value;
}

std::optional<std::uint16_t> ParseTime(std::string_view text)
{
    return kTimeField.read(text).value;
}

std::optional<std::uint16_t> ParseLink(std::string_view text)
{
    // An empty link reads as 0. A macro also reads empty as 0 and is capped at kMaxMacro, and a
    // percent is capped at 100.
    return TTenthsField({.empty = 0}).read(text).value;
}

std::optional<std::uint16_t> ParseMacro(std::string_view text)
{
    const auto n = TWholeField({.highest = kMaxMacro, .empty = 0}).read(text).value;
    return n ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*n)) : std::nullopt;
}

std::optional<int> ParsePercent(std::string_view text)
{
    const auto n = TWholeField({.highest = 100}).read(text).value;
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

} // namespace lumora
