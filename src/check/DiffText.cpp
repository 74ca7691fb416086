// The texts a show comparison is written in.

#include "check/DiffText.h"

#include "check/ShowCheck.h"
#include "cues/CueList.h"
#include "effects/Effect.h"
#include "show/ValueHelpers.h"

#include <charconv>

namespace lumora::diff_text {

std::string Utf8(std::string_view bytes)
{
    return Latin1ToUtf8(bytes);
}

std::string Quoted(std::string_view bytes)
{
    return "\"" + Utf8(bytes) + "\"";
}

// Blanks are trimmed only when the names still differ afterwards. "Spot " against "Spot" trim to
// the same text, so both are quoted whole and the trailing blank stays visible as the only
// difference.
std::pair<std::string, std::string> QuotedPair(std::string_view a, std::string_view b)
{
    const auto trim = [](std::string_view s) {
        while (!s.empty() && s.back() == ' ')
            s.remove_suffix(1);
        return s;
    };
    if (trim(a) == trim(b))
        return {Quoted(a), Quoted(b)};
    return {Quoted(trim(a)), Quoted(trim(b))};
}

void AppendNumber(std::string& text, long value)
{
    // 24 characters hold any 64-bit long with its sign, so the conversion's error code is not
    // looked at.
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, end);
}

std::string Number(long value)
{
    std::string text;
    AppendNumber(text, value);
    return text;
}

std::string Tenths(unsigned value)
{
    // The value is in tenths, so 125 is formatted as 12.5.
    return FormatTenths(value / 10.0);
}

std::string Change(std::string_view what, const std::string& from, const std::string& to)
{
    std::string line;
    // The extra 8 covers ": " (2 bytes) and the arrow, a space, a 3-byte UTF-8 character and
    // another space.
    line.reserve(what.size() + from.size() + to.size() + 8);
    line.append(what).append(": ").append(from).append(kArrow).append(to);
    return line;
}

std::string Ranges(const std::vector<int>& values)
{
    std::string text;
    // Only a value one above the one before extends a run. For example, {1, 2, 3, 7} gives "1–3,
    // 7", and {1, 1, 2} gives "1, 1–2".
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += Number(values[i]);
        if (j > i)
            text.append(kDash).append(Number(values[j]));
        i = j + 1;
    }
    return text;
}

std::string CueTypeText(int code)
{
    return code <= kCueMultipart ? CueTypeName(code) : "type code " + Number(code);
}

std::string SubTypeText(int code)
{
    static constexpr const char* kNames[] = {"None", "Normal", "Inhibit", "Solo"};
    // Names are indexed by type code, so they must stay in code order from 0 up to kSubSolo.
    return code <= kSubSolo ? kNames[code] : "type code " + Number(code);
}

std::string EffectTypeText(int code)
{
    return code <= kEffectRandom ? EffectTypeName(static_cast<std::uint8_t>(code)) : "type code " + Number(code);
}

std::string NoneOr(unsigned value, std::string text)
{
    return value == 0 ? std::string("none") : text;
}

TDiffChange ChangeOf(bool usedA, bool usedB)
{
    // When both sides use the object, or neither does, the result is Changed.
    if (!usedA && usedB)
        return TDiffChange::Added;
    if (usedA && !usedB)
        return TDiffChange::Removed;
    return TDiffChange::Changed;
}

std::string Counted(long n, const char* what)
{
    // The plural is formed by adding "s" to what.
    return CountText(n, what, std::string(what) + "s");
}

std::string ChannelsSet(int n)
{
    return CountText(n, "channel", "channels") + " above 0";
}

} // namespace lumora::diff_text
