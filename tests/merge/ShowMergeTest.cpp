// Merging from another show: what each kind takes under each policy, renumbered cues,
// tracking across the merged cues, diskette sources, and sources that cannot be read.

#include "merge/ShowMerge.h"

#include "check/ShowCheck.h"
#include "disk/DirectDisk.h"
#include "disk/ShowDisk.h"
#include "document/ShowDocument.h"
#include "show/LumoraError.h"
#include "show/ShowFile.h"
#include "show/ValueHelpers.h"
#include "support/ConsistentShow.h"
#include "support/CueFixtures.h"
#include "support/Files.h"
#include "support/MergeChoices.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace lumora {
namespace {
using test::ReadBytes;

using test::TCueSetup;

// Wraps a copy of the show as a merge source. Marking every section as held keeps any kind from
// being refused as missing from the source.
TShowSource Source(const TShow& show, std::string notes = {})
{
    TShowSource source;
    source.show = std::make_unique<TShow>(show);
    source.notes = std::move(notes);
    source.sections.fill(1);
    return source;
}

// Returns the 1-based index of the cue with that number, or 0 when the list holds none.
int FindCue(const TCueList& list, int number)
{
    for (int i = 1; i <= list.count; ++i)
        if (list.cue(i).number == number)
            return i;
    return 0;
}

// ---------------------------------------------------------------- each kind, each policy

// A kind as the table sees it: four places (numbers base+1 .. base+4) that a tag can be
// put in and read back from (0 = the place is empty), and a choice that takes the first
// three of them.
struct TKindCase {
    // Shown in SCOPED_TRACE; "cues" also picks out the kind that skips Renumber.
    const char* name;
    // Offset added to places 1 to 4, so each kind uses numbers where this kind's places start
    // empty.
    int base;
    // Puts the range of places into the choice, scaled or placed as the kind's numbering needs.
    std::function<void(TMergeChoice&, TMergeRange)> choose;
    std::function<void(TShow&, int, int)> put;
    // Returns the tag at a place, or 0 when the place is empty.
    std::function<int(TShow&, int)> read;
};

const std::vector<TKindCase>& KindCases()
{
    static const std::vector<TKindCase> cases = {
        {"cues", 0,
         [](TMergeChoice& c, TMergeRange r) {
             // Cue numbers are tenths, so place n is cue number n * 10; the range is scaled the
             // same way.
             c.cues = TMergeRange{r.from * 10, r.to * 10};
         },
         [](TShow& s, int n, int tag) {
             TCueRecord cue;
             cue.number = static_cast<std::uint16_t>(n * 10);
             cue.timeUp = static_cast<std::uint16_t>(tag);
             s.cueList.InsertSorted(cue);
         },
         [](TShow& s, int n) {
             const int at = FindCue(s.cueList, n * 10);
             return at ? static_cast<int>(s.cueList.cue(at).timeUp) : 0;
         }},
        {"subs", 0,
         [](TMergeChoice& c, TMergeRange r) {
             // Subs always use page 2, and the range picks the sub numbers on it.
             c.subPages = TMergeRange{2, 2};
             c.subNumbers = r;
         },
         [](TShow& s, int n, int tag) {
             s.sub(2, n).SubType = kSubNormal;
             s.sub(2, n).TimeUp = static_cast<std::uint16_t>(tag);
         },
         [](TShow& s, int n) { return s.sub(2, n).SubType == kSubNone ? 0 : int{s.sub(2, n).TimeUp}; }},
        {"effects", 40, [](TMergeChoice& c, TMergeRange r) { c.effects = r; },
         [](TShow& s, int n, int tag) { s.effect(n).EffectTime = static_cast<std::uint16_t>(tag); },
         [](TShow& s, int n) { return int{s.effect(n).EffectTime}; }},
        {"macros", 2000, [](TMergeChoice& c, TMergeRange r) { c.macros = r; },
         [](TShow& s, int n, int tag) {
             s.macro(n).Keys[0] = static_cast<std::uint8_t>(tag);
             s.macro(n).KeyCount = 1;
         },
         [](TShow& s, int n) { return int{s.macro(n).Keys[0]}; }},
        // Unity patches dimmers 1..512: the empty places lie above.
        {"patch", 700,
         [](TMergeChoice& c, TMergeRange r) {
             c.patchPage2 = true;
             c.dimmers = r;
         },
         [](TShow& s, int n, int tag) { s.patch(2).dimmer(n).Channel = static_cast<std::uint16_t>(tag); },
         [](TShow& s, int n) { return int{s.patch(2).dimmer(n).Channel}; }},
        {"profiles", 10, [](TMergeChoice& c, TMergeRange r) { c.profiles = r; },
         [](TShow& s, int n, int tag) { s.profile(n).name = std::to_string(tag); },
         [](TShow& s, int n) { return s.profile(n).name.empty() ? 0 : std::stoi(s.profile(n).name.str()); }},
        {"QV types", 2, [](TMergeChoice& c, TMergeRange r) { c.qvTypes = r; },
         [](TShow& s, int n, int tag) { s.quorvel.type(n).name = std::to_string(tag); },
         [](TShow& s, int n) { return s.quorvel.type(n).name.empty() ? 0 : std::stoi(s.quorvel.type(n).name.str()); }},
        {"QV devices", 30, [](TMergeChoice& c, TMergeRange r) { c.qvDevices = r; },
         [](TShow& s, int n, int tag) { s.quorvel.device(n).address = static_cast<std::uint16_t>(tag); },
         [](TShow& s, int n) { return int{s.quorvel.device(n).address}; }},
        {"QV actions", 90, [](TMergeChoice& c, TMergeRange r) { c.qvActions = r; },
         [](TShow& s, int n, int tag) { s.quorvel.action(n).loops = static_cast<std::uint16_t>(tag); },
         [](TShow& s, int n) { return int{s.quorvel.action(n).loops}; }},
        {"QV positions", 0, [](TMergeChoice& c, TMergeRange r) { c.qvPositions = r; },
         [](TShow& s, int n, int tag) { s.quorvel.position(n).valueMap[0] = static_cast<std::uint8_t>(tag); },
         [](TShow& s, int n) { return int{s.quorvel.position(n).valueMap[0]}; }},
    };
    return cases;
}

TEST(ShowMerge, EachKindTakesWhatThePolicySays)
{
    constexpr int kMine = 1, kTheirs = 2;
    // Places: 1 only the source holds, 2 both hold, 3 only this show holds, 4 the source
    // holds but the range leaves out.
    struct TPolicyCase {
        TMergePolicy policy;
        std::array<int, 4> expected;
    };
    // The source holds places 1, 2 and 4, and this show holds 2 and 3. Place 4 lies outside the
    // range, so it stays empty under every policy. Place 3 is empty in the source and keeps this
    // show's tag. Only place 2 tells Replace apart from the others.
    const TPolicyCase policies[] = {{TMergePolicy::Replace, {kTheirs, kTheirs, kMine, 0}},
                                    {TMergePolicy::Keep, {kTheirs, kMine, kMine, 0}},
                                    {TMergePolicy::Renumber, {kTheirs, kMine, kMine, 0}}};
    for (const TKindCase& kind : KindCases())
        for (const TPolicyCase& p : policies) {
            if (p.policy == TMergePolicy::Renumber && std::string(kind.name) == "cues")
                continue; // renumbered cues: below
            SCOPED_TRACE(std::string(kind.name) + ", policy " + std::to_string(static_cast<int>(p.policy)));
            auto mine = std::make_unique<TShow>(), theirs = std::make_unique<TShow>();
            const int b = kind.base;
            kind.put(*theirs, b + 1, kTheirs);
            kind.put(*theirs, b + 2, kTheirs);
            kind.put(*mine, b + 2, kMine);
            kind.put(*mine, b + 3, kMine);
            kind.put(*theirs, b + 4, kTheirs);
            TMergeChoice choice;
            kind.choose(choice, {b + 1, b + 3});
            choice.policy = p.policy;
            const TShowSource source = Source(*theirs);
            const TShow before = *mine;

            // The plan holds the merged show separately, so both inputs can be checked afterwards.
            TMergePlan plan = PlanMerge(*mine, "", source, choice);
            EXPECT_EQ(*mine, before); // planning changes nothing
            EXPECT_EQ(*source.show, *theirs);
            for (int place = 1; place <= 4; ++place)
                EXPECT_EQ(kind.read(*plan.show, b + place), p.expected[place - 1]) << "place " << place;
            // Only the merged places changed, and the preview lists each.
            const int listed = static_cast<int>(plan.changes.entryCount());
            // Under Replace, places 1 and 2 both take the source's tag, giving 2 entries. Keep and
            // Renumber change only place 1.
            EXPECT_EQ(listed, p.expected[1] == kTheirs ? 2 : 1);

            test::TRecordingUi ui;
            TEditorState state(ui);
            state.show() = before;
            // The plan is moved into ApplyMerge, which must report a change and mark the show
            // changed once.
            ASSERT_TRUE(ApplyMerge(state, std::move(plan)));
            EXPECT_EQ(state.globals.showChanged, 1);
            for (int place = 1; place <= 4; ++place)
                EXPECT_EQ(kind.read(state.show(), b + place), p.expected[place - 1]) << "applied, place " << place;
        }
}

TEST(ShowMerge, NotesAreAppendedOnceAndCutAtTheirLimit)
{
    TShow show;
    const TShowSource source = Source(show, "Act 2 focus");
    TMergeChoice choice;
    choice.notes = true;
    // With empty notes, the source's notes are taken alone, with no separator.
    EXPECT_EQ(PlanMerge(show, "", source, choice).notes, "Act 2 focus");
    const TMergePlan once = PlanMerge(show, "House", source, choice);
    // Non-empty notes get the source's notes after a CRLF.
    EXPECT_EQ(once.notes, "House\r\nAct 2 focus");
    EXPECT_EQ(MergeSummaryLines(once.changes), std::vector<std::string>{"Notes: 1 changed"});
    EXPECT_TRUE(PlanMerge(show, once.notes, source, choice).changesNothing()); // not twice

    const TMergePlan cut = PlanMerge(show, std::string(1020, 'x'), source, choice);
    // The limit is 1024: 1020 x's, 2 bytes of CRLF and the first 2 bytes of the source's notes.
    // The cut is then reported in a remark that names the limit.
    EXPECT_EQ(cut.notes, std::string(1020, 'x') + "\r\nAc");
    ASSERT_EQ(cut.remarks.size(), 1u);
    EXPECT_NE(cut.remarks[0].find("1024"), std::string::npos);
}

TEST(ShowMerge, ChoicesOutsideTheNumbersAreRefused)
{
    TShow show;
    const TShowSource source = Source(show);
    // Each case sets a choice that PlanMerge must refuse with ELumoraError before planning
    // anything.
    const std::vector<std::function<void(TMergeChoice&)>> bad = {
        [](TMergeChoice&) {}, // nothing chosen
        [](TMergeChoice& c) {
            c.cues = TMergeRange{0, 10};
        }, // cue 0
        [](TMergeChoice& c) {
            c.cues = TMergeRange{20, 10};
        }, // backwards
        [](TMergeChoice& c) {
            c.effects = TMergeRange{1, 51};
        }, // no effect 51
        [](TMergeChoice& c) {
            c.subPages = TMergeRange{1, 12};
            c.subNumbers = {1, 25};
        },
        [](TMergeChoice& c) {
            c.patchPage1 = true;
            c.dimmers = {0, 1024};
        },
        [](TMergeChoice& c) {
            c.qvPositions = TMergeRange{1, 101};
        },
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        TMergeChoice choice;
        bad[i](choice);
        EXPECT_THROW(PlanMerge(show, "", source, choice), ELumoraError) << "case " << i;
    }
}

// ---------------------------------------------------------------- cues

TEST(ShowMerge, RenumberedCuesKeepOrderSpacingAndTheirLinks)
{
    auto mine = std::make_unique<TShow>(), theirs = std::make_unique<TShow>();
    test::SetCues(mine->cueList,
                  {{10, kCuePreset, {}}, {20, kCueTrack, {}}, {30, kCueTrack, {}}, {200, kCueTrack, {}}});
    test::SetCues(theirs->cueList, {{90, kCuePreset, {{1, 50}}},
                                    {100, kCueTrack, {{2, 40}}},
                                    {105, kCueTrack, {}},
                                    {120, kCuePreset, {}},
                                    {300, kCuePreset, {}}});
    // Cue 10's link to 10.5 stays inside the taken range, so it must follow it to its new number.
    theirs->cueList.cue(2).link = 105; // inside what is taken: follows it
    theirs->cueList.cue(3).link = 300; // outside, and no cue 30 here: cleared, and said
    theirs->cueList.cue(4).macro = 7;  // macros not taken, none here: cleared, and said
    theirs->cueList.cue(4).name = "Blackout";
    const TShowSource source = Source(*theirs);
    TMergeChoice choice;
    choice.cues = TMergeRange{100, 120};
    choice.policy = TMergePolicy::Renumber;
    // Cue number 30, which is this show's cue 3.
    choice.renumberAfter = 30;

    const TMergePlan plan = PlanMerge(*mine, "", source, choice);
    const TCueList& list = plan.show->cueList;
    std::vector<int> numbers;
    for (int i = 1; i <= list.count; ++i)
        numbers.push_back(list.cue(i).number);
    // Taken cues 100, 105 and 120 go to 40, 45 and 60. The first lands one whole cue after 30, and
    // the 5 and 15 gaps are kept.
    EXPECT_EQ(numbers, (std::vector<int>{10, 20, 30, 40, 45, 60, 200}));
    // The link to source cue 10.5 now leads to 45.
    EXPECT_EQ(list.cue(4).link, 45);
    EXPECT_EQ(list.cue(5).link, 0);
    EXPECT_EQ(list.cue(6).name.str(), "Blackout");
    EXPECT_EQ(list.cue(6).macro, 0);
    EXPECT_EQ(plan.remarks,
              (std::vector<std::string>{
                  "cue 4.5: links to cue 30, which the show after the merge does not hold; the link is cleared",
                  "cue 6: runs macro 7, which is empty in the show after the merge; the macro is cleared"}));
    EXPECT_EQ(MergeSummaryLines(plan.changes), std::vector<std::string>{"Cues: 3 added"});
    EXPECT_EQ(MergeRenumberedLines(plan),
              (std::vector<std::string>{"cue 10 → cue 4", "cue 10.5 → cue 4.5", "cue 12 → cue 6"}));
    // Tracking: cue 4 follows cue 3 of this show, not the source's cue 9.
    EXPECT_EQ(list.cue(4).levels[0], 0);
    // Cue 4.5's channel 2 keeps the source's level, set in the source cue.
    EXPECT_EQ(LevelToPercent(list.cue(5).levels[1]), 40);
    EXPECT_EQ(list.cue(7).levels[1], 0); // after the Preset cue 6

    // No room: cues 2 and 3 of this show lie where they would go; or beyond 999.9.
    for (const int after : {10, 9985}) {
        choice.renumberAfter = static_cast<std::uint16_t>(after);
        try {
            PlanMerge(*mine, "", source, choice);
            ADD_FAILURE() << "after " << after;
        } catch (const ELumoraError& e) {
            EXPECT_STREQ(e.what(), kMsgMergeRenumberNoRoom);
        }
    }
}

// What a merge leaves and says, case by case. This show: cues 1, 2 and 20, macro 8 (its
// own keys). The source: cues 9, 10 and 12, macro 8 (other keys) and macro 9.
TEST(ShowMerge, CasesTheUserIsToldOf)
{
    // Each case changes the source and the choice. It then checks the planned show, the exact
    // remarks, and the line counting what Keep left as this show holds it (empty when none).
    struct TCase {
        const char* what;
        std::function<void(TShow& theirs, TMergeChoice&)> set;
        std::function<void(const TShow& out)> expect;
        std::vector<std::string> remarks;
        std::string kept;
    };
    // Looks a cue up by number in a planned show.
    const auto cue = [](const TShow& show, int number) -> const TCueRecord& {
        return show.cueList.cue(FindCue(show.cueList, number));
    };
    const TCase cases[] = {
        {"a link to a cue taken with it stays",
         [](TShow& t, TMergeChoice& c) {
             // Source cue 9 links to cue 12, and both lie in the range 9 to 12.
             t.cueList.cue(1).link = 120;
             c.cues = TMergeRange{90, 120};
         },
         [&](const TShow& out) { EXPECT_EQ(cue(out, 90).link, 120); },
         {},
         ""},
        {"a link to a cue of this show stays, and is said",
         [](TShow& t, TMergeChoice& c) {
             // Number 200 is this show's cue 20, which the merge leaves in place.
             t.cueList.cue(1).link = 200;
             c.cues = TMergeRange{90, 90};
         },
         [&](const TShow& out) { EXPECT_EQ(cue(out, 90).link, 200); },
         {"cue 9: links to cue 20, which was not merged; it leads to this show's cue 20"},
         ""},
        {"a link to a cue nobody holds is cleared, and said",
         [](TShow& t, TMergeChoice& c) {
             t.cueList.cue(1).link = 120;
             c.cues = TMergeRange{90, 100};
         },
         [&](const TShow& out) { EXPECT_EQ(cue(out, 90).link, 0); },
         {"cue 9: links to cue 12, which the show after the merge does not hold; the link is cleared"},
         ""},
        {"a macro taken with the cue stays",
         [](TShow& t, TMergeChoice& c) {
             t.cueList.cue(2).macro = 9;
             c.cues = TMergeRange{100, 100};
             c.macros = TMergeRange{9, 9};
         },
         [&](const TShow& out) { EXPECT_EQ(cue(out, 100).macro, 9); },
         {},
         ""},
        {"a macro this show holds its own of stays, and is said",
         [](TShow& t, TMergeChoice& c) {
             t.cueList.cue(2).macro = 8;
             c.cues = TMergeRange{100, 100};
         },
         [&](const TShow& out) { EXPECT_EQ(cue(out, 100).macro, 8); },
         {"cue 10: runs macro 8, which was not merged; it runs this show's macro 8"},
         ""},
        {"a macro nobody holds is cleared, and said",
         [](TShow& t, TMergeChoice& c) {
             t.cueList.cue(2).macro = 9;
             c.cues = TMergeRange{100, 100};
         },
         [&](const TShow& out) { EXPECT_EQ(cue(out, 100).macro, 0); },
         {"cue 10: runs macro 9, which is empty in the show after the merge; the macro is cleared"},
         ""},
        {"a macro above 2500 is cleared, and said",
         [](TShow& t, TMergeChoice& c) {
             t.cueList.cue(2).macro = 2600;
             c.cues = TMergeRange{100, 100};
         },
         [&](const TShow& out) { EXPECT_EQ(cue(out, 100).macro, 0); },
         {"cue 10: runs macro 2600, but macros go up to 2500; the macro is cleared"},
         ""},
        {"Keep: this show's cue and macro stay, each said and counted",
         [](TShow& t, TMergeChoice& c) {
             // Source cue 2 becomes number 20, which this show also holds, so Keep has a cue to
             // keep. The macro range takes macros 8 and 9.
             t.cueList.cue(2).number = 20;
             t.cueList.cue(2).timeUp = 77;
             c.cues = TMergeRange{10, 200};
             c.macros = TMergeRange{1, 10};
             c.policy = TMergePolicy::Keep;
         },
         [&](const TShow& out) {
             EXPECT_NE(cue(out, 20).timeUp, 77);
             // Index 7 is macro 8, which keeps this show's key 11. Macro 9 is empty here, so it
             // takes the source's 13.
             EXPECT_EQ(out.macros[7].Keys[0], 11);
             EXPECT_EQ(out.macros[8].Keys[0], 13);
         },
         {"cue 2: kept as this show holds it; the source's differs",
          "macro 8: kept as this show holds it; the source's differs"},
         "Kept as this show holds them: 1 cue, 1 macro"},
        {"Renumber: the other kinds keep this show's, said and counted",
         [](TShow& t, TMergeChoice& c) {
             // Renumber only moves cues. Macro 8, held by both, stays as this show holds it.
             c.macros = TMergeRange{8, 9};
             c.policy = TMergePolicy::Renumber;
         },
         [](const TShow& out) { EXPECT_EQ(out.macros[7].Keys[0], 11); },
         {"macro 8: kept as this show holds it; the source's differs"},
         "Kept as this show holds them: 1 macro"},
        {"nothing in the range: where the source's cues are",
         [](TShow&, TMergeChoice& c) {
             // Range 1 to 50 is cues 0.1 to 5, below all of the source's cues.
             c.cues = TMergeRange{1, 50};
         },
         [](const TShow& out) { EXPECT_EQ(out.cueList.count, 3); },
         {"cues: the source holds no cue in 0.1-5; the source's cues are 9 to 12"},
         ""},
        {"nothing in the source at all",
         [](TShow& t, TMergeChoice& c) {
             // A count of 0 empties the source's cue list.
             t.cueList.count = 0;
             c.cues = TMergeRange{1, 9999};
         },
         [](const TShow& out) { EXPECT_EQ(out.cueList.count, 3); },
         {"cues: the source holds no cue in 0.1-999.9; it holds no cues"},
         ""},
        {"Replace: dimmers the source leaves unpatched keep this show's patch, said",
         [](TShow& t, TMergeChoice& c) {
             // Clearing leaves every source dimmer unpatched except dimmer 5. In the range 1 to
             // 10, the other nine keep this show's unity patch, such as dimmer 6 on channel 6.
             t.patch(1).Clear();
             t.patch(1).dimmer(5).Channel = 9;
             c.patchPage1 = true;
             c.dimmers = {1, 10};
         },
         [](const TShow& out) {
             EXPECT_EQ(out.patches[0].dimmer(5).Channel, 9);
             EXPECT_EQ(out.patches[0].dimmer(6).Channel, 6);
         },
         {"patch page 1: 9 dimmers the source leaves unpatched keep this show's patch (\"the whole page as in the "
          "source\" takes them unpatched)"},
         ""},
        {"Replace: one dimmer the source leaves unpatched keeps this show's patch",
         [](TShow& t, TMergeChoice& c) {
             t.patch(1).Clear();
             t.patch(1).dimmer(5).Channel = 9;
             c.patchPage1 = true;
             // With only dimmers 5 and 6 chosen, the remark uses the singular.
             c.dimmers = {5, 6};
         },
         [](const TShow& out) { EXPECT_EQ(out.patches[0].dimmer(6).Channel, 6); },
         {"patch page 1: 1 dimmer the source leaves unpatched keeps this show's patch (\"the whole page as in the "
          "source\" takes it unpatched)"},
         ""},
        {"Replace, the whole page as in the source: unpatched dimmers too",
         [](TShow& t, TMergeChoice& c) {
             t.patch(1).Clear();
             t.patch(1).dimmer(5).Channel = 9;
             c.patchPage1 = true;
             // The whole page takes the source's unpatched dimmers too, so dimmer 6 becomes 0.
             // Dimmer 11 lies outside the range and keeps 11.
             c.patchWholePage = true;
             c.dimmers = {1, 10};
         },
         [](const TShow& out) {
             EXPECT_EQ(out.patches[0].dimmer(5).Channel, 9);
             EXPECT_EQ(out.patches[0].dimmer(6).Channel, 0);
             EXPECT_EQ(out.patches[0].dimmer(11).Channel, 11);
         },
         {},
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto mine = std::make_unique<TShow>(), theirs = std::make_unique<TShow>();
        // Every case starts from the same shows, as described above the test; the numbers are
        // tenths.
        test::SetCues(mine->cueList, {{10, kCuePreset, {}}, {20, kCueTrack, {}}, {200, kCuePreset, {}}});
        test::SetCues(theirs->cueList, {{90, kCuePreset, {{1, 50}}}, {100, kCueTrack, {}}, {120, kCuePreset, {}}});
        mine->macro(8).Keys[0] = 11;
        mine->macro(8).KeyCount = 1;
        theirs->macro(8).Keys[0] = 12;
        theirs->macro(8).KeyCount = 1;
        theirs->macro(9).Keys[0] = 13;
        theirs->macro(9).KeyCount = 1;
        TMergeChoice choice;
        c.set(*theirs, choice);
        const TMergePlan plan = PlanMerge(*mine, "", Source(*theirs), choice);
        c.expect(*plan.show);
        EXPECT_EQ(plan.remarks, c.remarks);
        EXPECT_EQ(plan.keptLine, c.kept);
        if (!c.kept.empty()) {
            // The kept line closes the summary.
            EXPECT_EQ(MergeSummaryLines(plan).back(), c.kept);
        }
        // The preview must show the first remark after "! ". With no remarks, the empty search
        // string always matches.
        EXPECT_NE(FormatMergePreview(plan).find(c.remarks.empty() ? "" : "! " + c.remarks.front()), std::string::npos);
    }
}

// Random shows merged into each other, every kind under every policy: the merged cues'
// links and macros lead to what the show after the merge holds, so Check Show finds no
// link or macro fault it did not find in this show before.
TEST(ShowMerge, AMergeMakesNoLinkOrMacroFaultCheckShowCalls)
{
    // Collects only the link and macro faults, as (kind, object) pairs, so they can be compared
    // between the two shows.
    const auto faults = [](const TShow& show) {
        std::set<std::pair<std::string, std::string>> found;
        for (const TCheckFinding& f : CheckShow(show))
            if (f.kind == "cue-link-missing" || f.kind == "cue-macro-missing" || f.kind == "cue-macro-empty")
                found.insert({f.kind, f.object});
        return found;
    };
    // That is 6 seeds times 3 policies, for 18 plans.
    for (std::uint32_t seed = 1; seed <= 6; ++seed)
        for (const TMergePolicy policy : {TMergePolicy::Replace, TMergePolicy::Keep, TMergePolicy::Renumber}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", policy " + std::to_string(static_cast<int>(policy)));
            auto mine = std::make_unique<TShow>(), theirs = std::make_unique<TShow>();
            test::FillRandomShow(*mine, seed, {20});
            test::FillRandomShow(*theirs, seed + 100, {30});
            TMergeChoice choice = test::EveryKind(policy);
            choice.macros = TMergeRange{1, 1200};   // some of the macros the cues run are left out
            if (policy == TMergePolicy::Renumber) { // after this show's last cue, as many as fit
                const int after = mine->cueList.cue(mine->cueList.count).number;
                const int first = theirs->cueList.cue(1).number;
                choice.renumberAfter = static_cast<std::uint16_t>(after);
                // Chosen so the last renumbered cue ends at or below 9999. For example, with after
                // 500 and first 100: to = min(9999, 100 + 9999 - 500 - 10) = 9589. The source cues
                // 100 to 9589 then land from 510 to 9999.
                choice.cues = TMergeRange{first, std::min(9999, first + 9999 - after - 10)};
            }
            TMergePlan plan;
            try {
                plan = PlanMerge(*mine, "", Source(*theirs), choice);
            } catch (const ELumoraError& e) {
                // A refused plan is reported, and that seed and policy are skipped.
                ADD_FAILURE() << e.what() << " " << e.detail();
                continue;
            }
            const auto before = faults(*mine);
            for (const auto& fault : faults(*plan.show))
                EXPECT_TRUE(before.count(fault)) << fault.first << " " << fault.second;
        }
}

TEST(ShowMerge, CuesIntoATrackingChainTrackAsInsertingThemOneByOne)
{
    // This show: a chain 1 (Preset) .. 2, 5, 6 (Track) then 7 (Preset), 8 (Track).
    const std::vector<TCueSetup> mineCues = {{10, kCuePreset, {{1, 50}, {2, 20}}}, {20, kCueTrack, {{3, 30}}},
                                            {50, kCueTrack, {{1, 80}}},           {60, kCueTrack, {}},
                                            {70, kCuePreset, {{1, 10}}},          {80, kCueTrack, {}}};
    // Merged into its middle: a track cue, a preset that breaks the chain, a track cue.
    const std::vector<TCueSetup> theirCues = {{5, kCueTrack, {{9, 99}}},
                                             {30, kCueTrack, {{2, 60}}},
                                             {40, kCuePreset, {{4, 40}}},
                                             {45, kCueTrack, {{3, 70}}},
                                             {90, kCueTrack, {{1, 5}}}};
    // The cue-only flag of this show must not change how merged cues track. The flag itself must
    // survive the merge.
    for (const bool cueOnly : {false, true}) {
        SCOPED_TRACE(cueOnly ? "cue only mode set in the show" : "tracking mode");
        auto mine = std::make_unique<TShow>(), theirs = std::make_unique<TShow>();
        test::SetCues(mine->cueList, mineCues);
        mine->cueList.cueOnlyMode = cueOnly;
        test::SetCues(theirs->cueList, theirCues);
        theirs->cueList.cue(2).name = "Sunrise";
        // The name and time must come along with the cue's levels.
        theirs->cueList.cue(2).timeUp = 35;
        // Stale tracked levels in the source must not come along.
        theirs->cueList.cue(4).levels[7] = 200;

        TMergeChoice choice;
        choice.cues = TMergeRange{30, 45};
        const TMergePlan plan = PlanMerge(*mine, "", Source(*theirs), choice);

        // The same cues inserted one by one, as the cue screens insert them (tracking mode).
        TCueList expected = mine->cueList;
        // The expected list is built in tracking mode, even when this show is set to cue-only.
        expected.cueOnlyMode = false;
        // Source cues 2 to 4 are numbers 30, 40 and 45, exactly the range 30 to 45.
        for (int k = 2; k <= 4; ++k) {
            const TCueRecord& from = theirs->cueList.cue(k);
            ASSERT_TRUE(expected.InsertCue(from.number, from.type));
            TCueRecord& cue = expected.currentCue();
            cue.name = from.name;
            cue.timeUp = from.timeUp;
            // Only the source cue's hard levels are set. Tracked levels are left for the list to
            // work out.
            for (int c = 1; c <= kChannels; ++c)
                if (TCueList::IsHard(from, c)) {
                    TCueRecord copy = cue;
                    expected.SetLevel(copy, c, from.levels[c - 1]);
                }
        }
        const TCueList& got = plan.show->cueList;
        ASSERT_EQ(got.count, expected.count);
        for (int i = 1; i <= got.count; ++i)
            EXPECT_EQ(got.cue(i), expected.cue(i)) << "cue " << got.cue(i).number;
        EXPECT_EQ(got.cueOnlyMode, cueOnly);
        // Cue 3 has no level of its own for channel 1, so it carries 50 from cue 1 through cue 2.
        EXPECT_EQ(LevelToPercent(got.cue(3).levels[0]), 50); // cue 3 from cue 2, from cue 1
        EXPECT_EQ(got.cue(6).levels[1], 0);                  // cue 5 after the preset cue 4
    }
}

// Source cue 1 replaces this show's cue 1, so the tracked cue 2 follows its 90. Cue 3's hard 20
// stays, and channel 2's 30 tracks through to it.
TEST(ShowMerge, AReplacedCueRetracksTheCuesAfterIt)
{
    auto mine = std::make_unique<TShow>(), theirs = std::make_unique<TShow>();
    test::SetCues(mine->cueList, {{10, kCuePreset, {{1, 50}}}, {20, kCueTrack, {}}, {30, kCueTrack, {{1, 20}}}});
    test::SetCues(theirs->cueList, {{10, kCuePreset, {{1, 90}, {2, 30}}}});
    TMergeChoice choice;
    choice.cues = TMergeRange{1, 9999};
    const TMergePlan plan = PlanMerge(*mine, "", Source(*theirs), choice);
    const TCueList& list = plan.show->cueList;
    EXPECT_EQ(LevelToPercent(list.cue(2).levels[0]), 90);
    EXPECT_EQ(LevelToPercent(list.cue(3).levels[0]), 20); // hard: stays
    EXPECT_EQ(LevelToPercent(list.cue(3).levels[1]), 30);

    choice.policy = TMergePolicy::Keep;
    // Under Keep, the differing cue 1 stays as this show holds it, and nothing else is taken.
    EXPECT_TRUE(PlanMerge(*mine, "", Source(*theirs), choice).changesNothing());
}

TEST(ShowMerge, AMergeIsOneStepOfTheShowsHistory)
{
    test::TRecordingUi ui;
    TShowDocument document(ui);
    test::SetCues(document.show().cueList, {{10, kCuePreset, {{1, 50}}}, {20, kCueTrack, {}}});
    document.state().globals.notes = "House";
    document.catchUp();
    const TShow before = document.show();
    const std::size_t steps = document.history().position();
    auto theirs = std::make_unique<TShow>();
    test::SetCues(theirs->cueList, {{10, kCuePreset, {{1, 90}}}, {15, kCueTrack, {}}});
    // Sub 1 on page 1, so the merge also changes a sub.
    theirs->subs[0][0].SubType = kSubNormal;
    TMergeChoice choice;
    choice.cues = TMergeRange{1, 9999};
    choice.subPages = TMergeRange{1, 1};
    choice.notes = true;

    ASSERT_TRUE(ApplyMerge(document.state(), PlanMerge(document.show(), "House", Source(*theirs, "Act 2"), choice)));
    // Cues, subs and notes together make exactly one history step.
    EXPECT_EQ(document.history().position(), steps + 1);
    EXPECT_EQ(document.history().undoStep()->by, kMergeStepName);
    // Cues 1, 1.5 and 2.
    EXPECT_EQ(document.show().cueList.count, 3);
    document.undo();
    EXPECT_EQ(document.show(), before);
    EXPECT_EQ(document.state().globals.notes, "House");
    // Redo brings back both the cues and the appended notes.
    document.redo();
    EXPECT_EQ(document.show().cueList.count, 3);
    EXPECT_EQ(document.state().globals.notes, "House\r\nAct 2");
}

TEST(ShowMerge, MoreThanAThousandCuesIsRefused)
{
    auto mine = std::make_unique<TShow>(), theirs = std::make_unique<TShow>();
    TCueRecord cue;
    // This show holds the 990 cues numbered 1 to 990.
    for (int n = 1; n <= 990; ++n) {
        cue.number = static_cast<std::uint16_t>(n);
        mine->cueList.InsertSorted(cue);
    }
    // The source holds numbers 981 to 1010. Ten of them are already here, so taking all would make
    // 1010 cues.
    for (int n = 1; n <= 30; ++n) {
        cue.number = static_cast<std::uint16_t>(980 + n);
        theirs->cueList.InsertSorted(cue);
    }
    TMergeChoice choice;
    choice.cues = TMergeRange{1, 9999};
    try {
        PlanMerge(*mine, "", Source(*theirs), choice);
        ADD_FAILURE();
    } catch (const ELumoraError& e) {
        EXPECT_STREQ(e.what(), kMsgMergeTooManyCues);
    }
    choice.cues = TMergeRange{981, 1000}; // 10 of them are there already: 1000 fit
    // Numbers 981 to 1000 are 20 source cues, 10 of them new: 990 + 10 = 1000.
    EXPECT_EQ(PlanMerge(*mine, "", Source(*theirs), choice).show->cueList.count, 1000);
}

// ---------------------------------------------------------------- the whole show

TEST(ShowMerge, AShowMergedIntoItselfWithReplaceChangesNothing)
{
    const TMergeChoice all = test::EveryKind();
    // A consistent show, and a random one whose stored tracked levels do not follow the
    // rules: a merge that changes no cue retracks none.
    for (const bool consistent : {true, false}) {
        auto show = std::make_unique<TShow>();
        if (consistent)
            test::FillConsistentFullShow(*show, 11);
        else
            test::FillFullShow(*show, 11);
        // Both sides hold "Notes", so the notes are not appended again.
        const TMergePlan plan = PlanMerge(*show, "Notes", Source(*show, "Notes"), all);
        EXPECT_TRUE(plan.changesNothing()) << FormatMergePreview(plan).substr(0, 2000);
        EXPECT_EQ(*plan.show, *show);
        EXPECT_TRUE(plan.remarks.empty());

        test::TRecordingUi ui;
        TEditorState state(ui);
        state.show() = *show;
        // When nothing changes, ApplyMerge returns false and does not mark the show changed.
        EXPECT_FALSE(ApplyMerge(state, PlanMerge(*show, "", Source(*show), all)));
        EXPECT_EQ(state.globals.showChanged, 0);
    }
}

TEST(ShowMerge, ADisketteSourceGivesTheSectionsItHoldsAndStaysAsItWas)
{
    test::TTempDir dir;
    test::TRecordingUi ui;
    TEditorState other(ui);
    test::SetCues(other.show().cueList, {{10, kCuePreset, {{1, 100}}}, {20, kCueTrack, {}}});
    other.show().profile(8).name = "Fluo";
    other.show().profile(8).curve[10] = 200;
    other.show().macro(5).Keys[0] = 3;
    const std::string image = dir.file("act2.img");
    // A zero-filled image of diskette size for WriteShowDisk to write into.
    std::ofstream(image, std::ios::binary) << std::string(kDisketteBytes, '\0');
    other.globals.presence = {0, 1, 0, 0, 0, 1, 0}; // profiles and cues only
    TDirDisk disk(MakeDiskBackend(image));
    ASSERT_TRUE(WriteShowDisk(other, disk, 'A'));
    // The image bytes are kept to show that reading the source writes nothing.
    const auto bytes = ReadBytes(image);

    TMergeChoice choice;
    choice.cues = TMergeRange{1, 9999};
    choice.profiles = TMergeRange{8, 8};
    choice.macros = TMergeRange{1, 10};
    choice.notes = true;
    // Only the sections the choice needs are read from the image.
    const TShowSource source = ReadShowSource(ui, image, choice.sections());
    EXPECT_TRUE(source.diskette);
    auto mine = std::make_unique<TShow>();
    mine->profile(8).name = "Mine";
    const TMergePlan plan = PlanMerge(*mine, "", source, choice);

    EXPECT_EQ(plan.show->cueList.count, 2);
    // Cue 1's 100 percent is stored as 255, and cue 2 tracks it.
    EXPECT_EQ(plan.show->cueList.cue(2).levels[0], 255);
    EXPECT_EQ(plan.show->profile(8).curve[10], 200);
    EXPECT_EQ(plan.show->profile(8).name.str(), "Mine"); // a diskette holds no names
    // Macro 5 was set in the other show, but macros were not written to the diskette, so this
    // show's macros stay as they were.
    EXPECT_EQ(plan.show->macros, mine->macros);
    EXPECT_EQ(plan.remarks, (std::vector<std::string>{"macros: not in the source", "notes: a diskette holds none"}));
    EXPECT_EQ(ReadBytes(image), bytes);
}

TEST(ShowMerge, ASourceThatCannotBeReadIsRefusedBeforeAnythingChanges)
{
    test::TTempDir dir;
    test::TRecordingUi ui;
    TEditorState saved(ui);
    saved.show().cueList.InsertCue(10, kCuePreset);
    const std::string good = dir.file("good.lmr");
    SaveShowFile(saved, good);
    auto bytes = ReadBytes(good);
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& content) {
        std::ofstream(dir.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return dir.file(name);
    };
    auto badType = bytes;
    badType[kCueOffset + 514] = 9; // cue record 1's type
    // The sources are a missing file, a file one byte short, a cue with a bad type, and a
    // directory. ReadShowSource must refuse each.
    const std::string sources[] = {dir.file("missing.lmr"), write("short.lmr", {bytes.begin(), bytes.end() - 1}),
                                   write("badtype.lmr", badType), dir.path().string()};
    TMergeChoice choice;
    choice.cues = TMergeRange{1, 9999};
    for (const std::string& path : sources) {
        SCOPED_TRACE(path);
        // A missing path or a directory has no bytes to compare.
        const bool file = std::filesystem::is_regular_file(path);
        const auto before = file ? ReadBytes(path) : std::vector<std::uint8_t>{};
        EXPECT_THROW(ReadShowSource(ui, path, choice.sections()), ELumoraError);
        if (file) {
            // A failed read leaves the file exactly as it was.
            EXPECT_EQ(ReadBytes(path), before);
        }
    }
}

} // namespace
} // namespace lumora
