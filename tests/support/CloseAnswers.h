#pragma once

// Closing an editing window with changes pending, answered each way: Yes keeps them and
// closes, No drops them and closes, Cancel stays open with them pending.

#include "show/EditorState.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lumora::test {

// For each answer: setUp() sets the show and opens the session, edit() makes the changes,
// the one question asked on closing is question, and expectKept(kept) checks whether the
// show holds the changes; the show is marked changed only when they are kept.
template <class Session>
void ExpectCloseAnswers(TRecordingUi& ui, TEditorState& state, Session& session, const std::string& question,
                        const std::function<void()>& setUp, const std::function<void()>& edit,
                        const std::function<void(bool kept)>& expectKept)
{
    using Answer = IUserInterface::Answer;
    const struct {
        Answer answer;
        bool closes;
        bool kept;
    } cases[] = {{Answer::Yes, true, true}, {Answer::No, true, false}, {Answer::Cancel, false, false}};
    for (const auto& c : cases) {
        setUp();
        state.globals.showChanged = 0;
        ui.clear();
        edit();
        ui.answer(c.answer);
        EXPECT_EQ(session.queryClose(), c.closes);
        EXPECT_EQ(ui.messages(), std::vector<std::string>{question});
        expectKept(c.kept);
        EXPECT_EQ(state.globals.showChanged, c.kept ? 1 : 0);
    }
}

} // namespace lumora::test
