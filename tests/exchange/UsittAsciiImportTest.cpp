// USITT ASCII files as other programs write them: cue lists, UTF-8 and makers' Unicode
// texts, what another console holds that this one has no place for, CLEAR lines, and
// what the program's own files carry so that nothing of a show is lost.

#include "exchange/AsciiImportFixture.h"
#include "exchange/AsciiKeywords.h"
#include "show/EditorState.h"
#include "show/ValueHelpers.h"
#include "support/RandomShow.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace lumora {
namespace {

using test::File;
using test::Import;
using test::TImported;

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
        std::vector<int> numbers;
        for (int k = 1; k <= r.show->cueList.count; ++k)
            numbers.push_back(r.show->cueList.cue(k).number);
        EXPECT_EQ(numbers, c.numbers) << r.report;
        ExpectLines(r, c.lines);
        EXPECT_EQ(r.counts.cueListsSkipped, c.listsSkipped);
        EXPECT_EQ(r.counts.cuesSkipped, c.cuesSkipped);
        EXPECT_EQ(r.counts.cues, static_cast<int>(c.numbers.size()));
    }
    // A decision on a cue of a list not taken is not the show's.
    EXPECT_EQ(Import(lists).report.find("channel above 512"), std::string::npos);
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
        {"$Sequence 2\r\nTEXT Main\r\nCUE 1 2\r\n",
         "line 2: cue list 2's own settings ($SEQUENCE) skipped: its cues are read from their CUE records",
         &TAsciiCounts::otherMakers},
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
    // Cues a list's own settings stand before are taken.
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
    // Another desk's file says none of it: a cue above 999.9 is skipped as it always was.
    ExpectLines(Import(File("CUE 1200\r\nCHAN 600/50\r\nLINK 6553.5\r\n")),
                {"line 2: cue 1200 skipped: above 999.9, the highest cue number"});
    EXPECT_EQ(Import(File("CUE 1200\r\nCHAN 600/50\r\n")).report.find("channel above 512"), std::string::npos);
}

} // namespace
} // namespace lumora
