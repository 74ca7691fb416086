#pragma once

// The undo side of a session that edits a working copy of the show's cue list (the cue
// editor, the cue list and the track sheet): the working copy, and the list as the steps
// began, so that a step holds only the cues that differ from it. Both are made when the
// window first uses them (on opening, mostly), not when the program makes the window.

#include "cues/CueList.h"
#include "cues/CueListDelta.h"
#include "show/EditHistory.h"
#include "show/EditorState.h"
#include "show/KeepChanges.h"
#include "show/MadeOnUse.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace lumora {

template <class TCopy> class TCueListUndo : public TUndoableSession<TCopy> {
protected:
    TCueListUndo() = default;
    ~TCueListUndo() = default;

    // m_base takes the working copy as it is now, where the steps start.
    void rebaseHistory()
    {
        if (m_work.made()) // else both are still the empty lists they are made as
            m_base->Assign(*m_work);
        this->beginHistory();
    }
    // The cues of the working copy: none before it is first used.
    int workCount() const { return m_work.made() ? m_work->count : 0; }
    // The working copy from the show's cue list in the given mode, its first cue current
    // (none in an empty list).
    void openList(const TCueList& show, bool cueOnly)
    {
        m_work->Assign(show);
        m_work->cueOnlyMode = cueOnly;
        m_work->current = m_work->count > 0 ? 1 : 0;
    }
    // The working copy into the show's cue list: the show changed, by the named window.
    void publishList(TEditorState& state, const char* by)
    {
        state.show().cueList.Assign(*m_work);
        state.changedBy(by);
    }
    // The keep-changes question on closing: Yes hands the working copy to the show once
    // check passed, and the steps start again. True when the window may close.
    bool askToKeepList(TEditorState& state, bool pending, std::string_view question, const char* by,
                       const std::function<bool()>& check)
    {
        return AskKeepChanges(state.ui(), pending, question, [&] {
            if (!check())
                return false;
            publishList(state, by);
            rebaseHistory(); // kept: its edits are the show's step now
            return true;
        });
    }
    // Room for one more cue in the working copy; else the message, and false.
    bool roomForCue(IUserInterface& ui, std::string_view fullMessage) const
    {
        if (m_work->count < kMaxCues)
            return true;
        ui.error(fullMessage);
        return false;
    }
    // A cue of the working copy has this number.
    bool holdsNumber(std::uint16_t number) const
    {
        for (int index = 1; index <= m_work->count; ++index)
            if (m_work->cue(index).number == number)
                return true;
        return false;
    }
    // The cues of the working copy that differ from m_base, and putting them back.
    TCueListDelta listDelta() const { return TCueListDelta::Between(*m_base, *m_work); }
    void restoreList(const TCueListDelta& delta) { delta.applyTo(*m_work, *m_base); }

    TMadeOnUse<TCueList> m_work;
    TMadeOnUse<TCueList> m_base; // the working copy as the history began
};

} // namespace lumora
