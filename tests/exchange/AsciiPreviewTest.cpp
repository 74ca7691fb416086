// The rules of the USITT ASCII import preview, without its window.

#include "exchange/AsciiPreview.h"

#include "show/EditorState.h"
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
        {"IDENT 3:0\nCUE 1\n", TAsciiTarget::OpenShow, {"List 1: 1 cue"}},
        {"IDENT 3:0\nCLEAR ALL\nCUE 1 4\nCUE 2 4\nCUE 1 2\n",
         TAsciiTarget::NewShow,
         {"List 4: 2 cues", "List 2: 1 cue"}},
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
        if (!preview.cueListChoices().empty())
            EXPECT_EQ(preview.cueList(), preview.cueListChoices().front().number);
    }
}

TEST(AsciiPreview, CountsDecisionsAndTheShowFollowTheChoices)
{
    TAsciiPreview preview(ReadUsittAscii("IDENT 3:0\nCUE 1 1\nCUE 2 1\nCUE 5 2\nCHAN 600/50\nGROUP 1\n"
                                         "$Chase 1\n$$Step 1\nENDDATA\n"));
    test::TRecordingUi ui;
    TEditorState state(ui);
    preview.refresh(state.show());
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
    preview.refresh(state.show());
    EXPECT_EQ(Rows(preview)[1], "Cues 1 2");
    EXPECT_EQ(Rows(preview).back(), "Other values 0 1");
    EXPECT_EQ(preview.countsLine(), "Taken: 1 cue, 0 subs, 0 patch entries, 0 own records; skipped: 1 cue list, "
                                    "2 cues, 1 group, 1 chase or effect, 1 value.");
    EXPECT_EQ(preview.reportText().substr(preview.reportText().rfind("Taken")), preview.countsLine() + "\n");
    preview.apply(state);
    ASSERT_EQ(state.show().cueList.count, 1);
    EXPECT_EQ(state.show().cueList.cue(1).number, 50);
}

} // namespace
} // namespace lumora
