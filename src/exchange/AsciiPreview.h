#pragma once

// What the USITT ASCII import preview does, apart from its widgets: the choices it offers
// (into the open show or as a new show, and which of the file's cue lists), what the file
// gives into the show as chosen (the counts by kind, the decisions with their lines, the
// report), and taking it into the editor's show.

#include "exchange/UsittAscii.h"

#include <memory>
#include <string>
#include <vector>

namespace lumora {

class TEditorState;

// ---- Texts the preview shows

inline constexpr const char kAsciiSaveReportTitle[] = "Save Import Report";
inline constexpr const char kAsciiReportFilter[] = "Text Files (*.txt);;All Files (*)";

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

// A cue list to choose from: its number and its text ("List 2: 12 cues").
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
    TAsciiTarget target() const { return m_options.target; }
    void setTarget(TAsciiTarget target) { m_options.target = target; }
    // The file's cue lists in the order it names them; the first is chosen at first.
    std::vector<TAsciiCueListChoice> cueListChoices() const;
    int cueList() const { return m_options.cueList; }
    void setCueList(int number) { m_options.cueList = number; }
    const TAsciiImportOptions& options() const { return m_options; }

    // ---- What it gives, worked out for the show it goes into (on a copy of it)
    void refresh(const TShow& show);
    // Cues, subs and patch entries always; every other kind the file holds.
    std::vector<TAsciiCountRow> countRows() const;
    // In the order of their lines; only those that say what was not taken when asked.
    std::vector<TAsciiDecision> decisions(bool onlyNotTaken) const;
    std::string countsLine() const { return AsciiCountsLine(m_counts); }
    std::string reportText() const { return AsciiReportText(m_notes, m_counts); }

    // ---- Taking it: into the editor's show as chosen (the show is made new first by the
    // caller when it goes in as a new show).
    void apply(TEditorState& state) const;

private:
    std::unique_ptr<TAsciiFile> m_file;
    TAsciiImportOptions m_options;
    std::vector<TAsciiNote> m_notes;
    TAsciiCounts m_counts;
};

} // namespace lumora
