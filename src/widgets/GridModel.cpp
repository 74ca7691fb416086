/*
 * Implements the grid's table model, which holds no cell values. data asks the IGridSource for
 * text, colours and check marks at each call, and falls back to row and then column rules. The row
 * and column rules live in vectors sized by setDimensions, while masks and lists are kept once in
 * shared vectors and referred to by index. setData never stores the entry: it emits textEntered,
 * itemChosen or checkToggled according to the column's kind, then reports the cell as changed so
 * that the view reads the source again.
 */
#include "widgets/GridModel.h"

#include "widgets/ThemeQt.h"

#include <algorithm>

namespace lumora {

// These defaults give no colour, no read-only cell and no check mark, so a source need only supply
// cellText.
QColor IGridSource::cellFontColour(int, int) const
{
    return {};
}
QColor IGridSource::cellBackground(int, int) const
{
    return {};
}
bool IGridSource::cellReadOnly(int, int) const
{
    return false;
}

bool IGridSource::cellChecked(int, int) const
{
    return false;
}

TGridModel::TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// ---- Data

void TGridModel::setSource(const IGridSource* source)
{
    // A reset makes views reread every cell, since any cell's data may differ under a new source.
    beginResetModel();
    m_source = source;
    endResetModel();
}

void TGridModel::setDimensions(int rows, int columns)
{
    // Negative sizes are clamped to 0, which makes an empty grid.
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    // At the same size there is no reset; dataChanged and headerDataChanged simply cover the whole
    // grid.
    if (rows == m_rows && columns == m_columns) {
        refreshAll(); // open editors and the scroll position stay
        return;
    }
    beginResetModel();
    m_rows = rows;
    m_columns = columns;
    // resize keeps the existing entries and adds plain ones. Growing 10 rows to 12 keeps the rules
    // of rows 0-9 and gives rows 10 and 11 plain rules; shrinking drops the rules of the removed
    // rows.
    m_rowRules.resize(static_cast<std::size_t>(rows));
    m_columnRules.resize(static_cast<std::size_t>(columns));
    m_columnKinds.resize(static_cast<std::size_t>(columns));
    endResetModel();
}

void TGridModel::refresh(int top, int left, int bottom, int right)
{
    // The range is clamped to the grid: refresh(-5, 0, 99, 2) on a 10 x 3 grid covers rows 0-9 and
    // columns 0-2. An empty grid, or a range wholly outside it, leaves top > bottom or left >
    // right and emits nothing.
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, m_rows - 1);
    right = std::min(right, m_columns - 1);
    if (top > bottom || left > right)
        return;
    emit dataChanged(index(top, left), index(bottom, right));
}

void TGridModel::refreshAll()
{
    refresh(0, 0, m_rows - 1, m_columns - 1);
    // Guarded so that an empty dimension emits no 0 to -1 section range.
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    if (m_rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

// ---- Rules

int TGridModel::maskIndex(const TGridMask& mask)
{
    // A null mask is stored as -1, meaning no mask.
    if (mask.isNull())
        return -1;
    // Equal masks share one entry, so the same mask set on 500 rows is stored once. Entries are
    // only ever appended, so stored indexes stay valid.
    const auto found = std::find(m_masks.begin(), m_masks.end(), mask);
    if (found != m_masks.end())
        return static_cast<int>(found - m_masks.begin());
    m_masks.push_back(mask);
    return static_cast<int>(m_masks.size()) - 1;
}

void TGridModel::setRowReadOnly(int row, bool readOnly)
{
    // Out-of-range rows are ignored, so rules for new rows must be set after setDimensions.
    if (row >= 0 && row < m_rows)
        m_rowRules[row].readOnly = readOnly;
}

void TGridModel::setColumnReadOnly(int column, bool readOnly)
{
    if (column >= 0 && column < m_columns)
        m_columnRules[column].readOnly = readOnly;
}

void TGridModel::setRowBackground(int row, const QColor& colour)
{
    if (row >= 0 && row < m_rows)
        m_rowRules[row].background = colour;
}

void TGridModel::setColumnBackground(int column, const QColor& colour)
{
    if (column >= 0 && column < m_columns)
        m_columnRules[column].background = colour;
}

void TGridModel::setRowBackground(int row, TThemeColour colour)
{
    if (row >= 0 && row < m_rows)
        m_rowRules[row].themeBackground = colour;
}

void TGridModel::setColumnBackground(int column, TThemeColour colour)
{
    if (column >= 0 && column < m_columns)
        m_columnRules[column].themeBackground = colour;
}

QColor TGridModel::TLine::backgroundNow() const
{
    // The theme colour is looked up at each call, so a change of theme shows at the next redraw.
    return themeBackground ? ThemeColour(*themeBackground) : background;
}

void TGridModel::setRowMask(int row, const TGridMask& mask)
{
    if (row >= 0 && row < m_rows)
        m_rowRules[row].mask = maskIndex(mask);
}

void TGridModel::setColumnMask(int column, const TGridMask& mask)
{
    if (column >= 0 && column < m_columns)
        m_columnRules[column].mask = maskIndex(mask);
}

void TGridModel::setColumnList(int column, const QStringList& items)
{
    if (column < 0 || column >= m_columns)
        return;
    // A column that already had a list gets another appended and now points to the newest one.
    m_lists.push_back(items);
    m_columnKinds[column].kind = TGridCellKind::List;
    m_columnKinds[column].list = static_cast<int>(m_lists.size()) - 1;
}

void TGridModel::setColumnCheckBoxes(int column)
{
    // Only the kind changes; data then answers CheckStateRole for this column, and flags make its
    // cells checkable.
    if (column >= 0 && column < m_columns)
        m_columnKinds[column].kind = TGridCellKind::Check;
}

void TGridModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column >= 0 && column < m_columns)
        m_columnKinds[column].alignment = alignment;
}

void TGridModel::setDefaultAlignment(Qt::Alignment alignment)
{
    m_defaultAlignment = alignment;
}

void TGridModel::setHeadings(Qt::Orientation orientation, const QStringList& headings)
{
    (orientation == Qt::Horizontal ? m_columnHeadings : m_rowHeadings) = headings;
    // Headings are kept as given even when there are fewer than the rows or columns; headerData
    // gives an empty heading for the rest.
    const int count = orientation == Qt::Horizontal ? m_columns : m_rows;
    if (count > 0)
        emit headerDataChanged(orientation, 0, count - 1);
}

// ---- What a cell follows

bool TGridModel::valid(int row, int column) const
{
    return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
}

bool TGridModel::isReadOnly(int row, int column) const
{
    // Any one of these makes a cell read-only: lying outside the grid, its row's rule, its
    // column's rule or the source's answer.
    return !valid(row, column) || m_rowRules[row].readOnly || m_columnRules[column].readOnly ||
           (m_source && m_source->cellReadOnly(row, column));
}

TGridMask TGridModel::mask(int row, int column) const
{
    if (!valid(row, column))
        return {};
    // A row's mask wins: row 2 with mask 0 in column 4 with mask 1 takes mask 0, and with neither
    // set the result is an empty mask.
    const int i = m_rowRules[row].mask >= 0 ? m_rowRules[row].mask : m_columnRules[column].mask;
    return i >= 0 ? m_masks[i] : TGridMask{};
}

TGridCellKind TGridModel::kind(int column) const
{
    // A column outside the grid counts as plain text.
    return column >= 0 && column < m_columns ? m_columnKinds[column].kind : TGridCellKind::Text;
}

QStringList TGridModel::listItems(int column) const
{
    // A list index of -1 means the column was never given a list.
    if (column < 0 || column >= m_columns || m_columnKinds[column].list < 0)
        return {};
    return m_lists[m_columnKinds[column].list];
}

// ---- QAbstractTableModel

int TGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}
int TGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !valid(index.row(), index.column()))
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    // Display and edit give the same text, so an editor opens on what the cell shows.
    case Qt::EditRole: return m_source ? m_source->cellText(row, column) : QString();
    case Qt::ForegroundRole: {
        const QColor colour = m_source ? m_source->cellFontColour(row, column) : QColor();
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::BackgroundRole: {
        // The first valid colour wins, in this order: the source's, then the row rule's, then the
        // column rule's.
        QColor colour = m_source ? m_source->cellBackground(row, column) : QColor();
        if (!colour.isValid())
            colour = m_rowRules[row].backgroundNow();
        if (!colour.isValid())
            colour = m_columnRules[column].backgroundNow();
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::CheckStateRole:
        // Only check-box columns answer this role, so other cells show no check box.
        if (m_columnKinds[column].kind != TGridCellKind::Check)
            return {};
        return (m_source && m_source->cellChecked(row, column)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columnKinds[column].alignment;
        // An empty column alignment takes the default, left and vertically centred unless
        // setDefaultAlignment changed it.
        return static_cast<int>(a ? a : m_defaultAlignment);
    }
    default: return {};
    }
}

bool TGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Read-only and out-of-range cells refuse every entry.
    if (!index.isValid() || isReadOnly(index.row(), index.column()))
        return false;
    const int row = index.row();
    const int column = index.column();
    const TGridCellKind k = m_columnKinds[column].kind;
    if (role == Qt::CheckStateRole && k == TGridCellKind::Check) {
        emit checkToggled(row, column, value.toInt() == Qt::Checked);
    } else if (role == Qt::EditRole && k == TGridCellKind::List) {
        const QString text = value.toString();
        // The item's position in the list goes with its text; a text not in the list gives -1.
        emit itemChosen(row, column, static_cast<int>(listItems(column).indexOf(text)), text);
    } else if (role == Qt::EditRole && k == TGridCellKind::Text) {
        emit textEntered(row, column, value.toString());
    } else {
        // A role that does not fit the column's kind, such as EditRole on a check-box column, is
        // refused.
        return false;
    }
    // The cell shows what the source holds now, whatever it made of the entry.
    if (valid(row, column))
        emit dataChanged(index, index);
    // True means the entry was handed on, not that its receiver took it.
    return true;
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !valid(index.row(), index.column()))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Read-only cells stay selectable so the cursor can reach them, but they are neither editable
    // nor checkable.
    if (isReadOnly(index.row(), index.column()))
        return f;
    // Check cells get UserCheckable instead of Editable, so no editor opens and the delegate
    // toggles them.
    if (m_columnKinds[index.column()].kind == TGridCellKind::Check)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    const QStringList& headings = orientation == Qt::Horizontal ? m_columnHeadings : m_rowHeadings;
    const int count = orientation == Qt::Horizontal ? m_columns : m_rows;
    if (section < 0 || section >= count)
        return {};
    // Sections past the end of the given headings get an empty string, so a short list is allowed.
    return section < headings.size() ? headings[section] : QString();
}

} // namespace lumora
