/*
 * Turns typed texts into field values and values back into texts. ReadNumber holds the rule every
 * number field shares: a blank text gives the empty value or the message, and any other text goes
 * through the kind's number() parse and is then checked against lowest and highest. Each field's
 * ui overload passes that result through ValueOrError, so a refusal becomes an error box.
 * TTenthsField picks number or timeNumber by its minutes option, while name fields only cut, pad
 * and trim and never refuse a text.
 */
#include "show/Fields.h"

#include "show/UserInterface.h"

namespace lumora {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Trimmed, and a plus sign in front dropped (no other sign is a number here).
std::string_view NumberText(std::string_view text)
{
    // Only one plus sign is dropped, and only before the digits: "++5" leaves "+5" and "+ 5"
    // leaves " 5", and the digit checks refuse both.
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

// A number field's reading: an empty text is the field's empty value (or refused); any
// other text must be a number, as number reads it, within the field's range.
template <typename T, typename Options, typename Number>
TFieldRead<T> ReadNumber(std::string_view text, const Options& options, Number number)
{
    // A text of spaces only counts as empty, and the test is has_value, so an empty value of 0 is
    // still used.
    if (TrimBlanks(text).empty()) {
        if (options.empty)
            return {options.empty, {}};
        return {std::nullopt, options.message};
    }
    // number gets the untrimmed text; each parse trims it again through NumberText.
    const auto value = number(text);
    // The range is checked in long before the cast, so 70000 read by a tenths field is refused
    // rather than wrapped to 4464.
    if (!value || *value < options.lowest || *value > options.highest)
        return {std::nullopt, options.message};
    return {static_cast<T>(*value), {}};
}

// The value read; a refused text's message is shown as an error box (when there is one).
template <typename T> std::optional<T> ValueOrError(const TFieldRead<T>& result, IUserInterface& ui)
{
    // A field with no message refuses silently: the caller sees only the empty optional.
    if (!result && !result.message.empty())
        ui.error(result.message);
    return result.value;
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// ---- Tenths

std::optional<long> TTenthsField::number(std::string_view text)
{
    text = NumberText(text);
    long whole = 0;
    long tenth = 0;
    // Digits on both sides of the point are counted, so "." alone is refused while "12." (120) and
    // ".5" (5) pass.
    int digits = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
        whole = whole * 10 + (text[i] - '0');
        // The cap is checked after each digit, so whole stays at most 100000000 and the result,
        // whole * 10 + tenth, fits a 32-bit long.
        if (whole > 100000000)
            return std::nullopt;
    }
    // Only a point may follow the whole digits: "1,5" and "1 5" are refused.
    if (i < text.size()) {
        if (text[i] != '.')
            return std::nullopt;
        ++i;
        for (int place = 0; i < text.size(); ++i, ++place, ++digits) {
            if (!IsDigit(text[i]))
                return std::nullopt;
            // "2.50" gives 25, but "2.55" is refused at its second place.
            if (place == 0)
                tenth = text[i] - '0';
            else if (text[i] != '0')
                return std::nullopt; // not a whole number of tenths
        }
    }
    if (digits == 0)
        return std::nullopt;
    return whole * 10 + tenth;
}

std::optional<long> TTenthsField::timeNumber(std::string_view text)
{
    // With no colon the original text goes to number(), which trims it itself.
    const std::string_view trimmed = NumberText(text);
    const std::size_t colon = trimmed.find(':');
    if (colon == std::string_view::npos)
        return number(text);
    // Minutes: digits only. Seconds: two digits below 60, then the tenths as number() reads them.
    const std::string_view minutesText = trimmed.substr(0, colon);
    const std::string_view secondsText = trimmed.substr(colon + 1);
    // At most six minute digits, so 999999 * 600 still fits a 32-bit long before the range check.
    if (minutesText.empty() || minutesText.size() > 6)
        return std::nullopt;
    long minutes = 0;
    for (const char c : minutesText) {
        if (!IsDigit(c))
            return std::nullopt;
        minutes = minutes * 10 + (c - '0');
    }
    // A first seconds digit of 0 to 5 limits the seconds to 00..59: "1:5" is too short and "1:60"
    // fails here.
    if (secondsText.size() < 2 || !IsDigit(secondsText[0]) || !IsDigit(secondsText[1]) || secondsText[0] > '5')
        return std::nullopt;
    // "1:305" is refused here; only a point may follow the two seconds digits.
    if (secondsText.size() > 2 && secondsText[2] != '.')
        return std::nullopt;
    const auto seconds = number(secondsText); // "05", "05.5": no sign, no space left inside
    if (!seconds)
        return std::nullopt;
    // "2:05.5" gives 2 * 600 + 55 = 1255, that is 125.5 s.
    return minutes * 600 + *seconds;
}

TFieldRead<std::uint16_t> TTenthsField::read(std::string_view text) const
{
    // Both parses are static, so the two branches have one plain function-pointer type.
    return ReadNumber<std::uint16_t>(text, m_options, m_options.minutes ? &TTenthsField::timeNumber
                                                                         : &TTenthsField::number);
}

std::optional<std::uint16_t> TTenthsField::read(std::string_view text, IUserInterface& ui) const
{
    return ValueOrError(read(text), ui);
}

std::string TTenthsField::text(std::uint16_t tenths)
{
    // 65535 gives "6553" and then ".5", because the tenth is added only when it is not 0.
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text.push_back('.');
        text.push_back(static_cast<char>('0' + tenths % 10));
    }
    return text;
}

// ---- Whole numbers

std::optional<long> TWholeField::number(std::string_view text)
{
    text = NumberText(text);
    // Nine digits at most, so 999999999 is the largest value and fits a 32-bit long; "1.0" is
    // refused.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

TFieldRead<long> TWholeField::read(std::string_view text) const
{
    return ReadNumber<long>(text, m_options, &TWholeField::number);
}

std::optional<long> TWholeField::read(std::string_view text, IUserInterface& ui) const
{
    return ValueOrError(read(text), ui);
}

// ---- Names

std::string TNameField::read(std::string_view text) const
{
    // The text is cut as typed, so leading spaces count toward the width; with width 8 and
    // Pad::Right, "Wash" becomes "Wash" followed by four spaces.
    std::string name(text.substr(0, m_width));
    if (name.size() < m_width) {
        if (m_pad == Pad::Right)
            name.append(m_width - name.size(), ' ');
        else if (m_pad == Pad::Left)
            name.insert(0, m_width - name.size(), ' ');
    }
    return name;
}

std::string TNameField::text(std::string_view stored) const
{
    switch (m_trim) {
    case Trim::None: return std::string(stored);
    case Trim::Right: {
        const auto end = stored.find_last_not_of(' ');
        // A name of blanks only gives an empty text.
        return end == std::string_view::npos ? std::string() : std::string(stored.substr(0, end + 1));
    }
    case Trim::Both: return std::string(TrimBlanks(stored));
    }
    // Reached only by a Trim value outside the enum.
    return std::string(stored);
}

bool TNameField::SameName(std::string_view a, std::string_view b)
{
    return TrimBlanks(a) == TrimBlanks(b);
}

} // namespace lumora
