/*
 * Sets up a TGrid as a level sheet and paints its level columns. SetUpLevelSheet gives every
 * column from firstLevel on the level mask and fill and, when the grid's delegate is a
 * TGridDelegate, one shared TLevelPainter. Through FollowTheme it also wraps the application's
 * style in TSheetStyle now and again at each palette change. The painter draws each cell from the
 * look lookOf fills in and hands all editing to the grid's own delegate. Number texts for 0..100
 * are built once and reused, here and in NumberText.
 */
#include "widgets/LevelPainter.h"

#include "widgets/Grid.h"
#include "widgets/GridDelegate.h"
#include "widgets/ThemeQt.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace lumora {

namespace {

constexpr int kLevelWidth = 30;
constexpr int kRowHeight = 20;

// No row of a level sheet is ever selected or drawn in alternate colours: the style need
// not paint a row panel under each cell.
class TSheetStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Every other element goes to the wrapped style unchanged; only the row panel is skipped.
        if (element != PE_PanelItemViewRow)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

void SetUpLevelSheet(TGrid& grid, int firstLevel, TThemeColour levelColour, TLevelLookOf lookOf)
{
    grid.setCellSize(kLevelWidth, kRowHeight);
    grid.setDefaultAlignment(Qt::AlignCenter);
    for (int column = firstLevel; column < grid.columns(); ++column) {
        grid.setColumnMask(column, MaskLevel());
        grid.setColumnBackground(column, levelColour);
    }
    // The count is firstLevel, so exactly the columns before the first level stay frozen.
    grid.setFrozenColumns(firstLevel);
    // Without a TGridDelegate no painter is installed, and the level columns keep whatever
    // delegate the grid has.
    if (auto* editing = qobject_cast<TGridDelegate*>(grid.itemDelegate())) {
        // Parented to the grid, the painter is deleted with it.
        auto* painter = new TLevelPainter(*editing, std::move(lookOf), &grid);
        for (int column = firstLevel; column < grid.columns(); ++column)
            grid.setItemDelegateForColumn(column, painter);
    }
    // Over the application's style, also when a theme changed it.
    FollowTheme(&grid, [&grid, style = QPointer<QStyle>()]() mutable {
        // The old style is deleted only after the grid holds the new one, so the grid never points
        // at a deleted style. If something else already destroyed it, the QPointer is null and the
        // delete does nothing.
        QStyle* old = style;
        // A fresh base style of the application's style name; the proxy takes ownership of it.
        style = new TSheetStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(&grid);
        grid.setStyle(style);
        delete old;
    });
}

const QString& NumberText(int number)
{
    static const std::array<QString, 101> texts = [] {
        std::array<QString, 101> made;
        for (int n = 0; n <= 100; ++n)
            made[n] = QString::number(n);
        return made;
    }();
    // number must lie in 0..100, since texts has exactly 101 entries. For example, NumberText(42)
    // returns the one stored "42".
    return texts[number];
}

QStringList LevelSheetHeadings(QStringList leading, int channels)
{
    // LevelSheetHeadings({"A"}, 3) gives "A", "1", "2", "3". With channels at 0 or below, leading
    // comes back unchanged.
    for (int channel = 1; channel <= channels; ++channel)
        leading << QString::number(channel);
    return leading;
}

TLevelPainter::TLevelPainter(TGridDelegate& editing, TLevelLookOf lookOf, QObject* parent)
    : QStyledItemDelegate(parent), m_editing(editing), m_grid(qobject_cast<const TGrid*>(parent)),
      m_lookOf(std::move(lookOf))
{
    for (int percent = 0; percent <= 100; ++percent) {
        m_percents[percent].setText(QString::number(percent));
        m_percents[percent].setTextFormat(Qt::PlainText);
    }
}

void TLevelPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TLevelLook look;
    // When lookOf returns false, nothing at all is painted here, not even the fill.
    if (!m_lookOf(index.row(), index.column(), look))
        return;
    const QRect& r = option.rect;
    painter->fillRect(r, look.fill);
    painter->setPen(look.pen);
    // A text wins over the percent. A percent outside 0..100, such as the default -1, draws no
    // number.
    if (look.text) {
        painter->drawText(r, Qt::AlignCenter, *look.text);
    } else if (look.percent >= 0 && look.percent <= 100) {
        const QStaticText& shaped = m_percents[look.percent];
        const QSizeF size = shaped.size();
        // A 30x20 cell at (60, 40) with a 14x12 text draws at (68, 44).
        painter->drawStaticText(
            QPointF(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2), shaped);
    }
    // The cursor is drawn last, over the fill and the text.
    if (m_grid && m_grid->showsCursorAt(index))
        PaintCellCursor(painter, r);
}

QWidget* TLevelPainter::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    // Passed on, so typing into a level cell behaves as it does in the grid's other columns.
    return m_editing.createEditor(parent, option, index);
}

void TLevelPainter::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    m_editing.setEditorData(editor, index);
}

void TLevelPainter::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    m_editing.setModelData(editor, model, index);
}

} // namespace lumora
