#pragma once

// The painter of the big level sheets (the tracking editor, the effect editor): each cell
// a fill and a percent 0..100 centred in it, drawn from texts shaped once, and the cell
// cursor; typing into a cell is left to the grid's own delegate. A sheet says per cell
// what to fill it with and what to write (a TLevelLook).

#include <QColor>
#include <QStaticText>
#include <QStringList>
#include <QStyledItemDelegate>

#include "widgets/Theme.h"

#include <array>
#include <functional>
#include <optional>

namespace lumora {

class TGrid;
class TGridDelegate;
// What one level cell shows: its fill, and in pen the text when given, else the percent
// when 0..100.
struct TLevelLook {
    QColor fill;
    QColor pen;
    int percent = -1;
    std::optional<QString> text;
};
// Says what the level cell at row, column shows; false leaves it blank.
using TLevelLookOf = std::function<bool(int row, int column, TLevelLook& look)>;

// ---- A level sheet

// Lays out a big level sheet: every cell the same small size, the columns from
// firstLevel to the last taking levels (the level mask, the level fill, a painter that
// draws what lookOf says and leaves editing to the grid's own delegate), the columns
// before them frozen, and no row panels drawn under the cells.
void SetUpLevelSheet(TGrid& grid, int firstLevel, TThemeColour levelColour, TLevelLookOf lookOf);
// The text of a number 0..100, made once: a screenful of cells must not build a string
// each.
const QString& NumberText(int number);
// The headings: leading, then the channel numbers 1 to channels.
QStringList LevelSheetHeadings(QStringList leading, int channels);

class TLevelPainter final : public QStyledItemDelegate {
public:
    TLevelPainter(TGridDelegate& editing, TLevelLookOf lookOf, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TGridDelegate& m_editing;
    const TGrid* m_grid; // the grid it draws for (its parent), whose cursor it draws
    TLevelLookOf m_lookOf;
    std::array<QStaticText, 101> m_percents;
};

} // namespace lumora
