/*
 * Builds a grid's columns from a table of column descriptions, and moves texts between the
 * program's single-byte std::string texts and Qt strings, including the clipboard. SetColumns
 * sizes the grid to the table. It then applies each column's heading, read-only rule, mask, check
 * boxes and alignment, clears the row headings and applies the widths last. MakeGrid creates the
 * grid, gives it its names and source, and then runs SetColumns on it.
 */
#include "widgets/GridColumns.h"

#include <QApplication>
#include <QClipboard>

namespace lumora {

QString TextToQt(const std::string& text)
{
    // Each byte becomes one character of the same code (Latin-1), so no byte sequence is read as a
    // multi-byte character.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string TextFromQt(const QString& text)
{
    return text.toLatin1().toStdString();
}

std::string ClipboardText()
{
    return TextFromQt(QApplication::clipboard()->text());
}

void SetClipboardText(const std::string& text)
{
    QApplication::clipboard()->setText(TextToQt(text));
}

void SetColumns(TGrid& grid, std::span<const TGridColumn> columns)
{
    const int count = static_cast<int>(columns.size());
    // The row count is kept and only the column count follows the table: a 3-column table on a
    // 10-row grid gives 10 x 3.
    grid.setDimensions(grid.rows(), count);
    QStringList headings;
    for (int column = 0; column < count; ++column) {
        const TGridColumn& c = columns[static_cast<std::size_t>(column)];
        // Headings pass through tr. A column with no mask, false flags or an empty alignment gets
        // no call for that setting, so the grid's own setting stands.
        headings << QObject::tr(c.heading);
        if (c.readOnly)
            grid.setColumnReadOnly(column);
        if (!c.mask.isNull())
            grid.setColumnMask(column, c.mask.mask());
        if (c.checkBox)
            grid.setColumnCheckBoxes(column);
        if (c.alignment)
            grid.setColumnAlignment(column, c.alignment);
    }
    grid.setHeadings(Qt::Horizontal, headings);
    // An empty list leaves the rows without headings.
    grid.setHeadings(Qt::Vertical, {});
    SetColumnWidths(grid, columns);
}

void SetColumnWidths(TGrid& grid, std::span<const TGridColumn> columns)
{
    // A width of 0 or less makes no call, so that column keeps the width the grid gives it.
    for (int column = 0; column < static_cast<int>(columns.size()); ++column)
        if (const int width = columns[static_cast<std::size_t>(column)].width; width > 0)
            grid.setColumnWidth(column, width);
}

TGrid* MakeGrid(QWidget* parent, const char* objectName, const QString& accessibleName, const IGridSource* source,
                int rows, std::span<const TGridColumn> columns)
{
    auto* grid = new TGrid(parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setAccessibleName(accessibleName);
    grid->setSource(source);
    grid->setDimensions(rows, static_cast<int>(columns.size()));
    SetColumns(*grid, columns);
    return grid;
}

QStringList NumberHeadings(int count)
{
    QStringList headings;
    // A count of 3 gives "1", "2", "3"; a count of 0 or less gives an empty list.
    for (int i = 1; i <= count; ++i)
        headings << QString::number(i);
    return headings;
}

} // namespace lumora
