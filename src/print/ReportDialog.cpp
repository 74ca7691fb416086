/*
 * Dialog scaffolding shared by the report dialogs, plus a dialog that prints as soon as it is
 * opened. Subclasses build their controls from the add… helpers, and the button group ties their
 * choice buttons together. Opening goes through exec(), which resets to the default selection
 * first, or through openForCurrent(), which enables the "Current ..." choice instead. Print
 * reaches the subclass's btnPrintClick, which ends in writeThenPreview: the data file is written
 * to the report folder and then read back, laid out and previewed.
 */
#include "print/ReportDialog.h"

#include "print/Preview.h"
#include "show/LumoraError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace lumora {

TReportDialog::TReportDialog(TEditorState& state, QWidget* parent, IReportFolder* folder, const char* objectName,
                             const char* title)
    : QDialog(parent), m_state(state), m_folder(folder)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromLatin1(title));
}

int TReportDialog::exec()
{
    setDefaultSelection();
    return QDialog::exec();
}

void TReportDialog::setDefaultSelection()
{
    // Only dialogs that called addCurrentChoice have a current mode to reset.
    if (m_rbCurrent)
        setCurrentMode(false);
}

QRadioButton* TReportDialog::addChoice(const char* name, const QString& text)
{
    // The group is created on first use, so dialogs without choices never get one; grouping keeps
    // the choices mutually exclusive.
    if (!m_choices)
        m_choices = new QButtonGroup(this);
    auto* button = new QRadioButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    m_choices->addButton(button);
    return button;
}

QRadioButton* TReportDialog::addCurrentChoice(const QString& text)
{
    m_rbCurrent = addChoice("rbCurrent", text);
    return m_rbCurrent;
}

void TReportDialog::setCurrentMode(bool current)
{
    // A disabled current choice is ignored by currentChosen even while it is checked.
    m_rbCurrent->setEnabled(current);
    (current ? m_rbCurrent : m_rbOtherwise)->setChecked(true);
    for (QLineEdit* entry : m_emptiedWithMode)
        entry->clear();
}

bool TReportDialog::isChecked(const QRadioButton* choice)
{
    return choice->isChecked();
}

bool TReportDialog::currentChosen() const
{
    return m_rbCurrent->isChecked() && m_rbCurrent->isEnabled();
}

int TReportDialog::openForCurrent(int item)
{
    // This calls QDialog::exec directly, so the default selection is skipped and the current
    // choice stays chosen.
    m_current = item;
    setCurrentMode(true);
    return QDialog::exec();
}

QLineEdit* TReportDialog::addEntry(const char* name, QLabel* label, int width)
{
    auto* entry = new QLineEdit(this);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setMaximumWidth(width);
    if (label) {
        label->setBuddy(entry);
        // The screen-reader name drops the mnemonic ampersand and the surrounding blanks, so
        // "&First cue " becomes "First cue".
        entry->setAccessibleName(label->text().remove(QLatin1Char('&')).trimmed());
    }
    return entry;
}

TChannelChoice TReportDialog::addChannelChoice(bool checked, const QString& channels)
{
    TChannelChoice c{};
    c.cbChan = new QCheckBox(this);
    c.cbChan->setObjectName(QStringLiteral("cbChan"));
    c.cbChan->setChecked(checked);
    c.lblChan = new QLabel(tr("Print channels up through"), this);
    c.lblChan->setObjectName(QStringLiteral("lblChan"));
    c.cbChan->setAccessibleName(c.lblChan->text());
    c.edtChan = addEntry("edtChan", nullptr);
    c.edtChan->setText(channels);
    c.edtChan->setToolTip(QStringLiteral("1..512"));
    c.edtChan->setAccessibleName(tr("Last channel to print"));
    c.lblChan->setBuddy(c.edtChan);

    c.line = new QHBoxLayout;
    c.line->addWidget(c.cbChan);
    c.line->addWidget(c.lblChan);
    c.line->addWidget(c.edtChan);
    c.line->addStretch();

    // The lambda copies the struct of pointers, so it stays valid after c is returned. Calling it
    // once sets the starting state, because toggled fires only on a change.
    const auto follow = [c] {
        const bool on = c.cbChan->isChecked();
        c.lblChan->setEnabled(on);
        c.edtChan->setEnabled(on);
    };
    connect(c.cbChan, &QCheckBox::toggled, this, follow);
    follow();
    return c;
}

QHBoxLayout* TReportDialog::addButtons()
{
    m_btnPrint = new QPushButton(tr("Print"), this);
    m_btnPrint->setObjectName(QStringLiteral("btnPrint"));
    m_btnPrint->setDefault(true);
    m_btnClose = new QPushButton(tr("Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // The outcome btnPrintClick returns is discarded here; a refused or failed print leaves the
    // dialog open.
    connect(m_btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnPrint);
    buttons->addWidget(m_btnClose);
    return buttons;
}

QHBoxLayout* TReportDialog::lineOf(std::initializer_list<QWidget*> widgets)
{
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets)
        line->addWidget(widget);
    line->addStretch();
    return line;
}

TReportOutcome TReportDialog::writeThenPreview(const TReportDescription& report,
                                               const std::function<TReportOutcome(const std::string&)>& write)
{
    IUserInterface& ui = m_state.ui();
    try {
        const std::string path =
            ReportFilePath(m_folder ? *m_folder : ReportFolder(), report.dataFile).value_or(std::string());
        const TReportOutcome outcome = write(path);
        // Refused and failed writes return without previewing.
        if (outcome == TReportOutcome::Written) {
            TReportDataSource source = report.source();
            const QString title = QString::fromLatin1(report.title);
            // An at-once report is never shown, so its preview is parented to the window that owns
            // the dialog.
            RunReport(isVisible() ? this : parentWidget(), ui, path, source, report.layout(), title,
                      ReportPdfStart(m_state.globals, title));
        }
        return outcome;
    } catch (const ELumoraError& e) {
        ui.error(e.what()); // as the general error handler shows it
        return TReportOutcome::Refused;
    }
}

// m_report is held by reference, so the description must outlive the dialog.
TReportAtOnce::TReportAtOnce(TEditorState& state, QWidget* parent, IReportFolder* folder, const char* objectName,
                             const TReportDescription& report, std::function<TReportOutcome(const std::string&)> write)
    : TReportDialog(state, parent, folder, objectName, report.title), m_report(report), m_write(std::move(write))
{
}

int TReportAtOnce::exec()
{
    btnPrintClick();
    // Accepted is returned whatever the outcome; errors were already shown by writeThenPreview.
    return QDialog::Accepted;
}

TReportOutcome TReportAtOnce::btnPrintClick()
{
    return writeThenPreview(m_report, m_write);
}

} // namespace lumora
