/*
 * Builds the patch page window around a TPatchSheet: a grid with one row per dimmer, page radio
 * buttons, Unity and Clear commands, and a Set Patch dialog. The grid's cells read from the sheet
 * through m_cells. Each grid edit goes to the sheet with the 0-based grid row turned into a
 * 1-based dimmer, and the row is then redrawn from the sheet. Every command first commits the
 * grid's open edit so the sheet sees the latest text, and it redraws the page only when the sheet
 * reports a change.
 */
#include "patch/PatchEditor.h"

#include "patch/InpPatch.h"
#include "widgets/GridColumns.h"
#include "widgets/Named.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace lumora {

namespace {

using Col = TPatchColumn;

// Entries follow TPatchColumn order, so a grid column index casts straight to a Col.
constexpr TGridColumn kColumns[kPatchColumnCount] = {
    {"Dimmer", 70, {}, true},
    {"Channel", 80, kMaskChannel},
    {"Level", 70, kMaskLevel},
    {"Nondim", 70, {}, false, true},
    {"Profile", 70, {"[1-9]|1[0-9]|2[0-5]", 2}},
    {"Park", 60, {}, false, true},
};

} // namespace

TfmPatch::TfmPatch(TEditorState& state, QWidget* parent)
    : TSheetWindow(state, parent, "fmPatch", kPatchCaption, kPatchHelpTopic, true), m_cells(m_sheet)
{
    buildWidgets();
    m_inputPatch = new TfmInputPatch(state.ui(), this);
    resize(520, 640);
}

// ---- Building

void TfmPatch::buildWidgets()
{
    addFileItem("mnuUnity", tr("&Unity"), &TfmPatch::unityClick);
    addFileItem("mnuClear", tr("C&lear"), &TfmPatch::clearClick);
    fileMenu()->addSeparator();
    addSheetUndoItems(
        m_sheet, [this] { m_grid->commitEdit(); }, [this] { m_grid->refreshAll(); });
    finishMenus(tr("&Close"));

    m_grid = MakeGrid(this, "tsGrid1", tr("Patch"), &m_cells, kDimmers, kColumns);
    m_grid->setDefaultAlignment(Qt::AlignCenter);
    m_grid->setMultiRowSelection(true);

    // Any keystroke marks the sheet pending before the cell is left, so a page change or close
    // asks about keeping even a half-typed cell.
    connect(m_grid, &TGrid::cellTyping, this, [this](int, int, const QString&) { m_sheet.typing(); });
    connect(m_grid, &TGrid::cellEdited, this, [this](int row, int column, const QString& text) {
        // Grid rows count from 0 and dimmers from 1, so row 0 is dimmer 1.
        m_sheet.editText(row + 1, static_cast<Col>(column), text.toStdString());
        // The whole row is redrawn because one edit can change its other cells: parking sets
        // Channel to 0 and clears Nondim.
        m_grid->refreshRow(row);
    });
    connect(m_grid, &TGrid::checkToggled, this, [this](int row, int column, bool checked) {
        m_sheet.editCheck(row + 1, static_cast<Col>(column), checked);
        m_grid->refreshRow(row);
    });
    // The right button anywhere over the grid opens Set Patch for the rows already selected.
    connect(m_grid, &TGrid::rightButtonReleased, this, [this](int, int) { setPatch(); });

    // Page choice and buttons
    auto* pageBox = new QGroupBox(tr(" Page # "), this);
    pageBox->setObjectName(QStringLiteral("RadioGroup1"));
    m_rbPage1 = Named(new QRadioButton(QStringLiteral("1"), pageBox), "rbPage1", tr("Page 1"));
    m_rbPage2 = Named(new QRadioButton(QStringLiteral("2"), pageBox), "rbPage2", tr("Page 2"));
    m_pages = new QButtonGroup(this);
    // The button ids are the page numbers, so idClicked hands the page straight to pageClicked,
    // and showPage finds the button from m_sheet.page().
    m_pages->addButton(m_rbPage1, 1);
    m_pages->addButton(m_rbPage2, 2);
    connect(m_pages, &QButtonGroup::idClicked, this, &TfmPatch::pageClicked);
    auto* pageLayout = new QHBoxLayout(pageBox);
    pageLayout->addWidget(m_rbPage1);
    pageLayout->addWidget(m_rbPage2);

    QPushButton* unity = addButton("UnityButton", tr("Unity"), &TfmPatch::unityClick);
    QPushButton* clear = addButton("ClearButton", tr("Clear"), &TfmPatch::clearClick);
    closeButton("BitBtn1");
    layOut(m_grid, pageBox, {unity, clear});
}

// ---- Opening and pages

void TfmPatch::showEvent(QShowEvent* event)
{
    // Only a show the program asks for reloads the sheet; a spontaneous show, such as the window
    // system restoring the window, keeps the grid as it was.
    if (!event->spontaneous()) {
        const TShowPlace place = takeOpenPlace();
        m_sheet.open(place.page);
        showPage();
        m_grid->scrollToTop();
        // An item outside 1..kDimmers leaves the cursor at the top.
        if (place.item >= 1 && place.item <= kDimmers) {
            // The dimmer's Channel cell, where its patch is typed.
            const QModelIndex cell = m_grid->gridModel().index(place.item - 1, GridColumn(Col::Channel));
            m_grid->setCurrentIndex(cell);
            m_grid->scrollTo(cell, QAbstractItemView::PositionAtCenter);
        }
    }
    QDialog::showEvent(event);
}

void TfmPatch::showPage()
{
    m_pages->button(m_sheet.page())->setChecked(true);
    // Row selections belong to the previous contents, so they are dropped.
    m_grid->selectionModel()->clearSelection();
    m_grid->refreshAll();
}

void TfmPatch::pageClicked(int page)
{
    // This is committed before the comparison, so the open cell's text reaches the sheet even when
    // the current page is clicked again.
    m_grid->commitEdit();
    if (page == m_sheet.page())
        return;
    if (m_sheet.changePage(page))
        showPage();
    else
        m_pages->button(m_sheet.page())->setChecked(true);
}

// ---- Commands

void TfmPatch::unityClick()
{
    m_grid->commitEdit();
    if (m_sheet.unity())
        showPage();
}

void TfmPatch::clearClick()
{
    m_grid->commitEdit();
    if (m_sheet.clear())
        showPage();
}

void TfmPatch::setPatch()
{
    m_grid->commitEdit();
    std::vector<int> rows = m_grid->selectedRows();
    // With no row chosen, the dialog is not opened at all.
    if (rows.empty()) {
        beep();
        return;
    }
    m_inputPatch->exec();
    // A dialog closed without OK applies nothing.
    if (!m_inputPatch->result())
        return;
    // Turns grid rows into 1-based dimmers; for example, rows {0, 4} become dimmers {1, 5}.
    for (int& row : rows)
        ++row;
    m_sheet.applySetPatch(std::move(rows), m_inputPatch->values());
    // Every row is redrawn because the selected rows need not be next to each other.
    m_grid->refreshAll();
}

} // namespace lumora
