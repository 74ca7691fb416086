/*
 * Runs the Set Patch dialog from two one-row grids over one TSetPatchValues: the value row shows
 * the channel, level and profile texts and the nondim and park checks, the apply row one check per
 * field. Every edit goes through TSetPatchValues; a value edit redraws both rows, while a toggle
 * in the apply row redraws only that row. Each programmatic show clears the result and the
 * increment box and calls m_values.show(); OK takes the open cell edit and closes only when check
 * accepts the values.
 */
#include "patch/InpPatch.h"

#include "widgets/DialogButtons.h"
#include "widgets/GridColumns.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace lumora {

namespace {

using F = TSetPatchField;

// The values to set, and below them whether each is set.
constexpr TGridColumn kValueColumns[kSetPatchFieldCount] = {
    {"Channel", 0}, {"Level", 0}, {"Nondim", 0, {}, false, true}, {"Profile", 0}, {"Park", 0, {}, false, true},
};
// All five apply columns share the settings that Nondim and Park have in the value row, as every
// cell of this row is read through cellChecked.
constexpr TGridColumn kApplyColumns[kSetPatchFieldCount] = {
    {"Channel", 0, {}, false, true}, {"Level", 0, {}, false, true}, {"Nondim", 0, {}, false, true},
    {"Profile", 0, {}, false, true}, {"Park", 0, {}, false, true},
};

TGrid* MakeRowGrid(QWidget* parent, const char* name, const IGridSource* source, const QString& accessibleName,
                   std::span<const TGridColumn> columns)
{
    TGrid* grid = MakeGrid(parent, name, accessibleName, source, 1, columns);
    grid->setDefaultAlignment(Qt::AlignCenter);
    grid->setCellSize(72, 24);
    // No scroll bars: the fixed size below holds the whole row.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With five fields the grid is 72 * 5 + 4 = 364 pixels wide, and one 24-pixel row plus the
    // header plus 4 high.
    grid->setFixedSize(72 * kSetPatchFieldCount + 4, 24 + grid->horizontalHeader()->sizeHint().height() + 4);
    return grid;
}

} // namespace

class TfmInputPatch::TValueCells final : public IGridSource {
public:
    explicit TValueCells(const TSetPatchValues& v) : m_v(v) {}
    QString cellText(int, int column) const override
    {
        const TPatchRow& r = m_v.values();
        // The column number is taken as the field itself, so column order must follow
        // TSetPatchField.
        switch (static_cast<F>(column)) {
        case F::Channel: return QString::fromStdString(r.channel);
        case F::Level: return QString::fromStdString(r.level);
        case F::Profile: return QString::fromStdString(r.profile);
        // Nondim and Park have no text; they show as checks.
        default: return {};
        }
    }
    bool cellChecked(int, int column) const override
    {
        // Answers nondim for the Nondim column and park for any other column.
        return column == static_cast<int>(F::Nondim) ? m_v.values().nondim : m_v.values().park;
    }

private:
    // Refers to the dialog's m_values, which is declared before m_valueCells and m_applyCells and
    // so built before them.
    const TSetPatchValues& m_v;
};

class TfmInputPatch::TApplyCells final : public IGridSource {
public:
    explicit TApplyCells(const TSetPatchValues& v) : m_v(v) {}
    QString cellText(int, int) const override { return {}; }
    bool cellChecked(int, int column) const override { return m_v.applied(static_cast<F>(column)); }

private:
    const TSetPatchValues& m_v;
};

TfmInputPatch::TfmInputPatch(IUserInterface& ui, QWidget* parent)
    : TSmallDialog(parent, "fmInputPatch", kSetPatchCaption), m_ui(ui),
      m_valueCells(std::make_unique<TValueCells>(m_values)), m_applyCells(std::make_unique<TApplyCells>(m_values))
{
    auto* lblValues = new QLabel(tr(kSetPatchValuesLabel), this);
    m_grid1 = MakeRowGrid(this, "tsGrid1", m_valueCells.get(), tr("Values"), kValueColumns);
    lblValues->setBuddy(m_grid1);
    auto* lblApply = new QLabel(tr(kSetPatchApplyLabel), this);
    m_grid2 = MakeRowGrid(this, "tsGrid2", m_applyCells.get(), tr("Applied fields"), kApplyColumns);
    lblApply->setBuddy(m_grid2);

    connect(m_grid1, &TGrid::cellEdited, this, [this](int, int column, const QString& text) {
        // Text edits go through editText, so the rules of TSetPatchValues apply before the grids
        // are drawn again.
        m_values.editText(static_cast<F>(column), text.toStdString());
        m_grid1->refreshAll();
        m_grid2->refreshAll();
    });
    connect(m_grid1, &TGrid::checkToggled, this, [this](int, int column, bool checked) {
        m_values.editCheck(static_cast<F>(column), checked);
        m_grid1->refreshAll();
        m_grid2->refreshAll();
    });
    connect(m_grid2, &TGrid::checkToggled, this, [this](int, int column, bool checked) {
        m_values.setApplied(static_cast<F>(column), checked);
        m_grid2->refreshAll();
    });

    m_incCheckBox = new QCheckBox(tr(kSetPatchIncrement), this);
    m_incCheckBox->setObjectName(QStringLiteral("IncCheckBox"));
    // The box writes straight into the values, with no redraw, as it is not shown in either grid.
    connect(m_incCheckBox, &QCheckBox::toggled, this, [this](bool on) { m_values.setIncrement(on); });

    m_btnOK = layOut({lblValues, m_grid1, lblApply, m_grid2}, "btnOK", tr("OK"), TButtonsAt::Right, m_incCheckBox).ok;
    connect(m_btnOK, &QPushButton::clicked, this, &TfmInputPatch::accept);
    // Enter in a value cell is the dialog's Enter: the cell is taken and OK pressed (once
    // the editor has closed).
    connect(m_grid1, &TGrid::cellSubmitted, this, [this] { QTimer::singleShot(0, m_btnOK, &QPushButton::click); });
}

TfmInputPatch::~TfmInputPatch()
{
    // The grids are Qt children, destroyed by the base class after the unique_ptrs have freed the
    // sources, so they are detached first to keep them from reading freed sources.
    m_grid1->setSource(nullptr);
    m_grid2->setSource(nullptr);
}

void TfmInputPatch::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance restoring a minimised
    // window, and leave the entries as they are.
    if (!event->spontaneous()) {
        m_result = false;
        m_values.show();
        // The box is cleared without its toggled handler running, so setIncrement is not called
        // from here.
        const QSignalBlocker quiet(m_incCheckBox);
        m_incCheckBox->setChecked(false);
        m_grid1->refreshAll();
        m_grid2->refreshAll();
        m_grid1->setFocus();
        // Editing starts in the first cell, Channel.
        m_grid1->setCurrentIndex(m_grid1->gridModel().index(0, 0));
    }
    TSmallDialog::showEvent(event);
}

void TfmInputPatch::accept()
{
    // An editor still open in a cell is committed first, so the typed text reaches m_values before
    // it is checked.
    m_grid1->commitEdit();
    if (!m_values.check(m_ui))
        return;
    m_result = true;
    TSmallDialog::accept();
}

} // namespace lumora
