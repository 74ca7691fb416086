#pragma once

// The texts a show comparison is written in: quoted names, numbers and ranges, type
// names, "what: from → to" lines, and the group of entries one kind of object gives.

#include "check/ShowDiff.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora::diff_text {

inline constexpr std::string_view kArrow = " \u2192 ";
inline constexpr std::string_view kDash = "\u2013";

// Console text (Latin-1) as UTF-8.
std::string Utf8(std::string_view bytes);
std::string Quoted(std::string_view bytes);
// Names as the screens show them: trailing blanks dropped, unless only they differ.
std::pair<std::string, std::string> QuotedPair(std::string_view a, std::string_view b);
void AppendNumber(std::string& text, long value);
std::string Number(long value);
std::string Tenths(unsigned value);
// "what: from → to".
std::string Change(std::string_view what, const std::string& from, const std::string& to);
// "1–3, 7": runs of consecutive values.
std::string Ranges(const std::vector<int>& values);
std::string CueTypeText(int code);
std::string SubTypeText(int code);
std::string EffectTypeText(int code);
// "none" for 0, else text.
std::string NoneOr(unsigned value, std::string text);
// Added, removed, or changed, from whether each side uses the object.
TDiffChange ChangeOf(bool usedA, bool usedB);
// "1 cue", "3 cues".
std::string Counted(long n, const char* what);
std::string ChannelsSet(int n);

class TGroupBuilder {
public:
    explicit TGroupBuilder(TDiffKind kind) { m_group.kind = kind; }
    TDiffEntry& add(std::string object, TDiffChange change)
    {
        m_group.entries.push_back({std::move(object), change, {}});
        return m_group.entries.back();
    }
    std::vector<TDiffEntry>& entries() { return m_group.entries; }
    void finish(TShowDiff& diff)
    {
        if (!m_group.entries.empty())
            diff.groups.push_back(std::move(m_group));
    }

private:
    TDiffGroup m_group;
};

template <std::size_t N> int Nonzero(const std::array<std::uint8_t, N>& levels)
{
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](std::uint8_t l) { return l != 0; }));
}

} // namespace lumora::diff_text
