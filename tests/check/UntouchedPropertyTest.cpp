// Untouched stays unchanged, for every editing window's session: over many shows whose
// sections hold arbitrary bytes,
//  (a) opening the session and keeping without an edit compiles to the very image the
//      show compiled to before;
//  (b) one random edit of one field through the session's own operations, kept, changes
//      the compiled image only in the bytes that field owns (for cues, also the levels the
//      tracking rules move on that channel).
// Seeded (LUMORA_PROPERTY_SEED picks the seed; it is printed with every failure) and
// bounded in time (LUMORA_PROPERTY_SECONDS, 10 by default).

#include "check/UntouchedWindows.h"
#include "show/EditorState.h"
#include "show/Sections.h"
#include "support/ArbitraryShow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace lumora::test {
namespace {

// Answers every question with Yes, and the name question with nothing.
class TYesUi final : public IUserInterface {
public:
    std::vector<std::string> messages;
    void error(std::string_view text) override { messages.emplace_back(text); }
    void warning(std::string_view text) override { messages.emplace_back(text); }
    void information(std::string_view text) override { messages.emplace_back(text); }
    bool askYesNo(std::string_view, Icon) override { return true; }
    Answer askYesNoCancel(std::string_view, Icon) override { return Answer::Yes; }
    void showStatus(std::string_view) override {}
    void hideStatus() override {}
    void setBusy(bool) override {}
};

// ---- The run

std::vector<std::uint8_t> Compiled(const TShow& show, const TShowImage& base)
{
    auto image = std::make_unique<TShowImage>(base);
    TPresenceFlags all;
    all.fill(1);
    CompileSections(show, *image, all);
    const auto file = image->file();
    return {file.begin(), file.end()};
}

// "offset 12345 (section Cue): 7 -> 9" for the first few differences.
std::string Differences(const std::vector<std::uint8_t>& want, const std::vector<std::uint8_t>& got)
{
    std::string text;
    int shown = 0;
    for (std::size_t i = 0; i < want.size() && shown < 6; ++i)
        if (want[i] != got[i]) {
            text += " offset " + std::to_string(i) + ": " + std::to_string(want[i]) + " -> " + std::to_string(got[i]) + ";";
            ++shown;
        }
    return text;
}

struct TCount {
    int shows = 0;
    int edits = 0;
    int changed = 0; // edits that changed the show (the others were refused or no change)
};

TEST(UntouchedProperty, KeepingChangesOnlyWhatWasEdited)
{
    std::uint32_t seed = std::random_device{}();
    if (const char* given = std::getenv("LUMORA_PROPERTY_SEED"))
        seed = static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    double seconds = 10;
    if (const char* given = std::getenv("LUMORA_PROPERTY_SECONDS"))
        seconds = std::strtod(given, nullptr);
    SCOPED_TRACE("LUMORA_PROPERTY_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    TDice dice(rng);
    const auto corpus = ReadSectionCorpus(LUMORA_SECTION_CORPUS);
    const auto windows = Windows();
    std::vector<TCount> counts(windows.size());
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    constexpr int kEditsPerShow = 6;
    constexpr int kMostShows = 400;

    const auto loaded = std::make_unique<TShow>();
    auto arbitrary = std::make_unique<TArbitraryShow>();
    for (int shows = 0; shows < kMostShows && std::chrono::steady_clock::now() < deadline; ++shows) {
        MakeArbitraryShow(*arbitrary, *loaded, rng, corpus);
        SCOPED_TRACE("show " + std::to_string(shows) + ": " + arbitrary->how);
        const auto before = Compiled(*loaded, arbitrary->image);
        for (std::size_t w = 0; w < windows.size(); ++w) {
            const TWindow& window = windows[w];
            SCOPED_TRACE(window.name);
            {
                TYesUi ui;
                TEditorState state(ui);
                state.show() = *loaded;
                state.setAllPresent();
                window.keep(state);
                if (!(state.show() == *loaded)) { // the same model compiles the same
                    const auto after = Compiled(state.show(), arbitrary->image);
                    ASSERT_TRUE(after == before) << "kept without an edit:" << Differences(before, after);
                }
            }
            for (int e = 0; e < kEditsPerShow; ++e) {
                TYesUi ui;
                TEditorState state(ui);
                state.show() = *loaded;
                state.setAllPresent();
                const TEdit edit = window.edit(state, dice);
                const auto expected = std::make_unique<TShow>(*loaded);
                if (edit.owned)
                    edit.owned(*expected, state.show());
                ++counts[w].edits;
                if (*expected == state.show()) {
                    counts[w].changed += !(state.show() == *loaded);
                    continue;
                }
                const auto want = Compiled(*expected, arbitrary->image);
                const auto got = Compiled(state.show(), arbitrary->image);
                ASSERT_TRUE(got == want) << edit.what << ":" << Differences(want, got);
                counts[w].changed += got != before;
            }
            ++counts[w].shows;
        }
    }
    std::cout << "Untouched property, seed " << seed << ":\n";
    for (std::size_t w = 0; w < windows.size(); ++w)
        std::cout << "  " << windows[w].name << ": " << counts[w].shows << " shows, " << counts[w].edits << " edits ("
                  << counts[w].changed << " changed the show)\n";
    EXPECT_GT(counts.front().shows, 0);
}

} // namespace
} // namespace lumora::test
