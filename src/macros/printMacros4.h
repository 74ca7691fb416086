#pragma once

// The macro report (Print > Macros, and Print in the macro editor): "Print Macros"
// chooses the macro on show in the editor, a range, or every macro that holds
// keystrokes; the report lists each macro's positions, two columns to a page.

#include "macros/MacroReports.h"
#include "print/ReportDialog.h"
#include "show/EditorState.h"

class QLineEdit;
class QRadioButton;

namespace lumora {

inline constexpr const char* kMacroDialogTitle = "Print Macros";

// ---- The report's columns and page

TReportDataSource MacroDataSource();
TReportLayout MacroLayout();
extern const TReportDescription kMacroReport;

// ---- The dialog

class TprintMacros4 final : public TReportDialog {
    Q_OBJECT

public:
    // folder: where the data file goes (the editor's report folder when nullptr).
    explicit TprintMacros4(TEditorState& state, QWidget* parent = nullptr, IReportFolder* folder = nullptr);

    // The Print menu's opening: "All Valid Macros", "Current Macro" unavailable; the
    // macro editor's Print (openForCurrent): "Current Macro" on the macro on show.
    // Either way the range entries start empty.
    TReportOutcome btnPrintClick() override;

private:
    QRadioButton* m_rbRange;
    QLineEdit* m_edtFrom;
    QLineEdit* m_edtTo;
};

} // namespace lumora
