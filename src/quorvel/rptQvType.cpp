/*
 * Builds the QV type report dialog, with the current type, all types or a typed type number. Print
 * hands PrintQvTypeReport the choice, the current type and the typed text. The device report has
 * no choices: TReportAtOnce is given the device report writer and prints at once.
 */
#include "quorvel/rptQvType.h"

#include "quorvel/QVReports.h"
#include "quorvel/QVWindow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora {

TprintQvType::TprintQvType(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportDialog(state, parent, folder, "printQvType", kQvTypeDialogTitle)
{
    addCurrentChoice(tr("Current Type"));
    m_rbAll = addChoice("rbAll", tr("All Types"));
    m_rbOtherwise = addChoice("rbRange", tr("Type"));
    m_edtType = addEntry("edtType");
    m_edtType->setAccessibleName(tr("Type number"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rbCurrent);
    layout->addWidget(m_rbAll);
    layout->addLayout(lineOf({m_rbOtherwise, m_edtType}));
    layout->addLayout(addButtons());
}

void TprintQvType::setDefaultSelection()
{
    m_current = 0;
    // The typed number is cleared on each default setup, so an earlier entry does not carry over.
    m_edtType->clear();
    setCurrentMode(false);
}

TReportOutcome TprintQvType::btnPrintClick()
{
    // The checks run in order, so Type is chosen whenever neither Current nor All is checked.
    const TQvTypeChoice choice = m_rbCurrent->isChecked() ? TQvTypeChoice::Current
                                 : m_rbAll->isChecked()   ? TQvTypeChoice::All
                                                          : TQvTypeChoice::Type;
    // The text is read even when another choice is made; PrintQvTypeReport receives it either way.
    const std::string typed = TextFromQt(m_edtType->text());
    return writeThenPreview(kQvTypeReport, [&](const std::string& path) {
        return PrintQvTypeReport(m_state.show().quorvel, choice, m_current, typed, m_state.ui(), path);
    });
}

TprintQVDevice::TprintQVDevice(TEditorState& state, QWidget* parent, IReportFolder* folder)
    : TReportAtOnce(state, parent, folder, "printQVDevice", kQvDeviceReport, [&state](const std::string& path) {
          return PrintQvDeviceReport(state.show().quorvel, state.ui(), path);
      })
{
}

} // namespace lumora
