/*
 * A report dialog for the QV position report. It shows a prompt with an entry box preset to 1. On
 * Print, it hands the typed text, unchanged, to PrintQvPositionReport, together with the show's
 * Quorvel data and the path that writeThenPreview supplies.
 */
#include "quorvel/printQVPos.h"

#include "quorvel/QVReports.h"
#include "quorvel/QVWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lumora {

TrptQVPos::TrptQVPos(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "rptQVPos", kQvPositionReport.title)
{
    auto* prompt = new QLabel(tr(kQvPositionPrompt), this);
    prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_edtFrom = addEntry("edtFrom", prompt);
    m_edtFrom->setText(QStringLiteral("1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_edtFrom);
    layout->addLayout(addButtons());
}

TReportOutcome TrptQVPos::btnPrintClick()
{
    // The text is read once, before the lambda, which captures it by reference; the report
    // function gets the typed text as it stands and does its own parsing.
    const std::string typed = TextFromQt(m_edtFrom->text());
    return writeThenPreview(kQvPositionReport, [&](const std::string& path) {
        return PrintQvPositionReport(m_state.show().quorvel, typed, m_state.ui(), path);
    });
}

} // namespace lumora
