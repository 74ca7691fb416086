/*
 * Collects the cue number at which Copy Range pastes, and checks it before the dialog closes. Each
 * show that the program asks for, such as exec(), empties the box and the result. take() parses
 * the text, reports a refused number through the IUserInterface error box, and records m_number
 * and m_accepted. OK and Enter both run take() but differ when the number is refused, and Cancel
 * clears the result.
 */
#include "cues/CopyRnge.h"

#include "widgets/DialogButtons.h"
#include "widgets/ThemeQt.h"

#include "cues/CueTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lumora {

TfmCopyRange::TfmCopyRange(IUserInterface& ui, QWidget* parent)
    : TSmallDialog(parent, "fmCopyRange", kCopyRangeCaption, kCloseBoxOnly), m_ui(ui)
{
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));

    auto* number = new QHBoxLayout;
    auto* label = new QLabel(tr("Paste starting with Cue #:"), this);
    label->setBuddy(m_edit1);
    number->addWidget(label);
    number->addWidget(m_edit1);

    auto* warning1 = new QLabel(QStringLiteral("Warning:   Any overlapping Cues"), this);
    auto* warning2 = new QLabel(QStringLiteral("will be overridden."), this);
    for (QLabel* w : {warning1, warning2}) {
        PaintRoles(w, {{QPalette::WindowText, TThemeColour::Warning}});
        w->setAlignment(Qt::AlignHCenter);
    }

    const TDialogButtons buttons =
        layOut({number, TLayoutPart::space(6), warning1, warning2, TLayoutPart::space(8)}, "btnOK", tr("OK"));
    connect(buttons.ok, &QPushButton::clicked, this, &TfmCopyRange::okClick);
}

void TfmCopyRange::showEvent(QShowEvent* event)
{
    // Only a show the program asks for resets the dialog. A spontaneous show from the window
    // system, such as restoring a minimized window, keeps what was typed.
    if (!event->spontaneous()) {
        m_edit1->clear();
        m_number = -1;
        m_accepted = false;
        m_edit1->setFocus();
    }
    TSmallDialog::showEvent(event);
}

bool TfmCopyRange::take()
{
    // The text is read as typed. A refusal sets m_accepted false but leaves m_number as it was.
    const auto number = ParseCueNumber(m_edit1->text().toStdString());
    if (!number) {
        m_ui.error(kMsgCueNumberRange);
        m_accepted = false;
        return false;
    }
    m_number = *number;
    m_accepted = true;
    return true;
}

void TfmCopyRange::okClick()
{
    take();
    TSmallDialog::accept();
}

void TfmCopyRange::enterPressed()
{
    if (take())
        TSmallDialog::accept();
    else
        m_edit1->setFocus();
}

void TfmCopyRange::reject()
{
    // Cancel and Esc both come here, so a dialog closed this way always reads back -1 and not
    // accepted.
    m_number = -1;
    m_accepted = false;
    TSmallDialog::reject();
}

void TfmCopyRange::keyPressEvent(QKeyEvent* event)
{
    // Only a plain or keypad Return or Enter is taken before the base class gets it. Shift+Enter
    // and the like pass through unchanged.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            enterPressed();
            return;
        }
    }
    TSmallDialog::keyPressEvent(event);
}

} // namespace lumora
