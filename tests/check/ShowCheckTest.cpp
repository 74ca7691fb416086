/*
 * Tests CheckShow, FormatFinding, CheckSummary and HasErrors. Each case starts from a fresh TShow
 * and writes faults straight into its records through small helpers. A new show and consistent
 * full shows must give no finding. Then a table of shows, each with one planted fault, must each
 * give exactly one finding that matches the kind, severity, object, a piece of text and the place
 * the table names. Further tests check the words for each kind, borderline values that must pass,
 * pairwise device overlaps, and the formatted lines and summaries.
 */
#include "check/ShowCheck.h"

#include "support/ConsistentShow.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace lumora {
namespace {

using Severity = TCheckSeverity;

// Appends a cue at index count+1 and clears it first, so nothing stays from an earlier use. Cue
// numbers are in tenths: 10 is shown as cue 1 and 125 as cue 12.5.
void AddCue(TShow& show, std::uint16_t number, std::uint8_t type = kCuePreset)
{
    TCueList& list = show.cueList;
    TCueRecord& cue = list.cue(++list.count);
    cue = {};
    cue.number = number;
    cue.type = type;
    list.current = 1;
}

// A QV type whose attributes are the given widths (0 = 8 bit, 1 = 16 bit).
void DefineType(TShow& show, int number, const char* name, std::initializer_list<int> widths)
{
    // Names the attributes A1, A2, and so on. A width code of 1 takes two DMX channels, so widths
    // {0, 1} make a device three channels wide.
    TQVType& type = show.quorvel.type(number);
    type.name = name;
    int k = 0;
    for (const int w : widths) {
        type.attrNames[k] = "A" + std::to_string(k + 1);
        type.width[k] = static_cast<std::uint8_t>(w);
        ++k;
    }
}

void SetDevice(TShow& show, int number, int type, int address)
{
    show.quorvel.device(number).type = static_cast<std::uint16_t>(type);
    show.quorvel.device(number).address = static_cast<std::uint16_t>(address);
}

void SetMacro(TShow& show, int number, std::initializer_list<int> keys, int at = 0)
{
    // Writes the keys from index at onward, and KeyCount takes the number of keys given.
    TMacro& macro = show.macro(number);
    for (const int k : keys)
        macro.Keys[at++] = static_cast<std::uint8_t>(k);
    macro.KeyCount = static_cast<std::uint8_t>(keys.size());
}

std::unique_ptr<TShow> NewShow()
{
    return std::make_unique<TShow>();
}

TEST(ShowCheck, NewShowAndConsistentFullShowsAreClean)
{
    // A new show must be clean on its own. The loop then refills a single show for three seeds, so
    // each seed's fill has to overwrite all that an earlier seed left.
    EXPECT_TRUE(CheckShow(*NewShow()).empty());
    auto show = NewShow();
    for (const std::uint32_t seed : {1u, 2u, 77u}) {
        test::FillConsistentFullShow(*show, seed);
        const auto findings = CheckShow(*show);
        // findings[0] is formatted only when a finding exists, so a failure message never reads
        // past an empty vector.
        EXPECT_TRUE(findings.empty()) << "seed " << seed << ": "
                                      << (findings.empty() ? "" : FormatFinding(findings[0]));
    }
}

// ---- One planted fault per show, and the one finding it gives

struct TPlanted {
    // Becomes the test's name, with every character other than a letter or digit turned into an
    // underscore.
    const char* name;
    std::function<void(TShow&)> plant;
    const char* kind;
    Severity severity;
    const char* object;
    // Only has to appear somewhere in the finding's text, not to be all of it.
    const char* says; // part of the sentence
    // Three numbers. For subs and dimmers the first is the page or patch and the second the
    // number, for example {3, 7, 0} for sub 3/7. Otherwise the first is 0 and the second is the
    // cue's list index or the object's number. The third is a slot or step counted from 1, or 0
    // where there is none.
    TShowPlace place; // where its window opens
};

// Every plant leaves the rest of the show as NewShow made it, so the planted fault must be the
// only finding.
const TPlanted kPlanted[] = {
    {"link to a cue that does not exist",
     [](TShow& s) {
         AddCue(s, 10);
         AddCue(s, 125);
         // Cue 2 is number 125 (cue 12.5), and link 130 names cue 13, which no cue holds.
         s.cueList.cue(2).link = 130;
     },
     "cue-link-missing",
     Severity::Error,
     "cue 12.5",
     "links to cue 13, which does not exist",
     {0, 2, 0}},
    {"macro of a cue is empty",
     [](TShow& s) {
         AddCue(s, 10);
         s.cueList.cue(1).macro = 7;
     },
     "cue-macro-empty",
     Severity::Warning,
     "cue 1",
     "macro 7, which is empty",
     {0, 1, 0}},
    {"macro of a cue beyond 2500",
     [](TShow& s) {
         AddCue(s, 10);
         s.cueList.cue(1).macro = 2501;
     },
     "cue-macro-missing",
     Severity::Error,
     "cue 1",
     "macro 2501",
     {0, 1, 0}},
    {"macro that holds only its end mark counts as empty",
     [](TShow& s) {
         AddCue(s, 10);
         s.cueList.cue(1).macro = 8;
         // 255 is the end mark, so a macro holding nothing else counts as empty.
         SetMacro(s, 8, {255});
     },
     "cue-macro-empty",
     Severity::Warning,
     "cue 1",
     "macro 8",
     {0, 1, 0}},
    {"two cues of one number",
     [](TShow& s) {
         AddCue(s, 10);
         // Both cues are shown as cue 1, and the place gives list index 2, the second of them.
         AddCue(s, 10);
     },
     "cue-number-duplicate",
     Severity::Error,
     "cue 1",
     "same number",
     {0, 2, 0}},
    {"cue of number 0",
     [](TShow& s) { AddCue(s, 0); },
     "cue-number-zero",
     Severity::Error,
     "cue 0",
     "saving the show drops it",
     {0, 1, 0}},
    {"cues out of order",
     [](TShow& s) {
         AddCue(s, 20);
         // Number 15 (cue 1.5) follows number 20 (cue 2), so the second cue is the one reported.
         AddCue(s, 15);
     },
     "cue-order",
     Severity::Error,
     "cue 1.5",
     "after cue 2",
     {0, 2, 0}},
    {"cue type beyond Multipart",
     [](TShow& s) { AddCue(s, 10, 5); },
     "cue-type-invalid",
     Severity::Error,
     "cue 1",
     "type code 5",
     {0, 1, 0}},
    {"fade time beyond 999.9 s",
     [](TShow& s) {
         AddCue(s, 10);
         // Times are in tenths of a second: 10000 is 1000 s, above 999.9 s.
         s.cueList.cue(1).timeUp = 10000;
     },
     "cue-time-range",
     Severity::Warning,
     "cue 1",
     "fade up time of 1000 s",
     {0, 1, 0}},
    {"cue number as large as a word holds",
     [](TShow& s) {
         // 65535 and 65534 are shown as 6553.5 and 6553.4, so the number's formatting has to hold
         // the largest word value.
         AddCue(s, 65535);
         s.cueList.cue(1).link = 65534;
     },
     "cue-link-missing",
     Severity::Error,
     "cue 6553.5",
     "6553.4",
     {0, 1, 0}},
    {"sub of type None with levels",
     [](TShow& s) { s.sub(3, 7).Levels[99] = 1; },
     "sub-levels-without-type",
     Severity::Warning,
     "sub 3/7",
     "type is None",
     {3, 7, 0}},
    {"sub type beyond Solo",
     [](TShow& s) { s.sub(12, 24).SubType = 4; },
     "sub-type-invalid",
     Severity::Error,
     "sub 12/24",
     "type code 4",
     {12, 24, 0}},
    {"effect entry beyond its step count",
     [](TShow& s) {
         TEffect& e = s.effect(4);
         e.StepCount = 2;
         // The entries are {channel, level, step}. Two entries sit on step 3 of a two-step effect,
         // yet one finding for the effect is expected.
         e.Entries[0] = {5, 10, 1};
         e.Entries[1] = {5, 10, 3};
         e.Entries[2] = {6, 10, 3};
     },
     "effect-step-above-count",
     Severity::Error,
     "effect 4",
     "Entry 2 is on step 3, but the effect has only 2 steps (2 entries in all)",
     {0, 4, 0}},
    {"effect entry on step 0",
     [](TShow& s) {
         TEffect& e = s.effect(50);
         e.StepCount = 1;
         // Entry index 7 is reported as Entry 8: the text counts entries from 1.
         e.Entries[7] = {5, 10, 0};
     },
     "effect-step-range",
     Severity::Error,
     "effect 50",
     "Entry 8 is on step 0",
     {0, 50, 0}},
    {"effect entry on step 101",
     [](TShow& s) {
         TEffect& e = s.effect(1);
         e.StepCount = 100;
         e.Entries[0] = {5, 10, 101};
     },
     "effect-step-range",
     Severity::Error,
     "effect 1",
     "step 101",
     {0, 1, 0}},
    {"effect entry on channel 513",
     [](TShow& s) {
         TEffect& e = s.effect(2);
         e.StepCount = 1;
         e.Entries[0] = {513, 10, 1};
     },
     "effect-channel-range",
     Severity::Error,
     "effect 2",
     "channel 513",
     {0, 2, 0}},
    {"effect of 101 steps",
     [](TShow& s) { s.effect(3).StepCount = 101; },
     "effect-step-count-range",
     Severity::Error,
     "effect 3",
     "101 steps",
     {0, 3, 0}},
    {"effect type beyond Random",
     [](TShow& s) { s.effect(3).EffectType = 5; },
     "effect-type-invalid",
     Severity::Error,
     "effect 3",
     "type code 5",
     {0, 3, 0}},
    {"macro runs an empty position",
     [](TShow& s) {
         // The byte after Run Position is its position number, and keys in the text count from 1.
         SetMacro(s, 41, {kKeyRunPosition, 12});
     },
     "macro-position-empty",
     Severity::Warning,
     "macro 41",
     "Run Position 12 at key 1",
     {0, 41, 0}},
    {"macro runs position 0",
     [](TShow& s) {
         SetMacro(s, 41, {1, kKeyRunPosition, 0});
     },
     "macro-position-missing",
     Severity::Error,
     "macro 41",
     "Run Position 0 at key 2",
     {0, 41, 0}},
    {"macro runs position 101",
     [](TShow& s) {
         SetMacro(s, 41, {kKeyRunPosition, 101});
     },
     "macro-position-missing",
     Severity::Error,
     "macro 41",
     "Run Position 101",
     {0, 41, 0}},
    {"macro runs an empty action",
     [](TShow& s) {
         SetMacro(s, 2500, {kKeyRunAction, 5});
     },
     "macro-action-empty",
     Severity::Warning,
     "macro 2500",
     "Run Action 5",
     {0, 2500, 0}},
    {"macro runs action 200",
     [](TShow& s) {
         SetMacro(s, 1, {kKeyRunAction, 200});
     },
     "macro-action-missing",
     Severity::Error,
     "macro 1",
     "Run Action 200",
     {0, 1, 0}},
    {"macro loads an effect that is not defined",
     [](TShow& s) {
         // Load Sub Handle takes two bytes after it: the handle (3) and the effect (4). A fresh
         // show has no effect 4 defined.
         SetMacro(s, 1, {kKeyLoadSubHandle, 3, 4});
     },
     "macro-effect-undefined",
     Severity::Warning,
     "macro 1",
     "Load Sub Handle 3 With 4",
     {0, 1, 0}},
    {"macro loads effect 51",
     [](TShow& s) {
         SetMacro(s, 1, {kKeyLoadSubHandle, 3, 51});
     },
     "macro-effect-missing",
     Severity::Error,
     "macro 1",
     "With 51",
     {0, 1, 0}},
    {"macro holds a code that is no key",
     [](TShow& s) { SetMacro(s, 1, {9}); },
     "macro-key-undefined",
     Severity::Warning,
     "macro 1",
     "Code 9 at key 1",
     {0, 1, 0}},
    {"special entry cut off at the end",
     [](TShow& s) { SetMacro(s, 1, {kKeyRunPosition}, 19); },
     "macro-special-cut",
     Severity::Warning,
     "macro 1",
     "Run Position entry at key 20",
     {0, 1, 0}},
    {"dimmer fed by channel 600",
     [](TShow& s) { s.patch(1).dimmer(17).Channel = 600; },
     "patch-channel-range",
     Severity::Error,
     "dimmer 1/17",
     "channel 600",
     {1, 17, 0}},
    {"dimmer level above 100",
     [](TShow& s) { s.patch(2).dimmer(1024).Level = 101; },
     "patch-level-range",
     Severity::Error,
     "dimmer 2/1024",
     "101 %",
     {2, 1024, 0}},
    {"dimmer on profile 26",
     [](TShow& s) { s.patch(1).dimmer(1).Profile = 25; },
     "patch-profile-range",
     Severity::Error,
     "dimmer 1/1",
     "profile 26",
     {1, 1, 0}},
    {"channel a cue uses but no dimmer follows",
     [](TShow& s) {
         // Dimmer 1/17 no longer follows channel 17, and the dimmer of patch 2 that names channel
         // 17 is parked. No dimmer follows channel 17 even though cue 2 (levels index 16) uses it.
         s.patch(1).dimmer(17).Channel = 0;
         s.patch(2).dimmer(17).Park = true; // a parked dimmer follows no channel
         s.patch(2).dimmer(17).Channel = 17;
         AddCue(s, 10);
         AddCue(s, 25);
         s.cueList.cue(2).levels[16] = 1;
     },
     "channel-unpatched",
     Severity::Warning,
     "channel 17",
     "the first is cue 2.5",
     {1, 17, 0}},
    {"two devices on the same DMX channels",
     [](TShow& s) {
         // One 8-bit and one 16-bit attribute make three channels, so device 1 takes 10 to 12 and
         // device 2, from 12, shares channel 12.
         DefineType(s, 1, "Spot", {0, 1}); // three channels
         SetDevice(s, 1, 1, 10);           // 10..12
         SetDevice(s, 2, 1, 12);           // 12..14
     },
     "qv-device-overlap",
     Severity::Error,
     "QV device 2",
     "12\u201314 overlap those of QV device 1 (10\u201312)",
     {0, 2, 0}},
    {"device running past 1024",
     [](TShow& s) {
         DefineType(s, 1, "Spot", {0, 1});
         // Three channels from 1023 end at 1025, past the last channel, 1024.
         SetDevice(s, 1, 1, 1023);
     },
     "qv-device-past-end",
     Severity::Error,
     "QV device 1",
     "1023\u20131025 run past 1024",
     {0, 1, 0}},
    {"device of a type without attributes",
     [](TShow& s) {
         s.quorvel.type(2).name = "Nothing";
         // Attribute index 30 lies beyond what a position holds, so the type counts as having
         // none.
         s.quorvel.type(2).attrNames[30] = "Late"; // beyond the 25 a position holds
         SetDevice(s, 9, 2, 1);
     },
     "qv-device-type-empty",
     Severity::Warning,
     "QV device 9",
     "QV type 2, has no attributes",
     {0, 9, 0}},
    {"device of type 9",
     [](TShow& s) { SetDevice(s, 40, 9, 1); },
     "qv-device-type-missing",
     Severity::Error,
     "QV device 40",
     "type 9",
     {0, 40, 0}},
    {"position slot names a device without address",
     [](TShow& s) {
         DefineType(s, 1, "Spot", {0});
         // Address 0 means no address.
         SetDevice(s, 9, 1, 0);
         // Slot index 2 is reported as slot 3, the third number of the place.
         s.quorvel.position(12).slotDevices[2] = 9;
     },
     "qv-position-device-incomplete",
     Severity::Error,
     "QV position 12",
     "Slot 3 names QV device 9, which has no address",
     {0, 12, 3}},
    {"position slot names a device without type",
     [](TShow& s) {
         SetDevice(s, 9, 0, 5);
         s.quorvel.position(1).slotDevices[0] = 9;
     },
     "qv-position-device-incomplete",
     Severity::Error,
     "QV position 1",
     "which has no type.",
     {0, 1, 1}},
    {"position slot names device 41",
     [](TShow& s) { s.quorvel.position(100).slotDevices[19] = 41; },
     "qv-position-device-missing",
     Severity::Error,
     "QV position 100",
     "Slot 20 names QV device 41",
     {0, 100, 20}},
    {"two types of one name",
     [](TShow& s) {
         DefineType(s, 1, "Spot", {0});
         DefineType(s, 3, "Spot", {0});
     },
     "qv-type-name-duplicate",
     Severity::Warning,
     "QV type 3",
     "same name as QV type 1 (\"Spot\")",
     {0, 3, 0}},
    {"two types of one name as the type editor and a console store it",
     [](TShow& s) {
         // Padding on either side is ignored when names are compared, and the duplicate is
         // reported without it.
         DefineType(s, 2, "Spot            ", {0});
         DefineType(s, 5, "            Spot", {0});
     },
     "qv-type-name-duplicate",
     Severity::Warning,
     "QV type 5",
     "same name as QV type 2 (\"Spot\")",
     {0, 5, 0}},
    {"action step runs position 101",
     [](TShow& s) { s.quorvel.action(7).positions[4] = 101; },
     "qv-action-position-missing",
     Severity::Error,
     "QV action 7",
     "Step 5 runs QV position 101",
     {0, 7, 5}},
};

class ShowCheckPlanted : public testing::TestWithParam<TPlanted> {};

TEST_P(ShowCheckPlanted, GivesItsOneFinding)
{
    const TPlanted& c = GetParam();
    auto show = NewShow();
    c.plant(*show);
    const auto findings = CheckShow(*show);
    // On a wrong count, the message shows the first finding, or "none" when there is none.
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "none" : FormatFinding(findings[0]));
    const TCheckFinding& f = findings[0];
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.severity, c.severity);
    EXPECT_EQ(f.object, c.object);
    EXPECT_NE(f.text.find(c.says), std::string::npos) << f.text;
    // Every finding's text has to be a whole sentence ending with a full stop.
    EXPECT_EQ(f.text.back(), '.') << f.text;
    EXPECT_EQ(f.place, c.place);
}

// gtest accepts only letters, digits and underscores in parameter names, hence the replacement,
// for example "two cues of one number" becomes two_cues_of_one_number.
INSTANTIATE_TEST_SUITE_P(Faults, ShowCheckPlanted, testing::ValuesIn(kPlanted),
                         [](const testing::TestParamInfo<TPlanted>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// Every kind says in words what it is, in words of its own: the Check Show window's Kind
// column shows them, scripts keep the key.
TEST(ShowCheck, EveryKindHasWordsOfItsOwn)
{
    // Keyed by kind, so kinds planted more than once, such as cue-macro-empty, count once.
    std::map<std::string, std::string> wordsOf;
    for (const TPlanted& c : kPlanted) {
        auto show = NewShow();
        c.plant(*show);
        for (const TCheckFinding& f : CheckShow(*show))
            wordsOf[f.kind] = f.words;
    }
    std::set<std::string> seen;
    for (const auto& [kind, words] : wordsOf) {
        EXPECT_FALSE(words.empty()) << kind;
        EXPECT_EQ(words.find('-'), std::string::npos) << kind << ": " << words;
        // insert returns false for words already seen, so two kinds sharing their words fail.
        EXPECT_TRUE(seen.insert(words).second) << kind << " shares its words: " << words;
    }
    EXPECT_EQ(wordsOf.at("cue-link-missing"), "link to a missing cue");
    // The table plants 35 distinct kinds, so the count holds only while kPlanted covers every kind
    // the check can give.
    EXPECT_EQ(wordsOf.size(), 35u); // every kind the check knows
}

// ---- Edges that are fine

TEST(ShowCheck, NeighboursOnTheDmxLineAndALastDeviceEndingAt1024AreFine)
{
    auto show = NewShow();
    // Twenty-three 8-bit and two 16-bit attributes make 23 + 2*2 = 27 channels. Attribute 26 below
    // is not counted, since positions never hold it.
    DefineType(*show, 1, "Spot", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    show->quorvel.type(1).attrNames[25] = "Extra"; // attribute 26: positions never hold it
    show->quorvel.type(1).width[25] = 1;
    SetDevice(*show, 1, 1, 1);   // 27 channels: 1..27
    SetDevice(*show, 2, 1, 28);  // 28..54
    // 998 plus 27 channels ends exactly at 1024, the last allowed channel.
    SetDevice(*show, 3, 1, 998); // 998..1024
    SetDevice(*show, 4, 0, 0);   // unused
    show->quorvel.position(1).slotDevices = {1, 2, 3};
    // Load Sub Handle 0 With 1 names effect 1, which the step count of 1 below defines. The final
    // Run Position sits at index 5, the last key counted.
    SetMacro(*show, 1, {kKeyRunPosition, 1, kKeyLoadSubHandle, 0, 1, kKeyRunPosition}, 0);
    show->macro(1).Keys[6] = 1; // the last Run Position takes the byte after it as its number
    show->effect(1).StepCount = 1;
    AddCue(*show, 10);
    show->cueList.cue(1).link = 10; // a cue may link to itself
    show->cueList.cue(1).macro = 1;
    // A sub of type None with a name but no levels is not reported.
    show->sub(1, 1).SubType = kSubNone;
    show->sub(1, 1).Name = "Old";
    show->quorvel.action(1).positions[0] = 1;
    SetMacro(*show, 2, {kKeyRunAction, 1});
    // Names of spaces only count as no name, so types 2 and 3 are not duplicates.
    show->quorvel.type(2).name = "                "; // unnamed, as the type editor stores it
    show->quorvel.type(3).name = "                ";
    const auto findings = CheckShow(*show);
    // gtest builds the message only when the expectation fails, so findings[0] is read only when a
    // finding exists.
    EXPECT_TRUE(findings.empty()) << FormatFinding(findings[0]);
}

TEST(ShowCheck, OverlapsAreFoundPairByPairAndEachSayWithWhom)
{
    auto show = NewShow();
    // Four channels each: device 1 takes 100–103, device 5 103–106 and device 9 101–104. Every
    // pair shares a channel, which makes three findings.
    DefineType(*show, 1, "Spot", {0, 0, 0, 0}); // 4 channels
    SetDevice(*show, 1, 1, 100);
    SetDevice(*show, 5, 1, 103);
    SetDevice(*show, 9, 1, 101);
    const auto findings = CheckShow(*show);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].object, "QV device 5");
    EXPECT_NE(findings[0].text.find("QV device 1"), std::string::npos);
    EXPECT_EQ(findings[1].object, "QV device 9");
    // The trailing space makes "QV device 1" match only device 1, followed by its channel range,
    // and not a longer number.
    EXPECT_NE(findings[1].text.find("QV device 1 "), std::string::npos);
    EXPECT_NE(findings[2].text.find("QV device 5 "), std::string::npos);
}

TEST(ShowCheck, TextsLinesAndSummaries)
{
    auto show = NewShow();
    EXPECT_EQ(CheckSummary(CheckShow(*show)), kCheckClean);
    AddCue(*show, 125);
    // Link 130 names a missing cue (an error) and macro 3 is empty (a warning), so two findings,
    // with the error listed first.
    show->cueList.cue(1).link = 130;
    show->cueList.cue(1).macro = 3;
    auto findings = CheckShow(*show);
    ASSERT_EQ(findings.size(), 2u);
    // The formatted line is severity, object, then the text.
    EXPECT_EQ(FormatFinding(findings[0]), "error: cue 12.5: It links to cue 13, which does not exist.");
    EXPECT_EQ(FormatFinding(findings[1]), "warning: cue 12.5: It runs macro 3, which is empty.");
    EXPECT_EQ(CheckSummary(findings), "1 error and 1 warning.");
    EXPECT_TRUE(HasErrors(findings));
    // With the error removed, only the warning is left and HasErrors turns false.
    findings.erase(findings.begin());
    EXPECT_EQ(CheckSummary(findings), "1 warning.");
    EXPECT_FALSE(HasErrors(findings));
    // Names are bytes of the show: é is byte 233, UTF-8 in the text.
    DefineType(*show, 1, "Proj\xe9", {0});
    DefineType(*show, 2, "Proj\xe9", {0});
    findings = CheckShow(*show);
    // The duplicate-name finding comes last, and the text must hold the name converted to UTF-8.
    EXPECT_NE(findings.back().text.find("Proj\u00e9"), std::string::npos);
}

} // namespace
} // namespace lumora
