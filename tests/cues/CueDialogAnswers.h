#pragma once

// Answers to the cue dialogs that the cue windows open, given from inside the dialog's
// own event loop as a user fills it in.

#include "cues/InsertQ.h"
#include "support/WindowTests.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace lumora::test {

// The next cue insert dialog gets this type chosen and this number typed, then Return;
// a dialog that stays open after that is cancelled.
inline void AnswerInsertCue(const QString& number, int type)
{
    WhenModal<TfmInsertQ>([number, type](TfmInsertQ* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(type);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edtCueNo"));
        TypeInto(edit, number);
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace lumora::test
