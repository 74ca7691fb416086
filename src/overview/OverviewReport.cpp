/*
 * Turns the overview picture into a printed report. OverviewReport sets up a landscape page with
 * equal margins and a single text style, then fits the picture's geometry to the area inside the
 * margins, measured in tenth-millimetre units. It draws the picture and passes it to OverviewPage,
 * which scales each of the picture's rects and texts to millimetres on the page. Colours come from
 * the picture's own palette, not from the window's.
 */
#include "overview/OverviewReport.h"

#include <QMarginsF>

namespace lumora {

namespace {

constexpr double kMarginMm = 12.7;
constexpr double kTextPoints = 6;
// A point is 1/72 inch, so 6-point text is about 2.117 mm high, which is 21.17 units at
// kOverviewPageUnitMm.
constexpr double kPointMm = 25.4 / 72;

QColor ToQColor(const TRgb& c)
{
    return {c.r, c.g, c.b};
}

} // namespace

TReportPage OverviewPage(const TPicture& picture, const QPointF& originMm, double mmPerUnit, int textStyle)
{
    TReportPage page;
    page.boxes.reserve(static_cast<qsizetype>(picture.rects.size()));
    // A paint outside the picture's palette falls back to black instead of indexing past its end.
    const auto colour = [&picture](std::uint8_t paint) {
        return paint < picture.palette.size() ? ToQColor(picture.palette[paint]) : QColor(Qt::black);
    };
    for (const TPictureRect& r : picture.rects)
        page.boxes.push_back(
            {QRectF(originMm.x() + r.x * mmPerUnit, originMm.y() + r.y * mmPerUnit, r.w * mmPerUnit, r.h * mmPerUnit),
             colour(r.paint)});
    // Texts stand in a box wide enough for any of them, aligned at the anchor.
    const double wide = picture.width * mmPerUnit;
    // Each text box is as high as the text's size and as wide as the whole picture, so no text is
    // clipped. At a picture width of 2500 units and 0.1 mm a unit, the box is 250 mm wide.
    for (const TPictureText& t : picture.texts) {
        const double x = originMm.x() + t.x * mmPerUnit, y = originMm.y() + t.y * mmPerUnit;
        const double h = t.size * mmPerUnit;
        TPlacedText placed;
        placed.text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
        // The font comes from the style index passed in; t.size only sets the box's height here.
        placed.style = textStyle;
        switch (t.anchor) {
        case TTextAnchor::Start:
            placed.rect = QRectF(x, y, wide, h);
            placed.align = Qt::AlignLeft | Qt::AlignVCenter;
            break;
        case TTextAnchor::Middle:
            placed.rect = QRectF(x - wide / 2, y, wide, h);
            placed.align = Qt::AlignHCenter | Qt::AlignVCenter;
            break;
        case TTextAnchor::End:
            placed.rect = QRectF(x - wide, y, wide, h);
            placed.align = Qt::AlignRight | Qt::AlignVCenter;
            break;
        }
        page.texts.push_back(placed);
    }
    return page;
}

TReportDocument OverviewReport(const TShowOverview& overview, const TOverviewPictureOptions& options,
                               QPageSize::PageSizeId paper)
{
    TReportDocument document;
    document.pageLayout = QPageLayout(QPageSize(paper), QPageLayout::Landscape,
                                      QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    document.styles.push_back(TReportStyle{false, kTextPoints});
    // The paint rect is the paper less its margins: A4 landscape, 297 x 210 mm, leaves 271.6 x
    // 184.6 mm, which is 2716 x 1846 units.
    const QSizeF area = document.pageLayout.paintRect(QPageLayout::Millimeter).size();
    const double unit = kOverviewPageUnitMm;
    const int columns = static_cast<int>(overview.columns(options.usedOnly).size());
    // The font, hairline and chart widths are given in millimetres and divided into units: 0.25 mm
    // is 2.5 units and 55 mm is 550 units. The legend is the same one DrawOverview draws, so the
    // wrapping fits.
    const TOverviewGeometry geometry = FittedGeometry(
        overview.cueCount(), columns, area.width() / unit, area.height() / unit, kTextPoints * kPointMm / unit,
        0.25 / unit, 55 / unit, OverviewLegend(options.usedOnly, options.longFadeTenths));
    const TPicture picture = DrawOverview(overview, options, geometry);
    // Style 0 is the single style pushed above. The origin at the margins puts the picture's
    // top-left corner at the corner of the printable area.
    document.pages.push_back(OverviewPage(picture, QPointF(kMarginMm, kMarginMm), unit, 0));
    return document;
}

} // namespace lumora
