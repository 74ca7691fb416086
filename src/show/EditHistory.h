#pragma once

// Undo and redo of an editing window's edits that are not kept yet, for any working copy:
// the session that holds the working copy records it after each edit under the edit's
// name, and gets an earlier or later one back. It ends (begins again) when the window
// opens another object, keeps or drops the changes. A copy equal to the current one is
// no step; edits of one field in a row (typing a name) can be one step.

#include "show/EditorState.h"
#include "show/ScopeExit.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace lumora {

template <class TCopy> class TEditHistory final {
public:
    static constexpr std::size_t kDepth = 200; // steps kept; the oldest go first

    // A new history from the working copy as opened (or as just kept).
    void begin(TCopy opened)
    {
        m_copies.clear();
        m_names.clear();
        m_copies.push_back(std::move(opened));
        m_at = 0;
    }

    // The working copy after an edit. merge: an edit that continues the last step of the
    // same name (and that step not undone) replaces it rather than adding one.
    void record(TCopy now, const std::string& name, bool merge = false)
    {
        if (m_copies.empty() || now == m_copies[m_at])
            return;
        m_copies.erase(m_copies.begin() + static_cast<std::ptrdiff_t>(m_at) + 1, m_copies.end());
        m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(m_at), m_names.end());
        if (merge && m_at > 0 && m_names.back() == name) {
            m_copies.back() = std::move(now);
            if (m_copies.back() == m_copies[m_at - 1]) { // typed back to what it was
                m_copies.pop_back();
                m_names.pop_back();
                --m_at;
            }
            return;
        }
        m_copies.push_back(std::move(now));
        m_names.push_back(name);
        ++m_at;
        if (m_names.size() > kDepth) {
            m_copies.pop_front();
            m_names.pop_front();
            --m_at;
        }
    }

    // The working copy changed by no edit (the window moved to another part of what it
    // edits): the step it is at holds it now, so undoing the next edit comes back here.
    void moved(TCopy now)
    {
        if (!m_copies.empty())
            m_copies[m_at] = std::move(now);
    }

    // The step Undo or Redo would take, or nothing.
    const std::string* undoName() const { return m_at > 0 ? &m_names[m_at - 1] : nullptr; }
    const std::string* redoName() const { return m_at < m_names.size() ? &m_names[m_at] : nullptr; }
    // The working copy one step back or forward, or nothing when there is none.
    const TCopy* undo() { return m_at > 0 ? &m_copies[--m_at] : nullptr; }
    const TCopy* redo() { return m_at < m_names.size() ? &m_copies[++m_at] : nullptr; }
    std::size_t steps() const { return m_names.size(); }

private:
    std::deque<TCopy> m_copies; // m_copies[i + 1] is the copy after m_names[i]
    std::deque<std::string> m_names;
    std::size_t m_at = 0;
};

// The undo side of an editing session: Undo and Redo, the names of their steps, and the
// recording of the working copy after each edit. The session says how its working copy is
// taken from what it shows and how what it shows is put back from one.
template <class TCopy> class TUndoableSession {
public:
    // One step back or forward; false when there is none.
    bool undo() { return take(m_history.undo()); }
    bool redo() { return take(m_history.redo()); }
    const std::string* undoName() const { return m_history.undoName(); }
    const std::string* redoName() const { return m_history.redoName(); }
    // Called whenever the steps may have changed (an edit recorded, an undo or a redo, the
    // steps begun again), so that what names them follows at once.
    void setOnSteps(std::function<void()> listener) { m_onSteps = std::move(listener); }
    // The edits that edits() makes are one step under name (a paste of many cells), as
    // many as they would be one by one.
    template <class TEdits> void asOneStep(const char* name, TEdits&& edits)
    {
        {
            ++m_inStep;
            const TScopeExit done([this] { --m_inStep; });
            edits();
        }
        remember(name);
    }

protected:
    TUndoableSession() = default;
    TUndoableSession(const TUndoableSession&) = delete;
    TUndoableSession& operator=(const TUndoableSession&) = delete;
    ~TUndoableSession() = default;

    virtual TCopy workingCopy() const = 0;
    virtual void restore(const TCopy& copy) = 0;

    // The working copy as it is now is where the steps start.
    void beginHistory()
    {
        m_history.begin(workingCopy());
        stepsChanged();
    }
    // The edits were kept: they are the show's step now, recorded under the window's name,
    // and the window's own steps start again.
    void kept(TEditorState& state, const char* by)
    {
        beginHistory();
        state.changedBy(by);
    }
    // The working copy after an edit (see TEditHistory::record).
    void remember(const char* edit, bool merge = false)
    {
        if (m_inStep > 0)
            return; // part of a step recorded as a whole
        m_history.record(workingCopy(), edit, merge);
        stepsChanged();
    }
    // The working copy after a move that is no edit (see TEditHistory::moved).
    void rememberMove() { m_history.moved(workingCopy()); }

    // The steps' names may read otherwise now (the session's own state says when a step
    // can be taken).
    void stepsChanged()
    {
        if (m_onSteps)
            m_onSteps();
    }

private:
    bool take(const TCopy* copy)
    {
        if (copy)
            restore(*copy);
        stepsChanged();
        return copy != nullptr;
    }

    TEditHistory<TCopy> m_history;
    std::function<void()> m_onSteps;
    int m_inStep = 0; // inside asOneStep
};

// A session whose working copy is one member: taking it is a copy of m_work, and Undo and
// Redo put a step back by one assignment.
template <class TCopy> class TUndoableWork : public TUndoableSession<TCopy> {
public:
    TCopy workingCopy() const override { return m_work; }

protected:
    TUndoableWork() = default;
    ~TUndoableWork() = default;

    void restore(const TCopy& copy) override { m_work = copy; }

    TCopy m_work;
};

} // namespace lumora
