#pragma once

// The buttons of the program's small dialogs: OK (or Apply) as the default and Cancel,
// in one line, centred or at the right; Cancel closes the dialog. The dialog connects OK
// itself.

#include <QString>

class QDialog;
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

} // namespace lumora
