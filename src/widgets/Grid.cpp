#include "widgets/Grid.h"

#include "widgets/GridDelegate.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace lumora {

namespace {

constexpr int kDefaultColumnWidth = 40;
constexpr int kDefaultRowHeight = 20;

void SetUpView(QTableView& view)
{
    view.setLocale(QLocale::c());
    view.setWordWrap(false);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed sections: sizes are never measured from the contents, which would mean
    // asking the source for every cell of a big sheet.
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    view.verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    view.horizontalHeader()->setMinimumSectionSize(8);
    view.verticalHeader()->setMinimumSectionSize(8);
    view.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setTabKeyNavigation(true);
}

} // namespace

// The view of the frozen columns; the main view hands it the edits of those columns, which
// it would otherwise open under the frozen view, out of sight.
class TGrid::TFrozenView final : public QTableView {
public:
    using QTableView::QTableView;
    bool editWith(const QModelIndex& index, EditTrigger trigger, QEvent* event)
    {
        return QTableView::edit(index, trigger, event);
    }
};

TGrid::TGrid(QWidget* parent)
    : QTableView(parent), m_model(new TGridModel(this)), m_delegate(new TGridDelegate(*m_model, this))
{
    SetUpView(*this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    m_cellSize = QSize(kDefaultColumnWidth, kDefaultRowHeight);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < m_frozenCount) {
            m_frozen->setColumnWidth(column, size);
            placeFrozenView();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        if (m_frozen)
            m_frozen->setRowHeight(row, size);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TGrid::applyFrozenColumns);

    // What the user does, as the grid's own signals.
    connect(m_model, &TGridModel::textEntered, this, &TGrid::cellEdited);
    connect(m_model, &TGridModel::itemChosen, this, &TGrid::listChosen);
    connect(m_model, &TGridModel::checkToggled, this, &TGrid::checkToggled);
    connect(m_delegate, &TGridDelegate::typing, this, &TGrid::cellTyping);
    connect(m_delegate, &TGridDelegate::typingDropped, this, &TGrid::cellTypingDropped);
    connect(m_delegate, &TGridDelegate::submitted, this, &TGrid::cellSubmitted);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && m_model->isRowReadOnly(current.row())) {
            // A click on a row that takes no typing: the cursor goes where typing can go.
            const QModelIndex typing = typingCell(current, 1);
            if (typing != current && typing.isValid()) {
                selectionModel()->setCurrentIndex(typing, QItemSelectionModel::NoUpdate);
                return;
            }
        }
        emit currentCellChanged(current.row(), current.column());
        if (m_keyMove && current.isValid())
            emit cursorMoved(current.row(), current.column(), *m_keyMove & ~Qt::KeypadModifier);
    });

    viewport()->installEventFilter(this);
}

// The frozen columns: a second view with the same model and selection, no scroll bars of
// its own, laid over the left edge of the viewport and scrolled up and down with it. Most
// grids never freeze a column, so it is made when the first grid that does asks for it, and
// takes on then what the grid was told so far.
TGrid::TFrozenView& TGrid::frozen() const
{
    if (m_frozen)
        return *m_frozen;
    auto* self = const_cast<TGrid*>(this);
    m_frozen = new TFrozenView(self);
    m_frozenDelegate = new TGridDelegate(*m_model, self);
    SetUpView(*m_frozen);
    // The style sheet before the model: restyling a view of hundreds of columns measures
    // every heading again.
    m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; border-right: 1px solid palette(dark); }"));
    m_frozen->setModel(m_model);
    QItemSelectionModel* own = m_frozen->selectionModel();
    m_frozen->setSelectionModel(selectionModel());
    delete own;
    m_frozen->setItemDelegate(m_frozenDelegate);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->hide();
    self->viewport()->stackUnder(m_frozen);

    // What the grid was told before.
    m_frozen->horizontalHeader()->setVisible(m_columnHeadings);
    m_frozen->horizontalHeader()->setDefaultSectionSize(m_cellSize.width());
    m_frozen->verticalHeader()->setDefaultSectionSize(m_cellSize.height());
    for (int row = 0; row < rows(); ++row)
        if (const int height = rowHeight(row); height != m_cellSize.height())
            m_frozen->setRowHeight(row, height);
    if (m_multiRowSelection) {
        m_frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_frozen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }

    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
    connect(m_frozenDelegate, &TGridDelegate::typing, self, &TGrid::cellTyping);
    connect(m_frozenDelegate, &TGridDelegate::typingDropped, self, &TGrid::cellTypingDropped);
    connect(m_frozenDelegate, &TGridDelegate::submitted, self, &TGrid::cellSubmitted);
    m_frozen->viewport()->installEventFilter(self);
    return *m_frozen;
}

TGrid::~TGrid() = default;

// ---- Data

void TGrid::setSource(const IGridSource* source)
{
    m_model->setSource(source);
}

void TGrid::setDimensions(int rows, int columns)
{
    m_model->setDimensions(rows, columns);
}

void TGrid::setHeadings(Qt::Orientation orientation, const QStringList& headings)
{
    m_model->setHeadings(orientation, headings);
    QHeaderView* header = orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader();
    header->setVisible(!headings.isEmpty());
    if (orientation == Qt::Horizontal) {
        m_columnHeadings = !headings.isEmpty();
        if (m_frozen)
            m_frozen->horizontalHeader()->setVisible(m_columnHeadings);
    }
    placeFrozenView();
}

void TGrid::setCellSize(int width, int height)
{
    m_cellSize = QSize(width, height);
    for (QTableView* view : {static_cast<QTableView*>(this), static_cast<QTableView*>(m_frozen)}) {
        if (!view)
            continue;
        view->horizontalHeader()->setDefaultSectionSize(width);
        view->verticalHeader()->setDefaultSectionSize(height);
    }
    placeFrozenView();
}

// ---- Frozen columns

void TGrid::setFrozenColumns(int count)
{
    m_frozenCount = std::max(count, 0);
    applyFrozenColumns();
}

void TGrid::applyFrozenColumns()
{
    if (m_frozenCount == 0 && !m_frozen)
        return; // nothing frozen, nothing to hide
    TFrozenView& view = frozen();
    const int n = std::min(m_frozenCount, columns());
    QHeaderView* header = view.horizontalHeader();
    for (int column = 0; column < columns(); ++column) {
        header->setSectionHidden(column, column >= n);
        if (column < n)
            view.setColumnWidth(column, columnWidth(column));
    }
    view.setVisible(n > 0);
    placeFrozenView();
}

QTableView* TGrid::frozenView() const
{
    return &frozen();
}

int TGrid::frozenWidth() const
{
    int width = 0;
    for (int column = 0; column < std::min(m_frozenCount, columns()); ++column)
        width += columnWidth(column);
    return width;
}

void TGrid::placeFrozenView()
{
    if (m_frozenCount == 0)
        return;
    const int left = (verticalHeader()->isVisible() ? verticalHeader()->width() : 0) + frameWidth();
    const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    m_frozen->horizontalHeader()->setFixedHeight(headerHeight);
    m_frozen->setGeometry(left, frameWidth(), frozenWidth() + 1, viewport()->height() + headerHeight);
}

void TGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozenView();
}

QModelIndex TGrid::typingCell(const QModelIndex& index, int step) const
{
    if (!index.isValid() || !m_model->isRowReadOnly(index.row()))
        return index;
    for (const int direction : {step, -step})
        for (int row = index.row() + direction; row >= 0 && row < rows(); row += direction)
            if (!m_model->isRowReadOnly(row))
                return m_model->index(row, index.column());
    return currentIndex();
}

QModelIndex TGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Keys that move up or back pass over rows that take no typing upwards, the others
    // downwards (Tab from a row's last cell lands on the first cell of the next one that does).
    const bool back = action == MoveUp || action == MovePageUp || action == MovePrevious || action == MoveHome;
    const QModelIndex current = typingCell(QTableView::moveCursor(action, modifiers), back ? -1 : 1);
    // Moving left must not end under the frozen columns.
    if (m_frozenCount > 0 && current.column() >= m_frozenCount) {
        const int hidden = frozenWidth() - visualRect(current).left();
        if (hidden > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
    return current;
}

void TGrid::keyPressEvent(QKeyEvent* event)
{
    m_keyMove = event->modifiers();
    QTableView::keyPressEvent(event);
    m_keyMove.reset();
}

void TGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // An entry refused as Tab handed it on stays where it is, to come back into its cell.
    if (m_refused && (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem))
        hint = QAbstractItemDelegate::NoHint;
    // Tab and Shift+Tab out of an open editor move on to the next or previous cell. An
    // editor closed by a key's move (Down, Right at the end of the text) leaves that move
    // as it is: it is still being made.
    const std::optional<Qt::KeyboardModifiers> move = m_keyMove;
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        m_keyMove = Qt::NoModifier;
    QTableView::closeEditor(editor, hint);
    m_delegate->editorClosed(editor); // closed by a column's own painter (LevelPainter.h)
    m_keyMove = move;
}

// ---- The cell cursor

bool TGrid::showsCursorAt(const QModelIndex& index) const
{
    // Asked for every cell drawn: the cheap test first.
    return index == currentIndex() && index.isValid() && hasFocus();
}

void TGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    if (m_frozen)
        m_frozen->viewport()->update(); // the cursor may stand in the frozen columns
}

void TGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
    if (m_frozen)
        m_frozen->viewport()->update();
}

bool TGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && index.column() < m_frozenCount) {
        if (!m_frozen->editWith(index, trigger, event))
            return false;
        // The frozen view takes no focus of its own; its editor must have it.
        if (QWidget* editor = m_frozenDelegate->editor())
            editor->setFocus();
        return true;
    }
    return QTableView::edit(index, trigger, event);
}

void TGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (m_frozenCount > 0 && index.column() < m_frozenCount) {
        // A frozen cell is always in view sideways; only the rows scroll.
        const QModelIndex sameRow = m_model->index(index.row(), std::min(m_frozenCount, columns() - 1));
        const int x = horizontalScrollBar()->value();
        QTableView::scrollTo(sameRow, hint);
        horizontalScrollBar()->setValue(x);
        return;
    }
    QTableView::scrollTo(index, hint);
    if (m_frozenCount > 0) {
        const int hidden = frozenWidth() - visualRect(index).left();
        if (hidden > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
}

// ---- Selection

void TGrid::setMultiRowSelection(bool on)
{
    m_multiRowSelection = on;
    for (QTableView* view : {static_cast<QTableView*>(this), static_cast<QTableView*>(m_frozen)}) {
        if (!view)
            continue;
        view->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::NoSelection);
    }
    if (!on)
        selectionModel()->clearSelection();
}

std::vector<int> TGrid::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

TGrid::TCopiedCells TGrid::cellsToCopy() const
{
    const std::vector<int> rows = selectedRows();
    if (rows.size() > 1)
        return {rows, 0, columns() - 1};
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return {};
    return {{at.row()}, at.column(), at.column()};
}

// ---- Editing

bool TGrid::isEditing() const
{
    return m_delegate->isEditing() || (m_frozenDelegate && m_frozenDelegate->isEditing());
}

bool TGrid::commitEdit()
{
    m_refusedNow = false;
    m_delegate->commitAndClose();
    if (m_frozenDelegate)
        m_frozenDelegate->commitAndClose();
    // Refused now, or refused as the focus left the cell and not back in it yet.
    return !m_refusedNow && !m_refused;
}

void TGrid::refuseEntry(int row, int column, const QString& text)
{
    m_refusedNow = true;
    if (!m_refused)
        QTimer::singleShot(0, this, &TGrid::reopenRefused);
    m_refused = TRefused{row, column, text};
}

void TGrid::reopenRefused()
{
    const std::optional<TRefused> refused = std::exchange(m_refused, std::nullopt);
    if (!refused || !isVisible() || refused->row >= rows() || refused->column >= columns())
        return;
    const QModelIndex index = m_model->index(refused->row, refused->column);
    if (m_model->isReadOnly(index.row(), index.column()))
        return;
    setCurrentIndex(index);
    scrollTo(index);
    setFocus(Qt::OtherFocusReason);
    if (!edit(index, AllEditTriggers, nullptr))
        return;
    TGridDelegate* delegate = index.column() < m_frozenCount ? m_frozenDelegate : m_delegate;
    delegate->takeBack(refused->text);
}

void TGrid::setEditorFontColour(const QColor& colour)
{
    m_delegate->setEditorFontColour(colour);
    if (m_frozenDelegate)
        m_frozenDelegate->setEditorFontColour(colour);
}

// ---- Cells on screen

QWidget* TGrid::cellViewport(int column) const
{
    return column < m_frozenCount ? m_frozen->viewport() : viewport();
}

QRect TGrid::cellRect(int row, int column) const
{
    const QTableView* view = column < m_frozenCount ? static_cast<const QTableView*>(m_frozen) : this;
    return view->visualRect(m_model->index(row, column));
}

QTableView* TGrid::viewOf(QObject* viewport) const
{
    if (viewport == this->viewport())
        return const_cast<TGrid*>(this);
    if (m_frozen && viewport == m_frozen->viewport())
        return m_frozen;
    return nullptr;
}

bool TGrid::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* view = viewOf(watched);
    if (!view || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return QTableView::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = view->indexAt(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && index.isValid()) {
        emit cellClicked(index.row(), index.column(), mouse->modifiers());
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
        emit rightButtonReleased(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && index.isValid() &&
               m_model->kind(index.column()) == TGridCellKind::List &&
               !m_model->isReadOnly(index.row(), index.column())) {
        // A drop-down cell opens its list on a single click.
        view->setCurrentIndex(index);
        view->edit(index);
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace lumora
