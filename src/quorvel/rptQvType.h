#pragma once

// The QV type report dialog ("QV Types"): the current type, all types, or a type by
// number; and the device report, which has no dialog.

#include "print/ReportDialog.h"
#include "quorvel/QVReportLayouts.h"

class QLineEdit;

namespace lumora {

inline constexpr const char kQvTypeDialogTitle[] = "QV Types";

class TprintQvType final : public TReportDialog {
    Q_OBJECT

public:
    // folder: where the data file goes (the editor's report folder when nullptr).
    explicit TprintQvType(TEditorState& state, QWidget* parent = nullptr, IReportFolder* folder = nullptr);

    // From the main window: the field emptied, "Type" chosen, "Current Type" unusable;
    // from the type editor (openForCurrent): "Current Type" (type) usable and chosen.
    TReportOutcome btnPrintClick() override;

protected:
    void setDefaultSelection() override;

private:
    QRadioButton* m_rbAll;
    QLineEdit* m_edtType;
};

// The menu command and the device editor open the report with exec(): it prints at once.
class TprintQVDevice final : public TReportAtOnce {
    Q_OBJECT

public:
    explicit TprintQVDevice(TEditorState& state, QWidget* parent = nullptr, IReportFolder* folder = nullptr);
};

} // namespace lumora
