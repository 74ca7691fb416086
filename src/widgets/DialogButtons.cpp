/*
 * Makes the OK and Cancel pair that the small dialogs share. TSmallDialog lays out a column of
 * parts over that button line and fixes the dialog to the layout's size.
 */
#include "widgets/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

TDialogButtons MakeDialogButtons(QDialog* dialog, const char* okName, const QString& okText, TButtonsAt at)
{
    TDialogButtons b{};
    b.ok = new QPushButton(okText, dialog);
    b.ok->setObjectName(QString::fromLatin1(okName));
    // Enter presses OK. OK is left unconnected here.
    b.ok->setDefault(true);
    b.cancel = new QPushButton(QDialog::tr("Cancel"), dialog);
    b.cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    b.line = new QHBoxLayout;
    // A stretch only before the buttons puts them at the right. For Centre, a second stretch after
    // them centres the pair.
    b.line->addStretch();
    b.line->addWidget(b.ok);
    b.line->addWidget(b.cancel);
    if (at == TButtonsAt::Centre)
        b.line->addStretch();
    return b;
}

TSmallDialog::TSmallDialog(QWidget* parent, const char* objectName, const char* caption, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromLatin1(caption));
}

TDialogButtons TSmallDialog::layOut(std::initializer_list<TLayoutPart> parts, const char* okName, const QString& okText,
                                    TButtonsAt at, TLayoutPart leading)
{
    const TDialogButtons buttons = MakeDialogButtons(this, okName, okText, at);
    // Index 0 is left of the first stretch, so leading sits at the far left of the line.
    leading.insertInto(buttons.line, 0);
    auto* layout = new QVBoxLayout(this);
    for (const TLayoutPart& part : parts)
        part.addTo(layout);
    layout->addLayout(buttons.line);
    // SetFixedSize holds the dialog at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return buttons;
}

} // namespace lumora
