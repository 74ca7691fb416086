/*
 * Asks for a new profile name in one line edit limited to 16 characters. result() tells whether OK
 * closed the dialog, and name() gives the text that was typed.
 */
#include "patch/RenProf.h"

#include "patch/ProfileSheet.h"
#include "widgets/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lumora {

TfmGetProfName::TfmGetProfName(QWidget* parent) : TSmallDialog(parent, "fmGetProfName", kRenameProfileCaption)
{
    auto* label = new QLabel(tr(kMsgRenameProfile), this);
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setMaxLength(16);
    label->setBuddy(m_edit1);
    m_edit1->setAccessibleName(tr("Profile name"));
    const TDialogButtons buttons = layOut({label, m_edit1}, "btOK", tr("OK"), TButtonsAt::Right);
    connect(buttons.ok, &QPushButton::clicked, this, &TfmGetProfName::accept);
}

QString TfmGetProfName::name() const
{
    return m_edit1->text();
}

void TfmGetProfName::showEvent(QShowEvent* event)
{
    // Only a show that the program asks for resets the answer and the text; a spontaneous show
    // from the window system leaves them as they are.
    if (!event->spontaneous()) {
        m_result = false;
        m_edit1->clear();
        m_edit1->setFocus();
    }
    TSmallDialog::showEvent(event);
}

void TfmGetProfName::accept()
{
    // The flag is set before the base accept closes the dialog, so it is already true when exec()
    // returns.
    m_result = true;
    TSmallDialog::accept();
}

} // namespace lumora
