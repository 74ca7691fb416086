#pragma once

// A cue window's session over a show whose cues are given hard levels as listed; the
// tracked levels follow by Retrack.

#include "show/EditorState.h"
#include "support/CueFixtures.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora::test {

template <class Session> class TCueSessionTest : public ::testing::Test {
protected:
    void SetShow(const std::vector<TCueSetup>& cueSetups)
    {
        SetCues(state.show().cueList, cueSetups);
        session.open();
    }

    TRecordingUi ui;
    TEditorState state{ui};
    Session session{state};
};

} // namespace lumora::test
