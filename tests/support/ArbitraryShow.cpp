/*
 * Builds show images full of arbitrary bytes and loads them into a show, recording each step in
 * how so that a failing image can be traced back. The whole file first gets random bytes; half the
 * time a random show compiled with every section present goes over them; in three runs of four,
 * between 1 and 3000 single bytes are then changed; and when a corpus is given, one run in four
 * copies a corpus entry to the start of the area its first byte picks. Each section is then
 * unpacked in TSection order, and one whose unpack raises has its areas zeroed and is unpacked
 * again.
 */
#include "support/ArbitraryShow.h"

#include "show/LumoraError.h"
#include "show/Sections.h"
#include "support/RandomShow.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

namespace lumora::test {

namespace {

// The areas in the order the section corpus numbers them (its first byte, modulo 9).
constexpr std::pair<std::size_t, std::size_t> kCorpusAreas[] = {
    {kPatchOffset, kPatchSectionSize},        {kProfileOffset, kProfileSectionSize},
    {kProfileNamesOffset, kProfileNamesSize}, {kMacroOffset, kMacroSectionSize},
    {kEffectsOffset, kEffectsSectionSize},    {kSubmasterOffset, kSubmasterSectionSize},
    {kCueOffset, kCueSectionSize},            {kQvSetupOffset, kQvSetupSize},
    {kQvPositionOffset, kQvPositionSize},
};

// The areas of each section, in TSection order.
std::vector<std::pair<std::size_t, std::size_t>> SectionAreas(TSection section)
{
    // Profile and Quorvel each span two areas, and both are zeroed when their unpack fails.
    switch (section) {
    case TSection::Patch: return {{kPatchOffset, kPatchSectionSize}};
    case TSection::Profile: return {{kProfileOffset, kProfileSectionSize}, {kProfileNamesOffset, kProfileNamesSize}};
    case TSection::Macro: return {{kMacroOffset, kMacroSectionSize}};
    case TSection::Effects: return {{kEffectsOffset, kEffectsSectionSize}};
    case TSection::Submaster: return {{kSubmasterOffset, kSubmasterSectionSize}};
    case TSection::Cue: return {{kCueOffset, kCueSectionSize}};
    case TSection::Quorvel: return {{kQvSetupOffset, kQvSetupSize}, {kQvPositionOffset, kQvPositionSize}};
    }
    // Reached only for a value outside the enumerators; no area is zeroed then.
    return {};
}

} // namespace

std::vector<std::vector<std::uint8_t>> ReadSectionCorpus(const std::string& folder)
{
    std::vector<std::vector<std::uint8_t>> entries;
    std::error_code error;
    // The error_code overload does not throw, so a folder that cannot be read gives an empty
    // corpus.
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Empty files are skipped, so every entry has the first byte that picks its area.
        if (!bytes.empty())
            entries.push_back(std::move(bytes));
    }
    std::sort(entries.begin(), entries.end()); // the same order on every machine
    return entries;
}

void MakeArbitraryShow(TArbitraryShow& out, TShow& show, std::mt19937& rng,
                       const std::vector<std::vector<std::uint8_t>>& corpus)
{
    // Both bounds are included: in(0, 1) is 0 or 1, each about half the time.
    const auto in = [&rng](std::size_t lo, std::size_t hi) { return std::uniform_int_distribution<std::size_t>(lo, hi)(rng); };
    auto file = out.image.file();
    for (auto& byte : file)
        byte = static_cast<std::uint8_t>(rng());
    out.how = "random bytes";

    if (in(0, 1) == 0) {
        const auto random = std::make_unique<TShow>();
        // The seed goes into how, so the random show can be rebuilt from a failure's message.
        const auto seed = static_cast<std::uint32_t>(rng());
        FillRandomShow(*random, seed, {.cues = static_cast<int>(in(0, 60))});
        TPresenceFlags all;
        all.fill(1);
        CompileSections(*random, out.image, all);
        out.how += ", random show " + std::to_string(seed);
    }
    // One run in four changes no bytes; the others change between 1 and 3000, and a byte may be
    // hit more than once.
    const std::size_t changes = in(0, 3) == 0 ? 0 : in(1, 3000);
    for (std::size_t i = 0; i < changes; ++i)
        file[in(0, file.size() - 1)] = static_cast<std::uint8_t>(rng());
    out.how += ", " + std::to_string(changes) + " bytes changed";
    if (!corpus.empty() && in(0, 3) == 0) {
        const std::size_t pick = in(0, corpus.size() - 1);
        const auto& entry = corpus[pick];
        // The first byte picks the area modulo 9: a first byte of 14 gives 5, the submaster area;
        // the rest is cut to that area's size.
        const auto [offset, size] = kCorpusAreas[entry[0] % std::size(kCorpusAreas)];
        std::copy_n(entry.begin() + 1, std::min(entry.size() - 1, size), file.begin() + static_cast<long>(offset));
        out.how += ", corpus entry " + std::to_string(pick);
    }

    for (int s = 0; s < kSectionCount; ++s) {
        const auto section = static_cast<TSection>(s);
        try {
            UnpackSection(show, out.image, section);
        } catch (const ELumoraError&) {
            for (const auto& [offset, size] : SectionAreas(section))
                std::fill_n(file.begin() + static_cast<long>(offset), size, 0);
            // This second unpack runs over zeroed areas and is not caught, so if it raises, the
            // error leaves MakeArbitraryShow.
            UnpackSection(show, out.image, section);
            out.how += ", section " + std::to_string(s) + " emptied";
        }
    }
}

} // namespace lumora::test
