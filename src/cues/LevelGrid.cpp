#include "cues/LevelGrid.h"

#include "cues/CueEditSession.h"
#include "cues/InputLev2.h"
#include "widgets/Grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>

namespace lumora {

namespace {

constexpr int kCellWidth = 38;
constexpr int kCellHeight = 20;
constexpr int kRowsInView = 24;

QLabel* ColourLegend(QWidget* parent, const QString& text, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setFrameShape(QFrame::Box);
    return label;
}

} // namespace

QLabel* TLevelGridBase::ChannelLegend(QWidget* parent)
{
    return ColourLegend(parent, QObject::tr(" Channels "), kChannelRowColour);
}

QLabel* TLevelGridBase::LevelLegend(QWidget* parent)
{
    return ColourLegend(parent, QObject::tr(" Levels (0..100) "), kLevelRowColour);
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
    m_grid->setDimensions(kCueGridRows, kCueGridColumns);
    m_grid->setCellSize(kCellWidth, kCellHeight);
    m_grid->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int row = 0; row < kCueGridRows; ++row) {
        if (IsChannelNumberRow(row)) {
            m_grid->setRowReadOnly(row);
            m_grid->setRowBackground(row, kChannelRowColour);
        } else {
            m_grid->setRowBackground(row, kLevelRowColour);
        }
    }
    const int frame = 2 * m_grid->frameWidth();
    const int scrollBar = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_grid->setFixedWidth(kCellWidth * kCueGridColumns + frame + scrollBar + 2);
    m_grid->setMinimumHeight(kCellHeight * kRowsInView + frame);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(m_grid, &TGrid::cellClicked, m_grid,
                     [this](int row, int column, Qt::KeyboardModifiers modifiers) { clicked(row, column, modifiers); });
    QObject::connect(m_grid, &TGrid::rightButtonReleased, m_grid, [this] { rightReleased(); });
    return m_grid;
}

QString TLevelGridBase::cellText(int row, int column) const
{
    const int channel = CueGridChannel(row, column);
    if (IsChannelNumberRow(row))
        return QString::number(channel);
    return QString::fromStdString(levelText(channel));
}

QColor TLevelGridBase::cellFontColour(int row, int column) const
{
    if (IsChannelNumberRow(row))
        return highlighted(CueGridChannel(row, column)) ? QColor(Qt::white) : QColor(Qt::black);
    return tracked(CueGridChannel(row, column)) ? QColor(Qt::red) : QColor(Qt::black);
}

QColor TLevelGridBase::cellBackground(int row, int column) const
{
    if (IsChannelNumberRow(row) && highlighted(CueGridChannel(row, column)))
        return kSelectedChannelColour;
    return {};
}

void TLevelGridBase::clicked(int row, int column, Qt::KeyboardModifiers modifiers)
{
    if (!IsChannelNumberRow(row))
        return; // level cells take the focus, not the selection
    modifiers &= ~Qt::KeypadModifier;
    const TLevelGridClick kind = modifiers == Qt::NoModifier      ? TLevelGridClick::Plain
                                 : modifiers == Qt::ShiftModifier ? TLevelGridClick::Shift
                                                                  : TLevelGridClick::Other;
    if (!click(CueGridChannel(row, column), kind))
        m_beep();
    m_grid->refreshAll();
}

void TLevelGridBase::rightReleased()
{
    if (!m_grid->commitEdit())
        return;
    if (!hasSelection()) {
        m_beep();
        return;
    }
    if (m_inputLevel->exec() == QDialog::Accepted)
        setLevels(m_inputLevel->level());
    if (m_changed)
        m_changed();
    m_grid->refreshAll();
}

} // namespace lumora
