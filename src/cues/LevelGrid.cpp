/*
 * Builds and drives the channel-level grid that the cue and submaster editors share.
 * TLevelGridBase is the grid's cell source: it draws the channel-number rows and level rows
 * through the session hooks, and build wires the grid's click and right-release signals back into
 * it. The column count follows the viewport's width through a resize filter, and layOut rebuilds
 * the rows while keeping the cursor on its channel. A click on a number row goes to click, and a
 * right-release sends the level dialog's value to setLevels; both end by refreshing the whole
 * grid. build must run first, because every grid member except the two legends uses m_grid, which
 * build sets.
 */
#include "cues/LevelGrid.h"

#include "cues/CueEditSession.h"
#include "cues/InputLev2.h"
#include "widgets/Grid.h"
#include "widgets/ThemeQt.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>

namespace lumora {

namespace {

constexpr int kCellWidth = 38;    // with the console's 16 columns, the grid's least width
constexpr int kMinCellWidth = 30; // with more: "100" still fits
constexpr int kCellHeight = 20;
constexpr int kRowsInView = 24;

// Calls resized whenever the widget's size changes.
class TResizeWatch final : public QObject {
public:
    // Because the filter is parented to the watched widget, it is deleted along with that widget.
    TResizeWatch(QWidget* watched, std::function<void()> resized) : QObject(watched), m_resized(std::move(resized))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_resized();
        // Returning false lets the resize event still reach the widget.
        return false;
    }

private:
    std::function<void()> m_resized;
};

QLabel* ColourLegend(QWidget* parent, const QString& text, TThemeColour fill, TThemeColour ink)
{
    auto* label = new QLabel(text, parent);
    // Without an automatically filled background, the Window colour set below would not be
    // painted.
    label->setAutoFillBackground(true);
    PaintRoles(label, {{QPalette::Window, fill}, {QPalette::WindowText, ink}});
    label->setFrameShape(QFrame::Box);
    return label;
}

} // namespace

QLabel* TLevelGridBase::ChannelLegend(QWidget* parent)
{
    return ColourLegend(parent, QObject::tr(" Channels "), TThemeColour::ChannelRow, TThemeColour::ChannelText);
}

QLabel* TLevelGridBase::LevelLegend(QWidget* parent)
{
    return ColourLegend(parent, QObject::tr(" Levels (0..100) "), TThemeColour::LevelRow, TThemeColour::HardLevel);
}

TGrid* TLevelGridBase::build(QWidget* window, TfmInputLevel2& inputLevel, std::function<void()> beep,
                             std::function<void()> changed)
{
    m_inputLevel = &inputLevel;
    m_beep = std::move(beep);
    m_changed = std::move(changed);

    m_grid = new TGrid(window);
    m_grid->setObjectName(QStringLiteral("tsGrid1"));
    m_grid->setAccessibleName(QObject::tr("Channel levels"));
    m_grid->setSource(this);
    m_grid->setCellSize(kCellWidth, kCellHeight);
    m_grid->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // The columns share the grid's width; a wider grid shows more of them (layOut).
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Starts at the 16-column layout before any resize event arrives.
    layOut(kCueGridColumns);
    const int frame = 2 * m_grid->frameWidth();
    const int scrollBar = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The minimum width is 16 cells plus both frame edges, the always-shown vertical scroll bar
    // and 2 spare pixels. For example, with a 1-pixel frame and a 16-pixel bar, that is 38 × 16 +
    // 2 + 16 + 2 = 628.
    m_grid->setMinimumWidth(kCellWidth * kCueGridColumns + frame + scrollBar + 2);
    m_grid->setMinimumHeight(kCellHeight * kRowsInView + frame);
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // No sideways scrolling: the columns stretch to fill the width, and their number adapts to it.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every resize recomputes the column count from the viewport width, with cells at least 30
    // pixels wide. layOut returns early when the count is unchanged, so most resizes only stretch
    // the cells.
    new TResizeWatch(m_grid->viewport(),
                     [this] { layOut(CueGridColumnsFor(m_grid->viewport()->width(), kMinCellWidth)); });
    QObject::connect(m_grid, &TGrid::cellClicked, m_grid,
                     [this](int row, int column, Qt::KeyboardModifiers modifiers) { clicked(row, column, modifiers); });
    QObject::connect(m_grid, &TGrid::rightButtonReleased, m_grid, [this] { rightReleased(); });
    return m_grid;
}

void TLevelGridBase::layOut(int columns)
{
    if (columns == m_grid->columns())
        return;
    // What is being typed is kept, and the cursor stays on its channel.
    m_grid->commitEdit();
    const QModelIndex current = m_grid->currentIndex();
    // The channel is taken while the old column count still holds. A value of 0 means there was no
    // cursor, so nothing is restored.
    const int channel = current.isValid() ? channelAt(current.row(), current.column()) : 0;
    // Records whether the cursor was on a level row or on a channel-number row, so the cursor
    // returns to the same kind of row.
    const bool onLevel = current.isValid() && !IsChannelNumberRow(current.row());
    m_grid->setDimensions(CueGridRows(columns), columns);
    for (int row = 0; row < m_grid->rows(); ++row) {
        if (IsChannelNumberRow(row)) {
            m_grid->setRowReadOnly(row);
            m_grid->setRowBackground(row, TThemeColour::ChannelRow);
        } else {
            m_grid->setRowBackground(row, TThemeColour::LevelRow);
            // Only level rows are editable, and MaskLevel limits what can be typed into them.
            m_grid->setRowMask(row, MaskLevel());
        }
    }
    if (channel > 0) {
        const QModelIndex cell = levelCell(channel);
        // The row above a level cell holds that channel's number, so a cursor that was on a number
        // row goes back there.
        m_grid->setCurrentIndex(onLevel ? cell : cell.siblingAtRow(cell.row() - 1));
        m_grid->scrollTo(m_grid->currentIndex());
    }
}

int TLevelGridBase::channelAt(int row, int column) const
{
    return CueGridChannel(row, column, m_grid->columns());
}

QModelIndex TLevelGridBase::levelCell(int channel) const
{
    const int columns = m_grid->columns();
    return m_grid->gridModel().index(CueGridLevelRow(channel, columns), CueGridColumn(channel, columns));
}

QString TLevelGridBase::cellText(int row, int column) const
{
    const int channel = channelAt(row, column);
    if (IsChannelNumberRow(row))
        return QString::number(channel);
    return QString::fromStdString(levelText(channel));
}

QColor TLevelGridBase::cellFontColour(int row, int column) const
{
    if (IsChannelNumberRow(row))
        return ThemeColour(highlighted(channelAt(row, column)) ? TThemeColour::SelectedHard
                                                               : TThemeColour::ChannelText);
    return ThemeColour(tracked(channelAt(row, column)) ? TThemeColour::TrackedLevel : TThemeColour::HardLevel);
}

QColor TLevelGridBase::cellBackground(int row, int column) const
{
    if (IsChannelNumberRow(row) && highlighted(channelAt(row, column)))
        return ThemeColour(TThemeColour::Selected);
    return {};
}

void TLevelGridBase::clicked(int row, int column, Qt::KeyboardModifiers modifiers)
{
    if (!IsChannelNumberRow(row))
        return; // level cells take the focus, not the selection
    // The keypad flag is removed so that it does not turn a plain or Shift click into Other.
    modifiers &= ~Qt::KeypadModifier;
    const TLevelGridClick kind = modifiers == Qt::NoModifier      ? TLevelGridClick::Plain
                                 : modifiers == Qt::ShiftModifier ? TLevelGridClick::Shift
                                                                  : TLevelGridClick::Other;
    // Every refusal from the session beeps. refreshAll then redraws the highlights, which can
    // change anywhere in the grid.
    if (!click(channelAt(row, column), kind))
        m_beep();
    m_grid->refreshAll();
}

void TLevelGridBase::rightReleased()
{
    // The committed edit is stored before the selection check and before setLevels, so a typed
    // level is not overwritten later by a stale one.
    m_grid->commitEdit();
    if (!hasSelection()) {
        m_beep();
        return;
    }
    // On cancel no levels are set, but changed still runs below.
    if (m_inputLevel->exec() == QDialog::Accepted)
        setLevels(m_inputLevel->level());
    // changed is optional, because build defaults it to empty.
    if (m_changed)
        m_changed();
    m_grid->refreshAll();
}

} // namespace lumora
