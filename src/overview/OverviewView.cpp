/*
 * Shows the level map and the timing chart in a scrolling widget at a zoom of its own. Whenever
 * the overview, the used-only choice or the long-fade time changes, rebuild recomputes the shown
 * columns, a channel-to-column table, the busiest channel's cue count and the chart's range. It
 * then renders two images at one pixel per cell: m_map has a pixel per column and cue, and m_chart
 * has two pixel rows per cue. paintEvent scales the visible part of each image by m_zoomX and
 * m_zoomY and draws the ruler, the cue labels and the time axis as text over them. geometry() lays
 * the areas out afresh from the font and viewport size on each call, and hitAt maps viewport
 * points back to cues and channels for tooltips and double-clicks.
 */
#include "overview/OverviewView.h"

#include "cues/CueTexts.h"
#include "overview/OverviewPicture.h"
#include "widgets/ThemeQt.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

constexpr int kLaneWidth = 8;
constexpr int kLanes = 4; // autostart, link, link target, macro
constexpr int kLaneGap = 6;
constexpr int kBarsWidth = 240;
// 4 * (8 + 1) + 6 + 240 = 282 pixels: four lanes with a one-pixel gap after each, the gap, then
// the bars.
constexpr int kChartImageWidth = kLanes * (kLaneWidth + 1) + kLaneGap + kBarsWidth;
constexpr double kMostZoom = 48; // pixels a cell at the closest

// The window's colours follow the theme in use (the files' and the paper's stay light).
const std::vector<TRgb>& ScreenPalette()
{
    // Both palettes are built once, on first use. The theme is checked on every call, so a change
    // of theme shows at the next paint.
    static const std::vector<TRgb> light = OverviewPalette(TThemeKind::Light);
    static const std::vector<TRgb> dark = OverviewPalette(TThemeKind::Dark);
    return CurrentThemeKind() == TThemeKind::Dark ? dark : light;
}

QColor Colour(int paint)
{
    // Indexed without a bound check; every caller in this file passes a TOverviewPaint value or
    // kPaintCell plus a code no greater than 2 * kTrackedCodeBase.
    const TRgb& c = ScreenPalette()[static_cast<std::size_t>(paint)];
    return {c.r, c.g, c.b};
}

QRgb Rgb(int paint)
{
    const TRgb& c = ScreenPalette()[static_cast<std::size_t>(paint)];
    return qRgb(c.r, c.g, c.b);
}

// Returns the first step of the 1-2-5 series whose span reaches spacing. With a pitch of 3 px and
// a spacing of 32: 10 * 3 = 30 falls short and 20 * 3 = 60 reaches, so the step is 20. Past 1000
// it stays at 1000 even when that is still short.
int StepFor(double pitch, double spacing)
{
    for (const int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000})
        if (step * pitch >= spacing)
            return step;
    return 1000;
}

} // namespace

TOverviewView::TOverviewView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("OverviewView"));
    setAccessibleName(tr("Level map and timing chart"));
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Sized for every channel from the start, so columnOf can index it before any overview is set.
    m_columnOfChannel.assign(kChannels, -1);
}

// ---- What it shows

void TOverviewView::setOverview(const TShowOverview* overview)
{
    m_overview = overview;
    rebuild();
}

void TOverviewView::setUsedOnly(bool usedOnly)
{
    // An unchanged value returns early, so neither image is rebuilt.
    if (m_usedOnly == usedOnly)
        return;
    m_usedOnly = usedOnly;
    rebuild();
}

void TOverviewView::setLongFadeTenths(int tenths)
{
    if (m_longFade == tenths)
        return;
    m_longFade = tenths;
    rebuild();
}

void TOverviewView::rebuild()
{
    // Columns hold 1-based channel numbers, hence the - 1 when the table below is filled. Channels
    // not shown keep -1.
    m_columns = m_overview ? m_overview->columns(m_usedOnly) : std::vector<int>{};
    m_columnOfChannel.assign(kChannels, -1);
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_columnOfChannel[static_cast<std::size_t>(m_columns[i] - 1)] = static_cast<int>(i);
    // Starts at 1 so that paintRuler's division by m_mostCues never divides by zero. The loop only
    // runs when there are columns, which needs an overview.
    m_mostCues = 1;
    for (const int c : m_columns)
        m_mostCues = std::max(m_mostCues, m_overview->channelUse(c).cues);
    // Without an overview the range is 100 tenths, which keeps perTenth finite.
    m_range = m_overview ? ChartRangeTenths(*m_overview, m_longFade) : 100;
    // The images are built from the new columns and range; fitAgain then resets the zoom and
    // scroll ranges to the new column count.
    buildMap();
    buildChart();
    fitAgain();
    viewport()->update();
}

void TOverviewView::buildMap()
{
    const int cues = m_overview ? m_overview->cueCount() : 0;
    const int shown = static_cast<int>(m_columns.size());
    if (cues == 0 || shown == 0) {
        m_map = QImage();
        return;
    }
    // The image is reallocated only when its size changes. The loop below writes every pixel, so
    // no fill is needed.
    if (m_map.width() != shown || m_map.height() != cues)
        m_map = QImage(shown, cues, QImage::Format_RGB32);
    // A lookup from cell code straight to colour, sized like the palette and indexed by the raw
    // code, 0 to 2 * kTrackedCodeBase.
    QRgb colours[kPaintCell + 2 * kTrackedCodeBase + 1];
    for (int code = 0; code <= 2 * kTrackedCodeBase; ++code)
        colours[code] = Rgb(kPaintCell + code);
    const QRgb unused = Rgb(kPaintUnused);
    std::vector<int> from(static_cast<std::size_t>(shown)); // the channel of each column, -1 unused
    for (int i = 0; i < shown; ++i)
        from[static_cast<std::size_t>(i)] = m_overview->channelUse(m_columns[i]).used() ? m_columns[i] - 1 : -1;
    for (int k = 1; k <= cues; ++k) {
        // row(k) takes a 1-based cue and is indexed by channel - 1; cue k fills scan line k - 1.
        const std::uint8_t* codes = m_overview->row(k);
        auto* line = reinterpret_cast<QRgb*>(m_map.scanLine(k - 1));
        for (int i = 0; i < shown; ++i) {
            const int c = from[static_cast<std::size_t>(i)];
            line[i] = c < 0 ? unused : colours[codes[c]];
        }
    }
}

void TOverviewView::buildChart()
{
    const int cues = m_overview ? m_overview->cueCount() : 0;
    if (cues == 0) {
        m_chart = QImage();
        return;
    }
    // Two rows per cue, the up fade above and the down fade below. The image is filled with the
    // background because only marked pixels are written after that.
    m_chart = QImage(kChartImageWidth, 2 * cues, QImage::Format_RGB32);
    m_chart.fill(Rgb(kPaintBackground));
    const int barsLeft = kLanes * (kLaneWidth + 1) + kLaneGap;
    // With a range of 600 tenths, a tenth is 0.4 px.
    const double perTenth = double(kBarsWidth) / m_range;
    const auto fill = [this](int x0, int x1, int row, QRgb rgb) {
        // Both ends are clamped into the scan line, so bars clipped at the range stay inside the
        // image.
        x0 = std::clamp(x0, 0, kChartImageWidth);
        x1 = std::clamp(x1, 0, kChartImageWidth);
        auto* line = reinterpret_cast<QRgb*>(m_chart.scanLine(row));
        std::fill(line + x0, line + x1, rgb);
    };
    const QRgb delay = Rgb(kPaintDelay), up = Rgb(kPaintUp), down = Rgb(kPaintDown), longFade = Rgb(kPaintLong);
    for (int k = 1; k <= cues; ++k) {
        const TCueTiming& cue = m_overview->cue(k);
        const auto lane = [&](int l, int paint) {
            // A lane mark covers both rows of its cue.
            for (const int row : {2 * k - 2, 2 * k - 1})
                fill(l * (kLaneWidth + 1), l * (kLaneWidth + 1) + kLaneWidth, row, Rgb(paint));
        };
        if (cue.autostart())
            lane(0, kPaintAutostart);
        if (cue.link)
            lane(1, cue.linkMissing() ? kPaintLinkMissing : kPaintLink);
        if (cue.linkedFrom)
            lane(2, kPaintLinkTarget);
        if (cue.macro)
            lane(3, kPaintMacro);
        // A long cue paints both its up and its down fade in the long colour.
        const bool isLong = IsLongFade(cue, m_longFade);
        const auto bar = [&](int row, int delayTenths, int timeTenths, QRgb rgb) {
            // Times are cut at the range. With perTenth 0.4, a delay of 20 and a time of 50 give
            // delayEnd = barsLeft + 8 and end = barsLeft + 28. A zero delay makes the delay fill
            // empty.
            const int delayEnd = barsLeft + static_cast<int>(std::lround(std::min(delayTenths, m_range) * perTenth));
            const int end =
                barsLeft + static_cast<int>(std::lround(std::min(delayTenths + timeTenths, m_range) * perTenth));
            fill(barsLeft, delayEnd, row, delay);
            // A fade of no time (a snap) still shows where it happens.
            fill(delayEnd, std::max(end, delayTenths < m_range ? delayEnd + 1 : end), row, isLong ? longFade : rgb);
        };
        // The up bar goes on the cue's upper row and the down bar on its lower row.
        bar(2 * k - 2, cue.delayUp, cue.timeUp, up);
        bar(2 * k - 1, cue.delayDown, cue.timeDown, down);
    }
}

void TOverviewView::setHighlightedChannel(int channel)
{
    m_highlight = channel;
    // The view only scrolls when the channel is shown and its column lies partly out of view; it
    // then centres that column.
    if (channel >= 1 && channel <= kChannels && columnOf(channel) >= 0) {
        const TGeometry g = geometry();
        const double x = columnOf(channel) * m_zoomX;
        QScrollBar* bar = horizontalScrollBar();
        if (x < bar->value() || x + m_zoomX > bar->value() + g.map.width())
            bar->setValue(static_cast<int>(x - g.map.width() / 2.0));
    }
    viewport()->update();
}

int TOverviewView::columnOf(int channel) const
{
    // Channels outside 1..kChannels give -1, the same as a channel not shown.
    return channel >= 1 && channel <= kChannels ? m_columnOfChannel[static_cast<std::size_t>(channel - 1)] : -1;
}

// ---- Geometry and zoom

TOverviewView::TGeometry TOverviewView::geometry() const
{
    TGeometry g;
    const QFontMetrics fm(font());
    // The label column fits "999.9" with 14 px to spare, and the map starts right after it.
    g.labelWidth = fm.horizontalAdvance(QStringLiteral("999.9")) + 14;
    g.rulerHeight = fm.height() + 4;
    g.useHeight = 18;
    g.footerHeight = fm.height() + 8;
    g.laneWidth = kLaneWidth;
    g.chartWidth = kChartImageWidth;
    const QRect area = viewport()->rect();
    const int top = g.rulerHeight + g.useHeight + 2;
    // The chart keeps 8 px from the right edge but never moves left of the labels. The map fills
    // the space between them, less a 10 px gap. Sizes of at least 1 keep the zoom divisions
    // finite.
    const int chartLeft = std::max(g.labelWidth + 1, area.width() - g.chartWidth - 8);
    g.map = QRect(g.labelWidth, top, std::max(1, chartLeft - 10 - g.labelWidth),
                  std::max(1, area.height() - top - g.footerHeight));
    g.lanes = QRect(chartLeft, top, kLanes * (kLaneWidth + 1), g.map.height());
    g.chart = QRect(chartLeft + kLanes * (kLaneWidth + 1) + kLaneGap, top, kBarsWidth, g.map.height());
    return g;
}

QSizeF TOverviewView::fitZoom() const
{
    const TGeometry g = geometry();
    const int cues = m_overview ? m_overview->cueCount() : 0;
    const int shown = static_cast<int>(m_columns.size());
    // Each axis fits on its own, capped at kMostZoom. 300 columns in 600 px fit at 2; 10 cues in
    // 800 px fit at 80, which is capped to 48.
    return {shown ? std::min(kMostZoom, double(g.map.width()) / shown) : 1.0,
            cues ? std::min(kMostZoom, double(g.map.height()) / cues) : 1.0};
}

void TOverviewView::fitAgain()
{
    // Only a fitted view follows the window's size. Otherwise the user's zoom is kept, though
    // never below fitting.
    if (m_fit) {
        const QSizeF fit = fitZoom();
        m_zoomX = fit.width();
        m_zoomY = fit.height();
    }
    clampZoom();
    updateScrollBars();
}

void TOverviewView::clampZoom()
{
    const QSizeF fit = fitZoom();
    // The upper bound is never below the lower, as std::clamp requires.
    m_zoomX = std::clamp(m_zoomX, fit.width(), std::max(fit.width(), kMostZoom));
    m_zoomY = std::clamp(m_zoomY, fit.height(), std::max(fit.height(), kMostZoom));
}

void TOverviewView::updateScrollBars()
{
    const TGeometry g = geometry();
    const int cues = m_overview ? m_overview->cueCount() : 0;
    // Scroll ranges are the zoomed content less the visible map, and 0 when everything fits.
    const int width = static_cast<int>(std::ceil(m_columns.size() * m_zoomX));
    const int height = static_cast<int>(std::ceil(cues * m_zoomY));
    horizontalScrollBar()->setRange(0, std::max(0, width - g.map.width()));
    horizontalScrollBar()->setPageStep(g.map.width());
    // One arrow step moves 4 columns or 3 cues.
    horizontalScrollBar()->setSingleStep(std::max(1, static_cast<int>(m_zoomX * 4)));
    verticalScrollBar()->setRange(0, std::max(0, height - g.map.height()));
    verticalScrollBar()->setPageStep(g.map.height());
    verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(m_zoomY * 3)));
}

void TOverviewView::zoomToFit()
{
    m_fit = true;
    const QSizeF fit = fitZoom();
    m_zoomX = fit.width();
    m_zoomY = fit.height();
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TOverviewView::zoomBy(double factor, QPointF anchor)
{
    const TGeometry g = geometry();
    // The cell position under the anchor, measured in columns and cues, is taken before the zoom
    // changes. The scroll values below put that position back under the anchor, so the cell under
    // the cursor stays in place.
    const double columnAt = contentX(anchor.x()) / m_zoomX;
    const double cueAt = contentY(anchor.y()) / m_zoomY;
    m_zoomX *= factor;
    m_zoomY *= factor;
    clampZoom();
    const QSizeF fit = fitZoom();
    // Zooming out to the fit, which is the floor clampZoom sets, turns following the window back
    // on.
    m_fit = m_zoomX <= fit.width() && m_zoomY <= fit.height();
    updateScrollBars();
    // QScrollBar::setValue clamps to the range just set, so an anchor near an edge cannot scroll
    // past it.
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(columnAt * m_zoomX - (anchor.x() - g.map.left()))));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(cueAt * m_zoomY - (anchor.y() - g.map.top()))));
    viewport()->update();
}

double TOverviewView::contentX(double viewportX) const
{
    // Content coordinates are pixels into the whole zoomed map, with 0 at its first column.
    return viewportX - geometry().map.left() + horizontalScrollBar()->value();
}

double TOverviewView::contentY(double viewportY) const
{
    return viewportY - geometry().map.top() + verticalScrollBar()->value();
}

// ---- Where things are

TOverviewView::THit TOverviewView::hitAt(QPoint point) const
{
    THit hit;
    if (!m_overview)
        return hit;
    const TGeometry g = geometry();
    const int cues = m_overview->cueCount();
    // floor makes points above or left of the map negative, which the tests below reject.
    const int row = static_cast<int>(std::floor(contentY(point.y()) / m_zoomY));
    const int column = static_cast<int>(std::floor(contentX(point.x()) / m_zoomX));
    // The row must lie inside both the map's rectangle and the cue count, because the rectangle
    // can reach below the last cue.
    const bool onRow = point.y() >= g.map.top() && point.y() <= g.map.bottom() && row >= 0 && row < cues;
    const bool onColumn = point.x() >= g.map.left() && point.x() <= g.map.right() && column >= 0 &&
                          column < static_cast<int>(m_columns.size());
    // The areas are tested in order: the map first, then the labels to its left, the lanes and
    // chart to its right, and the ruler above. A channel of 0 means no channel.
    if (onRow && onColumn)
        hit = {TArea::Map, row + 1, m_columns[static_cast<std::size_t>(column)]};
    else if (onRow && point.x() < g.map.left())
        hit = {TArea::Labels, row + 1, 0};
    else if (onRow && point.x() >= g.lanes.left() && point.x() <= g.chart.right())
        hit = {TArea::Chart, row + 1, 0};
    else if (onColumn && point.y() < g.map.top())
        hit = {TArea::Ruler, 0, m_columns[static_cast<std::size_t>(column)]};
    return hit;
}

QString TOverviewView::toolTipAt(QPoint point) const
{
    const THit hit = hitAt(point);
    switch (hit.area) {
    // Any area but None implies an overview, since hitAt returns None without one.
    case TArea::Map: return QString::fromStdString(m_overview->cellText(hit.cue, hit.channel));
    case TArea::Labels:
    case TArea::Chart: return QString::fromStdString(m_overview->cueText(hit.cue));
    case TArea::Ruler: return QString::fromStdString(m_overview->channelText(hit.channel));
    case TArea::None: break;
    }
    return {};
}

QPointF TOverviewView::cellCentre(int cue, int channel)
{
    const TGeometry g = geometry();
    // A hidden channel falls back to the first column. The view scrolls to bring the cell into
    // view and then returns the cell's viewport point.
    const int column = std::max(0, columnOf(channel));
    // cue is 1-based, so cue - 0.5 is the middle of its row.
    const double x = (column + 0.5) * m_zoomX, y = (cue - 0.5) * m_zoomY;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (x < h->value() || x >= h->value() + g.map.width())
        h->setValue(static_cast<int>(x - g.map.width() / 2.0));
    if (y < v->value() || y >= v->value() + g.map.height())
        v->setValue(static_cast<int>(y - g.map.height() / 2.0));
    return {g.map.left() + x - h->value(), g.map.top() + y - v->value()};
}

// ---- Events

void TOverviewView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Runs after the base resize, so geometry() sees the new viewport size.
    fitAgain();
}

void TOverviewView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    // A notch is 120 units: one notch up zooms by 1.25, one down by 1 / 1.25, anchored at the
    // cursor.
    zoomBy(std::pow(1.25, delta / 120.0), event->position());
    event->accept();
}

void TOverviewView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const THit hit = hitAt(event->position().toPoint());
    // Only a left double-click on a map cell is taken; everything else goes to the base class.
    if (event->button() == Qt::LeftButton && hit.area == TArea::Map) {
        event->accept();
        emit cellActivated(hit.cue, hit.channel);
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

bool TOverviewView::viewportEvent(QEvent* event)
{
    // The tip is worked out from each event's hit. Returning true keeps the base class from
    // showing a tip of its own.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Painting reads the scroll values directly, so moving a scroll bar only calls for a repaint; no
// pixels are scrolled.
void TOverviewView::scrollContentsBy(int, int)
{
    viewport()->update();
}

// ---- Painting

void TOverviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Colour(kPaintBackground));
    if (!m_overview)
        return;
    const TGeometry g = geometry();
    const int cues = m_overview->cueCount();
    // The part of the map rectangle that cells actually cover; it is smaller than the map when the
    // zoomed content is.
    const QRect drawn(g.map.topLeft(),
                      QSize(std::min(g.map.width(), static_cast<int>(std::ceil(m_columns.size() * m_zoomX))),
                            std::min(g.map.height(), static_cast<int>(std::ceil(cues * m_zoomY)))));
    if (!m_map.isNull()) {
        // The part of the image in view, scaled; shrunk below a pixel a cell it is smoothed,
        // so that no cue or channel drops out of the picture.
        const double sx = horizontalScrollBar()->value() / m_zoomX, sy = verticalScrollBar()->value() / m_zoomY;
        // The source is in image pixels, one per cell: a scroll of 200 px at zoom 4 starts 50
        // columns in. The width is cut at the image's end.
        const QRectF source(sx, sy, std::min(m_map.width() - sx, g.map.width() / m_zoomX),
                            std::min(m_map.height() - sy, g.map.height() / m_zoomY));
        const QRectF target(g.map.left(), g.map.top(), source.width() * m_zoomX, source.height() * m_zoomY);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoomX < 1 || m_zoomY < 1);
        painter.drawImage(target, m_map, source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    painter.setPen(Colour(kPaintRule));
    // The frame sits one pixel outside the covered area.
    painter.drawRect(drawn.adjusted(-1, -1, 0, 0));
    if (m_highlight && columnOf(m_highlight) >= 0) {
        // The outline of the highlighted column, in viewport pixels; it is drawn only while it
        // overlaps the map across.
        const double x = g.map.left() + columnOf(m_highlight) * m_zoomX - horizontalScrollBar()->value();
        if (x + m_zoomX >= g.map.left() && x <= g.map.right()) {
            painter.setPen(QPen(Colour(kPaintSelection), 1));
            painter.drawRect(QRectF(x - 1, g.map.top() - 1, m_zoomX + 1, drawn.height() + 1));
        }
    }
    paintRuler(painter, g);
    paintLabels(painter, g);
    paintChart(painter, g);
}

void TOverviewView::paintRuler(QPainter& painter, const TGeometry& g) const
{
    painter.save();
    // Clipped to the strip above the map, so labels of partly visible columns do not spill over
    // the cue labels or the chart.
    painter.setClipRect(QRect(g.map.left(), 0, g.map.width(), g.map.top()));
    const QFontMetrics fm(font());
    const int first = std::max(0, static_cast<int>(horizontalScrollBar()->value() / m_zoomX));
    const int last = std::min(static_cast<int>(m_columns.size()) - 1,
                              static_cast<int>((horizontalScrollBar()->value() + g.map.width()) / m_zoomX));
    const double left = g.map.left() - horizontalScrollBar()->value();
    // Each channel's use: a bar as high as its share of the busiest channel's cues.
    const QColor bar = Colour(kPaintUseBar);
    const int useTop = g.rulerHeight;
    for (int i = first; i <= last; ++i) {
        // The bar's height is the channel's share of the busiest channel's cues: 5 of 20 cues
        // gives 18 * 5 / 20 = 4.5 px.
        const double h = double(g.useHeight) * m_overview->channelUse(m_columns[i]).cues / m_mostCues;
        painter.fillRect(QRectF(left + i * m_zoomX, useTop + g.useHeight - h, std::max(1.0, m_zoomX), h), bar);
    }
    painter.setPen(Colour(kPaintText));
    // With all channels shown, only multiples of the step are labelled. In used-only mode every
    // column is tried and thinned only by the overlap test below.
    const int step = StepFor(m_zoomX, fm.horizontalAdvance(QStringLiteral("512")) + 8);
    double lastRight = -1e9;
    for (int i = first; i <= last; ++i) {
        const int c = m_columns[i];
        if (!m_usedOnly && c % step != 0 && step > 1)
            continue;
        const QString label = QString::number(c);
        const double centre = left + (i + 0.5) * m_zoomX;
        const double half = fm.horizontalAdvance(label) / 2.0;
        // A label is skipped when it would come within 6 px of the previous one.
        if (centre - half < lastRight + 6)
            continue;
        painter.drawText(QPointF(centre - half, fm.ascent() + 2), label);
        lastRight = centre + half;
    }
    painter.restore();
}

void TOverviewView::paintLabels(QPainter& painter, const TGeometry& g) const
{
    painter.save();
    const QFontMetrics fm(font());
    // A label may stand out half a line above and below the rows it names.
    painter.setClipRect(QRect(0, g.map.top() - fm.height() / 2, g.map.left(), g.map.height() + fm.height()));
    const int cues = m_overview->cueCount();
    const double top = g.map.top() - verticalScrollBar()->value();
    // The first and last cues in view, both 1-based.
    const int first = std::max(1, static_cast<int>(verticalScrollBar()->value() / m_zoomY) + 1);
    const int last = std::min(cues, static_cast<int>((verticalScrollBar()->value() + g.map.height()) / m_zoomY) + 1);
    const QColor dark = Colour(kPaintDarkCue);
    // A dark cue gets a 4 px strip just left of the map.
    for (int k = first; k <= last; ++k)
        if (m_overview->cue(k).dark)
            painter.fillRect(QRectF(g.map.left() - 6, top + (k - 1) * m_zoomY, 4, std::max(1.0, m_zoomY)), dark);
    // The labels start at cue 1 and go every step-th cue. At a zoom of 3 px and a line of 16 px
    // the step is 10: cues 1, 11, 21 and so on.
    const int step = StepFor(m_zoomY, fm.height());
    for (int k = first; k <= last; ++k) {
        if ((k - 1) % step != 0)
            continue;
        painter.setPen(m_overview->cue(k).dark ? dark : Colour(kPaintText));
        const QString label = QString::fromStdString(TenthsText(m_overview->cue(k).number));
        const double middle = top + (k - 0.5) * m_zoomY;
        painter.drawText(QRectF(0, middle - fm.height() / 2.0, g.map.left() - 9, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.restore();
}

void TOverviewView::paintChart(QPainter& painter, const TGeometry& g) const
{
    const QFontMetrics fm(font());
    const int cues = m_overview->cueCount();
    painter.setPen(Colour(kPaintText));
    const char* lanes[kLanes] = {"A", "L", "T", "M"};
    for (int l = 0; l < kLanes; ++l)
        painter.drawText(QRect(g.lanes.left() + l * (kLaneWidth + 1) - 2, g.rulerHeight, kLaneWidth + 4, g.useHeight),
                         Qt::AlignCenter, QString::fromLatin1(lanes[l]));
    painter.drawText(QRect(g.chart.left(), g.rulerHeight, g.chart.width(), g.useHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, tr("delay, up, down"));
    if (m_chart.isNull())
        return;
    // sy is a fractional cue; the source rows are doubled because the chart has two rows per cue.
    const double sy = verticalScrollBar()->value() / m_zoomY;
    const double rows = std::min(cues - sy, g.map.height() / m_zoomY);
    const QRectF source(0, 2 * sy, m_chart.width(), 2 * rows);
    // The chart is scaled only down the page; across, it stays at its own pixel width.
    const QRectF target(g.lanes.left(), g.map.top(), m_chart.width(), rows * m_zoomY);
    // Below 2 px a cue, each image row gets less than a pixel, so smoothing keeps thin bars from
    // dropping out.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoomY < 2);
    painter.drawImage(target, m_chart, source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

    const double perTenth = double(kBarsWidth) / m_range;
    const double bottom = g.map.top() + rows * m_zoomY;
    // The long-fade line is drawn only when its time falls inside the chart's range.
    if (m_longFade < m_range) {
        const double x = g.chart.left() + m_longFade * perTenth;
        painter.setPen(QPen(Colour(kPaintThreshold), 1, Qt::DashLine));
        painter.drawLine(QPointF(x, g.map.top()), QPointF(x, bottom));
    }
    // The time axis.
    painter.setPen(Colour(kPaintFaint));
    painter.drawLine(QPointF(g.chart.left(), bottom + 1), QPointF(g.chart.right(), bottom + 1));
    // The spacing is the width of a wide label, "59.5 s", plus 10 px.
    const int step = ChartStepTenths(perTenth, fm.horizontalAdvance(QStringLiteral("59.5 s")) + 10);
    painter.setPen(Colour(kPaintText));
    for (int tenths = 0; tenths <= m_range; tenths += step) {
        const double x = g.chart.left() + tenths * perTenth;
        const QString label = QString::fromStdString(ChartTimeText(tenths));
        const double w = fm.horizontalAdvance(label);
        // The "0" label starts at the axis's origin. Every other label is centred on its tick but
        // pulled left so it ends at the chart's right edge at most.
        const double left = tenths == 0 ? x : std::min(x - w / 2, g.chart.right() - w);
        painter.drawText(QPointF(left, bottom + 3 + fm.ascent()), label);
    }
}

} // namespace lumora
