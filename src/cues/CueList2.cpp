/*
 * Shows the cue list sheet as a grid, one row per cue, and turns grid events, menu items and
 * buttons into calls on the sheet, which holds the cues and the typed texts. Grid rows are 0-based
 * while sheet rows are 1-based, so every hand-over adds or subtracts one. Each command first
 * commits any open cell edit and stops if the grid refuses it. After a change that can alter the
 * rows, the window refills the grid, re-enables the buttons and moves the cell cursor back to the
 * sheet's current cue.
 */
#include "cues/CueList2.h"

#include "cues/CopyRnge.h"
#include "cues/CueDialogs.h"
#include "cues/InsertQ.h"
#include "show/LumoraError.h"
#include "widgets/GridColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

namespace {

using Col = TCueListColumn;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr const char* const* kHeadings = kCueListHeadings;
// One entry per column, in TCueListColumn order, since GridColumn and the casts in this file use
// the column's position as its index; the Name column's mask allows 16 characters, matching the
// cue name's length.
constexpr TGridColumn kColumns[kCueListColumnCount] = {
    {kHeadings[0], 56, {}, true},
    {kHeadings[1], 150, MaskTextSpec(16), false, false, kLeft},
    {kHeadings[2], 136, {}, false, false, kLeft},
    {kHeadings[3], 70},
    {kHeadings[4], 76},
    {kHeadings[5], 70},
    {kHeadings[6], 80},
    {kHeadings[7], 60},
    {kHeadings[8], 60},
};

} // namespace

// The Insert and Copy Range dialogs are shared through TCueDialogs and only referenced here, so
// their state is not owned by this window.
TfmCueList2::TfmCueList2(TEditorState& state, TCueDialogs& dialogs, QWidget* parent)
    : TSheetWindow(state, parent, "fmCueList2", kCueListCaption, kCueListHelpTopic, true), m_cells(m_sheet),
      m_insertQ(dialogs.insertQ()), m_copyRange(dialogs.copyRange())
{
    buildWidgets();
    resize(860, 520);
}

// ---- Building

void TfmCueList2::buildWidgets()
{
    addFileItem("mnuInsert", tr("&Insert Cue"), &TfmCueList2::insertCue);
    // The Delete and Copy Range actions are kept so that showEnabled can turn them off when the
    // list is empty.
    m_mnuDelete = addFileItem("mnuDelete", tr("&Delete Cue"), &TfmCueList2::deleteCue);
    m_mnuCopyRange = addFileItem("mnuCopyRange", tr("Copy &Range"), &TfmCueList2::copyRange);
    fileMenu()->addSeparator();
    addCellsItems<Col>();
    // Undo and redo first commit the open cell edit; after a restore the whole grid is redrawn,
    // because any row and the current cue may have changed.
    addSheetUndoItems(
        m_sheet, [this] { return m_grid->commitEdit(); },
        [this] {
            fillGrid();
            m_grid->refreshAll();
            showCurrentRow();
        });
    finishMenus(tr("&Close"));

    // The grid: fixed columns, one row per cue.
    m_grid = MakeGrid(this, "tsGrid1", tr("Cues"), &m_cells, 0, kColumns);
    m_grid->setDefaultAlignment(Qt::AlignCenter);
    QStringList types;
    // The list is built in code order, so a chosen item's index equals its type code; typeChosen
    // relies on this.
    for (int code = kCuePreset; code <= kCueMultipart; ++code)
        types << TextToQt(CueTypeName(code));
    m_grid->setColumnList(GridColumn(Col::Type), types);
    // Several selected rows are what Copy Range copies.
    m_grid->setMultiRowSelection(true);

    // Typing in the Type column is left out, since types change only through chooseType.
    connect(m_grid, &TGrid::cellTyping, this, [this](int row, int column, const QString&) { cellTyping(row, column); });
    connect(m_grid, &TGrid::cellEdited, this, &TfmCueList2::cellEdited);
    connect(m_grid, &TGrid::listChosen, this, &TfmCueList2::typeChosen);
    connect(m_grid, &TGrid::currentCellChanged, this, [this](int row, int) {
        // A row of -1 means there is no current cell and is ignored.
        if (row >= 0)
            m_sheet.setCurrentRow(row + 1);
    });

    // Below the grid
    m_cbCueOnly = new QCheckBox(tr("Cue Only Mode"), this);
    m_cbCueOnly->setObjectName(QStringLiteral("cbCueOnly"));
    connect(m_cbCueOnly, &QCheckBox::toggled, this, [this](bool on) { m_sheet.setCueOnlyMode(on); });
    m_btnInsert = addButton("btnInsert", tr("Insert Cue"), &TfmCueList2::insertCue);
    m_btnDelete = addButton("btnDelete", tr("Delete Cue"), &TfmCueList2::deleteCue);
    m_btnCopyRange = addButton("BtnCopyRange", tr("Copy Range"), &TfmCueList2::copyRange);
    layOut(m_grid, m_cbCueOnly, {m_btnInsert, m_btnDelete, m_btnCopyRange});
}

// ---- Opening and the grid

void TfmCueList2::showEvent(QShowEvent* event)
{
    // Only a show made by the program, such as exec(), reloads the sheet from the show; a show
    // coming from the window system keeps the edits in progress.
    if (!event->spontaneous()) {
        m_sheet.open();
        // Blocking the check box's signals stops setChecked from writing the mode straight back
        // into the sheet it was just read from.
        const QSignalBlocker quiet(m_cbCueOnly);
        m_cbCueOnly->setChecked(m_sheet.cueOnlyMode());
        fillGrid();
        // A selection from the previous opening would otherwise feed the next Copy Range.
        m_grid->selectionModel()->clearSelection();
        showCurrentRow();
        m_grid->scrollToTop();
    }
    QDialog::showEvent(event);
}

void TfmCueList2::fillGrid()
{
    m_grid->setDimensions(m_sheet.count(), kCueListColumnCount);
    // A new number of rows resets the header sections to their default size.
    SetColumnWidths(*m_grid, kColumns);
    showEnabled();
}

void TfmCueList2::showEnabled()
{
    const bool any = m_sheet.count() > 0;
    // Insert stays enabled on an empty list; Delete and Copy Range need at least one cue.
    for (QPushButton* b : {m_btnDelete, m_btnCopyRange})
        b->setEnabled(any);
    for (QAction* a : {m_mnuDelete, m_mnuCopyRange})
        a->setEnabled(any);
    updateUndoItems();
}

void TfmCueList2::showCurrentRow()
{
    // The cell cursor moves to the working copy's current cue without selecting its row:
    // the selection is what Copy Range copies.
    const int row = m_sheet.currentRow() - 1;
    if (row < 0)
        return;
    // With no current cell, column() is -1 and the cursor lands in the Name column; any column
    // left of Name is raised to Name.
    const int column = std::max(m_grid->currentIndex().column(), GridColumn(Col::Name));
    const QModelIndex index = m_grid->gridModel().index(row, column);
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_grid->scrollTo(index);
}

void TfmCueList2::cellTyping(int, int column)
{
    if (column != GridColumn(Col::Type))
        m_sheet.typing();
}

void TfmCueList2::cellEdited(int row, int column, const QString& text)
{
    // The sheet keeps the typed text even when the check then refuses it; the grid marks the entry
    // as refused.
    m_sheet.editCell(row + 1, static_cast<Col>(column), TextFromQt(text));
    if (!m_sheet.checkCell(row + 1, static_cast<Col>(column)))
        m_grid->refuseEntry(row, column, text);
    updateUndoItems();
}

void TfmCueList2::typeChosen(int row, int column, int item, const QString& text)
{
    if (column != GridColumn(Col::Type))
        return;
    try {
        // An item index is taken as the type code directly; a typed name must match exactly, and
        // an unknown one raises an ELumoraError that is shown as an error.
        const int code = item >= 0 ? item : CueTypeFromName(TextFromQt(text));
        m_sheet.chooseType(row + 1, code);
    } catch (const ELumoraError& e) {
        m_state.ui().error(e.what());
    }
    // A type change can store the grid and refill every row's texts, so all rows are redrawn, not
    // only this one.
    m_grid->refreshAll();
    updateUndoItems();
}

// ---- Commands

void TfmCueList2::insertCue()
{
    if (!m_grid->commitEdit())
        return;
    // beforeInsert checks that there is room for another cue; the Insert dialog then asks for the
    // number and type and inserts into the sheet.
    if (m_sheet.beforeInsert() && m_insertQ.insertInto(m_sheet)) {
        fillGrid();
        showCurrentRow();
    }
}

void TfmCueList2::deleteCue()
{
    if (!m_grid->commitEdit())
        return;
    // deleteCue asks for confirmation and returns false when the user declines, in which case the
    // grid is left as it is.
    if (m_sheet.deleteCue(m_sheet.currentRow())) {
        fillGrid();
        showCurrentRow();
    }
}

void TfmCueList2::copyRange()
{
    if (!m_grid->commitEdit())
        return;
    // Selected grid rows are turned into 1-based sheet rows.
    std::vector<int> rows = m_grid->selectedRows();
    for (int& row : rows)
        ++row;
    if (!m_sheet.beforeCopyRange(rows))
        return;
    // A cancelled dialog, or one that gives no positive cue number, copies nothing.
    if (m_copyRange.exec() != QDialog::Accepted || !m_copyRange.accepted() || m_copyRange.cueNumber() <= 0)
        return;
    m_sheet.copyRange(rows, static_cast<std::uint16_t>(m_copyRange.cueNumber()));
    // The copied and replaced cues change the row order, so the old selection no longer marks the
    // same cues.
    m_grid->selectionModel()->clearSelection();
    fillGrid();
    showCurrentRow();
}

} // namespace lumora
