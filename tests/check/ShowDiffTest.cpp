/*
 * Tests DiffShows and FormatDiffText, and then ReadShowSource and CompiledShow on files in a
 * temporary directory. TPair holds two reset shows with their notes. Each test edits one side or
 * both and compares the exact formatted text. A table gives one case per kind of difference.
 * Further tests cover group order and chosen sections, missing profile names, repeated cue numbers
 * and tracked levels. Full and random shows are compared, and so are the same show read from a
 * file, from a diskette image holding part of it, and from its compiled form.
 */
#include "check/ShowDiff.h"

#include "check/ShowCheck.h"
#include "check/ShowSource.h"
#include "disk/DirectDisk.h"
#include "disk/ShowDisk.h"
#include "show/LumoraError.h"
#include "show/Sections.h"
#include "show/ShowFile.h"
#include "support/ConsistentShow.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include "support/SystemReasons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <random>

namespace lumora {
namespace {

// Both shows are reset in the constructor, so every difference comes from the test itself.
struct TPair {
    std::unique_ptr<TShow> a = std::make_unique<TShow>();
    std::unique_ptr<TShow> b = std::make_unique<TShow>();
    std::string notesA, notesB;

    TPair()
    {
        a->ResetShow();
        b->ResetShow();
    }

    // Seven presence flags, all on by default. Other tests show the first is the patch, the second
    // the profiles and the sixth the cues.
    TShowDiff diff(TPresenceFlags chosen = {1, 1, 1, 1, 1, 1, 1}) const
    {
        return DiffShows({a.get(), &notesA}, {b.get(), &notesB}, chosen);
    }
    std::string text() const { return FormatDiffText(diff()); }
};

// Unlike the check test's helper, this one does not clear the record, and it returns the cue so
// that callers can edit it.
TCueRecord& AddCue(TShow& show, std::uint16_t number, std::uint8_t type = kCuePreset, const char* name = "")
{
    TCueList& list = show.cueList;
    TCueRecord& cue = list.cue(++list.count);
    cue.number = number;
    cue.type = type;
    cue.name = name;
    list.current = 1;
    return cue;
}

TEST(ShowDiff, TheSameShowsGiveNothing)
{
    TPair p;
    test::FillRandomShow(*p.a, 5);
    *p.b = *p.a;
    // Both differ from a, yet the diff stays the same.
    p.b->cueList.cueOnlyMode = true; // the screens' switch is no part of a stored show
    p.b->cueList.current = 3;
    EXPECT_TRUE(p.diff().same());
    EXPECT_EQ(p.text(), std::string(kDiffSame) + "\n");
}

// ---- Each kind: the text the designer reads

struct TKindCase {
    const char* name;
    std::function<void(TPair&)> make;
    const char* text;
};

const TKindCase kKinds[] = {
    {"Cues",
     [](TPair& p) {
         for (TShow* s : {p.a.get(), p.b.get()}) {
             AddCue(*s, 10);
             AddCue(*s, 20, kCuePreset, "Wash");
         }
         // Cue 3 exists only in a and cue 4.5 only in b, so one is removed and the other added.
         AddCue(*p.a, 30);
         TCueRecord& added = AddCue(*p.b, 45, kCueTrack, "New");
         added.levels[0] = 255;
         TCueRecord& x = p.a->cueList.cue(2);
         TCueRecord& y = p.b->cueList.cue(2);
         // Tenths of a second: 30 shows as 3 and 55 as 5.5.
         x.timeUp = 30;
         y.timeUp = 55;
         y.name = "Blue";
         y.type = kCueTrack;
         y.link = 10;
         y.macro = 7;
         // levels is indexed from 0, so index 11 is ch 12. Level 128 shows as 50 % and 153 as 60
         // %.
         x.levels[11] = 128;
         y.levels[11] = 153;
         // SetHard takes the channel number from 1: ch 13 in y becomes hard. levels[13] is ch 14,
         // where level 1 still shows as 0 %, so the text adds the raw levels.
         TCueList::SetHard(y, 13, true);
         x.levels[13] = 1;
         // In a, ch 15 is hard at 255 (100 %). In b it is tracked at 0, so the level and the hard
         // mark change on one line.
         TCueList::SetHard(x, 15, true);
         x.levels[14] = 255;
         TCueList::SetHard(y, 15, false);
     },
     "Cues (3)\n"
     "~ cue 2\n"
     "    name: \"Wash\" \u2192 \"Blue\"\n"
     "    type: Preset \u2192 Track\n"
     "    time up: 3 \u2192 5.5\n"
     "    link: none \u2192 1\n"
     "    macro: none \u2192 7\n"
     "    ch 12: 50 \u2192 60\n"
     "    ch 13: tracked \u2192 hard\n"
     "    ch 14: 0 \u2192 0 (level 1 \u2192 0)\n"
     "    ch 15: 100 \u2192 0, hard \u2192 tracked\n"
     "- cue 3 (removed)\n"
     "    Preset \"\", 0 channels above 0\n"
     "+ cue 4.5 (added)\n"
     "    Track \"New\", 1 channel above 0\n"},
    {"Subs",
     [](TPair& p) {
         // Two levels above 0 are counted in the added sub's summary, and its padded name is kept
         // as stored.
         p.b->sub(1, 1).SubType = kSubNormal;
         p.b->sub(1, 1).Name = "Front           ";
         p.b->sub(1, 1).Levels = {255, 128};
         for (TShow* s : {p.a.get(), p.b.get()}) {
             s->sub(3, 7).SubType = kSubInhibit;
             s->sub(3, 7).Name = "Side            ";
         }
         p.b->sub(3, 7).Name = "Side   ";
         // A hold of 25 tenths shows as 2.5; Levels[511] is ch 512.
         p.b->sub(3, 7).TimeHold = 25;
         p.a->sub(3, 7).Levels[511] = 255;
         // Sub 12/24 has a type only in a, so it is reported as removed.
         p.a->sub(12, 24).SubType = kSubSolo;
     },
     "Subs (3)\n"
     "+ sub 1/1 (added)\n"
     "    Normal \"Front           \", 2 channels above 0\n"
     "~ sub 3/7\n"
     "    name: \"Side            \" \u2192 \"Side   \"\n"
     "    time hold: 0 \u2192 2.5\n"
     "    ch 512: 100 \u2192 0\n"
     "- sub 12/24 (removed)\n"
     "    Solo \"\", 0 channels above 0\n"},
    {"Effects",
     [](TPair& p) {
         for (TShow* s : {p.a.get(), p.b.get()}) {
             TEffect& e = s->effect(4);
             e.StepCount = 2;
             e.Entries[0] = {5, 128, 1};
             e.Entries[1] = {7, 255, 1};
         }
         TEffect& y = p.b->effect(4);
         // The entries are {channel, level, step}. Replacing entry 1 removes ch 7 from step 1 and
         // adds ch 9 on step 2 at level 0.
         y.Entries[0].EntryLevel = 153;
         y.Entries[1] = {9, 0, 2};
         y.EffectType = kEffectBounce;
         y.Name = "Chase";
         y.EffectTime = 12;
         // A step count alone makes effect 9 count as present. The expected text shows a reset
         // effect as Forward "Linear".
         p.b->effect(9).StepCount = 1;
     },
     "Effects (2)\n"
     "~ effect 4\n"
     "    name: \"Linear\" \u2192 \"Chase\"\n"
     "    type: Forward \u2192 Bounce\n"
     "    time: 0 \u2192 1.2\n"
     "    step 1, ch 5: 50 \u2192 60\n"
     "    step 1, ch 7: removed (was 100)\n"
     "    step 2, ch 9: added at 0\n"
     "+ effect 9 (added)\n"
     "    Forward \"Linear\", 1 step, 0 levels\n"},
    {"Macros",
     [](TPair& p) {
         p.a->macro(41).Keys = {1};
         p.b->macro(41).Keys = {1, 69, 70};
         p.b->macro(2).Keys = {kKeyRunPosition, 3, kKeyLoadSubHandle, 2, 5};
         // Macro 3 is shown as its 20 raw bytes, while the other macros are shown as keys.
         p.a->macro(3).Keys = {0, 22};
         p.b->macro(3).Keys = {22};
         // Code 9 is no key and is shown as UNDEFINED.
         p.a->macro(2500).Keys = {9};
     },
     "Macros (4)\n"
     "+ macro 2 (added)\n"
     "    keys: Run Position 3, Load Sub Handle 2 With 5\n"
     "~ macro 3\n"
     "    bytes: 0 22 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \u2192 22 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
     "~ macro 41\n"
     "    keys: AB GO \u2192 AB GO, 1, ENTER\n"
     "- macro 2500 (removed)\n"
     "    keys: UNDEFINED\n"},
    {"Patch",
     [](TPair& p) {
         // A reset dimmer 1/17 follows channel 17 at 100 % on stored profile 0, which is shown as
         // profile 1, so stored 1 shows as 2.
         TPatchEntry& d = p.b->patch(1).dimmer(17);
         d.Channel = 18;
         d.Level = 80;
         d.Profile = 1;
         d.Nondim = true;
         TPatchEntry& parked = p.b->patch(2).dimmer(5);
         parked.Park = parked.Nondim = true;
         parked.Channel = kParkedChannel;
     },
     "Patch (2)\n"
     "~ dimmer 1/17\n"
     "    channel: 17 \u2192 18\n"
     "    level: 100 \u2192 80\n"
     "    profile: 1 \u2192 2\n"
     "    non-dim: no \u2192 yes\n"
     "~ dimmer 2/5\n"
     "    channel: 5 \u2192 parked\n"},
    {"Profiles",
     [](TPair& p) {
         TProfile& x = p.b->profile(5);
         x.name = "Mine";
         // Changed inputs are listed as runs: 10 to 40 become one range, and 50 is added after a
         // comma.
         for (int i = 10; i <= 40; ++i)
             x.curve[i] = 0;
         x.curve[50] = 1;
         p.b->profile(25).curve[255] = 0;
     },
     "Profiles (2)\n"
     "~ profile 5\n"
     "    name: \"Square Law\" \u2192 \"Mine\"\n"
     "    curve: inputs 10\u201340, 50 changed\n"
     "~ profile 25\n"
     "    curve: input 255 changed\n"},
    {"Quorvel",
     [](TPair& p) {
         TQVType& t = p.b->quorvel.type(2);
         t.name = "Spot";
         t.attrNames[0] = "Pan";
         // As the expected text shows, width 1 is 16 bit, source 1 is X and mastering 2 is
         // Inverted.
         t.width[0] = 1;
         t.source[0] = 1;
         t.mastering[0] = 2;
         TQVDevice& d = p.b->quorvel.device(9);
         d.type = 2;
         d.address = 101;
         // The device has the same name on both sides, so only its type and address lines appear.
         p.a->quorvel.device(9).name = "Left";
         p.b->quorvel.device(9).name = "Left";
         TQVAction& a = p.b->quorvel.action(4);
         // Index 2 is step 3, and 25 tenths show as 2.5.
         a.positions[2] = 7;
         a.times[2] = 25;
         a.loops = kQvLoopsContinuous;
         TQVPosition& q = p.b->quorvel.position(12);
         q.slotDevices[0] = 9;
         // valueMap index 100 is DMX 101, and kQvNoTime shows as none.
         q.valueMap[100] = 20;
         q.timeMap[100] = kQvNoTime;
     },
     "QV Types (1)\n"
     "+ QV type 2 (added)\n"
     "    name: \"\" \u2192 \"Spot\"\n"
     "    attribute 1 name: \"\" \u2192 \"Pan\"\n"
     "    attribute 1 source: none \u2192 X\n"
     "    attribute 1 width: 8 Bit \u2192 16 Bit\n"
     "    attribute 1 mastering: none \u2192 Inverted\n"
     "\n"
     "QV Devices (1)\n"
     "~ QV device 9\n"
     "    type: none \u2192 2\n"
     "    address: none \u2192 101\n"
     "\n"
     "QV Actions (1)\n"
     "+ QV action 4 (added)\n"
     "    step 3 position: none \u2192 7\n"
     "    step 3 time: 0 \u2192 2.5\n"
     "    loops: 0 \u2192 Continuous\n"
     "\n"
     "QV Positions (1)\n"
     "+ QV position 12 (added)\n"
     "    slot 1 device: none \u2192 9\n"
     "    DMX 101 value: 0 \u2192 20\n"
     "    time at 101: 0 \u2192 none\n"},
    {"Notes",
     [](TPair& p) {
         // The notes are compared line by line across the CRLF breaks.
         p.notesA = "Act 1\r\nfocus at 10\r\nend";
         p.notesB = "Act 1\r\nfocus at 11\r\nend\r\nnew line";
     },
     "Notes (1)\n"
     "~ notes\n"
     "    - focus at 10\n"
     "    + focus at 11\n"
     "    + new line\n"},
};

class ShowDiffKinds : public testing::TestWithParam<TKindCase> {};

TEST_P(ShowDiffKinds, ListsWhatChanged)
{
    TPair p;
    GetParam().make(p);
    EXPECT_EQ(p.text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShowDiffKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.name); });

TEST(ShowDiff, GroupsComeInKindOrderAndOnlyChosenSectionsCount)
{
    TPair p;
    AddCue(*p.b, 10);
    p.b->macro(1).Keys[0] = 1;
    p.b->patch(1).dimmer(1).Level = 5;
    p.b->quorvel.device(1).address = 1;
    p.notesB = "x";
    const TShowDiff all = p.diff();
    std::vector<TDiffKind> kinds;
    for (const TDiffGroup& g : all.groups)
        kinds.push_back(g.kind);
    EXPECT_EQ(kinds, (std::vector<TDiffKind>{TDiffKind::Cues, TDiffKind::Macros, TDiffKind::Patch, TDiffKind::QvDevices,
                                             TDiffKind::Notes}));
    // Five groups each with one entry, in kind order whatever order the test made them in.
    EXPECT_EQ(all.entryCount(), 5u);

    // Only the patch chosen: the notes belong to no section and go too.
    const TShowDiff patch = p.diff({1, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(patch.groups.size(), 1u);
    EXPECT_EQ(patch.groups[0].kind, TDiffKind::Patch);

    // A side without the Cue section (a diskette that lacks it) leaves cues out.
    TDiffSide a{p.a.get(), &p.notesA}, b{p.b.get(), &p.notesB};
    a.sections[static_cast<int>(TSection::Cue)] = 0;
    b.notesPresent = false;
    // Cues drop out because side a lacks the Cue section, and notes drop out because b has none.
    const TShowDiff partial = DiffShows(a, b);
    EXPECT_EQ(partial.groups.front().kind, TDiffKind::Macros);
    EXPECT_EQ(partial.groups.back().kind, TDiffKind::QvDevices);
    // The result is the chosen flags with the sixth, the cue section that side a lacks, turned
    // off.
    EXPECT_EQ(ComparedSections(a, b, {1, 1, 1, 1, 1, 1, 1}), (TPresenceFlags{1, 1, 1, 1, 1, 0, 1}));
}

TEST(ShowDiff, ProfileNamesAreLeftOutWhenOneSideHasNone)
{
    TPair p;
    p.b->profile(3).name = "Mine";
    p.b->profile(3).curve[0] = 0;
    TDiffSide a{p.a.get(), &p.notesA}, b{p.b.get(), &p.notesB};
    // With no profile names on one side, the name line goes and only the curve change is listed.
    b.profileNames = false;
    EXPECT_EQ(FormatDiffText(DiffShows(a, b)), "Profiles (1)\n~ profile 3\n    curve: input 0 changed\n");
}

TEST(ShowDiff, CuesOfRepeatedNumbersPairInTheirOrder)
{
    TPair p;
    for (TShow* s : {p.a.get(), p.b.get()}) {
        AddCue(*s, 10, kCuePreset, "first");
        AddCue(*s, 10, kCuePreset, "second");
    }
    AddCue(*p.b, 10, kCuePreset, "third");
    // Cues of the same number pair in list order, so only the third cue numbered 10, shown as cue
    // 1, is added.
    EXPECT_EQ(p.text(), "Cues (1)\n+ cue 1 (added)\n    Preset \"third\", 0 channels above 0\n");
}

// Cues 1..10 (numbers 1..10): cue 1 a Preset with ch 12 at 50 % and ch 13 at 20 %, the rest
// Track cues that track them.
void TrackingShow(TShow& show)
{
    TCueList& list = show.cueList;
    list.InsertCue(10, kCuePreset);
    list.SetLevel(list.currentCue(), 12, PercentToLevel(50));
    list.SetLevel(list.currentCue(), 13, PercentToLevel(20));
    for (std::uint16_t n = 20; n <= 100; n += 10)
        list.InsertCue(n, kCueTrack);
}

// Selects the last cue of that number and sets the level there, which makes the channel hard in
// that cue.
void SetHardLevel(TShow& show, std::uint16_t number, int channel, int percent)
{
    TCueList& list = show.cueList;
    for (int i = 1; i <= list.count; ++i)
        if (list.cue(i).number == number)
            list.current = static_cast<std::uint16_t>(i);
    list.SetLevel(list.currentCue(), channel, PercentToLevel(percent));
}

TEST(ShowDiff, CuesWhoseTrackedLevelsFollowAChangeAreOneLineOfIt)
{
    struct TCase {
        const char* what;
        std::function<void(TShow&)> change;
        const char* text;
    };
    const TCase cases[] = {
        {"one hard level", [](TShow& b) { SetHardLevel(b, 50, 12, 60); },
         "Cues (1)\n~ cue 5\n    ch 12: 50 \u2192 60, tracked \u2192 hard\n"
         "    the tracked levels of cues 6\u201310 follow it\n"},
        {"the last cue", [](TShow& b) { SetHardLevel(b, 90, 12, 60); },
         "Cues (1)\n~ cue 9\n    ch 12: 50 \u2192 60, tracked \u2192 hard\n"
         "    the tracked levels of cue 10 follow it\n"},
        {"a cue with an edit of its own on the way",
         [](TShow& b) {
             SetHardLevel(b, 50, 12, 60);
             // Cue 8's ch 13 keeps 20 % but becomes hard. Its ch 12 still tracks the new 60 % from
             // cue 5, yet it is listed under cue 8 and its own run of followers, 9 to 10.
             SetHardLevel(b, 80, 13, 20); // the same level, made hard
         },
         "Cues (2)\n~ cue 5\n    ch 12: 50 \u2192 60, tracked \u2192 hard\n"
         "    the tracked levels of cues 6\u20137 follow it\n"
         "~ cue 8\n    ch 12: 50 \u2192 60\n    ch 13: tracked \u2192 hard\n"
         "    the tracked levels of cues 9\u201310 follow it\n"},
        {"a hard level on the way stops the tracking",
         [](TShow& b) {
             SetHardLevel(b, 70, 12, 50);
             // Cue 7 holds ch 12 hard at its old 50 %, so only cue 6 follows cue 5's change. Cue 7
             // reports only the change from tracked to hard.
             SetHardLevel(b, 50, 12, 60);
         },
         "Cues (2)\n~ cue 5\n    ch 12: 50 \u2192 60, tracked \u2192 hard\n"
         "    the tracked levels of cue 6 follow it\n~ cue 7\n    ch 12: tracked \u2192 hard\n"},
        {"a cue added",
         [](TShow& b) {
             b.cueList.InsertCue(55, kCueTrack);
             // The added cue 5.5 holds ch 13 at 90 % besides the tracked ch 12, which makes two
             // channels above 0, and cues 6 to 10 now track it.
             b.cueList.SetLevel(b.cueList.currentCue(), 13, PercentToLevel(90));
         },
         "Cues (1)\n+ cue 5.5 (added)\n    Track \"\", 2 channels above 0\n"
         "    the tracked levels of cues 6\u201310 follow it\n"},
    };
    for (const TCase& c : cases) {
        TPair p;
        TrackingShow(*p.a);
        TrackingShow(*p.b);
        c.change(*p.b);
        EXPECT_EQ(p.text(), c.text) << c.what;
    }

    // A cue removed: the cues after it now track the cue before it.
    TPair p;
    TrackingShow(*p.a);
    SetHardLevel(*p.a, 50, 12, 60);
    *p.b = *p.a;
    p.b->cueList.current = 5;
    // With current at 5, DeleteCurrent removes the fifth cue, number 50, which holds the hard
    // change.
    p.b->cueList.DeleteCurrent();
    EXPECT_EQ(p.text(), "Cues (1)\n- cue 5 (removed)\n    Track \"\", 2 channels above 0\n"
                        "    the tracked levels of cues 6\u201310 follow the cue before it\n");
}

TEST(ShowDiff, FullShowsDifferingEverywhere)
{
    TPair p;
    test::FillFullShow(*p.a, 1);
    test::FillFullShow(*p.b, 2);
    const TShowDiff diff = p.diff();
    // Every kind except notes, since neither side has notes.
    EXPECT_EQ(diff.groups.size(), static_cast<std::size_t>(kDiffKindCount - 1)); // no notes
    for (const TDiffGroup& g : diff.groups)
        for (const TDiffEntry& e : g.entries)
            EXPECT_FALSE(e.lines.empty()) << e.object;
    EXPECT_NE(FormatDiffText(diff).find("~ cue "), std::string::npos);
}

// Whatever values a loaded show holds (the unpacks check next to nothing), the check and
// the comparison read inside their arrays and finish.
TEST(ShowDiff, ShowsUnpackedFromRandomBytesAreCheckedAndCompared)
{
    auto image = std::make_unique<TShowImage>();
    TPair p;
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        // Each seed fills the whole file image with random bytes before every section is unpacked.
        for (std::uint8_t& byte : image->file())
            byte = static_cast<std::uint8_t>(rng());
        for (int s = 0; s < kSectionCount; ++s) {
            try {
                // A failing section is skipped, so the check and the diff still run on what the
                // others left.
                UnpackSection(*p.b, *image, static_cast<TSection>(s));
            } catch (const ELumoraError&) {
                // a type code out of range: the section stays as far as it was read
            }
        }
        p.notesB = std::string(image->notes().begin(), image->notes().end());
        const auto findings = CheckShow(*p.b);
        // Random bytes are expected to give some finding and some difference, each with text.
        EXPECT_FALSE(findings.empty());
        for (const TCheckFinding& f : findings)
            EXPECT_FALSE(f.text.empty());
        const TShowDiff diff = p.diff();
        EXPECT_FALSE(diff.same());
        EXPECT_FALSE(FormatDiffText(diff).empty());
    }
}

// ---- Shows read from files and diskette images

class ShowSourceTest : public testing::Test {
protected:
    test::TTempDir dir;
    test::TRecordingUi ui;

    std::string saveFull(const std::string& name, std::uint32_t seed, TEditorState& state)
    {
        // The notes carry the file's name, so each file's notes can be told apart.
        test::FillConsistentFullShow(state.show(), seed);
        state.globals.notes = "notes of " + name;
        SaveShowFile(state, dir.file(name));
        return dir.file(name);
    }
};

TEST_F(ShowSourceTest, TheEditorsShowAsSavedMatchesItsFileAndADisketteOfPartOfIt)
{
    TEditorState state(ui);
    const std::string file = saveFull("a.lmr", 3, state);
    // Names the screens keep unpadded come back padded: no difference once compiled.
    state.show().sub(1, 1).Name = "Pad";
    state.show().sub(1, 1).SubType = kSubNormal;
    SaveShowFile(state, file);

    const TShowSource fromFile = ReadShowSource(ui, file);
    const TShowSource compiled = CompiledShow(state);
    EXPECT_TRUE(DiffShows(compiled.side(), fromFile.side()).same())
        << FormatDiffText(DiffShows(compiled.side(), fromFile.side()));
    EXPECT_FALSE(fromFile.diskette);
    EXPECT_EQ(fromFile.notes, "notes of a.lmr");

    // A diskette with the cues and the profiles only.
    const std::string img = dir.file("tour.img");
    // A zero-filled image of a diskette's exact size.
    std::ofstream(img, std::ios::binary) << std::string(kDisketteBytes, '\0');
    // Sets the second and sixth flags, the profiles and the cues, so only those two sections go
    // onto the diskette.
    state.globals.presence = {0, 1, 0, 0, 0, 1, 0};
    TDirDisk disk(MakeDiskBackend(img));
    ASSERT_TRUE(WriteShowDisk(state, disk, 'A'));
    // Cleared first, so the check below sees only messages from reading the image.
    ui.clear();
    const TShowSource fromDisk = ReadShowSource(ui, img);
    EXPECT_TRUE(fromDisk.diskette);
    EXPECT_EQ(fromDisk.sections, (TPresenceFlags{0, 1, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(ui.messages().empty()); // nobody is asked about the sections it lacks
    EXPECT_TRUE(DiffShows(fromDisk.side(), fromFile.side()).same());

    // The cues of another show differ; its other sections are not looked at.
    TEditorState other(ui);
    const TShowSource b = ReadShowSource(ui, saveFull("b.lmr", 4, other));
    const TShowDiff diff = DiffShows(fromDisk.side(), b.side());
    ASSERT_FALSE(diff.same());
    for (const TDiffGroup& g : diff.groups)
        EXPECT_TRUE(g.kind == TDiffKind::Cues || g.kind == TDiffKind::Profiles);

    // Only the wanted sections are read.
    EXPECT_EQ(ReadShowSource(ui, img, {1, 1, 1, 1, 1, 0, 1}).sections, (TPresenceFlags{0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(ShowSourceTest, WhatIsNeitherAShowNorADisketteIsRefused)
{
    std::ofstream(dir.file("short.lmr"), std::ios::binary) << "short";
    const auto message = [&](const std::string& path) {
        try {
            ReadShowSource(ui, path);
        } catch (const ELumoraError& e) {
            return std::string(e.what()) + " | " + e.detail();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(dir.file("short.lmr")),
              std::string(kMsgIncompatibleFile) + " | 5 bytes; a show file has 1367881, a diskette image 1474560");
    EXPECT_EQ(message(dir.file("none.lmr")), std::string(kMsgErrorReadingFile) + " | " + test::NoSuchFileReason());
    // Reading a directory fails as an incompatible file. Only the message's start is compared,
    // since the detail is left open.
    EXPECT_EQ(message(dir.path().string()).substr(0, std::string(kMsgIncompatibleFile).size()), kMsgIncompatibleFile);
    // A blank diskette holds no section: read, it compares nothing.
    std::ofstream(dir.file("blank.img"), std::ios::binary) << std::string(kDisketteBytes, '\0');
    // An all-zero image has no section present, so every flag comes back off.
    EXPECT_EQ(ReadShowSource(ui, dir.file("blank.img")).sections, TPresenceFlags{});
}

TEST_F(ShowSourceTest, AShowThatCannotBeCompiledRaisesTheCompileError)
{
    TEditorState state(ui);
    // Type code 7 lies beyond the cue types, so compiling the editor's show throws.
    AddCue(state.show(), 10, 7);
    EXPECT_THROW(CompiledShow(state), ELumoraError);
}

} // namespace
} // namespace lumora
