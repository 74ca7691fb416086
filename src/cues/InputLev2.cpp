/*
 * Builds and runs the Set Channel Levels dialog: two exclusive radio buttons, a three-character
 * level box that is enabled only while Level is chosen, and an Apply button that goes through
 * accept. Each time the program shows the dialog, the box is emptied and the result is reset to
 * -1, while the chosen button stays.
 */
#include "cues/InputLev2.h"

#include "widgets/DialogButtons.h"

#include "cues/CueTexts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lumora {

TfmInputLevel2::TfmInputLevel2(IUserInterface& ui, QWidget* parent)
    : TSmallDialog(parent, "fmInputLevel2", kSetChannelLevelsCaption, kCloseBoxOnly), m_ui(ui)
{
    auto* group = new QGroupBox(this);
    m_rbLevel = new QRadioButton(tr("Level (0..100)"), group);
    m_rbLevel->setObjectName(QStringLiteral("rbLevel"));
    m_rbLevel->setChecked(true);
    m_rbNull = new QRadioButton(tr("Null Channels"), group);
    m_rbNull->setObjectName(QStringLiteral("rbNull"));
    m_edit1 = new QLineEdit(group);
    m_edit1->setAccessibleName(tr("Level"));
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setMaxLength(3);
    // Wide enough for five zeros plus a margin, though only three characters can be typed.
    m_edit1->setFixedWidth(m_edit1->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    auto* choices = new QButtonGroup(group);
    choices->addButton(m_rbLevel);
    choices->addButton(m_rbNull);

    auto* inner = new QGridLayout(group);
    inner->addWidget(m_rbLevel, 0, 0);
    inner->addWidget(m_edit1, 0, 1);
    inner->addWidget(m_rbNull, 1, 0, 1, 2);

    const TDialogButtons buttons = layOut({group}, "btnApply", tr("Apply"));

    connect(m_rbLevel, &QRadioButton::toggled, m_edit1, &QLineEdit::setEnabled);
    connect(buttons.ok, &QPushButton::clicked, this, &TfmInputLevel2::accept);
}

void TfmInputLevel2::showEvent(QShowEvent* event)
{
    // Only a show asked for by the program resets the box; a spontaneous show from the window
    // system keeps what was typed.
    if (!event->spontaneous()) {
        m_level = -1;
        m_edit1->clear();
        if (m_rbLevel->isChecked())
            m_edit1->setFocus();
    }
    TSmallDialog::showEvent(event);
}

void TfmInputLevel2::accept()
{
    if (m_rbNull->isChecked()) {
        m_level = -1;
        TSmallDialog::accept();
        return;
    }
    // When the text is refused, the dialog stays open with focus back in the box, and m_level
    // keeps -1.
    const auto percent = ParsePercent(m_edit1->text().toStdString());
    if (!percent) {
        m_ui.error(kMsgLevelRange);
        m_edit1->setFocus();
        return;
    }
    m_level = *percent;
    TSmallDialog::accept();
}

} // namespace lumora
