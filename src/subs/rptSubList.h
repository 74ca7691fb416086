#pragma once

// The submaster list report (Print > SubMaster > List, and the submaster list's
// File > Print): the "Print Submaster List" dialog picks the list's page, one page by
// number, or all pages.

#include "print/ReportDialog.h"
#include "show/EditorState.h"
#include "subs/SubReports.h"

namespace lumora {

// ---- The report's columns and page

TReportDataSource SubListDataSource();
TReportLayout SubListLayout();
extern const TReportDescription kSubListReport;

// ---- The dialog

class TrptSubList final : public TReportDialog {
    Q_OBJECT

public:
    explicit TrptSubList(TEditorState& state, QWidget* parent = nullptr, IReportFolder* folder = nullptr);

    // ---- Events
    // The list's Print (openForCurrent): "Current Sub Page" usable and chosen, for its page;
    // either way the page entry starts empty.
    TReportOutcome btnPrintClick() override;

private:
    TSubListChoice choice() const;

    QRadioButton* m_rbRange;
    QLineEdit* m_edit1;
};

} // namespace lumora
