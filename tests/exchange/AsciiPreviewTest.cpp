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

std::vector<std::string> Rows(const TAsciiPreview& p)
{
    std::vector<std::string> rows;
    for (const TAsciiCountRow& r : p.countRows())
        rows.push_back(r.kind + " " + std::to_string(r.taken) + " " + std::to_string(r.skipped));
    return rows;
}

TEST(AsciiPreview, ChoicesFollowTheFile)
{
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TAsciiPreview preview(ReadUsittAscii(c.text));
        EXPECT_EQ(preview.target(), c.target);
        std::vector<std::string> lists;
        for (const TAsciiCueListChoice& choice : preview.cueListChoices())
            lists.push_back(choice.text);
        EXPECT_EQ(lists, c.lists);
        if (!preview.cueListChoices().empty()) {
            EXPECT_EQ(preview.cueList(), preview.cueListChoices().front().number);
        }
    }
}

TEST(AsciiPreview, CountsDecisionsAndTheShowFollowTheChoices)
{
    TAsciiPreview preview(ReadUsittAscii("IDENT 3:0\nCUE 1 1\nCUE 2 1\nCUE 5 2\nCHAN 600/50\nGROUP 1\n"
                                         "$Chase 1\n$$Step 1\nENDDATA\n"));
    test::TRecordingUi ui;
    TEditorState state(ui);
    preview.refresh(state.show(), state.globals.notes);
    EXPECT_EQ(Rows(preview), (std::vector<std::string>{"Cue lists 1 1", "Cues 2 1", "Groups 0 1",
                                                       "Chases and effects 0 1", "Subs 0 0", "Patch entries 0 0"}));
    std::vector<std::string> notTaken;
    for (const TAsciiDecision& d : preview.decisions(true)) {
        EXPECT_TRUE(d.notTaken);
        notTaken.push_back(d.text);
    }
    EXPECT_EQ(notTaken, (std::vector<std::string>{"line 4: cue list 2 (1 cue) not taken: this console has one cue list",
                                                  "line 6: GROUP skipped with its lines: this console has no groups",
                                                  "line 7: chase 1 (1 step) not taken: no chase import"}));
    EXPECT_EQ(preview.decisions(false).size(), 4u); // and the list taken, said
    EXPECT_EQ(state.show().cueList.count, 0);       // worked out on a copy

    preview.setCueList(2);
    preview.refresh(state.show(), state.globals.notes);
    EXPECT_EQ(Rows(preview)[1], "Cues 1 2");
    EXPECT_EQ(Rows(preview).back(), "Other values 0 1");
    EXPECT_EQ(preview.countsLine(), "Taken: 1 cue, 0 subs, 0 patch entries, 0 own records; skipped: 1 cue list, "
                                    "2 cues, 1 group, 1 chase or effect, 1 value.");
    EXPECT_EQ(preview.reportText().substr(preview.reportText().rfind("Taken")), preview.countsLine() + "\n");
    preview.apply(state);
    ASSERT_EQ(state.show().cueList.count, 1);
    EXPECT_EQ(state.show().cueList.cue(1).number, 50);
}

// A show as the cue editor leaves it: cue 1 a Preset of channels 1 to 4 at 50 %, cues 2
// to 8 Track cues, cue 3 holding channel 2 hard at 30 %.
void TrackingShow(TShow& show)
{
    std::vector<test::TCueSetup> cues{{10, kCuePreset, {{1, 50}, {2, 50}, {3, 50}, {4, 50}}}};
    for (int n = 2; n <= 8; ++n)
        cues.push_back({static_cast<std::uint16_t>(n * 10), kCueTrack, {}});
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
    const auto before = std::make_unique<TShow>(state.show());
    const std::string file = "IDENT 3:0\r\nCUE 3\r\nCHAN 2/80\r\nCUE 3.5\r\nTEXT Blackout\r\nCHAN 1/0\r\n"
                             "PATCH 1 7<1@90\r\nSUB 2 3\r\nCHAN 9/100\r\nENDDATA\r\n";

    TAsciiPreview preview(ReadUsittAscii(file));
    preview.refresh(state.show(), state.globals.notes);
    EXPECT_EQ(preview.landing(), TAsciiLanding::Moves);
    // The cues after 3.5 change only as their tracked levels follow it: one line of its entry.
    const std::string cues = "Cues (2)\n"
                             "~ cue 3\n"
                             "    the file's moves (line 2): 1 level changes\n"
                             "    ch 2: 30 \u2192 80\n"
                             "+ cue 3.5 (added)\n"
                             "    Track \"Blackout\", 3 channels above 0\n"
                             "    the tracked levels of cues 4\u20138 follow it\n";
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
    EXPECT_EQ(MergeSummaryLines(DiffShows({before.get(), &state.globals.notes}, {&state.show(), &state.globals.notes})),
              preview.changeSummary());
}

} // namespace
} // namespace lumora
