/*
 * Builds a small dialog with two radio buttons in one group box, starting on the choice the caller
 * passes, and reads that choice back as TAsciiExportOptions after OK.
 */
#include "exchange/AsciiExportDialog.h"

#include "exchange/ExchangeWindows.h" // kAsciiExportTitle

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumora {

TfmAsciiExport::TfmAsciiExport(QWidget* parent, const TAsciiExportOptions& options)
    : TSmallDialog(parent, "fmAsciiExport", kAsciiExportTitle, kCloseBoxOnly)
{
    auto* levels = new QGroupBox(tr("Channel levels"), this);
    levels->setObjectName(QStringLiteral("grpLevels"));
    m_rbHexLevels = new QRadioButton(tr(kAsciiHexLevels), levels);
    m_rbHexLevels->setObjectName(QStringLiteral("rbHexLevels"));
    m_rbHexLevels->setAccessibleName(tr("Levels as the exact byte"));
    m_rbPercentLevels = new QRadioButton(tr(kAsciiPercentLevels), levels);
    m_rbPercentLevels->setObjectName(QStringLiteral("rbPercentLevels"));
    m_rbPercentLevels->setAccessibleName(tr("Levels in percent"));
    (options.percent ? m_rbPercentLevels : m_rbHexLevels)->setChecked(true);
    auto* column = new QVBoxLayout(levels);
    column->addWidget(m_rbHexLevels);
    column->addWidget(m_rbPercentLevels);

    // OK is the only button, placed at the right below the group and a space of 4, and it accepts
    // the dialog.
    const TDialogButtons buttons = layOut({levels, TLayoutPart::space(4)}, "btnOK", tr("OK"), TButtonsAt::Right);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    (options.percent ? m_rbPercentLevels : m_rbHexLevels)->setFocus();
}

TAsciiExportOptions TfmAsciiExport::options() const
{
    TAsciiExportOptions options;
    // Sibling radio buttons in one group are exclusive, so an unchecked percent button means hex;
    // other option fields keep their defaults.
    options.percent = m_rbPercentLevels->isChecked();
    return options;
}

} // namespace lumora
