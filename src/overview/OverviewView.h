#pragma once

// The Show Overview's picture on screen: the level map (one pixel a cell, scaled to the
// zoom) with the cue numbers at its left and the channel numbers and each channel's use
// above it, and the timing chart at its right. The map and the chart are painted from
// images made once each time the overview changes; the tooltip's text comes from the
// overview when the mouse rests. The wheel zooms, the scroll bars move; a double-click on a
// cell asks for that cue and channel (cellActivated).

#include "overview/ShowOverview.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <vector>

namespace lumora {

class TOverviewView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TOverviewView(QWidget* parent = nullptr);

    // ---- What it shows
    // The overview stays the caller's; rebuild() after it was built again.
    void setOverview(const TShowOverview* overview);
    void setUsedOnly(bool usedOnly);
    void setLongFadeTenths(int tenths);
    void rebuild();
    // The channel whose column is outlined (0: none); it is scrolled into view.
    void setHighlightedChannel(int channel);
    const std::vector<int>& columns() const { return m_columns; }
    const QImage& mapImage() const { return m_map; }
    const QImage& chartImage() const { return m_chart; }

    // ---- Zoom
    void zoomToFit();
    bool fitting() const { return m_fit; }
    double zoomX() const { return m_zoomX; } // pixels a channel
    double zoomY() const { return m_zoomY; } // pixels a cue
    // Zooms in (factor > 1) or out about a point of the viewport, no further out than the fit.
    void zoomBy(double factor, QPointF anchor);

    // ---- Where things are, in the viewport's coordinates
    enum class TArea { None, Map, Labels, Ruler, Chart };
    struct THit {
        TArea area = TArea::None;
        int cue = 0;     // place in the list, 1..count
        int channel = 0; // 1..512
    };
    THit hitAt(QPoint point) const;
    // The text the tooltip shows there (empty: none).
    QString toolTipAt(QPoint point) const;
    // Scrolls the cell into view and gives its centre.
    QPointF cellCentre(int cue, int channel);

signals:
    void cellActivated(int cue, int channel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct TGeometry {
        int labelWidth = 0, rulerHeight = 0, useHeight = 0, footerHeight = 0, laneWidth = 0, chartWidth = 0;
        QRect map;   // the map's area of the viewport
        QRect chart; // the chart's bars, beside the map
        QRect lanes; // the chart's marks
    };
    TGeometry geometry() const;
    QSizeF fitZoom() const;
    void updateScrollBars();
    void fitAgain(); // to the window while zoomed to fit; the zoom kept in range, the scroll bars set
    void clampZoom();
    void buildMap();
    void buildChart();
    int columnOf(int channel) const;
    double contentX(double viewportX) const;
    double contentY(double viewportY) const;

    void paintRuler(QPainter& painter, const TGeometry& g) const;
    void paintLabels(QPainter& painter, const TGeometry& g) const;
    void paintChart(QPainter& painter, const TGeometry& g) const;

    const TShowOverview* m_overview = nullptr;
    bool m_usedOnly = false;
    int m_longFade = kDefaultLongFadeTenths;
    int m_range = 100; // tenths at the chart's right edge
    int m_highlight = 0;
    std::vector<int> m_columns;
    std::vector<int> m_columnOfChannel; // channel - 1 -> column, -1 when not shown
    int m_mostCues = 1;
    QImage m_map;   // a pixel a cell
    QImage m_chart; // two rows a cue (up, down), the lanes at its left
    bool m_fit = true;
    double m_zoomX = 1;
    double m_zoomY = 1;
};

} // namespace lumora
