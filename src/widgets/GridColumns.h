#pragma once

// An editing window's grid described once: a table of its columns (heading, width, entry
// mask, read-only, check box, alignment) from which the grid's columns, headings and
// widths follow, and the grid source of a window whose sheet gives every cell's text.

#include "widgets/Grid.h"
#include "widgets/ThemeQt.h"

#include <QString>
#include <QStringList>

#include <span>
#include <string>
#include <type_traits>

namespace lumora {

// ---- Show texts: single bytes in the show, as on the console
QString TextToQt(const std::string& text);
std::string TextFromQt(const QString& text);

// ---- The columns

// A sheet's column (an enumeration counted from 0) as the grid's column number.
template <class TEnum>
requires std::is_enum_v<TEnum>
constexpr int GridColumn(TEnum column)
{
    return static_cast<int>(column);
}

struct TGridColumn {
    const char* heading;
    int width = 0;       // 0: the grid's default
    TMaskSpec mask = {}; // what a cell takes while the user types
    bool readOnly = false;
    bool checkBox = false;
    Qt::Alignment alignment = {}; // none: the grid's default
};

// The grid gets one column for each of the table's, with its heading and rules, and no
// headings beside the rows.
void SetColumns(TGrid& grid, std::span<const TGridColumn> columns);
// The widths of the table (a new number of rows resets them to the default).
void SetColumnWidths(TGrid& grid, std::span<const TGridColumn> columns);
// A grid of a window: its object and accessible names, source (not owned), rows and columns.
TGrid* MakeGrid(QWidget* parent, const char* objectName, const QString& accessibleName, const IGridSource* source,
                int rows, std::span<const TGridColumn> columns);
// "1" to "count", the headings of numbered rows.
QStringList NumberHeadings(int count);

// ---- The source

// The cells of a sheet that gives each one's text as (sheet.*Text)(row from 1, column),
// and, given Checked, the check boxes' marks alike: the grid's rows and columns count
// from 0. A window adds colours or read-only cells by deriving from it.
template <class TSheet, class TColumn, auto Text = &TSheet::cellText, auto Checked = nullptr>
class TSheetCells : public IGridSource {
public:
    explicit TSheetCells(const TSheet& sheet) : m_sheet(sheet) {}
    QString cellText(int row, int column) const override
    {
        return TextToQt((m_sheet.*Text)(row + 1, static_cast<TColumn>(column)));
    }
    bool cellChecked(int row, int column) const override
    {
        if constexpr (std::is_null_pointer_v<decltype(Checked)>)
            return IGridSource::cellChecked(row, column);
        else
            return (m_sheet.*Checked)(row + 1, static_cast<TColumn>(column));
    }

protected:
    const TSheet& sheet() const { return m_sheet; }

private:
    const TSheet& m_sheet;
};

// The same, with the row the window works on (sheet.*CurrentRow(), from 1) standing out.
template <class TSheet, class TColumn, auto Text, auto CurrentRow>
class TCurrentRowCells final : public TSheetCells<TSheet, TColumn, Text> {
public:
    using TSheetCells<TSheet, TColumn, Text>::TSheetCells;
    QColor cellBackground(int row, int) const override
    {
        return row + 1 == (this->sheet().*CurrentRow)() ? ThemeColour(TThemeColour::CurrentRow) : QColor();
    }
};

} // namespace lumora
