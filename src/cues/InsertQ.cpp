/*
 * Builds the Insert Cue dialog, which holds a number box and a type list with each cue type name
 * from kCuePreset to kCueMultipart, and checks the entry when OK is pressed. showEvent sets the
 * stored number back to -1 and empties the box on each opening. accept stores a number only after
 * both the number and the type name read correctly. As a result, cueNumber is -1 after a cancel or
 * after every refused entry.
 */
#include "cues/InsertQ.h"

#include "widgets/DialogButtons.h"

#include "cues/CueList.h"
#include "cues/CueTexts.h"
#include "show/LumoraError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lumora {

TfmInsertQ::TfmInsertQ(IUserInterface& ui, QWidget* parent)
    : TSmallDialog(parent, "fmInsertQ", kInsertCueCaption, kCloseBoxOnly), m_ui(ui)
{
    m_edtCueNo = new QLineEdit(this);
    m_edtCueNo->setObjectName(QStringLiteral("edtCueNo"));
    m_comboBox1 = new QComboBox(this);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (int code = kCuePreset; code <= kCueMultipart; ++code)
        m_comboBox1->addItem(QString::fromStdString(CueTypeName(code)));
    // The type is chosen only here. showEvent does not reset it, so each later opening starts with
    // the last type picked.
    m_comboBox1->setCurrentIndex(kCuePreset);

    auto* fields = new QGridLayout;
    auto* numberLabel = new QLabel(tr("Cue Number:"), this);
    numberLabel->setBuddy(m_edtCueNo);
    auto* typeLabel = new QLabel(tr("Cue Type:"), this);
    typeLabel->setBuddy(m_comboBox1);
    fields->addWidget(numberLabel, 0, 0);
    fields->addWidget(m_edtCueNo, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("(0.1 - 999.9)"), this), 0, 2);
    fields->addWidget(typeLabel, 1, 0);
    fields->addWidget(m_comboBox1, 1, 1, 1, 2);

    const TDialogButtons buttons = layOut({fields, TLayoutPart::space(8)}, "btnOK", tr("OK"));
    connect(buttons.ok, &QPushButton::clicked, this, &TfmInsertQ::accept);
}

void TfmInsertQ::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as a restore after minimising, and
    // they leave the typed number alone. Only an opening by the program clears it.
    if (!event->spontaneous()) {
        m_number = -1;
        m_edtCueNo->clear();
        m_edtCueNo->setFocus();
    }
    TSmallDialog::showEvent(event);
}

void TfmInsertQ::accept()
{
    const auto number = ParseCueNumber(m_edtCueNo->text().toStdString());
    if (!number) {
        m_ui.error(kMsgCueRange);
        m_edtCueNo->setFocus();
        return;
    }
    try {
        // The type is looked up from the shown name, not from the index. A name that
        // CueTypeFromName rejects is reported, and the dialog stays open with m_number still -1.
        m_type = CueTypeFromName(m_comboBox1->currentText().toStdString());
    } catch (const ELumoraError& e) {
        m_ui.error(e.what());
        return;
    }
    // Stored only after both checks have passed.
    m_number = *number;
    TSmallDialog::accept();
}

} // namespace lumora
