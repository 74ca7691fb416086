#pragma once

// The show's history: every change that reached the show, as steps that can be taken
// back and brought back again.
//
// A step stores only the bytes of the compiled show (sections and notes) that the change
// altered, as the exclusive-or of their old and new values: applying it once takes the
// change back, applying it again brings it back. Taking a step back or forward writes
// those bytes into the history's own compiled copy of the show and unpacks only the
// sections they lie in. The history keeps that copy and the model it was compiled from,
// so what a change did can be told from the show diff. Its copies are made when they are
// first needed: a history that never records a step costs nothing.

#include "show/EditorState.h"
#include "show/MadeOnUse.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

inline constexpr const char* kMsgStepNotTaken =
    "The step could not be taken back or brought back; the show is as it was.";
inline constexpr std::size_t kHistoryBudget = std::size_t{256} * 1024 * 1024;

// What a step touched beyond the sections: the flags that say where the show came from.
struct THistoryFlags {
    std::uint8_t loadedFromFile = 0;
    std::uint8_t loadedFromDiskette = 0;
    friend bool operator==(const THistoryFlags&, const THistoryFlags&) = default;
};

struct THistoryStep {
    struct TBytes {
        std::uint32_t offset = 0;        // in the show file's layout
        std::vector<std::uint8_t> delta; // old ^ new
    };
    std::string by;         // the window or command that made it ("Cue Editor", "Reset All")
    std::string summary;    // one line: what it changed
    std::int64_t takenAt{}; // seconds since 1970-01-01 UTC
    std::vector<TBytes> bytes;
    TPresenceFlags sections{}; // the sections the bytes lie in
    bool notes = false;        // the notes block changed
    THistoryFlags before, after;

    std::size_t memory() const; // what the step holds, in bytes
};

class TShowHistory final {
public:
    explicit TShowHistory(std::size_t budget = kHistoryBudget);
    ~TShowHistory();

    // ---- Starting: New, Open and a recovered show begin a new history from the show as
    // it stands, which counts as saved.
    void start(TEditorState& state);
    // The same for the show a new TEditorState holds (the reset show over an all-zero
    // image, no notes, neither loaded-from flag), without compiling it now: the first
    // step compiles that show for its start. The program starts with this.
    void startNew();

    // ---- Recording
    // Records what changed since the last step as one step; false when nothing did. A
    // step after an undo drops the undone steps. Raises ELumoraError when the show cannot
    // be compiled (the history then starts again from the show as it stands).
    bool record(TEditorState& state, std::string_view by, std::int64_t now);

    // ---- Moving: each step is taken back whole or not at all (ELumoraError, nothing
    // changed). The show's changed flag follows: clear only at the saved point.
    void undo(TEditorState& state);
    void redo(TEditorState& state);
    void jumpTo(TEditorState& state, std::size_t position);

    // ---- Where it stands
    const std::deque<THistoryStep>& steps() const { return m_steps; }
    std::size_t position() const { return m_position; } // steps in effect
    // Counts every time the show moved: a new history, a step recorded, undone or redone.
    // Equal counts mean the show is as it was (a record that found no change moves nothing).
    std::uint64_t moves() const { return m_moves; }
    const THistoryStep* undoStep() const { return m_position > 0 ? &m_steps[m_position - 1] : nullptr; }
    const THistoryStep* redoStep() const { return m_position < m_steps.size() ? &m_steps[m_position] : nullptr; }
    // The saved point: Save marks it, a new history starts at it.
    void markSaved() { m_saved = m_position; }
    void forgetSaved() { m_saved.reset(); } // a show that was never saved as it stands
    bool atSaved() const { return m_saved && *m_saved == m_position; }
    // The position the show file holds, while the history still has it.
    std::optional<std::size_t> savedPosition() const { return m_saved; }
    // The show as compiled at the current position (sections and notes).
    const TShowImage& compiled() const { return *m_compiled; }
    // Steps dropped, oldest first, to keep within the budget; and what the steps hold.
    std::size_t dropped() const { return m_dropped; }
    std::size_t memory() const { return m_memory; }

private:
    void apply(TEditorState& state, const THistoryStep& step, bool forward);
    void followSavedPoint(TEditorState& state);
    void keepWithinBudget();
    void takeFirstCopy();

    std::size_t m_budget;
    std::deque<THistoryStep> m_steps;
    std::size_t m_position = 0;
    std::optional<std::size_t> m_saved;
    std::size_t m_dropped = 0;
    std::size_t m_memory = 0;
    std::uint64_t m_moves = 0;
    // The show as of the current position: compiled, and the model it came from.
    TMadeOnUse<TShowImage> m_compiled;
    TMadeOnUse<TShowImage> m_scratch;
    TMadeOnUse<TShow> m_model;
    TMadeOnUse<TShow> m_spare; // where a step is unpacked before it is taken over
    std::string m_notes;
    THistoryFlags m_flags;
    bool m_newShowPending = false; // startNew: m_compiled and m_model are still to be made
};

// One line for a change between two shows, from the show diff, over the chosen sections
// and the notes: "cue 12.5 — ch 5: 50 → 60 and 11 more".
std::string ChangeSummary(const TShow& before, const std::string& notesBefore, const TShow& after,
                          const std::string& notesAfter, const TPresenceFlags& sections, bool notes);

} // namespace lumora
