#pragma once

// The buttons of the program's small dialogs: OK (or Apply) as the default and Cancel,
// in one line, centred or at the right; Cancel closes the dialog. The dialog connects OK
// itself.

#include "widgets/LayoutPart.h"

#include <QDialog>
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace lumora {

struct TDialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* line;
};

enum class TButtonsAt { Centre, Right };

TDialogButtons MakeDialogButtons(QDialog* dialog, const char* okName, const QString& okText,
                                 TButtonsAt at = TButtonsAt::Centre);

// A small dialog: a few fields in a column over its buttons' line, the dialog fixed to
// their size.
class TSmallDialog : public QDialog {
    Q_OBJECT

protected:
    // A title bar with the close box only (no system menu), for the editors' dialogs.
    static constexpr Qt::WindowFlags kCloseBoxOnly =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

    TSmallDialog(QWidget* parent, const char* objectName, const char* caption, Qt::WindowFlags flags = {});

    // Lays the dialog out: parts top to bottom, then the line of the buttons (see
    // MakeDialogButtons), leading (may be nullptr) at its left. The dialog connects OK.
    TDialogButtons layOut(std::initializer_list<TLayoutPart> parts, const char* okName, const QString& okText,
                          TButtonsAt at = TButtonsAt::Centre, TLayoutPart leading = nullptr);
};

} // namespace lumora
