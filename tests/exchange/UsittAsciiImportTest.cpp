// USITT ASCII files as other programs write them: cue lists, UTF-8 and makers' Unicode
// texts, what another console holds that this one has no place for, CLEAR lines, and
// what the program's own files carry so that nothing of a show is lost.

#include "exchange/AsciiImportFixture.h"
#include "exchange/AsciiKeywords.h"
#include "show/EditorState.h"
#include "show/ValueHelpers.h"
#include "support/CueFixtures.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace lumora {
namespace {

using test::File;
using test::Import;
using test::TImported;

// The numbers of the show's cues, in list order.
std::vector<int> CueNumbers(const TShow& show)
{
    std::vector<int> numbers;
    for (int k = 1; k <= show.cueList.count; ++k)
        numbers.push_back(show.cueList.cue(k).number);
    return numbers;
}

// Every line expected is in the report, each as a whole line.
void ExpectLines(const TImported& r, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        EXPECT_NE(r.report.find(line + "\n"), std::string::npos) << "missing: " << line << "\nin:\n" << r.report;
}

// ---- Cue lists

TEST(UsittAsciiCueLists, OneListIsTakenWhateverItsNumberAndOfSeveralTheChosenOne)
{
    const std::string lists = File("CUE 1 2\r\nTEXT Two one\r\nCUE 3 2\r\nCUE 1 1\r\nTEXT One one\r\n"
                                   "CUE 600 1\r\nCHAN 1/50 700/50\r\nCUE 4 3\r\n");
    const struct {
        const char* name;
        std::string text;
        int chosen;               // 0: the first in the file
        std::vector<int> numbers; // the cues taken
        std::vector<std::string> lines;
        int listsSkipped, cuesSkipped;
    } cases[] = {
        {"only list 2",
         File("CUE 1 2\r\nCUE 2.5 2\r\n"),
         0,
         {10, 25},
         {"line 2: cue list 2 taken: the only cue list in the file"},
         0,
         0},
        {"lists without and with numbers are one", File("CUE 1\r\nCUE 2 1\r\n"), 0, {10, 20}, {}, 0, 0},
        {"the first in the file",
         lists,
         0,
         {10, 30},
         {"line 2: cue list 2 taken: the file holds 3 cue lists, this console one",
          "line 5: cue list 1 (2 cues) not taken: this console has one cue list",
          "line 9: cue list 3 (1 cue) not taken: this console has one cue list"},
         2,
         3},
        {"list 1 chosen, with its own decisions",
         lists,
         1,
         {10, 6000},
         {"line 2: cue list 2 (2 cues) not taken: this console has one cue list",
          "line 8: channel above 512 skipped (this console has 512 channels)"},
         2,
         3},
        {"a list the file does not hold: the first", lists, 7, {10, 30}, {}, 2, 3},
        {"not a list number",
         File("CUE 1 A\r\nCUE 2\r\n"),
         0,
         {20},
         {"line 2: cue 1 of list A skipped: not a cue list number"},
         0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TImported r = Import(c.text, TAsciiImportOptions{TAsciiTarget::NewShow, c.chosen});
        EXPECT_EQ(CueNumbers(*r.show), c.numbers) << r.report;
        ExpectLines(r, c.lines);
        EXPECT_EQ(r.counts.cueListsSkipped, c.listsSkipped);
        EXPECT_EQ(r.counts.cuesSkipped, c.cuesSkipped);
        EXPECT_EQ(r.counts.cues, static_cast<int>(c.numbers.size()));
    }
    // A decision on a cue of a list not taken is not the show's.
    EXPECT_EQ(Import(lists).report.find("channel above 512"), std::string::npos);
}

// ---- How the file's cues land on a show with tracking

// A show as the cue editor leaves it: cue 1 a Preset of channels 1 to 4 at 50 %, cues 2
// to 8 Track cues, cue 3 with channel 2 hard at 30 %, everything else tracked.
std::unique_ptr<TShow> TrackingShow()
{
    auto show = std::make_unique<TShow>();
    std::vector<test::TCueSetup> cues{{10, kCuePreset, {{1, 50}, {2, 50}, {3, 50}, {4, 50}}}};
    for (int n = 2; n <= 8; ++n)
        cues.push_back({static_cast<std::uint16_t>(n * 10), kCueTrack, n == 3 ? std::vector<std::pair<int, int>>{{2, 30}}
                                                                             : std::vector<std::pair<int, int>>{}});
    test::SetCues(show->cueList, cues);
    return show;
}

// What the file's cues name: cue number (tenths) -> channel -> percent.
using TFileLevels = std::map<int, std::map<int, int>>;

// The file's levels typed into the cue editor one cue after the other, in tracking mode:
// a cue the show has is picked, a cue it has not is made by Insert Cue (Track); each
// level that differs from what the cue shows is typed (SetLevel).
TCueList TypedIntoTheCueEditor(const TCueList& start, const TFileLevels& file)
{
    TCueList list;
    list.Assign(start);
    list.cueOnlyMode = false;
    for (const auto& [number, levels] : file) {
        int at = 0;
        for (int k = 1; k <= list.count && at == 0; ++k)
            if (list.cue(k).number == number)
                at = k;
        if (at == 0)
            EXPECT_TRUE(list.InsertCue(static_cast<std::uint16_t>(number), kCueTrack));
        else
            list.current = static_cast<std::uint16_t>(at);
        for (const auto& [channel, percent] : levels)
            if (list.currentCue().levels[channel - 1] != PercentToLevel(percent))
                list.SetLevel(list.currentCue(), channel, PercentToLevel(percent));
    }
    return list;
}

std::string FileOf(const TFileLevels& file)
{
    std::string body;
    for (const auto& [number, levels] : file) {
        body += "Cue " + std::to_string(number / 10) + (number % 10 ? "." + std::to_string(number % 10) : "") +
                "\r\n  Chan";
        for (const auto& [channel, percent] : levels)
            body += " " + std::to_string(channel) + "/" + std::to_string(percent);
        body += "\r\n";
    }
    return File(body);
}

const TCueRecord& CueNumbered(const TShow& show, int number)
{
    for (int k = 1; k <= show.cueList.count; ++k)
        if (show.cueList.cue(k).number == number)
            return show.cueList.cue(k);
    ADD_FAILURE() << "no cue " << number;
    return show.cueList.cue(1);
}

TEST(UsittAsciiLanding, AsMovesTheCuesLandAsTheCueEditorWouldTypeThem)
{
    const auto open = TrackingShow();
    const TFileLevels file = {
        {30, {{1, 50}, {2, 80}, {3, 50}, {4, 50}}},          // moves channel 2 from its 30 to 80
        {35, {{1, 50}, {2, 80}, {3, 50}, {4, 50}, {5, 100}}}, // a cue the show has not: channel 5 comes up
        {60, {{1, 50}, {2, 80}, {3, 50}, {4, 20}}},          // channel 4 down; channel 5 not named
    };
    const TImported r = Import(FileOf(file), TAsciiImportOptions{TAsciiTarget::OpenShow}, open.get());
    const TCueList expected = TypedIntoTheCueEditor(open->cueList, file);
    ASSERT_EQ(r.show->cueList.count, expected.count) << r.report;
    for (int k = 1; k <= expected.count; ++k) {
        SCOPED_TRACE("cue " + std::to_string(expected.cue(k).number));
        EXPECT_EQ(r.show->cueList.cue(k).number, expected.cue(k).number);
        EXPECT_EQ(r.show->cueList.cue(k).type, expected.cue(k).type);
        EXPECT_EQ(r.show->cueList.cue(k).levels, expected.cue(k).levels);
        EXPECT_EQ(r.show->cueList.cue(k).hardMask, expected.cue(k).hardMask);
    }
    // Cue by cue: every level the file names is there, and what the file does not change
    // stays as it was: the cue's type, its tracked levels, and what it does not name.
    for (const auto& [number, levels] : file)
        for (const auto& [channel, percent] : levels)
            EXPECT_EQ(CueNumbered(*r.show, number).levels[channel - 1], PercentToLevel(percent))
                << "cue " << number << " channel " << channel;
    const TCueRecord& three = CueNumbered(*r.show, 30);
    EXPECT_EQ(three.type, kCueTrack);
    EXPECT_FALSE(TCueList::IsHard(three, 1)); // 50 as it tracked: still tracked
    EXPECT_TRUE(TCueList::IsHard(three, 2));
    const TCueRecord& added = CueNumbered(*r.show, 35);
    EXPECT_EQ(added.type, kCueTrack);
    EXPECT_FALSE(TCueList::IsHard(added, 2)); // tracked from cue 3
    EXPECT_TRUE(TCueList::IsHard(added, 5));
    EXPECT_EQ(CueNumbered(*r.show, 60).levels[4], PercentToLevel(100)); // channel 5 keeps what it tracks
    EXPECT_EQ(CueNumbered(*r.show, 80).levels[3], PercentToLevel(20)); // and the moves track on
    EXPECT_EQ(CueNumbered(*r.show, 10), open->cueList.cue(1));        // before the first move: as it was
}

TEST(UsittAsciiLanding, AsTheFileGivesThemEachCueIsAPresetOfTheFilesLevels)
{
    const auto open = TrackingShow();
    const TFileLevels file = {{30, {{1, 50}, {2, 80}}}, {35, {{5, 100}}}};
    const TImported r = Import(FileOf(file), TAsciiImportOptions{TAsciiTarget::OpenShow, 0, TAsciiLanding::AsFile},
                               open.get());
    for (const auto& [number, levels] : file) {
        SCOPED_TRACE(number);
        const TCueRecord& cue = CueNumbered(*r.show, number);
        EXPECT_EQ(cue.type, kCuePreset);
        for (int c = 1; c <= kChannels; ++c) {
            const auto named = levels.find(c);
            EXPECT_EQ(cue.levels[c - 1], named == levels.end() ? 0 : PercentToLevel(named->second)) << c;
        }
    }
    // The Track cues after them follow the Preset's levels, as the editor retracks.
    EXPECT_EQ(CueNumbered(*r.show, 40).levels[0], 0);
    EXPECT_EQ(CueNumbered(*r.show, 40).levels[4], PercentToLevel(100));
    EXPECT_EQ(r.show->cueList.count, 9);
}

TEST(UsittAsciiLanding, WhereTheFileGoesChoosesTheLandingUnlessOneIsChosen)
{
    const TAsciiFile plain = ReadUsittAscii(File("CUE 1\r\n"));
    const TAsciiFile whole = ReadUsittAscii(File("CLEAR ALL\r\nCUE 1\r\n"));
    using L = TAsciiLanding;
    EXPECT_EQ(AsciiLandingOf(plain, {TAsciiTarget::OpenShow}), L::Moves);
    EXPECT_EQ(AsciiLandingOf(plain, {TAsciiTarget::NewShow}), L::AsFile);
    EXPECT_EQ(AsciiLandingOf(whole, {TAsciiTarget::OpenShow}), L::AsFile);
    EXPECT_EQ(AsciiLandingOf(plain, {TAsciiTarget::OpenShow, 0, L::AsFile}), L::AsFile);
    EXPECT_EQ(AsciiLandingOf(whole, {TAsciiTarget::NewShow, 0, L::Moves}), L::Moves);
    EXPECT_STREQ(AsciiLandingText(L::Moves), "as moves on this show's cues");
    EXPECT_STREQ(AsciiLandingText(L::AsFile), "as the file gives them");
    // As moves, fields the file does not give stay as the show has them.
    auto open = TrackingShow();
    open->cueList.cue(3).name = "Kept";
    open->cueList.cue(3).timeUp = 55;
    const TImported r = Import(File("CUE 3\r\nDOWN 4\r\n"), TAsciiTarget::OpenShow, open.get());
    EXPECT_EQ(CueNumbered(*r.show, 30).name, "Kept");
    EXPECT_EQ(CueNumbered(*r.show, 30).timeUp, 55);
    EXPECT_EQ(CueNumbered(*r.show, 30).timeDown, 40);
}

// A tracking console writes which channels move in a cue ($$ChanMove) beside the levels
// the cue holds (CHAN): the cue comes in as a Track cue, hard where it moves, in both
// landings; where tracking does not give the file's levels the report says so.
TEST(UsittAsciiLanding, AMakersChanMoveCueTracksAndSaysWhereItDiffers)
{
    const std::string text = "IDENT 3:0\n"
                             "MANUFACTURER Nordlicht\n"
                             "CUE 1\n CHAN 1/50 2/50 3/100\n $$ChanMove 1 2 3\n"
                             "CUE 2\n CHAN 1/50 2/75 3/100\n $$ChanMove 2\n"
                             "CUE 3\n CHAN 1/50 2/75 4/100\n $$ChanMove 4\n" // channel 3 goes out in CHAN only
                             "ENDDATA\n";
    const std::string said = "line 9: cue 3: its tracked levels differ from its CHAN levels on channel 3 ($$CHANMOVE "
                             "names the channels that move; the others track the cue before it)";
    const auto open = TrackingShow();
    for (const TAsciiLanding landing : {TAsciiLanding::AsFile, TAsciiLanding::Moves}) {
        for (const TAsciiTarget target : {TAsciiTarget::NewShow, TAsciiTarget::OpenShow}) {
            SCOPED_TRACE(std::string(AsciiLandingText(landing)) + (target == TAsciiTarget::NewShow ? ", new" : ""));
            const TImported r = Import(text, TAsciiImportOptions{target, 0, landing}, open.get());
            ExpectLines(r, {said});
            const TCueRecord& two = CueNumbered(*r.show, 20);
            EXPECT_EQ(two.type, kCueTrack);
            EXPECT_TRUE(TCueList::IsHard(two, 2));
            EXPECT_FALSE(TCueList::IsHard(two, 1));
            EXPECT_EQ(two.levels[1], PercentToLevel(75));
            EXPECT_EQ(two.levels[2], PercentToLevel(100)); // tracked, as CHAN gives it
            EXPECT_EQ(CueNumbered(*r.show, 30).levels[2], PercentToLevel(100));
            EXPECT_EQ(CueNumbered(*r.show, 30).levels[3], PercentToLevel(100));
            EXPECT_EQ(r.counts.otherMakers, 0);
        }
    }
}

// ---- Text

TEST(UsittAsciiText, Utf8IsConvertedAndTheTextThisConsoleHoldsBestIsTaken)
{
    const struct {
        const char* name;
        std::string text;
        std::string cueName;
        std::vector<std::string> lines;
        int replaced;
    } cases[] = {
        {"UTF-8",
         File("CUE 1\r\nTEXT Gr\xC3\xB6\xC3\x9F"
              "e\r\n"),
         "Gr\xF6\xDF"
         "e",
         {"line 1: the file is in UTF-8: its texts are converted to this console's characters (Latin-1)"},
         0},
        {"a character Latin-1 has not",
         File("CUE 1\r\nTEXT Licht \xE2\x86\x92 B\xC3\xBChne\r\n"),
         "Licht ? B\xFChne",
         {"line 3: cue 1: 1 character this console cannot hold (\xE2\x86\x92) written as ?"},
         1},
        {"Latin-1 stays as it is", File("CUE 1\r\nTEXT Caf\xE9\r\n"), "Caf\xE9", {}, 0},
        {"the Unicode twin holds more",
         File("CUE 1\r\nTEXT Grosse\r\n$$UText Gr\xC3\xB6\xC3\x9F"
              "e\r\n"),
         "Gr\xF6\xDF"
         "e",
         {"line 4: cue 1: the Unicode text ($$UTEXT) taken rather than TEXT: this console holds it more exactly"},
         0},
        {"TEXT holds more",
         File("CUE 1\r\nTEXT Shomei\r\n$$TEXT \xE7\x85\xA7\xE6\x98\x8E\r\n"),
         "Shomei",
         {"line 3: cue 1: TEXT taken rather than the Unicode text ($$TEXT): this console cannot hold 2 of its "
          "characters"},
         0},
        {"the same text twice says nothing", File("CUE 1\r\nTEXT Blue\r\n$$UText Blue\r\n"), "Blue", {}, 0},
        {"only the Unicode text", File("CUE 1\r\n$$UText \xC3\x89t\xC3\xA9\r\n"), "\xC9t\xE9", {}, 0},
        {"lowercase, CR line ends, a sub's text",
         "ident 3:0\rsub 1 1\r$$utext \xC3\x85ngstr\xC3\xB6m\rcue 1\r",
         "",
         {},
         0},
        {"cut after converting",
         File("CUE 1\r\nTEXT \xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
              "\xC3\xA4\xC3\xA4\r\n"),
         std::string(10, '\xE4'),
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TImported r = Import(c.text);
        ASSERT_GE(r.show->cueList.count, 1) << r.report;
        EXPECT_EQ(r.show->cueList.cue(1).name.str(), c.cueName);
        ExpectLines(r, c.lines);
        EXPECT_EQ(r.counts.charactersReplaced, c.replaced);
        EXPECT_EQ(r.report.find("name cut"), std::string::npos);
        EXPECT_EQ(r.counts.otherMakers, 0) << "a Unicode text is taken, not skipped";
    }
    EXPECT_EQ(Import(cases[7].text).show->sub(1, 1).Name.str(), "\xC5ngstr\xF6m");
    // What the preview shows of the file is UTF-8 whatever the file is.
    EXPECT_EQ(ReadUsittAscii("IDENT 3:0\nMANUFACTURER Caf\xE9\n").manufacturer, "Caf\xC3\xA9");
    EXPECT_EQ(ReadUsittAscii("IDENT 3:0\nMANUFACTURER Caf\xC3\xA9\n").manufacturer, "Caf\xC3\xA9");
}

// ---- What this console has no place for: counted by what it is

TEST(UsittAsciiLosses, EachKindHasItsCountAndAPlainLine)
{
    const struct {
        const char* body;
        const char* line;
        int TAsciiCounts::*count;
    } cases[] = {
        {"$Chase 1\r\n$$Step 1 1/50\r\n$$Step 2 2/50\r\n", "line 2: chase 1 (2 steps) not taken: no chase import",
         &TAsciiCounts::chases},
        {"$Chase 3\r\n$Cue 1\r\nCHAN 1/50\r\n$Cue 2\r\nCUE 1\r\n",
         "line 2: chase 3 (2 steps) not taken: no chase import", &TAsciiCounts::chases},
        {"$Effect 4\r\n", "line 2: effect 4 not taken: no chase import", &TAsciiCounts::chases},
        {"$MasterPage 2\r\nCHAN 1/50\r\n", "line 2: master page 2 not taken: no master page import",
         &TAsciiCounts::masterPages},
        {"$SubPage 1\r\n", "line 2: sub page 1 not taken: no sub page import", &TAsciiCounts::masterPages},
        {"$Independent 3\r\n", "line 2: independent 3 not taken: this console has no independents",
         &TAsciiCounts::independents},
        {"GROUP 1\r\n", "line 2: GROUP skipped with its lines: this console has no groups", &TAsciiCounts::groups},
        {"SET RATE 5\r\n", "line 2: SET skipped: no console settings are taken", &TAsciiCounts::settings},
        {"$CueList 2\r\nTEXT Main\r\nCUE 1\r\n", "line 2: cue list 2 taken: the only cue list in the file",
         &TAsciiCounts::cueLists},
        {"CUE 1\r\nPART 1\r\nCHAN 1/50\r\nPART 2\r\nCHAN 2/50\r\n",
         "line 2: cue 1: its 2 parts joined into one cue (this console has no multipart cues of its own)",
         &TAsciiCounts::parts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const TImported r = Import(File(c.body));
        ExpectLines(r, {c.line});
        EXPECT_GE(r.counts.*c.count, 1);
        EXPECT_EQ(r.counts.valuesSkipped, 0) << r.report;
    }
    // A chase's $CUE steps are not this console's cues; the CUE after them is.
    EXPECT_EQ(Import(File(cases[1].body)).show->cueList.count, 1);
    // The cues after a maker's list announcement are that list's, and taken.
    EXPECT_EQ(Import(File(cases[8].body)).show->cueList.count, 1);
    EXPECT_EQ(AsciiCountsLine(Import(File(std::string(cases[0].body) + cases[3].body + cases[5].body)).counts),
              "Taken: 0 cues, 0 subs, 0 patch entries, 0 own records; skipped: 1 chase or effect, 1 master or sub "
              "page, 1 independent.");
}

TEST(UsittAsciiLosses, AMultipartCueSaysWhatItsPartsReplace)
{
    const TImported r = Import(File("CUE 5\r\nUP 5\r\nPART 1\r\nUP 3\r\nCHAN 1/50 2/50\r\nPART 2\r\nUP 4\r\n"
                                    "CHAN 1/70 3/10\r\nPART 3\r\nCHAN 2/20\r\n"));
    ExpectLines(r, {"line 5: cue 5: its own UP time replaced by part 1's (this console keeps one UP time a cue)",
                    "line 8: cue 5: UP time of part 2 dropped (the cue keeps its first)",
                    "line 2: cue 5: channels 1, 2 given in two parts: the later level is kept",
                    "line 2: cue 5: its 3 parts joined into one cue (this console has no multipart cues of its own)"});
    const TCueRecord& cue = r.show->cueList.cue(1);
    EXPECT_EQ(cue.timeUp, 30);
    EXPECT_EQ(cue.levels[0], PercentToLevel(70));
    EXPECT_EQ(cue.levels[1], PercentToLevel(20));
    EXPECT_EQ(r.counts.parts, 3);
}

// ---- Cue lists in every form real files use

TEST(UsittAsciiCueLists, EveryFormIsOfferedWithItsKindAndSize)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> choices;
        int chosen;               // --cue-list; 0: the first that is not a chaser
        std::vector<int> numbers; // the cues taken
        std::vector<std::string> lines;
    } cases[] = {
        {"the list after the cue number",
         File("Cue 1 1\r\nCue 2 1\r\nCue 7 2\r\n"),
         {"List 1: cue list, 2 cues", "List 2: cue list, 1 cue"},
         2,
         {70},
         {"line 2: cue list 1 (2 cues) not taken: this console has one cue list"}},
        {"$CueList announces the list of the CUE records after it",
         "ident 3:0\r$cuelist 1\rcue 1\rchan 1/50\r$CueList 2\rText Act two\rcue 1\rcue 5\renddata\r",
         {"List 1: cue list, 1 cue", "List 2: cue list, 2 cues"},
         2,
         {10, 50},
         {"line 5: cue list 2 taken: the file holds 2 cue lists, this console one"}},
        {"$Cue LIST N does the same",
         File("$Cue LIST 3\r\nCue 4\r\nCue 4.5\r\n"),
         {"List 3: cue list, 2 cues"},
         0,
         {40, 45},
         {"line 2: cue list 3 taken: the only cue list in the file"}},
        {"$SEQUENCE N with its $CUE N x steps",
         File("! two sequences\r\n$SEQUENCE 1\r\nTEXT Main\r\n$CUE 1 1\r\nCHAN 1/50\r\nUP 3\r\n$CUE 1 2\r\n"
              "$SEQUENCE 4\r\n$CUE 4 10\r\nCHAN 2/H80\r\n"),
         {"List 1: sequence, 2 cues", "List 4: sequence, 1 cue"},
         4,
         {100},
         {"line 3: sequence 1 (2 cues) not taken: this console has one cue list",
          "line 9: sequence 4 taken: the file holds 2 cue lists, this console one"}},
        {"a list announced without cues is said, not offered",
         File("$CueList 9\r\nText Spare\r\nCue 1 1\r\n"),
         {"List 1: cue list, 1 cue"},
         0,
         {10},
         {"line 2: cue list 9 (Spare) holds no cues"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TAsciiFile file = ReadUsittAscii(c.text);
        std::vector<std::string> choices;
        for (const TAsciiCueList& list : file.cueLists)
            choices.push_back(AsciiListChoiceText(list));
        EXPECT_EQ(choices, c.choices);
        const TImported r = Import(c.text, TAsciiImportOptions{TAsciiTarget::NewShow, c.chosen});
        EXPECT_EQ(CueNumbers(*r.show), c.numbers) << r.report;
        ExpectLines(r, c.lines);
        EXPECT_EQ(r.counts.otherMakers, 0) << r.report;
    }
    // The steps of a sequence are read as cues: their levels and times too.
    const TImported seq = Import(std::string(cases[3].text), TAsciiImportOptions{TAsciiTarget::NewShow, 1});
    EXPECT_EQ(seq.show->cueList.cue(1).levels[0], PercentToLevel(50));
    EXPECT_EQ(seq.show->cueList.cue(1).timeUp, 30);
}

// A sequence that is a chaser (a step time, or its maker calls it a chase) becomes a chase
// effect when it fits one; otherwise the report says why not.
TEST(UsittAsciiCueLists, AChaserBecomesAChaseEffectWhenItFits)
{
    std::string steps;
    for (int s = 1; s <= 4; ++s)
        steps += "$CUE 7 " + std::to_string(s) + "\r\nCHAN " + std::to_string(s) + "/100 " + std::to_string(s + 4) +
                 "/H40\r\n";
    const std::string fits = File("CUE 1\r\nCHAN 1/50\r\n$SEQUENCE 7\r\nTEXT Rain\r\n$$STEPTIME 0.5\r\n" + steps);
    auto open = std::make_unique<TShow>();
    open->effects[0].StepCount = 2; // effect 1 is in use: the chaser takes effect 2
    const TImported r = Import(fits, TAsciiImportOptions{TAsciiTarget::OpenShow}, open.get());
    ExpectLines(r, {"line 4: chaser 7 (4 steps) taken as effect 2, a Forward chase of 4 steps"});
    const TEffect& e = r.show->effects[1];
    EXPECT_EQ(e.Name, "Rain");
    EXPECT_EQ(e.StepCount, 4);
    EXPECT_EQ(e.EffectTime, 5);
    EXPECT_EQ(e.EffectType, kEffectForward);
    EXPECT_EQ(e.Entries[0], (TEffectEntry{1, 255, 1}));
    EXPECT_EQ(e.Entries[1], (TEffectEntry{5, 0x40, 1}));
    EXPECT_EQ(e.Entries[7], (TEffectEntry{8, 0x40, 4}));
    EXPECT_EQ(e.Entries[8], TEffectEntry{});
    EXPECT_EQ(r.show->cueList.count, 1); // the cue list taken is list 1, not the chaser
    EXPECT_EQ(r.counts.chaseEffects, 1);
    // Into the effect chosen, whatever it holds.
    EXPECT_EQ(Import(fits, TAsciiImportOptions{TAsciiTarget::OpenShow, 0, TAsciiLanding::Default, 1}, open.get())
                  .show->effects[0]
                  .StepCount,
              4);

    const struct {
        const char* name;
        std::string text;
        const char* line;
    } misfits[] = {
        {"more steps than an effect holds",
         [] {
             std::string t = "$SEQUENCE 3\r\n$$Chaser\r\n";
             for (int s = 1; s <= 101; ++s)
                 t += "$CUE 3 " + std::to_string(s) + "\r\nCHAN 1/100\r\n";
             return File(t);
         }(),
         "line 2: chaser 3 (101 steps) not taken: an effect holds 100 steps"},
        {"steps of different times",
         File("$SEQUENCE 3\r\n$CUE 3 1\r\n$$STEPTIME 1\r\nCHAN 1/100\r\n$CUE 3 2\r\n$$STEPTIME 2\r\nCHAN 2/100\r\n"),
         "line 2: chaser 3 (2 steps) not taken: its steps have different times, and an effect has one"},
        {"more levels than an effect holds",
         [] {
             std::string t = "$SEQUENCE 3\r\n$$StepTime 1\r\n";
             for (int s = 1; s <= 2; ++s) {
                 t += "$CUE 3 " + std::to_string(s) + "\r\n";
                 for (int c = 1; c <= 256; c += 8) {
                     t += "CHAN";
                     for (int k = c; k < c + 8; ++k)
                         t += " " + std::to_string(k) + "/50";
                     t += "\r\n";
                 }
             }
             return File(t);
         }(),
         "line 2: chaser 3 (2 steps) not taken: an effect holds 496 levels"},
    };
    for (const auto& m : misfits) {
        SCOPED_TRACE(m.name);
        const TImported miss = Import(m.text, TAsciiImportOptions{TAsciiTarget::NewShow});
        ExpectLines(miss, {m.line});
        EXPECT_EQ(miss.counts.chases, 1);
        EXPECT_FALSE(IsDefinedEffect(miss.show->effects[0]));
    }
}

// ---- What this console has no place for, each by what it is

TEST(UsittAsciiLosses, MakersRecordsAreCountedByWhatTheyAre)
{
    // In the manner of a large console's export: master pages with their items, independents,
    // groups of both kinds, a fixture patch beside the standard patch, curves and
    // personalities, and cues with waits and follow-ons.
    const std::string text = "Ident 3:0\r\n"
                             "Patch 1 1<1@100 2<2@100\r\n"
                             "$MastPage 1\r\n$MastPageItem 1 Cue 1\r\n$MastPageItem 2 Group 5\r\n"
                             "$MasterPage 2\r\n$MastPageItem 1 Sub 1\r\n"
                             "$SpecialFunction 1\r\n Chan 5/100\r\n"
                             "$SpecialFunction 2\r\n $$Mode Toggle\r\n"
                             "Group 5\r\n Chan 1/50\r\n"
                             "$Group 6\r\n Chan 2/50\r\n"
                             "$Patch 1 1 3\r\n$Patch 7 101 3\r\n$Patch 9 120 3\r\n"
                             "$Curve 2\r\n $$Point 0@0 100@100\r\n"
                             "$Personality 3\r\n"
                             "Cue 1\r\n $$Wait 0\r\n Followon 0\r\n"
                             "Cue 2\r\n $$Wait 2.5\r\n"
                             "Cue 3\r\n Followon 1:00\r\n"
                             "EndData\r\n";
    const TImported r = Import(text);
    ExpectLines(r, {"line 3: master page 1 (2 items) not taken: no master page import",
                    "line 6: master page 2 (1 item) not taken: no master page import",
                    "line 8: independent 1, which holds channels, not taken: this console has no independents",
                    "line 10: independent 2 not taken: this console has no independents",
                    "line 12: GROUP skipped with its lines: this console has no groups",
                    "line 14: $GROUP skipped with its lines: this console has no groups",
                    "lines 16, 17, 18: fixture patch ($PATCH) skipped: this console patches dimmers, not fixtures",
                    "lines 16, 17, 18: channels 7, 9 are patched by the fixture patch records only: the PATCH lines "
                    "do not patch them",
                    "line 19: curve 2 ($CURVE) not taken: no curve import (this console's curves are its profiles)",
                    "line 21: personality 3 ($PERSONALITY) not taken: this console has no fixture personalities",
                    "line 26: cue 2: its wait of 2.5 s ($$WAIT) not taken: this console has no wait times",
                    "line 28: cue 3: its follow-on of 60 s (FOLLOWON) not taken: this console has no follow-on "
                    "times"});
    const TAsciiCounts& c = r.counts;
    EXPECT_EQ(c.masterPages, 2);
    EXPECT_EQ(c.independents, 2);
    EXPECT_EQ(c.independentsWithChannels, 1);
    EXPECT_EQ(c.groups, 2);
    EXPECT_EQ(c.fixturePatches, 3);
    EXPECT_EQ(c.curves, 1);
    EXPECT_EQ(c.personalities, 1);
    EXPECT_EQ(c.cueWaits, 2); // the zero wait and follow-on lose nothing
    EXPECT_EQ(c.otherMakers, 0) << r.report;
    EXPECT_EQ(r.report.substr(r.report.rfind("Taken:")),
              "Taken: 3 cues, 0 subs, 2 patch entries, 0 own records; skipped: 2 cue waits and follow-ons, "
              "2 groups, 2 master and sub pages, 2 independents, 3 fixture patch records, 1 curve, 1 personality.\n");
    // Keywords are said whole, never cut at the 10 characters that are compared.
    ExpectLines(Import(File("$FrobnicateAll 1\r\nCUE 1\r\n$$VeryLongMakerKeyword 3\r\n")),
                {"line 2: another maker's keyword $FROBNICATEALL skipped with its record",
                 "line 4: another maker's keyword $$VERYLONGMAKERKEYWORD skipped"});
}

// ---- Texts in every encoding real files use

TEST(UsittAsciiText, MixedEncodingsUnicodeTwinsAndUtf16AreRead)
{
    const auto utf16 = [](const std::string& ascii, bool big) {
        std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
        // The ASCII text with "é" (U+00E9) for every '~'.
        for (char c : ascii) {
            const unsigned u = c == '~' ? 0xE9 : static_cast<unsigned char>(c);
            bytes += big ? std::string{'\0', static_cast<char>(u)} : std::string{static_cast<char>(u), '\0'};
        }
        return bytes;
    };
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> names; // of the cues, in order
        std::vector<std::string> lines;
    } cases[] = {
        {"UTF-8 and Latin-1 lines in one file",
         File("CUE 1\r\nTEXT Entr\xC3\xA9\x65\r\nCUE 2\r\nTEXT Caf\xE9\r\n"),
         {"Entr\xE9\x65", "Caf\xE9"},
         {"line 1: the file mixes UTF-8 (first on line 3) and another code page (first on line 5): each text is "
          "read in the encoding its line shows"}},
        {"$$UText as UTF-16 code units in hex",
         File("CUE 1\r\nTEXT Groesse\r\n$$UText 0047007200f600df0065\r\n"),
         {"Gr\xF6\xDF\x65"},
         {"line 4: cue 1: the Unicode text ($$UTEXT) taken rather than TEXT: this console holds it more exactly"}},
        {"UTF-16, little-endian",
         utf16("IDENT 3:0\r\nCUE 1\r\nTEXT Entr~e\r\nENDDATA\r\n", false),
         {"Entr\xE9\x65"},
         {"line 1: the file is in UTF-16 (little-endian): its texts are converted to this console's characters "
          "(Latin-1)"}},
        {"UTF-16, big-endian, CR line ends",
         utf16("IDENT 3:0\rCUE 1\rTEXT Caf~\rCUE 2\r", true),
         {"Caf\xE9", ""},
         {"line 1: the file is in UTF-16 (big-endian): its texts are converted to this console's characters "
          "(Latin-1)"}},
        {"a tab inside a name",
         File("CUE 1\r\nTEXT Blue\twash\r\n"),
         {"Blue wash"},
         {"line 3: cue 1: 1 tab or control character in its name replaced by spaces"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TImported r = Import(c.text);
        std::vector<std::string> names;
        for (int k = 1; k <= r.show->cueList.count; ++k)
            names.push_back(r.show->cueList.cue(k).name.str());
        EXPECT_EQ(names, c.names) << r.report;
        ExpectLines(r, c.lines);
    }
}

// ---- No silent decisions

TEST(UsittAsciiMapping, WhatIsNotAsTheStandardSaysIsSaid)
{
    const struct {
        const char* body;
        const char* line;
    } cases[] = {
        {"CUE 1\r\nDOWN 1:99\r\n", "line 3: cue 1: DOWN time \"1:99\" is not a time"},
        {"CUE 1\r\nUP 1:5\r\n", "line 3: cue 1: UP time \"1:5\" is not a time"},
        {"CUE 1\r\nTEXT One\r\nTEXT Two\r\n", "lines 3, 4: cue 1: TEXT given twice: the later one is taken"},
        {"CUE 1\r\nPART 0\r\n", "line 3: cue 1: PART 0 is not a part number 1 to 99: its lines are joined into the "
                                "cue all the same"},
        {"CUE 1\r\nPART -1\r\n", "line 3: cue 1: PART -1 is not a part number 1 to 99: its lines are joined into "
                                 "the cue all the same"},
        {"CUE 1\r\nPART 100000\r\n", "line 3: cue 1: PART 100000 is not a part number 1 to 99: its lines are "
                                     "joined into the cue all the same"},
        {"CUE 1\r\nPART 2\r\nCHAN 1/50\r\nPART 2\r\n",
         "line 5: cue 1: PART 2 given twice: the lines of both are joined into the cue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ExpectLines(Import(File(c.body)), {c.line});
    }
    EXPECT_EQ(Import(File("CUE 1\r\nTEXT One\r\nTEXT Two\r\n")).show->cueList.cue(1).name, "Two");
    EXPECT_EQ(Import(File("CUE 1\r\nDOWN 1:05.5\r\n")).show->cueList.cue(1).timeDown, 655);
}

// ---- CLEAR follows where the file goes

TEST(UsittAsciiClear, ANewShowCarriesItOutTheOpenShowSaysWhy)
{
    const struct {
        const char* body;
        TAsciiTarget target;
        const char* line;               // nullptr: no CLEAR line in the report
        int page1Dimmer1, page2Dimmer1; // the channel dimmer 1 of each page is patched to
    } cases[] = {
        {"CLEAR ALL\r\nCLEAR PATCH\r\n", TAsciiTarget::NewShow, nullptr, 0, 0},
        {"CLEAR PATCH 2\r\n", TAsciiTarget::NewShow, nullptr, 1, 0},
        {"CLEAR ALL\r\n", TAsciiTarget::NewShow, nullptr, 1, 1},
        {"CLEAR PATCH 3\r\n", TAsciiTarget::NewShow,
         "line 2: CLEAR PATCH 3 not carried out: this console has two patch pages", 1, 1},
        {"CLEAR PATCH\r\n", TAsciiTarget::OpenShow,
         "line 2: CLEAR PATCH not carried out: the import goes into the open show", 1, 1},
        {"Clear All\r\n", TAsciiTarget::OpenShow,
         "line 2: CLEAR All not carried out: the import goes into the open show", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto open = std::make_unique<TShow>(); // unity patch on both pages
        const TImported r = Import(File(c.body), c.target, open.get());
        if (c.line != nullptr)
            ExpectLines(r, {c.line});
        else
            EXPECT_EQ(r.report.find("CLEAR"), std::string::npos) << r.report;
        EXPECT_EQ(r.show->patch(1).dimmer(1).Channel, c.page1Dimmer1);
        EXPECT_EQ(r.show->patch(2).dimmer(1).Channel, c.page2Dimmer1);
    }
    // Only CLEAR ALL before any data makes the file a whole show.
    EXPECT_TRUE(ReadUsittAscii("IDENT 3:0\nMANUFACTURER X\nCLEAR ALL\nCUE 1\n").clearsAll);
    EXPECT_FALSE(ReadUsittAscii("IDENT 3:0\nCUE 1\nCLEAR ALL\n").clearsAll);
    EXPECT_FALSE(ReadUsittAscii("IDENT 3:0\nCLEAR PATCH\n").clearsAll);
}

// ---- Our own files: what the standard cannot say

TEST(UsittAsciiOwnFiles, WhatTheStandardCannotSayTravelsInOurKeywords)
{
    auto show = std::make_unique<TShow>();
    TPatch& page = show->patch(1);
    page.dimmer(1) = {600, 100, 0, false, false}; // a channel above 512
    page.dimmer(2) = {5, 200, 0, false, false};   // a level above 100
    page.dimmer(3) = {kParkedChannel, 180, 0, true, true};
    page.dimmer(600) = {0, 255, 0, false, false}; // unpatched, at a level no screen makes
    for (int n : {30, 10, 10, 12000}) {           // out of order, 1.0 twice, 1200.0
        TCueRecord cue = TCueList::MakeEmptyCue();
        cue.number = static_cast<std::uint16_t>(n);
        cue.link = 65535;
        cue.macro = 4000;
        const int k = ++show->cueList.count;
        show->cueList.cue(k) = cue;
    }
    show->cueList.current = 1;
    show->quorvel.devices[2].type = 1;
    show->quorvel.devices[2].spare[0] = 0xBEEF;
    const std::string notes = "Act 1\r\nGobo: \xE9toile";
    const std::string text = ExportUsittAscii(*show, {.notes = &notes});
    for (const char* line :
         {"\r\nPATCH 1 4<4@100 ", "\r\n$$LUMORARAWPATCH 1 1/600/100 2/5/200\r\n", "\r\n$$LUMORAPARK 1 3/180\r\n",
          "\r\n$$LUMORALEVEL 1 600/255\r\n", "\r\nCUE 3\r\n$$LUMORASLOT 1\r\n", "\r\nCUE 1200\r\n$$LUMORASLOT 4\r\n",
          "\r\nLINK 6553.5\r\n", "\r\n$$LUMORAMACRO 4000\r\n", "\r\n$LUMORANOTES\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    test::TRecordingUi ui;
    for (const TAsciiTarget target : {TAsciiTarget::NewShow, TAsciiTarget::OpenShow}) {
        TEditorState state(ui);
        state.globals.notes = "the open show's";
        const TAsciiFile file = ReadUsittAscii(text);
        std::vector<TAsciiNote> decisions = file.notes;
        TAsciiCounts counts = file.counts;
        ApplyUsittAscii(state, file, {target}, decisions, counts);
        const std::string report = AsciiReportText(decisions, counts);
        EXPECT_EQ(state.show().patches, show->patches);
        // The spare words are in the image, where a save finds them.
        EXPECT_EQ(state.image().qvSetup()[8 * kQvTypeRecordSize + 2 * kQvDeviceRecordSize + 20], 0xEF);
        if (target == TAsciiTarget::NewShow) {
            EXPECT_EQ(state.show().cueList, show->cueList);
            EXPECT_EQ(state.globals.notes, notes);
        } else {
            // Merged by number: each number once, within 0.1..999.9, and said.
            EXPECT_EQ(state.show().cueList.count, 2);
            EXPECT_NE(report.find("cue 1200 skipped: above 999.9, the highest cue number"), std::string::npos);
            EXPECT_NE(report.find("cue 1 given twice"), std::string::npos);
            EXPECT_NE(report.find("show notes not taken: they come with a new show only (the open show keeps its "
                                  "own)"),
                      std::string::npos);
            EXPECT_EQ(state.globals.notes, "the open show's");
        }
    }
    // A number given three times, the last without its place: merged by number, the last is taken.
    EXPECT_EQ(Import(File("CUE 1\r\n$$LUMORASLOT 1\r\nTEXT a\r\nCUE 1\r\n$$LUMORASLOT 2\r\nTEXT b\r\n"
                          "CUE 1\r\nTEXT c\r\n"))
                  .show->cueList.cue(1)
                  .name,
              "c");
    // Another desk's file says none of it: a cue above 999.9 is skipped as it always was.
    ExpectLines(Import(File("CUE 1200\r\nCHAN 600/50\r\nLINK 6553.5\r\n")),
                {"line 2: cue 1200 skipped: above 999.9, the highest cue number"});
    EXPECT_EQ(Import(File("CUE 1200\r\nCHAN 600/50\r\n")).report.find("channel above 512"), std::string::npos);
}

} // namespace
} // namespace lumora
