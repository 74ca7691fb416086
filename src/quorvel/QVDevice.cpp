/*
 * Qt window of the QV device editor: one grid of the devices, bound to TQVDeviceSheet through
 * TSheetCells, plus a menu of type numbers on right-click. Grid rows count from 0 and sheet rows
 * from 1, so every handler adds 1. Each edit goes to the sheet first, and the row is then redrawn
 * from the sheet's texts, which may differ from what was typed. Each show that does not come from
 * the window system reopens the sheet from the show.
 */
#include "quorvel/QVDevice.h"

#include "shell/WindowRegistry.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>

namespace lumora {

namespace {

using Col = TQvDeviceColumn;

constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr TMaskSpec kMaskAddress{"0|[1-9][0-9]{0,2}|10[01][0-9]|102[0-3]", 4}; // up to three digits, or 1000 to 1023
constexpr TGridColumn kColumns[kQvDeviceColumnCount] = {
    {"Device", 56, {}, true, false, kCentre},
    {"Name", 150, MaskTextSpec(16)},
    {"Address", 70, kMaskAddress, false, false, kCentre},
    {"Type # *", 64, {"[1-8]", 1}, false, false, kCentre},
    {"Type Name", 150, {}, true},
};

} // namespace

TfmQVDevice::TfmQVDevice(TEditorState& state, QWidget* parent)
    : TSheetWindow(state, parent, "fmQVDevice", kQvDeviceCaption, kQvDeviceHelpTopic, true), m_cells(m_sheet)
{
    addFileItem("mnuPrint", tr("&Print"), &TfmQVDevice::print);
    // Undo and Redo first commit any cell being typed, so the typed text reaches the sheet before
    // a step is undone, and they redraw the whole grid after.
    addSheetUndoItems(
        m_sheet, [this] { m_grid->commitEdit(); }, [this] { m_grid->refreshAll(); });
    addQvSetupMenu(kNavQvDevice);
    finishMenus(tr("&Close"));
    buildWidgets();
    resize(560, 600);
}

void TfmQVDevice::buildWidgets()
{
    m_grid = MakeGrid(this, "tsGrid1", tr("Devices"), &m_cells, kQvDevices, kColumns);

    connect(m_grid, &TGrid::cellEdited, this, [this](int row, int column, const QString& text) {
        m_sheet.editCell(row + 1, static_cast<Col>(column), TextFromQt(text));
        // The row is redrawn after the sheet has judged the text: a refused text comes back as the
        // old value, and an empty address as 1.
        m_grid->refreshRow(row);
    });
    connect(m_grid, &TGrid::currentCellChanged, this, [this](int row, int) {
        if (row >= 0)
            m_sheet.setCurrentRow(row + 1);
    });

    m_mnuTypes = new QMenu(this);
    m_mnuTypes->setObjectName(QStringLiteral("mnuTypes"));
    for (int type = 1; type <= kQvTypes; ++type) {
        QAction* a = m_mnuTypes->addAction(QString::number(type));
        a->setObjectName(QStringLiteral("mnuType%1").arg(type));
        connect(a, &QAction::triggered, this, [this, type] {
            // The type goes to the grid's current row; with no current row the choice is ignored.
            const int row = m_grid->currentIndex().row();
            if (row < 0)
                return;
            m_sheet.chooseType(row + 1, type);
            m_grid->refreshRow(row);
        });
    }
    connect(m_grid, &TGrid::rightButtonReleased, this, [this](int, int) {
        // The menu opens only when the current cell is in the Type column.
        if (m_grid->currentIndex().column() == GridColumn(Col::Type))
            m_mnuTypes->exec(QCursor::pos());
    });

    closeButton("BitBtn1");
    auto* marker = new QLabel(QStringLiteral("*"), this);
    marker->setObjectName(QStringLiteral("lblMarker"));
    auto* hint = new QLabel(tr(kQvDeviceTypesHint), this);
    hint->setObjectName(QStringLiteral("lblHint"));

    auto* legend = new QHBoxLayout;
    legend->addWidget(marker);
    legend->addWidget(hint);
    layOut(m_grid, legend, {});
}

void TfmQVDevice::refreshTypeMenu()
{
    const auto captions = m_sheet.typeMenu();
    const QList<QAction*> actions = m_mnuTypes->actions();
    for (int t = 0; t < kQvTypes && t < actions.size(); ++t)
        actions[t]->setText(TextToQt(captions[t]));
}

void TfmQVDevice::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // The device the window was opened for picks the starting row; outside 1..kQvDevices it
        // starts on the first row, in the Name column.
        const int device = takeOpenPlace().item;
        m_sheet.open();
        refreshTypeMenu();
        m_grid->refreshAll();
        m_grid->scrollToTop();
        const QModelIndex start =
            m_grid->gridModel().index(device >= 1 && device <= kQvDevices ? device - 1 : 0, GridColumn(Col::Name));
        m_grid->setCurrentIndex(start);
        m_grid->scrollTo(start);
    }
    QDialog::showEvent(event);
}

void TfmQVDevice::print()
{
    // The edit is committed first, so a cell still being typed is in the sheet before the report
    // runs.
    m_grid->commitEdit();
    if (m_print)
        m_print();
}

} // namespace lumora
