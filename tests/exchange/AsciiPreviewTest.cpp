// The rules of the USITT ASCII import preview, without its window.

#include "exchange/AsciiPreview.h"

#include "merge/ShowMerge.h"
#include "show/EditorState.h"
#include "support/CueFixtures.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumora {
namespace {

// One string per count row, as kind, taken and skipped, for example "Cues 2 1".
std::vector<std::string> Rows(const TAsciiPreview& p)
{
    std::vector<std::string> rows;
    for (const TAsciiCountRow& r : p.countRows())
        rows.push_back(r.kind + " " + std::to_string(r.taken) + " " + std::to_string(r.skipped));
    return rows;
}

TEST(AsciiPreview, ChoicesFollowTheFile)
{
    // Each case gives a file, the target the preview picks by itself, and the cue list choices it
    // offers.
    const struct {
        const char* text;
        TAsciiTarget target;
        std::vector<std::string> lists;
    } cases[] = {
        {"IDENT 3:0\nCUE 1\n", TAsciiTarget::OpenShow, {"List 1: cue list, 1 cue"}},
        {"IDENT 3:0\nCLEAR ALL\nCUE 1 4\nCUE 2 4\nCUE 1 2\n",
         TAsciiTarget::NewShow,
         {"List 4: cue list, 2 cues", "List 2: cue list, 1 cue"}},
        {"IDENT 3:0\nSUB 1\n", TAsciiTarget::OpenShow, {}},
    };
    // A file with only a cue goes into the open show, and a file with CLEAR ALL goes into a new
    // show with its lists offered in file order (4, then 2). A file with no cues offers no lists.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TAsciiPreview preview(ReadUsittAscii(c.text));
        EXPECT_EQ(preview.target(), c.target);
        std::vector<std::string> lists;
        for (const TAsciiCueListChoice& choice : preview.cueListChoices())
            lists.push_back(choice.text);
        EXPECT_EQ(lists, c.lists);
        // When there are lists to choose from, the preview starts on the first one offered.
        if (!preview.cueListChoices().empty()) {
            EXPECT_EQ(preview.cueList(), preview.cueListChoices().front().number);
        }
    }
}

TEST(AsciiPreview, CountsDecisionsAndTheShowFollowTheChoices)
{
    // Two cues in list 1, one in list 2, a channel above 512 under list 2's cue, a group, and a
    // chase.
    TAsciiPreview preview(ReadUsittAscii("IDENT 3:0\nCUE 1 1\nCUE 2 1\nCUE 5 2\nCHAN 600/50\nGROUP 1\n"
                                         "$Chase 1\n$$Step 1\nENDDATA\n"));
    test::TRecordingUi ui;
    TEditorState state(ui);
    preview.refresh(state.show(), state.globals.notes);
    // List 1 is taken, so one list of two is skipped, and with it cue 5. The group and the chase
    // are each skipped once, and channel 600 is not counted yet, because it belongs to the skipped
    // cue.
    EXPECT_EQ(Rows(preview), (std::vector<std::string>{"Cue lists 1 1", "Cues 2 1", "Groups 0 1",
                                                       "Chases and effects 0 1", "Subs 0 0", "Patch entries 0 0"}));
    std::vector<std::string> notTaken;
    // decisions(true) keeps only what was not taken, and each of those entries carries the
    // notTaken mark.
    for (const TAsciiDecision& d : preview.decisions(true)) {
        EXPECT_TRUE(d.notTaken);
        notTaken.push_back(d.text);
    }
    EXPECT_EQ(notTaken, (std::vector<std::string>{"line 4: cue list 2 (1 cue) not taken: this console has one cue list",
                                                  "line 6: GROUP skipped with its lines: this console has no groups",
                                                  "line 7: chase 1 (1 step) not taken: no chase import"}));
    // Without the filter, the line for the list taken is added: 3 + 1 = 4.
    EXPECT_EQ(preview.decisions(false).size(), 4u); // and the list taken, said
    // refresh works on a copy, so the shown state gets no cues.
    EXPECT_EQ(state.show().cueList.count, 0);       // worked out on a copy

    // A new choice shows only after refresh. With list 2 taken, 1 cue is taken and 2 skipped, and
    // channel 600 now falls in a taken cue, so it counts as a skipped value.
    preview.setCueList(2);
    preview.refresh(state.show(), state.globals.notes);
    EXPECT_EQ(Rows(preview)[1], "Cues 1 2");
    EXPECT_EQ(Rows(preview).back(), "Other values 0 1");
    EXPECT_EQ(preview.countsLine(), "Taken: 1 cue, 0 subs, 0 patch entries, 0 own records; skipped: 1 cue list, "
                                    "2 cues, 1 group, 1 chase or effect, 1 value.");
    EXPECT_EQ(preview.reportText().substr(preview.reportText().rfind("Taken")), preview.countsLine() + "\n");
    preview.apply(state);
    ASSERT_EQ(state.show().cueList.count, 1);
    // apply lands the single cue, CUE 5, which is held in tenths as 50.
    EXPECT_EQ(state.show().cueList.cue(1).number, 50);
}

// A show as the cue editor leaves it: cue 1 a Preset of channels 1 to 4 at 50 %, cues 2
// to 8 Track cues, cue 3 holding channel 2 hard at 30 %.
void TrackingShow(TShow& show)
{
    // Cue numbers are in tenths: 10 is cue 1, and n * 10 gives cues 2 to 8.
    std::vector<test::TCueSetup> cues{{10, kCuePreset, {{1, 50}, {2, 50}, {3, 50}, {4, 50}}}};
    for (int n = 2; n <= 8; ++n)
        cues.push_back({static_cast<std::uint16_t>(n * 10), kCueTrack, {}});
    // Index 2 is cue 3.
    cues[2].hardPercents = {{2, 30}};
    test::SetCues(show.cueList, cues);
}

// What OK will do, before OK: the landing, the report, the counts of the changes per kind
// and every change, for either landing; OK then does exactly that, Cancel nothing.
TEST(AsciiPreview, ShowsEveryChangeOkWillMake)
{
    test::TRecordingUi ui;
    TEditorState state(ui);
    TrackingShow(state.show());
    state.globals.notes = "Act 1";
    // Kept to show that refreshing the preview changes nothing and to diff against after OK.
    const auto before = std::make_unique<TShow>(state.show());
    const std::string file = "IDENT 3:0\r\nCUE 3\r\nCHAN 2/80\r\nCUE 3.5\r\nTEXT Blackout\r\nCHAN 1/0\r\n"
                             "PATCH 1 7<1@90\r\nSUB 2 3\r\nCHAN 9/100\r\nENDDATA\r\n";

    TAsciiPreview preview(ReadUsittAscii(file));
    preview.refresh(state.show(), state.globals.notes);
    // Into the open show, the default landing is moves on its cues.
    EXPECT_EQ(preview.landing(), TAsciiLanding::Moves);
    // The cues after 3.5 change only as their tracked levels follow it: one line of its entry.
    const std::string cues = "Cues (2)\n"
                             "~ cue 3\n"
                             "    the file's moves (line 2): 1 level changes\n"
                             "    ch 2: 30 \u2192 80\n"
                             "+ cue 3.5 (added)\n"
                             "    Track \"Blackout\", 3 channels above 0\n"
                             "    the tracked levels of cues 4\u20138 follow it\n";
    // Cue 3.5 shows 3 channels above 0: it tracks channel 2 at 80 and channels 3 and 4 at 50 from
    // cue 3, and its own CHAN puts channel 1 at 0.
    EXPECT_EQ(preview.previewText(), "Cues land as moves on this show's cues.\n"
                                     "Taken: 2 cues, 1 sub, 1 patch entry, 0 own records; skipped: nothing.\n"
                                     "\n"
                                     "Cues: 1 added, 1 changed\n"
                                     "Subs: 1 added\n"
                                     "Patch: 1 changed\n"
                                     "\n" +
                                         cues +
                                         "\n"
                                         "Subs (1)\n"
                                         "+ sub 3/2 (added)\n"
                                         "    Normal \"\", 1 channel above 0\n"
                                         "\n"
                                         "Patch (1)\n"
                                         "~ dimmer 1/1\n"
                                         "    channel: 1 \u2192 7\n"
                                         "    level: 100 \u2192 90\n");
    EXPECT_EQ(state.show(), *before); // worked out on a copy: Cancel changes nothing

    // As the file gives them: cue 3 is replaced by a Preset of channel 2 alone.
    preview.setLanding(TAsciiLanding::AsFile);
    // As the file gives it, cue 3 becomes a Preset of channel 2 alone. Channels 1, 3 and 4 go from
    // 50 to 0 and channel 2 from 30 to 80, which is 4 changes. Cue 3.5 becomes a Preset holding
    // only channel 1 at 0, so 0 channels above 0.
    preview.refresh(state.show(), state.globals.notes);
    EXPECT_EQ(preview.reportText().substr(0, preview.reportText().find('\n')),
              "Cues land as the file gives them.");
    const std::string text = preview.previewText();
    for (const char* line : {"~ cue 3\n    replaced by the file's cue (line 2): 4 levels change\n"
                             "    type: Track \u2192 Preset\n",
                             "+ cue 3.5 (added)\n    Preset \"Blackout\", 0 channels above 0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;

    // OK does what the preview showed.
    preview.apply(state);
    // The difference between the show before and after OK must give the same summary lines the
    // preview gave.
    EXPECT_EQ(MergeSummaryLines(DiffShows({before.get(), &state.globals.notes}, {&state.show(), &state.globals.notes})),
              preview.changeSummary());
}

// One small file for each thing the import decides, into the tracking show as the open
// show's default landing: every line of the report and every change of the preview, whole.
TEST(AsciiPreview, EachKindOfFileSaysEveryLineAndEveryChange)
{
    // Each case gives a name, a file, and the whole preview expected against the tracking show. In
    // the first case, channel 1 of cue 2 already tracks at 50, so only channel 4 changes. Cue 2.5
    // then holds channels 1 to 4 at 50 or 100 and channel 6 at 40: 5 above 0.
    const struct {
        const char* name;
        std::string file;
        std::string preview;
    } cases[] = {
        {"a move on a cue the show has, and a cue it has not",
         "IDENT 3:0\r\nCUE 2\r\nCHAN 1/50 4/100\r\nCUE 2.5\r\nCHAN 6/40\r\nENDDATA\r\n",
         "Cues land as moves on this show's cues.\n"
         "Taken: 2 cues, 0 subs, 0 patch entries, 0 own records; skipped: nothing.\n"
         "\n"
         "Cues: 1 added, 1 changed\n"
         "\n"
         "Cues (2)\n"
         "~ cue 2\n"
         "    the file's moves (line 2): 1 level changes\n"
         "    ch 4: 50 \u2192 100, tracked \u2192 hard\n"
         "+ cue 2.5 (added)\n"
         "    Track \"\", 5 channels above 0\n"
         "    the tracked levels of cues 3\u20138 follow it\n"},
        {"a $$ChanMove cue whose tracked levels are not its CHAN levels",
         "ident 3:0\rcue 4\r chan 1/50 2/80 3/0 4/50\r $$ChanMove 3\rEndData\r",
         "Cues land as moves on this show's cues.\n"
         "line 2: cue 4: its tracked levels differ from its CHAN levels on channel 2 ($$CHANMOVE names the channels "
         "that move; the others track the cue before it)\n"
         "Taken: 1 cue, 0 subs, 0 patch entries, 0 own records; skipped: nothing.\n"
         "\n"
         "Cues: 1 changed\n"
         "\n"
         "Cues (1)\n"
         "~ cue 4\n"
         "    the file's moves (line 2): 1 level changes\n"
         "    ch 3: 50 \u2192 0, tracked \u2192 hard\n"
         "    the tracked levels of cues 5\u20138 follow it\n"},
        {"cue lists in the forms real files use, and a chaser",
         "IDENT 3:0\n! lists\n!\n$Cue LIST 2\nCue 6 2\nChan 1/20\n$SEQUENCE 9\n$$StepTime 2\n$CUE 9 1\nChan 7/100\n"
         "$CUE 9 2\nChan 8/100\nEndData\n",
         "Cues land as moves on this show's cues.\n"
         "line 4: cue list 2 taken: the only cue list in the file\n"
         "line 7: chaser 9 (2 steps) taken as effect 1, a Forward chase of 2 steps\n"
         "Taken: 1 cue, 0 subs, 0 patch entries, 0 own records, 1 chaser as an effect; skipped: nothing.\n"
         "\n"
         "Cues: 1 changed\n"
         "Effects: 1 added\n"
         "\n"
         "Cues (1)\n"
         "~ cue 6\n"
         "    the file's moves (line 5): 1 level changes\n"
         "    ch 1: 50 \u2192 20, tracked \u2192 hard\n"
         "    the tracked levels of cues 7\u20138 follow it\n"
         "\n"
         "Effects (1)\n"
         "+ effect 1 (added)\n"
         "    Forward \"Sequence 9\", 2 steps, 2 levels\n"},
        {"what this console has no place for",
         "IDENT 3:0\r\n$MastPage 1\r\n$MastPageItem 1 Cue 1\r\n$SpecialFunction 1\r\n Chan 5/100\r\n"
         "$Group 2\r\n Chan 2/50\r\n$Patch 12 40 1\r\n$Curve 1\r\nCue 7\r\n $$Wait 1.5\r\nENDDATA\r\n",
         "Cues land as moves on this show's cues.\n"
         "line 2: master page 1 (1 item) not taken: no master page import\n"
         "line 4: independent 1, which holds channels, not taken: this console has no independents\n"
         "line 6: $GROUP skipped with its lines: this console has no groups\n"
         "line 8: fixture patch ($PATCH) skipped: this console patches dimmers, not fixtures\n"
         "line 8: channel 12 is patched by the fixture patch records only: the PATCH lines do not patch it\n"
         "line 9: curve 1 ($CURVE) not taken: no curve import (this console's curves are its profiles)\n"
         "line 11: cue 7: its wait of 1.5 s ($$WAIT) not taken: this console has no wait times\n"
         "Taken: 1 cue, 0 subs, 0 patch entries, 0 own records; skipped: 1 cue wait or follow-on, 1 group, 1 master or "
         "sub page, 1 independent, 1 fixture patch record, 1 curve.\n"
         "\n"
         "The import changes nothing.\n"},
        {"texts in two encodings and a Unicode twin",
         "IDENT 3:0\nCUE 3\nTEXT Caf\xC3\xA9\nCUE 5\nTEXT Stra\xDF"
         "e\nCUE 6\nTEXT Size\n$$UText 0047007200f600df0065\n"
         "ENDDATA\n",
         "Cues land as moves on this show's cues.\n"
         "line 1: the file mixes UTF-8 (first on line 3) and another code page (first on line 5): each text is read in "
         "the encoding its line shows\n"
         "line 8: cue 6: the Unicode text ($$UTEXT) taken rather than TEXT: this console holds it more exactly\n"
         "Taken: 3 cues, 0 subs, 0 patch entries, 0 own records; skipped: nothing.\n"
         "\n"
         "Cues: 3 changed\n"
         "\n"
         "Cues (3)\n"
         "~ cue 3\n"
         "    the file's moves (line 2)\n"
         "    name: \"\" \u2192 \"Caf\xC3\xA9\"\n"
         "~ cue 5\n"
         "    the file's moves (line 4)\n"
         "    name: \"\" \u2192 \"Stra\xC3\x9F"
         "e\"\n"
         "~ cue 6\n"
         "    the file's moves (line 6)\n"
         "    name: \"\" \u2192 \"Gr\xC3\xB6\xC3\x9F"
         "e\"\n"},
        {"what is not a time, a text given twice, a part numbered 0",
         "IDENT 3:0\nCUE 8\nDOWN 1:99\nTEXT One\nTEXT Two\nPART 0\nCHAN 3/10\nENDDATA\n",
         "Cues land as moves on this show's cues.\n"
         "line 2: cue 8: its 1 part joined into one cue (this console has no multipart cues of its own)\n"
         "line 3: cue 8: DOWN time \"1:99\" is not a time\n"
         "lines 4, 5: cue 8: TEXT given twice: the later one is taken\n"
         "line 6: cue 8: PART 0 is not a part number 1 to 99: its lines are joined into the cue all the same\n"
         "Taken: 1 cue, 0 subs, 0 patch entries, 0 own records; joined: 1 part; skipped: 1 value.\n"
         "\n"
         "Cues: 1 changed\n"
         "\n"
         "Cues (1)\n"
         "~ cue 8\n"
         "    the file's moves (line 2): 1 level changes\n"
         "    name: \"\" \u2192 \"Two\"\n"
         "    ch 3: 50 \u2192 10, tracked \u2192 hard\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TRecordingUi ui;
        TEditorState state(ui);
        // Each case starts from a fresh editor and a fresh tracking show, so no case sees
        // another's import.
        TrackingShow(state.show());
        TAsciiPreview preview(ReadUsittAscii(c.file));
        preview.refresh(state.show(), state.globals.notes);
        EXPECT_EQ(preview.previewText(), c.preview);
    }
}

} // namespace
} // namespace lumora
