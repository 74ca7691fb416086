#pragma once

// The QV device editor: the 40 QV devices in one grid, each with a name, a DMX start
// address and a QV type (typed, or chosen from the type menu on a right-click). The
// rules live in TQVDeviceSheet; this window shows its texts and hands it what the user
// does.

#include "quorvel/QVDeviceSheet.h"
#include "quorvel/QVWindow.h"
#include "widgets/SheetWindow.h"

#include <functional>
#include <memory>

class QMenu;
class QPushButton;

namespace lumora {

class TGrid;

class TfmQVDevice final : public TSheetWindow<TQVDeviceSheet, TQvWindow> {
    Q_OBJECT

public:
    explicit TfmQVDevice(TEditorState& state, QWidget* parent = nullptr);

    // ---- Wiring from the main window: File > Print starts the device report
    void setPrint(std::function<void()> print) { m_print = std::move(print); }
    void print();

    QMenu* typeMenu() const { return m_mnuTypes; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWidgets();
    void refreshTypeMenu();

    TSheetCells<TQVDeviceSheet, TQvDeviceColumn> m_cells;
    std::function<void()> m_print;

    QMenu* m_mnuTypes = nullptr;
};

} // namespace lumora
