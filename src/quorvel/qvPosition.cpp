/*
 * A window that edits QV positions. The left grid holds the 20 device slots of the current
 * position, and the right grid holds the attributes of the device in the selected slot. Both grids
 * read their texts from TQVPositionSheet, which also decides which attribute cells are shown and
 * which can be edited. The arrow buttons and the Go To picker change position through the sheet.
 * When the user moves to another slot row, the sheet may refuse the move, and the selection then
 * springs back. Open edits are committed before any move, undo or close.
 */
#include "quorvel/qvPosition.h"

#include "quorvel/qvposSelect.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

using SC = TQvSlotColumn;
using AC = TQvAttrColumn;

// The masks take digits; the ranges are checked, with their warnings, on leaving.
constexpr TGridColumn kSlotColumns[kQvSlotColumnCount] = {
    {"Device", 56, {"[0-9]{1,2}", 2}},
    {"Device Name", 140, {}, true, false, Qt::AlignLeft | Qt::AlignVCenter},
    {"Master", 56, {"[0-9]{1,3}", 3}},
    {"QV Type", 60, {}, true},
};
// Edits cast the column index straight to TQvAttrColumn, so the order here must match that enum.
// Five digits allow values up to 65535 for 16-bit attributes.
constexpr TGridColumn kAttrColumns[kQvAttrColumnCount] = {
    {"#", 30, {}, true},
    {"Attr. Name", 90, {}, true, false, Qt::AlignLeft | Qt::AlignVCenter},
    {"Source", 70, {}, true},
    {"Width", 60, {}, true},
    {"Value", 70, {"[0-9]{1,5}", 5}},
    {"Time", 60, kMaskTime},
};

} // namespace

// Rows of attributes that are not shown take no entry and are drawn in the light 3-D colour.
class TfmQVPosition::TAttrCells final
    : public TSheetCells<TQVPositionSheet, TQvAttrColumn, &TQVPositionSheet::attributeText> {
public:
    using TSheetCells::TSheetCells;
    // When there is no type caption, every row keeps the default background. Otherwise, rows the
    // sheet does not show are painted in the palette's Midlight colour.
    QColor cellBackground(int row, int) const override
    {
        if (sheet().typeCaption().empty() || sheet().attributeShown(row + 1))
            return {};
        return QApplication::palette().color(QPalette::Midlight);
    }
    // Whether a cell is read-only is decided per row and column by the sheet, not by the column
    // table alone.
    bool cellReadOnly(int row, int column) const override
    {
        return !sheet().attributeEditable(row + 1, static_cast<AC>(column));
    }
};

TfmQVPosition::TfmQVPosition(TEditorState& state, QWidget* parent)
    : TQvWindow(parent, "fmQVPosition", kQvPositionCaption, kQvPositionHelpTopic, false), m_state(state),
      m_sheet(state), m_slotCells(m_sheet), m_attrCells(std::make_unique<TAttrCells>(m_sheet))
{
    // Go To comes first in the setup menu, then a separator, then the undo items added below.
    QMenu* setup = makeQvSetupMenu();
    QAction* go = setup->addAction(tr(kQvGoToPosition));
    go->setObjectName(QStringLiteral("mnuGoTo"));
    connect(go, &QAction::triggered, this, &TfmQVPosition::goToPosition);
    setup->addSeparator();
    addSheetUndoItems(
        m_sheet,
        [this] {
            m_slots->commitEdit();
            m_attrs->commitEdit();
        },
        [this] { showPosition(); });
    addQvSetupMenu(kNavQvPosition, setup);
    finishMenus(tr("&Close"));
    // The position picker is created once and reused each time goToPosition runs.
    m_picker = new TfrmSelectQVpos(state.ui(), this);
    buildWidgets();
    resize(900, 620);
}

TfmQVPosition::~TfmQVPosition()
{
    // The grids are Qt children deleted after this class's members, so their cell sources are
    // cleared before the adapters go away.
    m_slots->setSource(nullptr);
    m_attrs->setSource(nullptr);
}

void TfmQVPosition::buildWidgets()
{
    m_slots = MakeGrid(this, "tsGrid1", tr("Slots"), &m_slotCells, kQvSlots, kSlotColumns);
    m_slots->setHeadings(Qt::Vertical, NumberHeadings(kQvSlots));
    m_slots->setDefaultAlignment(Qt::AlignCenter);
    connect(m_slots, &TGrid::cellEdited, this, [this](int row, int column, const QString& text) {
        m_sheet.editSlot(row + 1, static_cast<SC>(column), TextFromQt(text));
        m_slots->refreshRow(row);
        // A new device in a slot can change the QV type, so the type caption and the attribute
        // grid are redrawn.
        if (column == GridColumn(SC::Device))
            showAttributes();
    });
    connect(m_slots, &TGrid::currentCellChanged, this, [this](int row, int) { slotRowChanged(row); });

    m_btnLeft = arrowButton("btnLeft", Qt::LeftArrow, tr("Previous position"), [this] { move(-1); });
    m_btnRight = arrowButton("btnRight", Qt::RightArrow, tr("Next position"), [this] { move(+1); });
    m_numLabel = captionLabel("NumLabel");

    m_lblQVType = captionLabel("lblQVType");
    // The attribute grid has kQvShownAttributes rows, and row r stands for attribute r + 1.
    m_attrs = MakeGrid(this, "tsGrid2", tr("Attributes"), m_attrCells.get(), kQvShownAttributes, kAttrColumns);
    m_attrs->setDefaultAlignment(Qt::AlignCenter);
    connect(m_attrs, &TGrid::cellEdited, this, [this](int row, int column, const QString& text) {
        m_sheet.editAttribute(row + 1, static_cast<AC>(column), TextFromQt(text));
        m_attrs->refreshRow(row);
    });

    auto* panel = new QHBoxLayout;
    panel->addWidget(m_btnLeft);
    panel->addWidget(m_numLabel);
    panel->addWidget(m_btnRight);
    panel->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(m_slots, 1);
    left->addLayout(panel);
    auto* right = new QVBoxLayout;
    right->addWidget(m_lblQVType);
    right->addWidget(m_attrs, 1);
    auto* grids = new QHBoxLayout;
    grids->addLayout(left, 1);
    grids->addLayout(right, 1);
    layOut(grids, nullptr, {});
}

// ---- Showing

void TfmQVPosition::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        const TShowPlace place = takeOpenPlace();
        m_sheet.open(place.item, place.detail);
        // showPosition also selects the slot row the sheet chose, so the scroll below can bring it
        // into view.
        showPosition();
        m_slots->scrollToTop();
        m_slots->scrollTo(m_slots->currentIndex());
        m_attrs->scrollToTop();
    }
    QDialog::showEvent(event);
}

void TfmQVPosition::showPosition()
{
    m_numLabel->setText(TextToQt(m_sheet.caption()));
    // Each arrow is enabled only when the sheet says a neighbouring position can be reached in
    // that direction.
    m_btnLeft->setEnabled(m_sheet.canGoLeft());
    m_btnRight->setEnabled(m_sheet.canGoRight());
    {
        // The signal blocker keeps slotRowChanged from firing while the sheet's slot row is
        // selected programmatically. If no cell is current, column 0 is used.
        const QSignalBlocker quiet(m_slots->selectionModel());
        const int column = std::max(m_slots->currentIndex().column(), 0);
        m_slots->setCurrentIndex(m_slots->gridModel().index(m_sheet.slotRow() - 1, column));
    }
    m_slots->refreshAll();
    showAttributes();
}

void TfmQVPosition::showAttributes()
{
    m_lblQVType->setText(TextToQt(m_sheet.typeCaption()));
    m_attrs->refreshAll();
}

void TfmQVPosition::slotRowChanged(int row)
{
    // m_reverting is set while the selection is being put back, so the currentCellChanged signal
    // raised by that restore is ignored here.
    if (m_reverting || row < 0 || row + 1 == m_sheet.slotRow())
        return;
    m_attrs->commitEdit();
    // The old slot's 0-based row is kept so it can be redrawn after the switch.
    const int left = m_sheet.slotRow() - 1;
    // Attribute edits are committed first; selectSlotRow returns false when it cannot keep them,
    // and the slot then stays as it was.
    if (!m_sheet.selectSlotRow(row + 1)) {
        // The attribute edits could not be kept: the selected slot stays.
        m_reverting = true;
        // The restore uses the sheet's slot row, which is unchanged, and the column the user was
        // in.
        m_slots->setCurrentIndex(m_slots->gridModel().index(m_sheet.slotRow() - 1, m_slots->currentIndex().column()));
        m_reverting = false;
        return;
    }
    m_slots->refreshRow(left);
    m_slots->refreshRow(row);
    showAttributes();
}

// ---- Commands

void TfmQVPosition::goToPosition()
{
    m_slots->commitEdit();
    m_attrs->commitEdit();
    // If the picker is cancelled, the window stays on the current position.
    if (m_picker->exec() != QDialog::Accepted)
        return;
    // If the sheet refuses the chosen position, nothing is redrawn.
    if (m_sheet.goToPosition(m_picker->position()))
        showPosition();
}

void TfmQVPosition::move(int delta)
{
    m_slots->commitEdit();
    m_attrs->commitEdit();
    // The target is the sheet's current position plus delta, for example 5 + 1 = 6. If
    // goToPosition returns false, the window stays as it is.
    if (!m_sheet.goToPosition(m_sheet.position() + delta))
        return;
    showPosition();
    // After an arrow move, the slot grid starts again from its first row.
    m_slots->scrollToTop();
}

bool TfmQVPosition::queryClose()
{
    // Both grids commit first, so any open slot or attribute edit is part of what the sheet's
    // close check sees.
    m_slots->commitEdit();
    m_attrs->commitEdit();
    return m_sheet.queryClose();
}

} // namespace lumora
