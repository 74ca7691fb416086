/*
 * Asks for one profile level in a small dialog with one entry box and an OK button. accept()
 * passes the trimmed text, with the user interface, to ReadProfileLevel, which reports any
 * problem. On failure the dialog stays open.
 */
#include "patch/profileLevel.h"

#include "patch/ProfileSheet.h"
#include "widgets/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lumora {

TfmProfileLevel::TfmProfileLevel(IUserInterface& ui, QWidget* parent)
    : TSmallDialog(parent, "fmProfileLevel", kProfileLevelCaption), m_ui(ui)
{
    auto* label = new QLabel(tr(kMsgEnterProfileLevel), this);
    m_edtLevel = new QLineEdit(this);
    m_edtLevel->setObjectName(QStringLiteral("edtLevel"));
    m_edtLevel->setMaximumWidth(60);
    m_edtLevel->setMaxLength(6);
    label->setBuddy(m_edtLevel);
    m_edtLevel->setAccessibleName(tr("Level"));
    auto* entry = new QHBoxLayout;
    entry->addWidget(label);
    entry->addWidget(m_edtLevel);
    const TDialogButtons buttons = layOut({entry}, "btnOK", tr("OK"), TButtonsAt::Right);
    connect(buttons.ok, &QPushButton::clicked, this, &TfmProfileLevel::accept);
}

void TfmProfileLevel::showEvent(QShowEvent* event)
{
    // Only a show the program asks for clears the box. A spontaneous show from the window system
    // keeps what was typed.
    if (!event->spontaneous()) {
        m_edtLevel->clear();
        m_edtLevel->setFocus();
    }
    TSmallDialog::showEvent(event);
}

void TfmProfileLevel::accept()
{
    const auto level = ReadProfileLevel(m_edtLevel->text().trimmed().toStdString(), m_ui);
    if (!level) {
        // On a bad entry the text is selected, so the next typing replaces it.
        m_edtLevel->setFocus();
        m_edtLevel->selectAll();
        return;
    }
    m_level = *level;
    TSmallDialog::accept();
}

} // namespace lumora
