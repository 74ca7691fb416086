/*
 * Builds the QV action report dialog with a current-action choice and an all-actions choice. Print
 * writes the report through writeThenPreview, passing PrintQvActionReport the action to print.
 */
#include "quorvel/rptAction.h"

#include "quorvel/QVReports.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora {

TprintQVAction::TprintQVAction(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "printQVAction", kQvActionDialogTitle)
{
    addCurrentChoice(tr("Current Action"));
    m_rbOtherwise = addChoice("rbAll", tr("All Actions"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rbCurrent);
    layout->addWidget(m_rbOtherwise);
    layout->addLayout(addButtons());
}

void TprintQVAction::setDefaultSelection()
{
    // No current action is known until the dialog is opened for one.
    m_current = 0;
    setCurrentMode(false);
}

TReportOutcome TprintQVAction::btnPrintClick()
{
    // When "All Actions" is checked, action 0 is passed in place of m_current.
    const int action = m_rbCurrent->isChecked() ? m_current : 0;
    return writeThenPreview(kQvActionReport, [&](const std::string& path) {
        return PrintQvActionReport(m_state.show().quorvel, action, m_state.ui(), path);
    });
}

} // namespace lumora
