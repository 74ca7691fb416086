#pragma once

// What the USITT ASCII import preview does, apart from its widgets: the choices it offers
// (into the open show or as a new show, how the file's cues land, which of the file's cue
// lists, the effect its chasers go into), what the file gives into the show as chosen (the
// counts by kind, the decisions with their lines, the report) and what OK will do to the
// show (every change, as the show diff lists them), and taking it into the editor's show.
// The editor's preview window and `lumora-cli ascii import` both show it.

#include "check/ShowDiff.h"
#include "exchange/UsittAscii.h"

#include <memory>
#include <string>
#include <vector>

namespace lumora {

class TEditorState;

// ---- Texts the preview shows

inline constexpr const char kAsciiSaveReportTitle[] = "Save Import Report";
inline constexpr const char kAsciiReportFilter[] = "Text Files (*.txt);;All Files (*)";
inline constexpr const char kAsciiChangesNothing[] = "The import changes nothing.";

// One row of the counts table: a kind of thing the file holds, taken and skipped.
struct TAsciiCountRow {
    std::string kind;
    int taken = 0;
    int skipped = 0;
};

// One decision as the preview lists it: the report's line, and whether it says that
// something of the file was not taken.
struct TAsciiDecision {
    std::string text;
    bool notTaken = false;
};

// A cue list to choose from: its number and its text ("List 2: sequence, 12 cues").
struct TAsciiCueListChoice {
    int number = 0;
    std::string text;
};

class TAsciiPreview final {
public:
    explicit TAsciiPreview(TAsciiFile file);
    ~TAsciiPreview();

    const TAsciiFile& file() const { return *m_file; }

    // ---- Choices
    // A file that starts with CLEAR ALL is a whole show: it is proposed as a new show.
    // Choosing where it goes brings back the landing that fits there.
    TAsciiTarget target() const { return m_options.target; }
    void setTarget(TAsciiTarget target);
    // How the cues land: as chosen, else the one that fits where the file goes.
    TAsciiLanding landing() const { return AsciiLandingOf(*m_file, m_options); }
    void setLanding(TAsciiLanding landing) { m_options.landing = landing; }
    // "Cues land as moves on this show's cues." (empty for a file without cues).
    std::string landingLine() const;
    // The file's cue lists in the order it names them, with their kind and size; the
    // first that is not a chaser is chosen at first.
    std::vector<TAsciiCueListChoice> cueListChoices() const;
    int cueList() const { return m_options.cueList; }
    void setCueList(int number) { m_options.cueList = number; }
    // The effect the first chaser goes into (0: the first free one).
    bool hasChasers() const;
    int chaseEffect() const { return m_options.chaseEffect; }
    void setChaseEffect(int effect) { m_options.chaseEffect = effect; }
    const TAsciiImportOptions& options() const { return m_options; }

    // ---- What it gives, worked out for the show it goes into (on a copy of it)
    void refresh(const TShow& show, const std::string& notes);
    // Cues, subs and patch entries always; every other kind the file holds.
    std::vector<TAsciiCountRow> countRows() const;
    // In the order of their lines; only those that say what was not taken when asked.
    std::vector<TAsciiDecision> decisions(bool onlyNotTaken) const;
    std::string countsLine() const { return AsciiCountsLine(m_counts); }
    // The landing line, the decisions and the counts line, as Save Report writes them.
    std::string reportText() const;

    // ---- What OK will do to the show: every change (a cue the file replaces or moves
    // says so, with how many of its levels change), as the show diff lists them
    const TShowDiff& changes() const { return m_changes; }
    // Per kind: "Cues: 2 added, 3 changed"; kAsciiChangesNothing when nothing changes.
    std::vector<std::string> changeSummary() const;
    // The whole preview as text, as `lumora-cli ascii import` prints it: the report, the
    // change summary and every change.
    std::string previewText() const;

    // ---- Taking it: into the editor's show as chosen (the show is made new first by the
    // caller when it goes in as a new show).
    void apply(TEditorState& state) const;

private:
    std::unique_ptr<TAsciiFile> m_file;
    TAsciiImportOptions m_options;
    std::vector<TAsciiNote> m_notes;
    TAsciiCounts m_counts;
    TShowDiff m_changes;
};

} // namespace lumora
