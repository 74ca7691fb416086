/*
 * Builds the names of a save's side files and recognizes them again in a folder listing: the
 * target's name is shortened once, then wrapped as ".PART~HEX.tmp" or ".PART.lock", and TempKindOf
 * reads listed names back into a kind that TempFileLeftBehind judges by size and age.
 */
#include "store/TempFileNames.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <random>

namespace lumora {

namespace {

constexpr std::size_t kTempNameBytes = 64;
constexpr std::size_t kTempHexDigits = 16;

constexpr std::time_t kUnlockedEmptyGrace = 60;
constexpr std::time_t kEarlierVersionGrace = 3600;

} // namespace

std::string TempNamePart(const std::string& name)
{
    if (name.size() <= kTempNameBytes)
        return name;
    std::size_t cut = kTempNameBytes;
    // Backs up over UTF-8 continuation bytes (10xxxxxx) so the cut falls on a character's first
    // byte, which substr then leaves out: with a two-byte character at bytes 63 and 64, cut goes
    // from 64 to 63.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut);
}

std::string TempFileName(const std::string& name)
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char suffix[kTempHexDigits + 1];
    // Always 16 zero-padded hex digits, the width hexTail checks.
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(rng()));
    return "." + TempNamePart(name) + "~" + suffix + ".tmp";
}

std::string LockFileName(const std::string& name)
{
    return "." + TempNamePart(name) + ".lock";
}

TTempKind TempKindOf(const std::string& file, const std::string& targetName)
{
    const auto hexTail = [&](std::size_t from) {
        if (file.size() != from + kTempHexDigits + 4 || file.compare(file.size() - 4, 4, ".tmp") != 0)
            return false;
        for (std::size_t i = from; i < from + kTempHexDigits; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(file[i])))
                return false;
        return true;
    };
    if (targetName.empty()) {
        if (file.size() < 2 + kTempHexDigits + 4 || file[0] != '.')
            return TTempKind::None;
        const char before = file[file.size() - kTempHexDigits - 5];
        if (!hexTail(file.size() - kTempHexDigits - 4) || (before != '~' && before != '.'))
            return TTempKind::None;
        return before == '~' ? TTempKind::Locked : TTempKind::Unlocked;
    }
    const std::string locked = "." + TempNamePart(targetName) + "~";
    if (file.compare(0, locked.size(), locked) == 0 && hexTail(locked.size()))
        return TTempKind::Locked;
    // The unlocked form carries the whole target name, not the shortened part.
    const std::string unlocked = "." + targetName + ".";
    if (file.compare(0, unlocked.size(), unlocked) == 0 && hexTail(unlocked.size()))
        return TTempKind::Unlocked;
    return TTempKind::None;
}

bool TempFileLeftBehind(TTempKind kind, std::uint64_t size, std::time_t ageSeconds)
{
    // A locked-form file counts as left behind once it holds any byte or is 60 seconds old; an
    // unlocked one only after an hour.
    return kind == TTempKind::Locked ? size > 0 || ageSeconds >= kUnlockedEmptyGrace
                                     : ageSeconds >= kEarlierVersionGrace;
}

} // namespace lumora
