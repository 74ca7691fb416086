#pragma once

// The painter of the big level sheets (the tracking editor, the effect editor): each cell
// a fill and a percent 0..100 centred in it, drawn from texts shaped once, and the cell
// cursor; typing into a cell is left to the grid's own delegate. A sheet says per cell
// what to fill it with and what to write.

#include <QColor>
#include <QStaticText>
#include <QStringList>
#include <QStyledItemDelegate>

#include <array>
#include <functional>

namespace lumora {

class TGrid;
class TGridDelegate;
class TLevelPainter;

// ---- A level sheet

// Lays out a big level sheet: every cell the same small size, the columns from
// firstLevel to the last taking levels (the level mask, the level fill, the painter
// makePainter returns for the grid's own editing delegate), the columns before them
// frozen, and no row panels drawn under the cells.
void SetUpLevelSheet(TGrid& grid, int firstLevel, const QColor& levelColour,
                     const std::function<TLevelPainter*(TGridDelegate& editing)>& makePainter);
// The headings: leading, then the channel numbers 1 to channels.
QStringList LevelSheetHeadings(QStringList leading, int channels);

class TLevelPainter : public QStyledItemDelegate {
public:
    TLevelPainter(TGridDelegate& editing, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // Fills the cell, writes text (when given) or else percent (when 0..100) in pen, and
    // draws the cell cursor when the cell has the focus.
    void paintLevel(QPainter* painter, const QStyleOptionViewItem& option, const QColor& fill, const QColor& pen,
                    int percent, const QString* text = nullptr) const;

private:
    TGridDelegate& m_editing;
    std::array<QStaticText, 101> m_percents;
};

} // namespace lumora
