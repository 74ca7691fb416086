// The field rules every window, report dialog and the command line read and write with.

#include "show/Fields.h"

#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumora {
namespace {

using Tenths = std::optional<std::uint16_t>;
// A refused read yields no value, so the case tables can list refusals beside accepted readings in
// the same column.
constexpr Tenths kRefused = std::nullopt;

// A plain time takes at most one digit after the point, with a leading plus and surrounding spaces
// allowed: "2.5" reads as 25 and "12." as 120. "999.95", "1000" and "-1" are refused, so 9999 is
// the highest time read.
TEST(Fields, TenthsReadOneRuleForEveryTime)
{
    const std::pair<const char*, Tenths> cases[] = {
        {"0", 0},          {"2.5", 25},         {"2.3", 23},          {"999.9", 9999},   {"12.", 120},
        {".5", 5},         {"2.50", 25},        {" 7 ", 70},          {"+3", 30},        {"1000", kRefused},
        {"999.95", kRefused}, {"12.34", kRefused}, {"", kRefused},    {" ", kRefused},   {".", kRefused},
        {"-1", kRefused},  {"-0", kRefused},    {"1e2", kRefused},    {"1,5", kRefused}, {"1.2.3", kRefused},
        {"inf", kRefused}, {"++1", kRefused},   {"99999999999", kRefused},
    };
    for (const auto& [text, tenths] : cases)
        EXPECT_EQ(kTimeField.read(text).value, tenths) << '"' << text << '"';
}

// Seconds need exactly two digits below 60, optionally followed by one tenth: "2:05.5" reads as (2
// * 60 + 5) * 10 + 5 = 1255, and "16:39.9" reaches 9999, so "16:40" is one tenth past the range.
TEST(Fields, TimesReadMinutesAndSecondsAsThePaperworkPrintsThem)
{
    const std::pair<const char*, Tenths> cases[] = {
        {"1:30", 900},     {"0:05", 50},        {"2:05.5", 1255},     {" 1:00 ", 600},    {"16:39.9", 9999},
        {"+1:30", 900},    {"1:30.", 900},      {"01:30", 900},       {"0:00", 0},
        {"16:40", kRefused}, {"1:5", kRefused}, {"1:60", kRefused},   {"1:300", kRefused}, {":30", kRefused},
        {"1:", kRefused},  {"1:3a", kRefused},  {"1:30.25", kRefused}, {"1::30", kRefused}, {"1:-3", kRefused},
        {"1:+30", kRefused}, {"1: 30", kRefused}, {"1:30:00", kRefused}, {"-1:30", kRefused}, {"1.5:30", kRefused},
    };
    for (const auto& [text, tenths] : cases)
        EXPECT_EQ(kTimeField.read(text).value, tenths) << '"' << text << '"';
    // Only a time reads minutes: a cue number or a link of "1:30" is refused, never 130.
    EXPECT_EQ(TCueNumberField().read("1:30").value, kRefused);
    EXPECT_EQ(TTenthsField({.empty = 0}).read("1:30").value, kRefused);
    EXPECT_EQ(TTenthsField::number("1:30"), std::nullopt);
    // 20 minutes is 1200 seconds, so this gives 12000 tenths.
    EXPECT_EQ(TTenthsField::timeNumber("20:00"), 12000); // out of a field's range, still a time
}

// empty gives the value for blank text, lowest raises the floor, and message is returned with a
// refusal and left empty when the read succeeds.
TEST(Fields, TenthsOptionsAndMessage)
{
    const TTenthsField link({.empty = 0});
    EXPECT_EQ(link.read("").value, 0);
    EXPECT_EQ(link.read("  ").value, 0);
    const TTenthsField cue({.lowest = 1, .message = "Bad cue."});
    EXPECT_EQ(cue.read("0").value, kRefused);
    EXPECT_EQ(cue.read("0").message, "Bad cue.");
    EXPECT_EQ(cue.read("0.1").value, 1);
    EXPECT_TRUE(cue.read("0.1").message.empty());
    // Two decimals are refused here just as in a time, so 0.05 never rounds to 0.1.
    EXPECT_EQ(TCueNumberField().read("0.05").value, kRefused);
    EXPECT_EQ(TCueNumberField().read("999.9").value, 9999);

    // The overload taking a UI returns only the value, and on a refusal it shows the field's
    // message through that UI.
    test::TRecordingUi ui;
    EXPECT_EQ(cue.read("x", ui), kRefused);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Bad cue."});
}

// Whole values print without ".0" and others keep their tenth. Values above a field's 9999, up to
// 65535, the largest uint16, print and read back through number as well.
TEST(Fields, TenthsTextShowsEveryStoredValueWhole)
{
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0, "0"}, {1, "0.1"}, {30, "3"}, {125, "12.5"}, {9999, "999.9"}, {10000, "1000"}, {65535, "6553.5"},
    };
    for (const auto& [tenths, text] : cases) {
        EXPECT_EQ(TTenthsField::text(tenths), text) << tenths;
        EXPECT_EQ(TTenthsField::number(text), tenths) << text; // a shown value reads back to itself
    }
}

// Whole numbers accept padding, a plus and leading zeros. They refuse signs, fractions, inner
// spaces and anything above highest, so "1234567890" fails against 100.
TEST(Fields, WholeNumbers)
{
    const TWholeField percent({.highest = 100, .message = "0 to 100."});
    const std::pair<const char*, std::optional<long>> cases[] = {
        {"0", 0},  {"100", 100},        {" 55 ", 55},         {"+5", 5},           {"007", 7},
        {"101", std::nullopt}, {"", std::nullopt}, {"-1", std::nullopt}, {"5.0", std::nullopt},
        {"5x", std::nullopt},  {"1 2", std::nullopt}, {"1234567890", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(percent.read(text).value, value) << '"' << text << '"';
    EXPECT_EQ(percent.read("101").message, "0 to 100.");
    // With empty set to 1, blank text reads as 1 even though 0 is below lowest.
    EXPECT_EQ(TWholeField({.lowest = 1, .highest = 1023, .empty = 1}).read("").value, 1);
    // number reads without a field's limits, so 65535 is accepted.
    EXPECT_EQ(TWholeField::number("65535"), 65535);
}

// Reading pads to the width on the chosen side and cuts longer names to the width, keeping their
// first 16 characters. text trims for display as chosen, and SameName counts names that differ
// only in surrounding spaces as equal.
TEST(Fields, Names)
{
    const TNameField right{16, TNameField::Pad::Right, TNameField::Trim::Right};
    const TNameField left{16, TNameField::Pad::Left, TNameField::Trim::Both};
    const TNameField asTyped{8, TNameField::Pad::None, TNameField::Trim::None};
    EXPECT_EQ(right.read("Wash"), "Wash            ");
    EXPECT_EQ(right.text("  Wash  "), "  Wash");
    EXPECT_EQ(left.read("Spot"), "            Spot");
    EXPECT_EQ(left.text("            Spot"), "Spot");
    EXPECT_EQ(left.read("A name longer than sixteen"), "A name longer th");
    EXPECT_EQ(asTyped.read("Pan"), "Pan");
    EXPECT_EQ(asTyped.text(" Pan "), " Pan ");
    EXPECT_TRUE(TNameField::SameName("Spot            ", "            Spot"));
    EXPECT_FALSE(TNameField::SameName("Spot", "Spot 2"));
}

} // namespace
} // namespace lumora
