#include "print/ReportEngine.h"

#include "print/PdfCompression.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLocale>
#include <QPageRanges>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lumora {

// ---- The page list

QStringList TReportPage::textList() const
{
    QStringList list;
    list.reserve(texts.size());
    for (const TPlacedText& t : texts)
        list.push_back(t.text);
    return list;
}

bool TReportPage::hasText(const QString& text) const
{
    return std::any_of(texts.begin(), texts.end(), [&](const TPlacedText& t) { return t.text == text; });
}

QStringList TReportPage::textsAt(qreal top) const
{
    QList<const TPlacedText*> row;
    for (const TPlacedText& t : texts)
        if (std::abs(t.rect.top() - top) < 0.01)
            row.push_back(&t);
    std::stable_sort(row.begin(), row.end(),
                     [](const TPlacedText* a, const TPlacedText* b) { return a->rect.left() < b->rect.left(); });
    QStringList list;
    for (const TPlacedText* t : row)
        list.push_back(t->text);
    return list;
}

QString PrintDateText(const QString& label, const QDateTime& printed, bool withTime)
{
    const QLocale locale;
    QString text = label + locale.toString(printed.date(), QLocale::ShortFormat);
    if (withTime)
        text += QLatin1Char(' ') + locale.toString(printed.time(), QLocale::ShortFormat);
    return text;
}

// ---- Laying out

namespace {

constexpr qreal kEpsilon = 1e-6;

// A band's text with what the run needs of it worked out once.
struct TRunText {
    const TReportText* text = nullptr;
    int position = -1; // a field's column
    QString fixed;     // a literal, or a label with the print date
    int style = -1;    // into the document's styles, from the first time it is placed
};

struct TRunBand {
    const TReportBand* band = nullptr;
    std::vector<TRunText> texts;
};

struct TRunDetail {
    const TDetailBand* detail = nullptr;
    TRunBand band;
    int position = -1; // FieldEquals: the field's column
    int value = -1;    // and the number of the text it must hold (-1: no row holds it)
};

// Where a group starts: the numbers of the key fields' texts.
struct TGroupKey {
    int first = 0;
    int second = 0;
    friend bool operator==(const TGroupKey&, const TGroupKey&) = default;
};

class TLayoutRun final {
public:
    TLayoutRun(const TReportLayout& layout, const TReportDataSource& data, const QDateTime& printed)
        : m_layout(layout), m_data(data)
    {
        m_doc.pageLayout =
            QPageLayout(QPageSize(layout.paper), layout.orientation, layout.margins, QPageLayout::Millimeter);
        const QSizeF paper = m_doc.paperSizeMm();
        m_left = layout.margins.left();
        m_top = layout.margins.top();
        m_bottom = paper.height() - layout.margins.bottom();
        m_columns = std::max(1, layout.columns);
        const qreal width = paper.width() - layout.margins.left() - layout.margins.right();
        m_columnWidth = (width - layout.columnGap * (m_columns - 1)) / m_columns;
        m_printDate = PrintDateText({}, printed, false);
        m_printDateTime = PrintDateText({}, printed, true);
        m_groupPosition = layout.hasGroup ? data.position(layout.group.field) : -1;
        m_groupPosition2 =
            layout.hasGroup && !layout.group.andField.isEmpty() ? data.position(layout.group.andField) : -1;
        m_pageHeader = runBand(layout.pageHeader);
        m_groupHeader = runBand(layout.group.header);
        for (const TDetailBand& detail : layout.detail) {
            TRunDetail d;
            d.detail = &detail;
            d.band = runBand(detail.band);
            if (detail.match == TRowMatch::FieldEquals) {
                d.position = data.position(detail.field);
                d.value = data.findText(detail.value);
            }
            m_details.push_back(std::move(d));
        }
    }

    TReportDocument run()
    {
        const int rows = m_data.rowCount();
        TGroupKey currentKey;
        for (int row = 0; row < rows; ++row) {
            if (!m_pageOpen)
                newPage(row);
            if (m_layout.hasGroup) {
                const TGroupKey key = groupKey(row);
                if (row == 0 || key != currentKey || countedGroupStarts(row)) {
                    currentKey = key;
                    startGroup(row, key);
                }
            }
            placeDetail(row);
        }
        if (!m_pageOpen)
            newPage(-1); // an empty report still has its header
        const QString of = QStringLiteral(" of %1").arg(m_doc.pageCount());
        for (const auto& [page, text] : m_pageNumbers)
            m_doc.pages[page].texts[text].text += QString::number(page + 1) + of;
        return std::move(m_doc);
    }

private:
    TRunBand runBand(const TReportBand& band) const
    {
        TRunBand run;
        run.band = &band;
        for (const TReportText& text : band.texts) {
            TRunText t;
            t.text = &text;
            switch (text.kind) {
            case TReportTextKind::Literal: t.fixed = text.text; break;
            case TReportTextKind::Field: t.position = m_data.position(text.text); break;
            case TReportTextKind::PrintDate: t.fixed = text.text + m_printDate; break;
            case TReportTextKind::PrintDateTime: t.fixed = text.text + m_printDateTime; break;
            case TReportTextKind::PageOfPages: t.fixed = text.text; break; // the numbers once all pages are made
            }
            run.texts.push_back(std::move(t));
        }
        return run;
    }

    int styleOf(bool bold, qreal pointSize)
    {
        const TReportStyle style{bold, pointSize};
        const auto it = std::find(m_doc.styles.begin(), m_doc.styles.end(), style);
        if (it != m_doc.styles.end())
            return static_cast<int>(it - m_doc.styles.begin());
        m_doc.styles.push_back(style);
        return static_cast<int>(m_doc.styles.size() - 1);
    }

    void place(TRunBand& band, qreal x, qreal y, int row)
    {
        TReportPage& page = m_doc.pages.back();
        for (TRunText& t : band.texts) {
            const QString& value = t.text->kind != TReportTextKind::Field ? t.fixed
                                   : row < 0                              ? m_data.text(0)
                                                                          : m_data.text(m_data.textId(row, t.position));
            if (value.isEmpty())
                continue;
            if (t.style < 0)
                t.style = styleOf(t.text->bold, t.text->pointSize);
            if (t.text->kind == TReportTextKind::PageOfPages)
                m_pageNumbers.push_back(
                    {static_cast<int>(m_doc.pages.size() - 1), static_cast<int>(page.texts.size())});
            page.texts.push_back({t.text->rect.translated(x, y), value, t.style, t.text->align});
        }
        for (const QLineF& rule : band.band->rules)
            page.rules.push_back(rule.translated(x, y));
    }

    void newPage(int row)
    {
        const qsizetype before = m_doc.pages.isEmpty() ? 0 : m_doc.pages.back().texts.size();
        m_doc.pages.push_back({});
        m_doc.pages.back().texts.reserve(before); // pages of a report hold much the same
        m_pageOpen = true;
        place(m_pageHeader, m_left, m_top, row);
        m_columnTop = m_top + m_layout.pageHeader.height;
        m_y = m_columnTop;
        m_column = 0;
        m_rowOnPage = 0;
    }

    void nextColumn(int row)
    {
        if (m_column + 1 < m_columns) {
            ++m_column;
            m_y = m_columnTop;
        } else {
            newPage(row);
        }
    }

    qreal x() const { return m_left + m_column * (m_columnWidth + m_layout.columnGap); }
    bool fits(qreal height) const { return m_y + height <= m_bottom + kEpsilon; }
    bool freshColumn() const { return m_y <= m_columnTop + kEpsilon; }

    // The detail band of a row that would be the n-th (1-based) row of its page.
    TRunDetail* bandFor(int row, int rowOnPage)
    {
        for (TRunDetail& d : m_details) {
            switch (d.detail->match) {
            case TRowMatch::Always: return &d;
            case TRowMatch::FieldEquals:
                if (m_data.textId(row, d.position) == d.value)
                    return &d;
                break;
            case TRowMatch::OddRowOnPage:
                if (rowOnPage % 2 == 1)
                    return &d;
                break;
            case TRowMatch::EvenRowOnPage:
                if (rowOnPage % 2 == 0)
                    return &d;
                break;
            }
        }
        return nullptr;
    }

    bool countedGroupStarts(int row) const
    {
        return m_layout.group.rowsPerGroup > 0 && row % m_layout.group.rowsPerGroup == 0;
    }

    bool sameGroup(int a, int b) const
    {
        if (m_layout.hasGroup && b > a && countedGroupStarts(b))
            return false;
        return !m_layout.hasGroup || groupKey(a) == groupKey(b);
    }

    TGroupKey groupKey(int row) const
    {
        return {m_data.textId(row, m_groupPosition), m_groupPosition2 >= 0 ? m_data.textId(row, m_groupPosition2) : 0};
    }

    void startGroup(int row, const TGroupKey& key)
    {
        const TReportGroup& group = m_layout.group;
        if (group.newPage && (m_rowOnPage > 0 || !freshColumn()))
            newPage(row);
        if (group.keepTogether && !freshColumn()) {
            qreal height = group.header.height;
            int n = m_rowOnPage;
            for (int r = row; r < m_data.rowCount() && groupKey(r) == key && (r == row || !countedGroupStarts(r)); ++r)
                if (const TRunDetail* band = bandFor(r, ++n))
                    height += band->detail->band.height;
            if (!fits(height))
                nextColumn(row);
        }
        if (!fits(group.header.height) && !freshColumn())
            nextColumn(row);
        place(m_groupHeader, x(), m_y, row);
        m_y += group.header.height;
    }

    void placeDetail(int row)
    {
        TRunDetail* band = bandFor(row, m_rowOnPage + 1);
        if (!band)
            return;
        if (!fits(neededFor(row, *band, m_rowOnPage + 1)) && !freshColumn()) {
            nextColumn(row);
            band = bandFor(row, m_rowOnPage + 1);
            if (!band)
                return;
        }
        place(band->band, x(), m_y, row);
        m_y += band->detail->band.height;
        ++m_rowOnPage;
    }

    qreal neededFor(int row, const TRunDetail& band, int rowOnPage)
    {
        qreal height = band.detail->band.height;
        if (band.detail->keepWithNext && row + 1 < m_data.rowCount() && sameGroup(row, row + 1))
            if (const TRunDetail* next = bandFor(row + 1, rowOnPage + 1))
                height += next->detail->band.height;
        return height;
    }

    const TReportLayout& m_layout;
    const TReportDataSource& m_data;
    TReportDocument m_doc;
    QString m_printDate, m_printDateTime;
    TRunBand m_pageHeader, m_groupHeader;
    std::vector<TRunDetail> m_details;
    int m_groupPosition = -1;
    int m_groupPosition2 = -1;
    qreal m_left = 0, m_top = 0, m_bottom = 0, m_columnWidth = 0, m_columnTop = 0, m_y = 0;
    int m_columns = 1, m_column = 0, m_rowOnPage = 0;
    bool m_pageOpen = false;
    std::vector<std::pair<int, int>> m_pageNumbers; // page and text of each "n of m"
};

} // namespace

TReportDocument LayOutReport(const TReportLayout& layout, const TReportDataSource& data, const QDateTime& printed)
{
    return TLayoutRun(layout, data, printed).run();
}

// ---- Painting

QString ReportFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

namespace {

constexpr qreal kRuleWidthMm = 0.25;
constexpr qreal kSmallestShrink = 0.6; // a text too wide for its box shrinks, to this at most

// Paints the pages of one document on one device. Shaping a text is most of the cost of
// drawing it, and a report repeats few texts many times (levels, types, headings), so
// each text is shaped once per style and drawn from then on as it is.
//
// A PDF writes every text it is given as a block of its own, with the font and colour set
// again; a page holds hundreds of small texts (levels) in two or three styles. So on a
// PDF the glyphs of a page's texts of one style go out as one run, each glyph where its
// own text would have put it: the same glyphs in the same places, in half the bytes.
class TReportPainter final {
public:
    TReportPainter(QPainter& painter, const TReportDocument& document, const QRectF& target)
        : m_painter(painter), m_document(document), m_target(target),
          m_batching(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
    {
        const QSizeF paper = document.paperSizeMm();
        m_k = std::min(target.width() / paper.width(), target.height() / paper.height());
        const qreal nominal = painter.device()->logicalDpiY() / 25.4; // what point sizes assume
        for (const TReportStyle& style : document.styles) {
            QFont font(ReportFontFamily());
            font.setStyleHint(QFont::SansSerif);
            font.setPointSizeF(style.pointSize * m_k / nominal);
            font.setBold(style.bold);
            m_fonts.push_back(std::make_unique<TFont>(font, painter.device()));
        }
    }

    void paint(int pageIndex)
    {
        if (pageIndex < 0 || pageIndex >= m_document.pageCount())
            return;
        const TReportPage& page = m_document.pages[pageIndex];
        m_painter.save();
        if (!page.boxes.isEmpty()) {
            // Edge to edge without seams: no antialiasing, no outline.
            m_painter.setRenderHint(QPainter::Antialiasing, false);
            m_painter.setPen(Qt::NoPen);
            for (const TPlacedBox& box : page.boxes)
                m_painter.fillRect(QRectF(toDevice(box.rect.topLeft()), box.rect.size() * m_k), box.fill);
        }
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        QPen pen(Qt::black);
        pen.setWidthF(kRuleWidthMm * m_k);
        m_painter.setPen(pen);
        for (const QLineF& rule : page.rules)
            m_painter.drawLine(QLineF(toDevice(rule.p1()), toDevice(rule.p2())));
        for (const TPlacedText& text : page.texts)
            paintText(text);
        for (const std::unique_ptr<TFont>& f : m_fonts) {
            if (f->pageGlyphs.isEmpty())
                continue;
            QGlyphRun run;
            run.setRawFont(f->runFont);
            run.setGlyphIndexes(f->pageGlyphs);
            run.setPositions(f->pagePositions);
            m_painter.drawGlyphRun(QPointF(), run);
            f->pageGlyphs.clear();
            f->pagePositions.clear();
        }
        m_painter.restore();
    }

private:
    struct TShaped {
        qreal width = 0;
        qreal ascent = 0; // of the line, from its top to the baseline
        // Drawn text by text: shaped for the device painted on (its resolution sets the
        // glyphs' size). Not kept when the glyphs below are all that is needed.
        std::unique_ptr<QTextLayout> layout;
        // The glyphs in the style's font, from the line's top-left corner (PDF only).
        bool batched = false;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    struct TFont {
        TFont(const QFont& f, QPaintDevice* device) : font(f), metrics(f, device), device(device) {}
        QFont font;
        QFontMetricsF metrics;
        QPaintDevice* device;
        QRawFont runFont;                     // the font the style's glyphs come in, from its first text
        std::unique_ptr<QTextLayout> scratch; // shapes the texts whose glyphs are kept
        // The page's glyphs in this style so far, drawn together once the page is done.
        QList<quint32> pageGlyphs;
        QList<QPointF> pagePositions;
        QHash<QString, TShaped*> shaped;
        std::vector<std::unique_ptr<TShaped>> owned;
    };

    QPointF toDevice(QPointF mm) const { return m_target.topLeft() + mm * m_k; }

    const TShaped& shape(TFont& f, const QString& text)
    {
        if (TShaped* known = f.shaped.value(text, nullptr))
            return *known;
        auto shaped = std::make_unique<TShaped>();
        std::unique_ptr<QTextLayout> layout = std::move(f.scratch);
        if (layout)
            layout->setText(text);
        else
            layout = std::make_unique<QTextLayout>(text, f.font, f.device);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLeadingIncluded(false);
        layout->endLayout();
        shaped->width = line.isValid() ? line.naturalTextWidth() : 0;
        shaped->ascent = line.isValid() ? line.ascent() : 0;
        if (m_batching && line.isValid()) {
            // Text in a font of its own (a character the style's font lacks) is drawn as
            // it stands.
            const QList<QGlyphRun> runs = layout->glyphRuns();
            if (runs.size() == 1 && !runs[0].overline() && !runs[0].underline() && !runs[0].strikeOut()) {
                if (!f.runFont.isValid())
                    f.runFont = runs[0].rawFont();
                if (runs[0].rawFont() == f.runFont) {
                    shaped->batched = true;
                    shaped->glyphs = runs[0].glyphIndexes();
                    shaped->positions = runs[0].positions();
                }
            }
        }
        if (shaped->batched)
            f.scratch = std::move(layout);
        else
            shaped->layout = std::move(layout);
        f.shaped.insert(text, shaped.get());
        f.owned.push_back(std::move(shaped));
        return *f.owned.back();
    }

    void paintText(const TPlacedText& text)
    {
        if (text.style < 0 || text.style >= static_cast<int>(m_fonts.size()))
            return;
        TFont& f = *m_fonts[static_cast<std::size_t>(text.style)];
        const TShaped& shaped = shape(f, text.text);
        const QRectF box(toDevice(text.rect.topLeft()), text.rect.size() * m_k);
        qreal width = shaped.width;
        qreal ascent = f.metrics.ascent(), descent = f.metrics.descent();
        const bool shrink = width > box.width() && width > 0;
        qreal factor = 1;
        if (shrink) {
            factor = std::max(kSmallestShrink, box.width() / width);
            width *= factor;
            ascent *= factor;
            descent *= factor;
        }
        qreal x = box.left();
        if (text.align & Qt::AlignRight)
            x = box.right() - width;
        else if (text.align & Qt::AlignHCenter)
            x = box.center().x() - width / 2;
        qreal baseline = box.center().y() + (ascent - descent) / 2;
        if (text.align & Qt::AlignTop)
            baseline = box.top() + ascent;
        else if (text.align & Qt::AlignBottom)
            baseline = box.bottom() - descent;
        if (shrink) {
            QFont smaller = f.font;
            smaller.setPointSizeF(f.font.pointSizeF() * factor);
            m_painter.setFont(smaller);
            m_painter.drawText(QPointF(x, baseline), text.text);
            return;
        }
        // The line has its top at the position given, its baseline one ascent below.
        const QPointF topLeft(x, baseline - shaped.ascent);
        if (shaped.batched) {
            f.pageGlyphs.append(shaped.glyphs);
            for (const QPointF& at : shaped.positions)
                f.pagePositions.push_back(topLeft + at);
            return;
        }
        shaped.layout->draw(&m_painter, topLeft);
    }

    QPainter& m_painter;
    const TReportDocument& m_document;
    QRectF m_target;
    qreal m_k = 1; // device units a millimetre
    bool m_batching = false;
    std::vector<std::unique_ptr<TFont>> m_fonts; // by style
};

} // namespace

void PaintReportPage(QPainter& painter, const TReportDocument& document, int pageIndex, const QRectF& target)
{
    TReportPainter(painter, document, target).paint(pageIndex);
}

namespace {

void PaintPages(QPagedPaintDevice& device, const TReportDocument& document, const QList<int>& pages)
{
    // A printer is sent a PDF too (and Print to File writes one): compressed as a saved PDF is.
    const TPdfCompressionLevel faster(kReportPdfCompressionLevel);
    QPainter painter;
    if (!painter.begin(&device))
        return;
    TReportPainter paint(painter, document, QRectF(0, 0, device.width(), device.height()));
    bool first = true;
    for (const int page : pages) {
        if (!first)
            device.newPage();
        first = false;
        paint.paint(page);
    }
    painter.end();
}

QList<int> AllPages(const TReportDocument& document, int from, int to)
{
    QList<int> pages;
    const int last = to > 0 ? std::min(to, document.pageCount()) : document.pageCount();
    for (int p = std::max(1, from); p <= last; ++p)
        pages.push_back(p - 1);
    return pages;
}

} // namespace

void PaintReport(QPagedPaintDevice& device, const TReportDocument& document, int from, int to)
{
    PaintPages(device, document, AllPages(document, from, to));
}

void PreparePrinter(QPrinter& printer, const TReportDocument& document)
{
    printer.setPageLayout(document.pageLayout);
    printer.setFullPage(true); // the layout places its own margins
}

void PrintReport(QPrinter& printer, const TReportDocument& document)
{
    const QPageRanges ranges = printer.pageRanges();
    QList<int> pages;
    for (int p = 1; p <= document.pageCount(); ++p)
        if (ranges.isEmpty() || ranges.contains(p))
            pages.push_back(p - 1);
    PaintPages(printer, document, pages);
}

bool SaveReportPdf(const TReportDocument& document, const QString& path, const QString& title)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Lumora Offline Editor"));
    if (!title.isEmpty())
        writer.setTitle(title);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(document.pageLayout.pageSize(), document.pageLayout.orientation(),
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    const TPdfCompressionLevel faster(kReportPdfCompressionLevel);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    TReportPainter paint(painter, document, QRectF(0, 0, writer.width(), writer.height()));
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        paint.paint(page);
    }
    return painter.end();
}

} // namespace lumora
