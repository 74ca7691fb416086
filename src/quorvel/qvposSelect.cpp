/*
 * A small modal dialog that asks for one QV position number. Each time the program shows it, the
 * field is emptied and focused and m_position goes back to 0. OK hands the typed text to
 * ReadPickedPosition and closes only when that yields a number, which is then kept in m_position.
 * A cancelled pick therefore leaves m_position at 0.
 */
#include "quorvel/qvposSelect.h"

#include "quorvel/QVPositionSheet.h"
#include "quorvel/QVWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lumora {

TfrmSelectQVpos::TfrmSelectQVpos(IUserInterface& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_ui(ui),
      m_edtPos(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmSelectQVpos"));
    setWindowTitle(QString::fromLatin1(kQvPositionCaption));
    auto* prompt = new QLabel(tr(kMsgQvPickPosition), this);
    prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_edtPos->setObjectName(QStringLiteral("edtPos"));
    // At most six characters can be typed.
    m_edtPos->setMaxLength(6);
    prompt->setBuddy(m_edtPos);
    m_edtPos->setAccessibleName(tr("Position number"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmSelectQVpos::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmSelectQVpos::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_edtPos);
    layout->addWidget(buttons);
}

void TfrmSelectQVpos::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as a restore after minimising.
    // Only a show the program asks for starts a fresh pick, so typed text survives the others.
    if (!event->spontaneous()) {
        m_edtPos->clear();
        m_edtPos->setFocus();
        m_position = 0;
    }
    QDialog::showEvent(event);
}

void TfrmSelectQVpos::accept()
{
    // ReadPickedPosition is given m_ui along with the text, and returns an empty optional when the
    // text is not taken.
    const auto picked = ReadPickedPosition(TextFromQt(m_edtPos->text()), m_ui);
    if (!picked) {
        m_edtPos->setFocus();
        // Returning without QDialog::accept keeps the dialog open on the rejected text.
        return;
    }
    m_position = *picked;
    QDialog::accept();
}

} // namespace lumora
