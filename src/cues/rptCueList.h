#pragma once

// The cue list report (Print > Cues > List): one line per cue with its fields. It has no
// dialog: opening it prints at once.

#include "cues/CueReports.h"
#include "print/ReportDialog.h"
#include "show/EditorState.h"

namespace lumora {

// ---- The report's columns and page

TReportDataSource CueListDataSource();
TReportLayout CueListLayout();
extern const TReportDescription kCueListReport;

// ---- The report window

class TprintCueList final : public TReportAtOnce {
    Q_OBJECT

public:
    // folder: where the data file goes (the editor's report folder when nullptr).
    explicit TprintCueList(TEditorState& state, QWidget* parent = nullptr, IReportFolder* folder = nullptr);

    // Writes the data file from the show's cue list and previews the report.
    TReportOutcome print() { return btnPrintClick(); }
};

// The entry the main window's Print > Cues > List calls.
void ShowCueListReport(QWidget* parent, TEditorState& state);

} // namespace lumora
