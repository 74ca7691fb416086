/*
 * Draws a curve of kPoints output values over inputs 0..kAxisEnd, inside a plot rectangle inset
 * from the widget's edges, with grid lines and labels every 50, a bold title and two axis titles.
 * setValue changes one point and, through updateRange, repaints only a narrow band around it.
 * paintEvent then rebuilds only the curve segments that cross the repainted area. Mouse presses,
 * moves and releases leave as signals carrying the position; the chart never changes its values
 * from the mouse itself.
 */
#include "widgets/ProfileChart.h"

#include "widgets/ThemeQt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumora {

namespace {

// Space around the plot for the title, the axis titles and the labels (pixels).
constexpr int kTitleSpace = 30;
// Wide enough for right-aligned labels in a 38-pixel box ending 6 pixels left of the plot, plus
// the rotated left title centred 14 pixels from the edge.
constexpr int kLeftSpace = 58;
// Holds one line of axis labels and, under it, the bottom title.
constexpr int kBottomSpace = 46;
constexpr int kRightSpace = 16;
constexpr int kLabelStep = 50;

} // namespace

TProfileChart::TProfileChart(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(false); // moves matter only while a button is held
    // paintEvent fills its whole update rectangle itself, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TProfileChart::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    // Only the title strip above the plot is repainted.
    update(0, 0, width(), kTitleSpace);
}

void TProfileChart::setAxisTitles(const QString& bottom, const QString& left)
{
    m_bottomTitle = bottom;
    m_leftTitle = left;
    // The axis titles sit outside the plot on two sides, so the whole widget is repainted.
    update();
}

void TProfileChart::setValues(const std::array<int, kPoints>& values)
{
    m_values = values;
    update();
}

void TProfileChart::setValue(int input, int output)
{
    // An input outside 0..kPoints-1 is ignored, and so is a value that is already set, which saves
    // a repaint.
    if (input < 0 || input >= kPoints || m_values[static_cast<std::size_t>(input)] == output)
        return;
    m_values[static_cast<std::size_t>(input)] = output;
    updateRange(input, input);
}

void TProfileChart::updateRange(int first, int last)
{
    const QRectF plot = plotRect();
    // With a step of 2 pixels, changing point 10 repaints from plot.left()+16 to plot.left()+24.
    // The ends are clamped to points 0 and kPoints-1, and the extra 2 pixels cover the 1.5-pixel
    // antialiased pen.
    const qreal step = plot.width() / kAxisEnd;
    // The segments into and out of the changed points change too.
    const qreal left = plot.left() + std::max(0, first - 1) * step - 2;
    const qreal right = plot.left() + std::min(kPoints - 1, last + 1) * step + 2;
    update(QRectF(left, plot.top() - 2, right - left, plot.height() + 4).toAlignedRect());
}

QRectF TProfileChart::plotRect() const
{
    // At least 1 pixel each way, so step stays above zero in paintEvent's divisions even when the
    // widget is tiny.
    return QRectF(kLeftSpace, kTitleSpace, std::max(1, width() - kLeftSpace - kRightSpace),
                  std::max(1, height() - kTitleSpace - kBottomSpace));
}

QPointF TProfileChart::pointPosition(int input, int output) const
{
    const QRectF plot = plotRect();
    // Screen y grows downward, so output 0 lies on the bottom edge and kAxisEnd on the top.
    return {plot.left() + input * plot.width() / kAxisEnd, plot.bottom() - output * plot.height() / kAxisEnd};
}

void TProfileChart::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Only the exposed rectangle is filled, as the opaque-paint attribute requires.
    p.fillRect(event->rect(), palette().window());
    const QRectF plot = plotRect();
    p.fillRect(plot, ThemeColour(TThemeColour::ChartPlot));

    // Grid lines and labels every 50
    const QFontMetrics metrics(font());
    p.setPen(QPen(ThemeColour(TThemeColour::ChartGrid), 0));
    // Interior lines only; the border comes from drawRect below.
    for (int v = kLabelStep; v < kAxisEnd; v += kLabelStep) {
        const QPointF x = pointPosition(v, 0);
        const QPointF y = pointPosition(0, v);
        p.drawLine(QLineF(x.x(), plot.top(), x.x(), plot.bottom()));
        p.drawLine(QLineF(plot.left(), y.y(), plot.right(), y.y()));
    }
    p.setPen(palette().color(QPalette::WindowText));
    for (int v = 0; v <= kAxisEnd; v += kLabelStep) {
        const QString label = QString::number(v);
        const QPointF x = pointPosition(v, 0);
        const QPointF y = pointPosition(0, v);
        // Bottom labels are centred in 40-pixel boxes under the plot, and left labels are
        // vertically centred on their grid line.
        p.drawText(QRectF(x.x() - 20, plot.bottom() + 4, 40, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, label);
        p.drawText(QRectF(plot.left() - 44, y.y() - metrics.height() / 2.0, 38, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
    p.drawRect(plot);

    // Titles
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRectF(plot.left(), 0, plot.width(), kTitleSpace), Qt::AlignCenter, m_title);
    p.setFont(font());
    p.drawText(QRectF(plot.left(), plot.bottom() + 4 + metrics.height(), plot.width(), metrics.height() + 6),
               Qt::AlignCenter, m_bottomTitle);
    p.save();
    p.translate(14, plot.center().y());
    // Rotated about a point on the plot's vertical centre, so the left title reads bottom to top.
    // The text box is centred on that point.
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -metrics.height() / 2.0, plot.height(), metrics.height()), Qt::AlignCenter,
               m_leftTitle);
    // Restoring drops the rotation before the curve is drawn in plot coordinates.
    p.restore();

    // The curve
    p.setClipRect(plot.adjusted(-1, -1, 1, 1));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(ThemeColour(TThemeColour::ChartCurve), 1.5));
    // Only the points whose segments cross the area being painted (a stroke repaints a
    // narrow band of the plot).
    const qreal step = plot.width() / kAxisEnd;
    // With a step of 2 and an exposed left edge at plot.left()+16, first is 8-2=6. The margin of 2
    // points takes in segments that start outside the area but cross it.
    const int first = std::clamp(static_cast<int>((event->rect().left() - plot.left()) / step) - 2, 0, kPoints - 1);
    const int last = std::clamp(static_cast<int>((event->rect().right() - plot.left()) / step) + 2, 0, kPoints - 1);
    // Sized for every point, so any first..last range fits; only the leading last-first+1 entries
    // are used.
    std::array<QPointF, kPoints> line;
    for (int i = first; i <= last; ++i)
        line[static_cast<std::size_t>(i - first)] = pointPosition(i, m_values[static_cast<std::size_t>(i)]);
    p.drawPolyline(line.data(), last - first + 1);
}

void TProfileChart::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->position());
}

void TProfileChart::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position());
}

void TProfileChart::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), event->position());
}

} // namespace lumora
