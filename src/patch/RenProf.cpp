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

TfmGetProfName::TfmGetProfName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmGetProfName"));
    setWindowTitle(QString::fromLatin1(kRenameProfileCaption));
    auto* label = new QLabel(tr(kMsgRenameProfile), this);
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setMaxLength(16);
    label->setBuddy(m_edit1);
    m_edit1->setAccessibleName(tr("Profile name"));
    const TDialogButtons dialogButtons = MakeDialogButtons(this, "btOK", tr("OK"), TButtonsAt::Right);
    m_btOK = dialogButtons.ok;
    m_btnCancel = dialogButtons.cancel;
    connect(m_btOK, &QPushButton::clicked, this, &TfmGetProfName::accept);

    QHBoxLayout* buttons = dialogButtons.line;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TfmGetProfName::name() const
{
    return m_edit1->text();
}

void TfmGetProfName::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        m_result = false;
        m_edit1->clear();
        m_edit1->setFocus();
    }
    QDialog::showEvent(event);
}

void TfmGetProfName::accept()
{
    m_result = true;
    QDialog::accept();
}

} // namespace lumora
