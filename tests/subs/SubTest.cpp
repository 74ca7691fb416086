/*
 * Tests the codec between the submaster model (12 pages of 24 subs) and the section's 550-byte
 * records: type code conversion, reset, unpack, compile and a random round trip. Section reaches
 * each record by page and sub and reads or writes raw bytes at fixed offsets, so the expectations
 * do not come from the codec itself. As the tests write it, a record holds 512 levels, then 16-bit
 * little-endian fields at 512 to 520 and a 16-byte name at 526. Compile must leave bytes 522 to
 * 525 and 542 to 549 of each record, and the section's last 320 bytes, as they were.
 */
#include "subs/Sub.h"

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

// Offsets inside a sub record, as the console lays it out (written out here on purpose,
// so the test does not borrow the codec's own constants).
constexpr std::size_t kRecord = 550;
// The length at the end of the section that compile must not write; SubCompile checks it byte by
// byte against its fill.
constexpr std::size_t kUntouchedTail = 320;

struct Section : test::TSectionBytes<kSubmasterSectionSize> {
    // Record of page p, sub s, both 1-based.
    std::uint8_t* record(int page, int sub) { return bytes.data() + ((page - 1) * 24 + (sub - 1)) * kRecord; }
    // Little-endian, low byte first: 0x1234 is stored as 0x34 then 0x12.
    void put16(int page, int sub, std::size_t offset, std::uint16_t value)
    {
        record(page, sub)[offset] = static_cast<std::uint8_t>(value & 0xFF);
        record(page, sub)[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    std::uint16_t get16(int page, int sub, std::size_t offset)
    {
        // Reassembles the two bytes in the order put16 wrote them.
        return static_cast<std::uint16_t>(record(page, sub)[offset] | (record(page, sub)[offset + 1] << 8));
    }
    void putText(int page, int sub, std::size_t offset, std::string_view text)
    {
        // Copies the bytes only, with no terminator or padding; a shorter text leaves the record's
        // following bytes as they were.
        std::copy(text.begin(), text.end(), record(page, sub) + offset);
    }
    std::string text(int page, int sub, std::size_t offset, std::size_t width)
    {
        // Exactly width bytes, zero bytes included, so padding and stray bytes both show in a
        // comparison.
        return std::string(reinterpret_cast<const char*>(record(page, sub) + offset), width);
    }
};

// A record filled with everything a sub can hold.
void WriteFullRecord(Section& s, int page, int sub, std::uint16_t type)
{
    // Levels differ from sub to sub, so a record read into the wrong place shows; the cast keeps
    // the low byte: c = 40, sub = 5 gives 285, stored as 29.
    for (int c = 0; c < 512; ++c)
        s.record(page, sub)[c] = static_cast<std::uint8_t>(c * 7 + sub);
    s.put16(page, sub, 512, 99); // a wrong sub number: only the record's place counts
    s.put16(page, sub, 514, type);
    s.put16(page, sub, 516, 25);
    s.put16(page, sub, 518, 65535);
    s.put16(page, sub, 520, 9999);
    s.putText(page, sub, 526, " Warm  wash 0123XYZW"); // 20 bytes; the last four are not name
}

// The model is big; keep it off the stack.
std::unique_ptr<TSubPages> NewSubs()
{
    return std::make_unique<TSubPages>();
}

// 256 and 257 raise here, so the whole 16-bit value is checked and not just its low byte.
TEST(SubType, CodesZeroToThreePassAndOthersRaise)
{
    for (std::uint16_t code = 0; code <= 3; ++code) {
        EXPECT_EQ(SubTypeFromCode(code), code);
        EXPECT_EQ(SubTypeToCode(static_cast<std::uint8_t>(code)), code);
    }
    for (std::uint16_t code : {4, 255, 256, 257, 65535})
        EXPECT_EQ(ErrorOf([&] { SubTypeFromCode(code); }), "Invalid sub type.") << code;
    for (std::uint8_t type : {4, 128, 255})
        EXPECT_EQ(ErrorOf([&] { SubTypeToCode(type); }), "Invalid sub type.") << int(type);
}

// [11][23] is the last sub of the last page, so the reset reaches the end of both dimensions.
TEST(SubReset, ClearsEveryField)
{
    auto subs = NewSubs();
    TSub& sub = (*subs)[11][23];
    sub.SubType = kSubSolo;
    sub.Name.assign("Blue");
    sub.TimeUp = sub.TimeHold = sub.TimeDown = 7;
    sub.Levels.fill(200);
    ResetAllSubs(*subs);
    EXPECT_EQ(sub, TSub{});
    EXPECT_TRUE(sub.Name.empty());
}

// Section counts from 1 and the model from 0, so record 2/5 lands in [1][4]; it starts at ((2 - 1)
// * 24 + (5 - 1)) * 550 = 15400.
TEST(SubUnpack, ReadsEveryFieldOfARecord)
{
    Section s;
    WriteFullRecord(s, 2, 5, kSubInhibit);
    auto subs = NewSubs();
    UnpackSubs(*subs, s.cspan());

    const TSub& sub = (*subs)[1][4];
    EXPECT_EQ(sub.SubType, kSubInhibit);
    EXPECT_EQ(sub.TimeUp, 25);
    EXPECT_EQ(sub.TimeHold, 65535);
    EXPECT_EQ(sub.TimeDown, 9999);
    // 16 of the 20 written bytes are read, so "XYZW" is dropped and the leading and double spaces
    // stay.
    EXPECT_EQ(sub.Name.str(), " Warm  wash 0123"); // as stored: no trimming
    for (int c = 0; c < 512; ++c)
        ASSERT_EQ(sub.Levels[c], static_cast<std::uint8_t>(c * 7 + 5)) << c;
    // Nothing else was filled.
    for (int p = 0; p < 12; ++p)
        for (int n = 0; n < 24; ++n)
            if (p != 1 || n != 4) {
                ASSERT_EQ((*subs)[p][n], TSub{}) << p << "/" << n;
            }
}

// The levels, times and name written into the record are all ignored, and the stale name shows
// that a dropped record does not keep earlier model content.
TEST(SubUnpack, ZeroTypeByteDropsTheWholeRecord)
{
    // Low byte 0 means an unused sub, whatever else the record holds; 256 has low byte 0.
    for (std::uint16_t type : {0, 256, 512, 0xFF00}) {
        Section s;
        WriteFullRecord(s, 1, 1, type);
        auto subs = NewSubs();
        (*subs)[0][0].Name.assign("stale"); // unpack starts from a reset
        UnpackSubs(*subs, s.cspan());
        EXPECT_EQ((*subs)[0][0], TSub{}) << type;
    }
}

// 0x0103 has a valid low byte 3 and 257 (0x0101) a valid low byte 1; a non-zero high byte is still
// refused once the low byte is not zero.
TEST(SubUnpack, BadTypeStopsAtThatRecord)
{
    for (std::uint16_t type : {4, 257, 0x0103}) {
        Section s;
        WriteFullRecord(s, 1, 1, kSubNormal);
        WriteFullRecord(s, 1, 2, kSubSolo);
        WriteFullRecord(s, 1, 3, type);
        WriteFullRecord(s, 1, 4, kSubNormal);
        auto subs = NewSubs();
        EXPECT_EQ(ErrorOf([&] { UnpackSubs(*subs, s.cspan()); }), "Invalid sub type.") << type;
        // The subs before the bad record are filled, the bad one and those after are reset.
        EXPECT_EQ((*subs)[0][0].SubType, kSubNormal);
        EXPECT_EQ((*subs)[0][1].SubType, kSubSolo);
        EXPECT_EQ((*subs)[0][2], TSub{});
        EXPECT_EQ((*subs)[0][3], TSub{});
    }
}

// The 0xA5 fill makes every byte compile leaves alone visible afterwards.
TEST(SubCompile, ResetShowWritesNumbersAndSpacesAndKeepsTheRest)
{
    Section s;
    s.fill(0xA5);
    auto subs = NewSubs();
    ResetAllSubs(*subs);
    CompileSubs(*subs, s.span());

    for (int p = 1; p <= 12; ++p) {
        for (int n = 1; n <= 24; ++n) {
            const std::uint8_t* r = s.record(p, n);
            for (std::size_t i = 0; i < 512; ++i)
                ASSERT_EQ(r[i], 0) << p << "/" << n << " @" << i;
            // The number written is the sub's place within its page (1 to 24), not its place in
            // the whole section.
            ASSERT_EQ(s.get16(p, n, 512), n);
            for (std::size_t at : {514u, 516u, 518u, 520u})
                ASSERT_EQ(s.get16(p, n, at), 0) << at;
            ASSERT_EQ(s.text(p, n, 526, 16), std::string(16, ' '));
            for (std::size_t i : {522u, 523u, 524u, 525u, 542u, 543u, 544u, 545u, 546u, 547u, 548u, 549u})
                ASSERT_EQ(r[i], 0xA5) << p << "/" << n << " @" << i;
        }
    }
    for (std::size_t i = kSubmasterSectionSize - kUntouchedTail; i < kSubmasterSectionSize; ++i)
        ASSERT_EQ(s.bytes[i], 0xA5) << i;
}

// "Front" is 5 characters, so 11 spaces fill the 16-byte field, and unpack returns the padded
// name.
TEST(SubCompile, ShortNameIsPaddedAndComesBackPadded)
{
    Section s;
    auto subs = NewSubs();
    TSub& sub = (*subs)[3][9];
    sub.SubType = kSubNormal;
    sub.Name.assign("Front");
    CompileSubs(*subs, s.span());
    EXPECT_EQ(s.text(4, 10, 526, 16), "Front           ");

    auto back = NewSubs();
    UnpackSubs(*back, s.cspan());
    EXPECT_EQ((*back)[3][9].Name.str(), "Front" + std::string(11, ' '));
}

// The valid sub at [0][0] comes before the bad one and is not written either, so compile checks
// every type before it writes anything.
TEST(SubCompile, BadModelTypeRaisesAndLeavesTheImageAlone)
{
    Section s;
    s.fill(0x5A);
    const std::vector<std::uint8_t> before = s.bytes;
    auto subs = NewSubs();
    (*subs)[0][0].SubType = kSubNormal;
    (*subs)[5][6].SubType = 4;
    EXPECT_EQ(ErrorOf([&] { CompileSubs(*subs, s.span()); }), "Invalid sub type.");
    EXPECT_EQ(s.bytes, before);
}

TEST(SubRoundTrip, RandomShowComesBack)
{
    // A fixed seed makes every run build the same show, so a failure can be repeated.
    std::mt19937 rng(4242);
    auto byte = [&] { return static_cast<std::uint8_t>(rng() & 0xFF); };
    auto subs = NewSubs();
    for (auto& page : *subs) {
        for (auto& sub : page) {
            // rng() % 4 spreads subs over all four types, kSubNone included.
            sub.SubType = static_cast<std::uint8_t>(rng() % 4);
            sub.Name = test::RandomName(rng);
            sub.TimeUp = static_cast<std::uint16_t>(rng());
            sub.TimeHold = static_cast<std::uint16_t>(rng());
            sub.TimeDown = static_cast<std::uint16_t>(rng());
            for (auto& level : sub.Levels)
                level = byte();
        }
    }

    Section s;
    // Compile writes over random bytes, and the returned copy is the reference for what compile
    // must keep.
    const std::vector<std::uint8_t> before = s.randomize(rng);
    CompileSubs(*subs, s.span());

    auto back = NewSubs();
    UnpackSubs(*back, s.cspan());
    for (int p = 0; p < 12; ++p) {
        for (int n = 0; n < 24; ++n) {
            TSub expected = (*subs)[p][n];
            if (expected.SubType == kSubNone)
                expected = TSub{}; // an empty sub's levels and times are not kept
            else
                expected.Name = PadRight16(expected.Name.view());
            ASSERT_EQ((*back)[p][n], expected) << p + 1 << "/" << n + 1;
        }
    }

    // The console's own bytes are where they were.
    for (int p = 1; p <= 12; ++p)
        for (int n = 1; n <= 24; ++n)
            for (std::size_t i : {522u, 523u, 524u, 525u, 542u, 543u, 544u, 545u, 546u, 547u, 548u, 549u}) {
                // For the last record, p = 12 and n = 24, the record starts at 287 * 550 = 157850,
                // so its byte 549 is at 158399.
                const std::size_t at = ((p - 1) * 24 + (n - 1)) * kRecord + i;
                ASSERT_EQ(s.bytes[at], before[at]) << at;
            }
    EXPECT_TRUE(s.tailAsIn(before, kUntouchedTail));
}

} // namespace
} // namespace lumora
