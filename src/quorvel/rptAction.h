#pragma once

// The QV action report dialog ("Print QV Actions"): the current action or all of them.

#include "print/ReportDialog.h"
#include "quorvel/QVReportLayouts.h"

namespace lumora {

inline constexpr const char kQvActionDialogTitle[] = "Print QV Actions";

class TprintQVAction final : public TReportDialog {
    Q_OBJECT

public:
    explicit TprintQVAction(TEditorState& state, QWidget* parent = nullptr, IReportFolder* folder = nullptr);

    // From the main window: "All Actions" chosen, "Current Action" unusable; from the
    // action editor (openForCurrent): "Current Action" (action) usable and chosen.
    TReportOutcome btnPrintClick() override;

protected:
    void setDefaultSelection() override;
};

} // namespace lumora
