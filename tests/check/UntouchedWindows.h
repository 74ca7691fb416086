#pragma once

// The editing windows' sessions the untouched-stays-unchanged property drives: for each,
// keeping without an edit, and one random edit of one field with the bytes it owns.

#include "show/EditorState.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace lumora::test {

// ---- Random entries: good values, edges and junk, as a user may type them.

class TDice {
public:
    explicit TDice(std::mt19937& rng) : m_rng(rng) {}
    int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(int percent) { return in(1, 100) <= percent; }
    std::string number(int lo, int hi)
    {
        static const char* const junk[] = {"", " ", "x", "12.", ".5", "1.25", "-1", "+3", "99999", "1e2", "0"};
        if (chance(20))
            return junk[in(0, static_cast<int>(std::size(junk)) - 1)];
        return std::to_string(in(lo, hi));
    }
    std::string seconds()
    {
        if (chance(20))
            return number(0, 1100);
        const int tenths = in(0, 10050);
        return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
    }
    std::string name(int maxLength)
    {
        std::string text(static_cast<std::size_t>(in(0, maxLength + 3)), ' ');
        for (char& c : text)
            c = static_cast<char>(in(32, 126));
        return text;
    }

private:
    std::mt19937& m_rng;
};

// ---- What an edit owns: copies that field from the show after the edit into the
// expected show (the show before, with only the owned bytes free to differ).

using TOwned = std::function<void(TShow& expected, const TShow& after)>;

struct TEdit {
    std::string what;
    TOwned owned;
};

struct TWindow {
    const char* name;
    // Opens the session on the state and keeps without an edit.
    std::function<void(TEditorState&)> keep;
    // Opens the session, makes one random edit and keeps it.
    std::function<TEdit(TEditorState&, TDice&)> edit;
};

// Every editing window's session.
std::vector<TWindow> Windows();

} // namespace lumora::test
