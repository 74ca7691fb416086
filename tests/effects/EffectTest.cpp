/*
 * Tests how effects are reset, checked for being defined, mapped between type codes and names,
 * unpacked from a console section image and compiled back into one. Section builds raw images by
 * hand. Each 2004-byte record holds a 4-byte header (step count, type, time low byte first), then
 * 496 entries of 4 bytes from offset 4 (4 + 496 * 4 = 1988), then a 16-byte name. The tests use
 * UnpackEffects and CompileEffects as inverses, and check which bytes CompileEffects leaves alone
 * and what stays in the model when a call raises partway.
 */
#include "effects/Effect.h"

#include "show/LumoraError.h"
#include "show/ValueHelpers.h"

#include "support/Errors.h"
#include "support/SectionBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace lumora {
namespace {
using test::ErrorOf;

// Offsets inside an effect record, as the console lays it out.
constexpr std::size_t kRecord = 2004;
constexpr std::size_t kNameAt = 1988;
constexpr std::size_t kUntouchedTail = 152;

struct Section : test::TSectionBytes<kEffectsSectionSize> {
    // Effects are 1-based, so effect 2 starts at byte 2004.
    std::uint8_t* record(int effect) { return bytes.data() + (effect - 1) * kRecord; }
    // Entry k (1-based): step, level, then the channel low byte first.
    void putEntry(int effect, int k, std::uint8_t step, std::uint8_t level, std::uint16_t channel)
    {
        // Entry 496 starts at 4 + 4 * 495 = 1984 and ends exactly where the name begins at 1988.
        std::uint8_t* e = record(effect) + 4 + 4 * (k - 1);
        e[0] = step;
        e[1] = level;
        e[2] = static_cast<std::uint8_t>(channel & 0xFF);
        // Channel 513 (0x0201) is stored as 0x01, then 0x02.
        e[3] = static_cast<std::uint8_t>(channel >> 8);
    }
    void putHeader(int effect, std::uint8_t steps, std::uint8_t type, std::uint16_t time)
    {
        record(effect)[0] = steps;
        record(effect)[1] = type;
        record(effect)[2] = static_cast<std::uint8_t>(time & 0xFF);
        record(effect)[3] = static_cast<std::uint8_t>(time >> 8);
    }
    void putName(int effect, std::string_view name16)
    {
        // The bytes are copied as given, with no padding, so callers pass exactly 16 characters.
        std::copy(name16.begin(), name16.end(), record(effect) + kNameAt);
    }
    // Always reads all 16 bytes, so zero bytes and trailing spaces show up in the result.
    std::string name(int effect) { return std::string(reinterpret_cast<const char*>(record(effect) + kNameAt), 16); }
};

std::unique_ptr<TEffects> NewEffects()
{
    return std::make_unique<TEffects>();
}

TEST(EffectReset, IsForwardLinearWithNoSteps)
{
    auto effects = NewEffects();
    TEffect& effect = (*effects)[49];
    effect.EffectType = kEffectRandom;
    effect.StepCount = 3;
    effect.EffectTime = 12;
    // Index 495 is the last of the 496 entries. The model's field order is channel, level, step,
    // the reverse of the byte order.
    effect.Entries[495] = {512, 255, 100};
    // Every effect must come back fully reset, including effect 50, which was filled here.
    ResetAllEffects(*effects);
    for (const TEffect& e : *effects) {
        EXPECT_EQ(e.EffectType, kEffectForward);
        EXPECT_EQ(e.Name.str(), "Linear");
        EXPECT_EQ(e.StepCount, 0);
        EXPECT_EQ(e.EffectTime, 0);
        for (const TEffectEntry& entry : e.Entries)
            ASSERT_EQ(entry, TEffectEntry{});
    }
}

TEST(EffectReset, DefinedMeansStepsOrTime)
{
    TEffect e;
    ResetEffect(e);
    EXPECT_FALSE(IsDefinedEffect(e));
    // Only StepCount and EffectTime decide whether an effect counts as defined.
    e.Entries[0] = {1, 10, 1}; // entries alone do not make it defined
    EXPECT_FALSE(IsDefinedEffect(e));
    e.StepCount = 1;
    EXPECT_TRUE(IsDefinedEffect(e));
    e.StepCount = 0;
    e.EffectTime = 1;
    EXPECT_TRUE(IsDefinedEffect(e));
}

TEST(EffectType, CodesAndNames)
{
    const std::pair<std::uint8_t, const char*> types[] = {
        {0, "Forward"}, {1, "Bounce"}, {2, "Reverse"}, {3, "Single"}, {4, "Random"},
    };
    for (const auto& [type, name] : types) {
        // Codes 0 to 4 pass through unchanged in both directions.
        EXPECT_EQ(EffectTypeFromCode(type), type);
        EXPECT_EQ(EffectTypeToCode(type), type);
        EXPECT_EQ(EffectTypeName(type), name);
        EXPECT_EQ(EffectTypeFromName(name), type);
    }
}

TEST(EffectType, EverythingElseRaises)
{
    // 128 + 2 would read as Bounce if only the low seven bits were looked at.
    for (std::uint8_t bad : {5, 127, 128, 130, 255}) {
        EXPECT_EQ(ErrorOf([&] { EffectTypeFromCode(bad); }), "Invalid effect type.") << int(bad);
        EXPECT_EQ(ErrorOf([&] { EffectTypeToCode(bad); }), "Invalid effect type.") << int(bad);
        EXPECT_EQ(ErrorOf([&] { EffectTypeName(bad); }), "Invalid effect type.") << int(bad);
    }
    // Name lookup is exact: case and surrounding spaces matter, and "Linear" is a default name,
    // not a type.
    for (const char* bad : {"", "forward", "Forward ", " Bounce", "RANDOM", "Linear"})
        EXPECT_EQ(ErrorOf([&] { EffectTypeFromName(bad); }), "Invalid effect type.") << bad;
}

TEST(EffectUnpack, TakesEveryByteAsStored)
{
    Section s;
    // Nothing is range-checked: a step count of 200 and a time of 65535 are read back as they are.
    s.putHeader(7, 200, kEffectSingle, 65535);
    s.putEntry(7, 1, 1, 0, 1); // a level of 0 is an entry of its own
    s.putEntry(7, 2, 100, 255, 512);
    s.putEntry(7, 3, 200, 17, 513);   // step and channel out of range: kept
    s.putEntry(7, 496, 0, 9, 0xFFFF); // even past the used entries
    s.putName(7, "  Chase\x01 12345 ");
    auto effects = NewEffects();
    UnpackEffects(*effects, s.cspan());

    const TEffect& e = (*effects)[6];
    EXPECT_EQ(e.StepCount, 200);
    EXPECT_EQ(e.EffectType, kEffectSingle);
    EXPECT_EQ(e.EffectTime, 65535);
    EXPECT_EQ(e.Entries[0], (TEffectEntry{1, 0, 1}));
    EXPECT_EQ(e.Entries[1], (TEffectEntry{512, 255, 100}));
    EXPECT_EQ(e.Entries[2], (TEffectEntry{513, 17, 200}));
    EXPECT_EQ(e.Entries[3], TEffectEntry{});
    // Entry 496, at bytes 1984 to 1987, is read even though it lies beyond the used steps.
    EXPECT_EQ(e.Entries[495], (TEffectEntry{0xFFFF, 9, 0}));
    EXPECT_EQ(e.Name.str(), std::string("  Chase\x01 12345 ", 16));

    // Every other record is read too: a zero record gives 16 zero bytes as its name,
    // not the reset "Linear".
    EXPECT_EQ((*effects)[0].Name.str(), std::string(16, '\0'));
}

TEST(EffectUnpack, TypeFiveStopsAtThatEffect)
{
    Section s;
    for (int n = 1; n <= 50; ++n) {
        s.putHeader(n, 1, kEffectBounce, 10);
        s.putName(n, "Filled          ");
    }
    // Byte 1 of effect 3's record is its type byte, and 5 is the first code that is not valid.
    s.record(3)[1] = 5;
    auto effects = NewEffects();
    EXPECT_EQ(ErrorOf([&] { UnpackEffects(*effects, s.cspan()); }), "Invalid effect type.");
    // Effects 1 and 2 were unpacked before the bad record was reached, so they keep what was read.
    EXPECT_EQ((*effects)[0].Name.str(), "Filled          ");
    EXPECT_EQ((*effects)[1].EffectType, kEffectBounce);
    for (int n = 3; n <= 50; ++n) {
        TEffect reset;
        ResetEffect(reset);
        // From effect 3 onward, each effect compares equal to a freshly reset one.
        ASSERT_EQ((*effects)[n - 1], reset) << n;
    }
}

TEST(EffectCompile, ResetShowIsZerosAndLinear)
{
    Section s;
    // The 0xA5 fill shows which bytes CompileEffects writes and which it leaves alone.
    s.fill(0xA5);
    auto effects = NewEffects();
    ResetAllEffects(*effects);
    CompileEffects(*effects, s.span());
    for (int n = 1; n <= 50; ++n) {
        const std::uint8_t* r = s.record(n);
        for (std::size_t i = 0; i < kNameAt; ++i)
            ASSERT_EQ(r[i], 0) << n << " @" << i;
        // A name is padded with spaces to 16 bytes, not with zeros.
        ASSERT_EQ(s.name(n), "Linear" + std::string(10, ' '));
    }
    // The last 152 bytes of the section lie beyond the 50 records and must keep the fill.
    for (std::size_t i = kEffectsSectionSize - kUntouchedTail; i < kEffectsSectionSize; ++i)
        ASSERT_EQ(s.bytes[i], 0xA5) << i;
}

TEST(EffectCompile, EntryBytesAreStepLevelChannel)
{
    Section s;
    auto effects = NewEffects();
    TEffect& e = (*effects)[1];
    e.StepCount = 2;
    e.EffectType = kEffectReverse;
    e.EffectTime = 0x1234;
    e.Entries[0] = {0x0201, 0x80, 2};
    e.Name.assign("Sweep");
    CompileEffects(*effects, s.span());
    const std::uint8_t* r = s.record(2);
    const std::vector<std::uint8_t> head(r, r + 8);
    // Traced: 2 steps, the type code, time 0x1234 as 0x34 0x12, then the entry as step 2, level
    // 0x80, channel 0x0201 as 0x01 0x02.
    EXPECT_EQ(head, (std::vector<std::uint8_t>{2, kEffectReverse, 0x34, 0x12, 2, 0x80, 0x01, 0x02}));
    EXPECT_EQ(s.name(2), "Sweep" + std::string(11, ' '));

    auto back = NewEffects();
    UnpackEffects(*back, s.cspan());
    // The name comes back padded to 16, so a round trip changes a short name.
    EXPECT_EQ((*back)[1].Name.str(), "Sweep           ");
}

TEST(EffectCompile, BadModelTypeRaisesAndLeavesTheImageAlone)
{
    Section s;
    s.fill(0x5A);
    const std::vector<std::uint8_t> before = s.bytes;
    auto effects = NewEffects();
    ResetAllEffects(*effects);
    (*effects)[30].EffectType = 0x82;
    EXPECT_EQ(ErrorOf([&] { CompileEffects(*effects, s.span()); }), "Invalid effect type.");
    // The bad type in effect 31 raises before any byte is written, even those of effects 1 to 30.
    EXPECT_EQ(s.bytes, before);
}

TEST(EffectRoundTrip, RandomShowComesBack)
{
    // A fixed seed keeps every run the same.
    std::mt19937 rng(2004);
    auto effects = NewEffects();
    for (TEffect& e : *effects) {
        e.EffectType = static_cast<std::uint8_t>(rng() % 5);
        e.StepCount = static_cast<std::uint8_t>(rng());
        e.EffectTime = static_cast<std::uint16_t>(rng());
        e.Name = test::RandomName(rng);
        for (TEffectEntry& entry : e.Entries)
            entry = {static_cast<std::uint16_t>(rng()), static_cast<std::uint8_t>(rng()),
                     static_cast<std::uint8_t>(rng())};
    }

    Section s;
    // The bytes as they were before compiling are kept so the untouched tail can be checked
    // afterwards.
    const std::vector<std::uint8_t> before = s.randomize(rng);
    CompileEffects(*effects, s.span());

    auto back = NewEffects();
    UnpackEffects(*back, s.cspan());
    for (int n = 0; n < 50; ++n) {
        TEffect expected = (*effects)[n];
        // Name padding is the only way the unpacked effect may differ from the model.
        expected.Name = PadRight16(expected.Name.view());
        ASSERT_EQ((*back)[n], expected) << n + 1;
    }
    EXPECT_TRUE(s.tailAsIn(before, kUntouchedTail));

    // Once names are full width, compile and unpack are exact inverses.
    Section again;
    CompileEffects(*back, again.span());
    // The tail is left out of the comparison, because CompileEffects does not write it in either
    // image.
    EXPECT_TRUE(std::equal(again.bytes.begin(), again.bytes.end() - kUntouchedTail, s.bytes.begin()));
}

} // namespace
} // namespace lumora
