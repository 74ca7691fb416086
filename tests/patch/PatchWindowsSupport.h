#pragma once

// Shared by the tests of the patch and profile windows: answering a modal dialog from
// inside its own event loop, and driving a grid as a user does.

#include "support/RecordingUi.h"
#include "support/WindowTests.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace lumora::test {

std::unique_ptr<QObject> MakePatchEditorTest();
std::unique_ptr<QObject> MakeProfileEditorTest();
std::unique_ptr<QObject> MakePatchReportWindowsTest();

// Types keys into a cell (an empty text empties it) and leaves it with Tab.
void TypeIntoCell(TGrid* grid, int row, int column, const QString& keys);

// From cleanup(): a window left open is closed with its changes discarded (No to the
// question that changes bring).
template <class TWindow> void CloseDiscarding(TWindow& window, TRecordingUi& ui, bool changed)
{
    if (window.isVisible()) {
        if (changed)
            ui.answerNo();
        window.reject();
    }
}

} // namespace lumora::test
