#pragma once

// The effect report (Print > Effects, and Print in the effect editor): "Print Effects"
// chooses the effect on show in the editor or every effect; the report prints each
// effect on pages of its own, its levels in three columns.

#include "effects/EffectReports.h"
#include "print/ReportDialog.h"
#include "show/EditorState.h"

namespace lumora {

inline constexpr const char* kEffectDialogTitle = "Print Effects";

// ---- The report's columns and page

TReportDataSource EffectDataSource();
TReportLayout EffectLayout();
extern const TReportDescription kEffectReport;

// ---- The dialog

class TrptEffect final : public TReportDialog {
    Q_OBJECT

public:
    // folder: where the data file goes (the editor's report folder when nullptr).
    explicit TrptEffect(TEditorState& state, QWidget* parent = nullptr, IReportFolder* folder = nullptr);

    // The Print menu's opening: "All Effects", "Current Effect" unavailable; the effect
    // editor's Print (openForCurrent): "Current Effect" on the effect on show.
    TReportOutcome btnPrintClick() override;
};

} // namespace lumora
