/*
 * A window that edits QV actions in two grids. The left grid lists the 100 actions with their
 * loops and Single Step; the right grid shows the 20 steps of whichever action the sheet holds as
 * current. Both grids read their texts from m_sheet through cell adapters. Edits, typed keys and
 * double-clicks go to the sheet, and the affected rows are then redrawn. Any open cell edit is
 * committed before the window switches action, prints, closes or runs undo, so the sheet sees the
 * edit while the old action is still current.
 */
#include "quorvel/qvAction.h"

#include "shell/WindowRegistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

namespace {

using L = TQvActionColumn;
using S = TQvStepColumn;

// Loops: up to five digits, or Continuous (typing its first letter is enough). Single
// Step takes keys and double-clicks only.
constexpr TGridColumn kListColumns[kQvActionColumnCount] = {
    {"Action", 56, {}, true},
    {"Loops", 90, {"[0-9]{1,5}|[0-9]{0,5}[cC][A-Za-z]*", 10}},
    {"Single Step *", 90, {}, true},
};
// The QV Position mask accepts 0, 1 to 99 without a leading zero, or 100. Here 0 marks a step as
// unused.
constexpr TGridColumn kStepColumns[kQvStepColumnCount] = {
    {"QV Position", 84, {"0|[1-9][0-9]?|100", 3}},
    {"Time", 84, kMaskTime},
    {"Delay", 84, kMaskTime},
};

} // namespace

// The cell adapters are built on m_sheet, which works because the header declares m_sheet before
// m_listCells and m_stepCells, and members are initialised in that order.
TfmQVAction::TfmQVAction(TEditorState& state, QWidget* parent)
    : TQvWindow(parent, "fmQVAction", kQvActionCaption, kQvActionHelpTopic, true), m_state(state), m_sheet(state),
      m_listCells(m_sheet), m_stepCells(m_sheet)
{
    addFileItem("mnuPrint", tr("&Print"), &TfmQVAction::print);
    // The first lambda commits any open edit in both grids, and the second redraws both grids;
    // addSheetUndoItems decides when each one runs.
    addSheetUndoItems(
        m_sheet,
        [this] {
            m_list->commitEdit();
            m_steps->commitEdit();
        },
        [this] {
            m_list->refreshAll();
            m_steps->refreshAll();
        });
    addQvSetupMenu(kNavQvAction);
    finishMenus(tr("&Close"));
    buildWidgets();
    resize(600, 600);
}

// The grids are Qt children, so they are deleted after this class's members (including the cell
// adapters) are gone. Detaching the sources first stops the grids from reading dead adapters.
TfmQVAction::~TfmQVAction()
{
    m_list->setSource(nullptr);
    m_steps->setSource(nullptr);
}

void TfmQVAction::buildWidgets()
{
    // Grid rows are 0-based and action numbers are 1-based. That is why every handler passes row +
    // 1 to the sheet.
    m_list = MakeGrid(this, "tsGrid1", tr("Actions"), &m_listCells, kQvActions, kListColumns);
    m_list->setToolTip(tr(kQvActionListHint));
    m_list->setDefaultAlignment(Qt::AlignCenter);
    m_list->installEventFilter(this);

    connect(m_list, &TGrid::cellEdited, this, [this](int row, int column, const QString& text) {
        // Only Loops edits reach the sheet; an edit in any other column just redraws the row.
        if (column == GridColumn(L::Loops))
            m_sheet.editLoops(row + 1, TextFromQt(text));
        m_list->refreshRow(row);
    });
    // The commit is deferred to the event loop, so the typing signal finishes before the editor
    // closes. For example, typing "12c" becomes Continuous without needing Enter.
    connect(m_list, &TGrid::cellTyping, this, [this](int, int column, const QString& text) {
        // A "c" typed anywhere in a Loops cell makes it Continuous at once.
        if (column == GridColumn(L::Loops) && text.contains(QLatin1Char('c'), Qt::CaseInsensitive))
            QTimer::singleShot(0, m_list, [this] { m_list->commitEdit(); });
    });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() != GridColumn(L::SingleStep))
            return;
        // A double-click anywhere in the Single Step column flips that action's setting and
        // ignores the other columns.
        m_sheet.toggleSingleStep(index.row() + 1);
        m_list->refreshRow(index.row());
    });
    connect(m_list, &TGrid::currentCellChanged, this, [this](int row, int) { listRowChanged(row); });

    m_lblAction = captionLabel("lblAction");

    m_steps = MakeGrid(this, "tsGrid2", tr("Steps"), &m_stepCells, kQvSteps, kStepColumns);
    // The hint text uses carriage returns, which are swapped for newlines so the tooltip breaks
    // its lines.
    m_steps->setToolTip(tr(kQvActionStepsHint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_steps->setHeadings(Qt::Vertical, NumberHeadings(kQvSteps));
    m_steps->setDefaultAlignment(Qt::AlignCenter);
    connect(m_steps, &TGrid::cellEdited, this, [this](int row, int column, const QString& text) {
        // The column index is cast straight to TQvStepColumn, so kStepColumns must stay in the
        // same order as that enum.
        m_sheet.editStep(row + 1, static_cast<S>(column), TextFromQt(text));
        m_steps->refreshRow(row);
    });

    auto* hint = new QLabel(tr(kQvActionDoubleClickHint), this);
    hint->setObjectName(QStringLiteral("lblHint"));

    auto* right = new QVBoxLayout;
    right->addWidget(m_lblAction);
    right->addWidget(m_steps, 1);
    auto* grids = new QHBoxLayout;
    grids->addWidget(m_list, 1);
    grids->addLayout(right, 1);
    layOut(grids, hint, {});
}

// ---- Showing

void TfmQVAction::showEvent(QShowEvent* event)
{
    // Only a show that the program asks for reopens the sheet at the requested place. A
    // spontaneous show, such as restoring a minimised window, keeps the current state.
    if (!event->spontaneous()) {
        const TShowPlace place = takeOpenPlace();
        m_sheet.open(place.item);
        const QModelIndex action = m_list->gridModel().index(m_sheet.currentAction() - 1, GridColumn(L::Loops));
        {
            // Blocking the selection model's signals stops this programmatic move from being
            // handled as a user's row change in listRowChanged.
            const QSignalBlocker quiet(m_list->selectionModel());
            m_list->setCurrentIndex(action);
        }
        m_list->refreshAll();
        // The grid scrolls to the top first, so the current action is then brought into view
        // starting from the first row.
        m_list->scrollToTop();
        m_list->scrollTo(action);
        m_steps->scrollToTop();
        showAction();
        // The detail is a step number from 1 to 20; it selects that step row. If no cell is
        // current, currentIndex's column is -1, so column 0 is used instead.
        if (place.detail >= 1 && place.detail <= kQvSteps) {
            const QSignalBlocker quiet(m_steps->selectionModel());
            const QModelIndex step =
                m_steps->gridModel().index(place.detail - 1, std::max(0, m_steps->currentIndex().column()));
            m_steps->setCurrentIndex(step);
            m_steps->scrollTo(step);
        }
    }
    QDialog::showEvent(event);
}

void TfmQVAction::showAction()
{
    m_lblAction->setText(TextToQt(m_sheet.caption()));
    m_steps->refreshAll();
}

void TfmQVAction::listRowChanged(int row)
{
    // A row of -1 means there is no current cell. Choosing the row of the current action again
    // changes nothing.
    if (row < 0 || row + 1 == m_sheet.currentAction())
        return;
    // Step edits apply to the sheet's current action, so a pending step edit is committed before
    // the switch to keep it with the old action.
    m_steps->commitEdit();
    // The list cells render according to which action is current, so both the old row and the new
    // row are redrawn.
    const int left = m_sheet.currentAction();
    m_sheet.setCurrentAction(row + 1);
    m_list->refreshRow(left - 1);
    m_list->refreshRow(row);
    showAction();
}

// ---- Keys in the Single Step column

bool TfmQVAction::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are handled here only when no editor is open and the Single Step column has focus.
    if (watched == m_list && event->type() == QEvent::KeyPress && !m_list->isEditing() &&
        m_list->currentIndex().column() == GridColumn(L::SingleStep)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = m_list->currentIndex().row();
        // Moving about is not a change; any other key is.
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        // Navigation and modifier keys pass through unchanged, so the user can move out of the
        // column.
        case Qt::Key_Alt: return TQvWindow::eventFilter(watched, event);
        default: break;
        }
        const QString text = key->text();
        // Any other key is passed as its first Latin-1 character, or as '\0' when the key produces
        // no text. The sheet decides what that key means.
        m_sheet.singleStepKey(row + 1, text.isEmpty() ? '\0' : text.at(0).toLatin1());
        m_list->refreshRow(row);
        // Returning true swallows the key, so the grid opens no editor for it.
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress && !m_list->isEditing() &&
        m_list->currentIndex().column() == GridColumn(L::Loops)) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // A lone "c" typed before editing starts sets Continuous at once, without opening an
        // editor.
        if (text.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
            const int row = m_list->currentIndex().row();
            m_sheet.editLoops(row + 1, "c");
            m_list->refreshRow(row);
            return true;
        }
    }
    return TQvWindow::eventFilter(watched, event);
}

// ---- Commands

void TfmQVAction::print()
{
    m_list->commitEdit();
    m_steps->commitEdit();
    // If no print callback is wired, Print only commits the open edits.
    if (m_print)
        m_print(m_sheet.currentAction());
}

bool TfmQVAction::queryClose()
{
    // Committing first ensures the sheet's close check also covers an edit that is still open in a
    // cell.
    m_list->commitEdit();
    m_steps->commitEdit();
    return m_sheet.queryClose();
}

} // namespace lumora
