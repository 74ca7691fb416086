// The report engine: data source, layout into pages, painting, PDF and the preview.

#include "print/ReportEngine.h"
#include "print/PdfCompression.h"
#include "print/Preview.h"
#include "print/ReportFiles.h"
#include "support/TempDir.h"
#include "widgets/WindowSizes.h"

#include <QAction>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <fstream>

#include <zlib.h>

using namespace lumora;

namespace {

// The text deflated as a stream started with deflateInit (the default level, as Qt's PDF
// writer starts every stream), or with deflateInit2 at the level given.
QByteArray Deflated(const QByteArray& text, int level = Z_DEFAULT_COMPRESSION, bool explicitLevel = false)
{
    // Zeroing the stream leaves zalloc, zfree and opaque null, so zlib uses its own allocators.
    z_stream z{};
    // deflateInit is deflateInit2 with window bits MAX_WBITS, memory level 8 and the default
    // strategy. So both branches give the same bytes at the same level, and any difference can
    // only come from a level set behind the call.
    const int started = explicitLevel ? deflateInit2(&z, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
                                      : deflateInit(&z, level);
    if (started != Z_OK)
        return {};
    // deflateBound is the largest size the output can reach. That lets a single deflate call with
    // Z_FINISH finish the stream, which returns Z_STREAM_END.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(text.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int done = deflate(&z, Z_FINISH);
    out.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    // An empty array means the stream could not be started or did not finish.
    return done == Z_STREAM_END ? out : QByteArray();
}

// Row i gets group (i - 1) / groupSize + 1 and the name "row i". With groupSize 5, rows 1 to 5 are
// group "1" and rows 6 to 10 are group "2". A groupSize of 0 puts every row in group "1".
std::vector<TReportRow> NumberedRows(int count, int groupSize = 0)
{
    std::vector<TReportRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({groupSize ? std::to_string((i - 1) / groupSize + 1) : "1", "row " + std::to_string(i)});
    return rows;
}

TReportDataSource GroupAndName(const std::vector<TReportRow>& rows)
{
    // The group is read from column 0 and the name from column 1.
    TReportDataSource source({{QStringLiteral("group"), 0}, {QStringLiteral("name"), 1}});
    source.setRows(rows);
    return source;
}

// Letter portrait with 10 mm margins: 259.4 mm of height, 195.9 mm of width.
TReportLayout SimpleLayout(qreal headerHeight, qreal rowHeight)
{
    // The page header holds a bold 12-point "Title" and a name field. The single detail band holds
    // a name field as tall as the row.
    TReportLayout layout;
    layout.margins = QMarginsF(10, 10, 10, 10);
    layout.pageHeader.height = headerHeight;
    layout.pageHeader.texts.push_back(LiteralText(QStringLiteral("Title"), QRectF(0, 0, 100, 5), true, 12));
    layout.pageHeader.texts.push_back(FieldText(QStringLiteral("name"), QRectF(100, 0, 95, 5)));
    TDetailBand row;
    row.band.height = rowHeight;
    row.band.texts.push_back(FieldText(QStringLiteral("name"), QRectF(0, 0, 60, rowHeight)));
    layout.detail.push_back(row);
    return layout;
}

// Detail texts of a page, those that start with "row ".
QStringList RowsOn(const TReportPage& page)
{
    // The header's name field also shows a "row N" text, but at the top margin, 10 mm. Detail rows
    // start at 30 mm, the 10 mm margin plus the 20 mm header. The top > 15 check therefore leaves
    // the header's copy out.
    QStringList rows;
    for (const TPlacedText& t : page.texts)
        if (t.text.startsWith(QStringLiteral("row ")) && t.rect.top() > 15)
            rows.push_back(t.text);
    return rows;
}

// Gives -1 when the file cannot be read or does not start with the PDF signature.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    // The [^s] keeps "/Type /Pages" tree objects out of the count, so only page objects are
    // counted.
    return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace

class TReportEngineTest final : public QObject {
    Q_OBJECT

private slots:
    // ---- Data source

    void dataSourceReadsDeclaredColumnsFromTheFile()
    {
        test::TTempDir temp;
        const std::string path = temp.file("data.tmp");
        // The lines end in CR LF. The second line's quoted field uses doubled quotes, and the
        // third line has one field only. The last two lines hold the same name, once as UTF-8 and
        // once as one byte a character.
        std::ofstream(path, std::ios::binary) << "1,\"Blue, warm\",x\r\n2,\"say \"\"go\"\"\"\r\n3\r\n"
                                              << "4,Caf\xc3\xa9\r\n5,Caf\xe9\r\n";
        TReportDataSource source(
            {{QStringLiteral("cue"), 0}, {QStringLiteral("name"), 1}, {QStringLiteral("extra"), 2}});
        QVERIFY(source.open(QString::fromStdString(path)));
        QCOMPARE(source.rowCount(), 5);
        QCOMPARE(source.position(QStringLiteral("name")), 1);
        QCOMPARE(source.position(QStringLiteral("missing")), -1);
        QCOMPARE(source.field(0, QStringLiteral("name")), QStringLiteral("Blue, warm"));
        QCOMPARE(source.field(0, QStringLiteral("extra")), QStringLiteral("x"));
        QCOMPARE(source.field(1, QStringLiteral("name")), QStringLiteral("say \"go\""));
        // A row shorter than the declared columns gives a null string, not an error.
        QCOMPARE(source.field(2, QStringLiteral("name")), QString()); // a short row
        QCOMPARE(source.field(2, QStringLiteral("missing")), QString());
        QCOMPARE(source.field(3, QStringLiteral("name")), QStringLiteral("Caf\u00e9")); // UTF-8
        QCOMPARE(source.field(4, QStringLiteral("name")), QStringLiteral("Caf\u00e9")); // one byte a character
        // A row past the fifth, looked up by position, also gives a null string.
        QCOMPARE(source.field(9, 0), QString());
        source.close();
        // close releases the rows.
        QCOMPARE(source.rowCount(), 0);
        QVERIFY(!source.open(temp.file("nothing.tmp").c_str()));
    }

    // The source reads a file as ParseCsv reads it (quotes, stray text after them, every
    // kind of line end), whether it gets the text or the rows.
    void dataSourceReadsAsParseCsvDoes()
    {
        const char* const texts[] = {
            "",
            "a",
            "a,b\r\nc,d\r\n",
            "a,b\nc\rd,e",
            "1,\"x,y\",\"say \"\"hi\"\"\"\r\n",
            "\"open,to the end",
            "\"q\"stray,after\r\n",
            "a,,\r\n,\r\n\r\n",
            "x,",
            "\n\r\n\r",
            "1,\"two\r\nlines\",3\r\n1,\"two\r\nlines\",3\r\n",
            "Caf\xc3\xa9,Caf\xe9,\xe2\x82\xac\r\n",
        };
        // For every text, reading it directly and reading ParseCsv's rows must give the same
        // fields. Each field must equal ReportFieldText of the parsed cell, and the place one past
        // the row's last field must give a null string.
        for (const char* text : texts) {
            const std::vector<TReportRow> rows = ParseCsv(text);
            TReportDataSource fromText({}), fromRows({});
            fromText.setText(text);
            fromRows.setRows(rows);
            QCOMPARE(fromText.rowCount(), int(rows.size()));
            QCOMPARE(fromRows.rowCount(), int(rows.size()));
            for (int r = 0; r < int(rows.size()); ++r)
                for (int p = 0; p <= int(rows[r].size()); ++p) {
                    const QString expected = p < int(rows[r].size()) ? ReportFieldText(rows[r][p]) : QString();
                    QCOMPARE(fromText.field(r, p), expected);
                    QCOMPARE(fromRows.field(r, p), expected);
                }
        }
    }

    void equalTextsShareOneNumber()
    {
        TReportDataSource source({});
        source.setText("Caf\xc3\xa9,Caf\xe9,caf\xc3\xa9\r\nx,,Caf\xc3\xa9\r\n");
        // Upper and lower case count as different texts, which is why "caf" in column 2 gets its
        // own number.
        QCOMPARE(source.textId(0, 0), source.textId(0, 1)); // the same text from UTF-8 and from one byte a character
        QVERIFY(source.textId(0, 0) != source.textId(0, 2));
        QCOMPARE(source.textId(1, 2), source.textId(0, 0));
        // Number 0 stands for the empty text and for any place outside the data. findText of an
        // empty string also returns 0, while an unknown text returns -1.
        QCOMPARE(source.textId(1, 1), 0);  // empty
        QCOMPARE(source.textId(1, 7), 0);  // past the row's end
        QCOMPARE(source.textId(1, -1), 0); // a column not declared
        QCOMPARE(source.textId(5, 0), 0);  // past the last row
        QCOMPARE(source.text(source.textId(0, 0)), QStringLiteral("Caf\u00e9"));
        QCOMPARE(source.findText(QStringLiteral("Caf\u00e9")), source.textId(0, 0));
        QCOMPARE(source.findText(QStringLiteral("nowhere")), -1);
        QCOMPARE(source.findText(QString()), 0);
    }

    // ---- Layout

    void rowsFlowOntoPagesWithTheHeaderOnEach()
    {
        // 259.4 - 20 of header leaves room for 23 rows of 10 mm.
        const TReportDataSource source = GroupAndName(NumberedRows(50));
        // 50 rows at 23 to a page give pages of 23, 23 and 4 rows.
        const TReportDocument doc = LayOutReport(SimpleLayout(20, 10), source);
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(RowsOn(doc.pages[0]).size(), 23);
        QCOMPARE(RowsOn(doc.pages[1]).size(), 23);
        QCOMPARE(RowsOn(doc.pages[2]).size(), 4);
        for (const TReportPage& page : doc.pages)
            QVERIFY(page.hasText(QStringLiteral("Title")));
        // A header field shows the page's first row.
        QCOMPARE(doc.pages[1].textsAt(10), (QStringList{QStringLiteral("Title"), QStringLiteral("row 24")}));
        // The texts are stored in order: the title, the header field, then row 1. Row 1 sits at
        // the left margin, 10 mm, and at 30 mm down, below the margin and the 20 mm header.
        QCOMPARE(doc.pages[0].texts[2].rect, QRectF(10, 30, 60, 10));
        QCOMPARE(doc.paperSizeMm(), QSizeF(215.9, 279.4));
        QCOMPARE(doc.styles.size(), 2);

        // Nothing to lay out still gives the header page.
        const TReportDocument empty = LayOutReport(SimpleLayout(20, 10), GroupAndName({}));
        // Even with no rows at all, the report still has one page, and it carries the header.
        QCOMPARE(empty.pageCount(), 1);
        QVERIFY(empty.pages[0].hasText(QStringLiteral("Title")));
    }

    void groupsStartPagesAndStayTogether()
    {
        // Groups of 5 rows, a new page for each.
        {
            TReportLayout layout = SimpleLayout(20, 10);
            layout.hasGroup = true;
            // The new-page flag is set for each group. With 15 rows in groups of 5, that makes
            // three pages, and the third begins at row 11.
            layout.group = {QStringLiteral("group"), {}, true, false};
            const TReportDocument doc = LayOutReport(layout, GroupAndName(NumberedRows(15, 5)));
            QCOMPARE(doc.pageCount(), 3);
            QCOMPARE(RowsOn(doc.pages[2]).first(), QStringLiteral("row 11"));
        }
        // Groups of 10 rows kept together: 23 fit a page, so 2 groups a page and the third
        // moves on whole; a group header band goes before each.
        {
            TReportLayout layout = SimpleLayout(20, 10);
            layout.hasGroup = true;
            layout.group.field = QStringLiteral("group");
            layout.group.keepTogether = true;
            layout.group.header.height = 1;
            layout.group.header.texts.push_back(FieldText(QStringLiteral("group"), QRectF(0, 0, 10, 1)));
            // Each group takes 1 mm of header plus 100 mm of rows, so two groups use 202 of the
            // 239.4 mm left. A third would need 303 mm, so it moves on whole. That gives 20 rows
            // on page 1, and group "3" heads page 2.
            const TReportDocument doc = LayOutReport(layout, GroupAndName(NumberedRows(50, 10)));
            QCOMPARE(doc.pageCount(), 3);
            QCOMPARE(RowsOn(doc.pages[0]).size(), 20);
            QCOMPARE(RowsOn(doc.pages[1]).first(), QStringLiteral("row 21"));
            QVERIFY(doc.pages[1].hasText(QStringLiteral("3")));
        }
        // A key of two fields compares them one by one: no two pairs run into each other.
        {
            TReportLayout layout = SimpleLayout(20, 10);
            layout.hasGroup = true;
            layout.group.field = QStringLiteral("group");
            layout.group.andField = QStringLiteral("part");
            layout.group.newPage = true;
            TReportDataSource source(
                {{QStringLiteral("group"), 0}, {QStringLiteral("name"), 1}, {QStringLiteral("part"), 2}});
            // If the two fields were simply joined, each row's key would read alike. Comparing
            // them field by field sets row 1 apart, so rows 2 and 3 get a page of their own.
            source.setRows({{"a\x1f", "row 1", "b"},
                            {"a", "row 2",
                             "\x1f"
                             "b"},
                            {"a", "row 3",
                             "\x1f"
                             "b"}});
            const TReportDocument doc = LayOutReport(layout, source);
            QCOMPARE(doc.pageCount(), 2);
            QCOMPARE(RowsOn(doc.pages[1]), (QStringList{QStringLiteral("row 2"), QStringLiteral("row 3")}));
        }
        // A group taller than a page flows on rather than leaving blank pages.
        {
            TReportLayout layout = SimpleLayout(20, 10);
            layout.hasGroup = true;
            layout.group = {QStringLiteral("group"), {}, false, true};
            // A group that is kept together but is 30 rows long cannot fit on any page. It fills
            // the first page with 23 rows and the rest follow on the second, with no blank page
            // left.
            const TReportDocument doc = LayOutReport(layout, GroupAndName(NumberedRows(30, 30)));
            QCOMPARE(doc.pageCount(), 2);
            QCOMPARE(RowsOn(doc.pages[0]).size(), 23);
        }
    }

    void detailBandsAreChosenRowByRow()
    {
        TReportLayout layout = SimpleLayout(20, 10);
        TDetailBand heading;
        heading.match = TRowMatch::FieldEquals;
        heading.field = QStringLiteral("name");
        heading.value = QStringLiteral("row 1");
        heading.band.height = 30;
        heading.band.texts.push_back(LiteralText(QStringLiteral("Heading"), QRectF(0, 0, 50, 30), true, 10));
        heading.band.rules.push_back(QLineF(0, 30, 195.9, 30));
        layout.detail.prepend(heading);
        // Row 1 matches the heading band, so it takes 30 mm, from 30 to 60 mm. Rows 2 and 3 use
        // the plain band.
        const TReportDocument doc = LayOutReport(layout, GroupAndName(NumberedRows(3)));
        const TReportPage& page = doc.pages[0];
        QCOMPARE(page.textsAt(30), QStringList{QStringLiteral("Heading")});
        QCOMPARE(page.textsAt(60), QStringList{QStringLiteral("row 2")}); // after the taller row
        // The rule at 30 mm inside the band is moved by the band's top, 30 mm, and by the left
        // margin, 10 mm. So it lands from (10, 60) to (205.9, 60).
        QCOMPARE(page.rules, (QList<QLineF>{QLineF(10, 60, 205.9, 60)}));
        QVERIFY(doc.styles[page.texts[2].style].bold);
    }

    void oddAndEvenRowsAlternateAndPairsAreNotSplit()
    {
        TReportLayout layout = SimpleLayout(20, 10);
        layout.detail.clear();
        TDetailBand odd;
        odd.match = TRowMatch::OddRowOnPage;
        odd.keepWithNext = true;
        odd.band.height = 10;
        odd.band.texts = {LiteralText(QStringLiteral("Odd"), QRectF(0, 0, 20, 10)),
                          FieldText(QStringLiteral("name"), QRectF(20, 0, 60, 10), true)};
        TDetailBand even = odd;
        even.match = TRowMatch::EvenRowOnPage;
        even.keepWithNext = false;
        even.band.texts[0].text = QStringLiteral("Even");
        layout.detail = {odd, even};
        // 23 rows fit a page: the 23rd would be an odd row whose pair cannot follow.
        const TReportDocument doc = LayOutReport(layout, GroupAndName(NumberedRows(30)));
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(RowsOn(doc.pages[0]).size(), 22);
        QCOMPARE(RowsOn(doc.pages[1]).first(), QStringLiteral("row 23"));
        // Each row's first text at 30 + 10 * i must be the literal of the band chosen for it:
        // "Odd" for the first, third and so on, and "Even" for the rest.
        for (const TReportPage& page : doc.pages)
            for (int i = 0; i < RowsOn(page).size(); ++i)
                QCOMPARE(page.textsAt(30 + 10 * i).first(),
                         i % 2 == 0 ? QStringLiteral("Odd") : QStringLiteral("Even"));
    }

    void detailLinesFlowDownColumns()
    {
        TReportLayout layout = SimpleLayout(20, 10);
        layout.columns = 3;
        layout.columnGap = 6; // (195.9 - 12) / 3 = 61.3 mm a column
        // Each column holds 23 rows, so a page holds 69. The 75 rows leave 6 for page 2, and
        // columns 2 and 3 begin with rows 24 and 47.
        const TReportDocument doc = LayOutReport(layout, GroupAndName(NumberedRows(75)));
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(RowsOn(doc.pages[0]).size(), 69);
        QCOMPARE(doc.pages[0].textsAt(30),
                 (QStringList{QStringLiteral("row 1"), QStringLiteral("row 24"), QStringLiteral("row 47")}));
        const auto& texts = doc.pages[0].texts;
        const auto row24 = std::find_if(texts.begin(), texts.end(),
                                        [](const TPlacedText& t) { return t.text == QStringLiteral("row 24"); });
        QVERIFY(row24 != texts.end());
        // Column 2 starts after the margin, one column width and one gap: 10 + 61.3 + 6 = 77.3 mm.
        QVERIFY(qAbs(row24->rect.left() - (10 + 61.3 + 6)) < 1e-6);
        QCOMPARE(RowsOn(doc.pages[1]).size(), 6);
    }

    void printDateTexts()
    {
        TReportLayout layout = SimpleLayout(20, 10);
        const QDateTime printed(QDate(2024, 3, 9), QTime(14, 5));
        layout.pageHeader.texts.push_back(
            {TReportTextKind::PrintDate, QStringLiteral("Printed "), QRectF(0, 5, 50, 5)});
        layout.pageHeader.texts.push_back(
            {TReportTextKind::PrintDateTime, QStringLiteral("At "), QRectF(0, 10, 50, 5)});
        // A fixed print time is passed in, so the texts can be compared exactly. The short date
        // format of the current locale is used, so the expected text does not depend on where the
        // test runs.
        const TReportDocument doc = LayOutReport(layout, GroupAndName(NumberedRows(1)), printed);
        QVERIFY(doc.pages[0].hasText(PrintDateText(QStringLiteral("Printed "), printed, false)));
        QVERIFY(doc.pages[0].hasText(PrintDateText(QStringLiteral("At "), printed, true)));
        const QString date = QLocale().toString(QDate(2024, 3, 9), QLocale::ShortFormat);
        QCOMPARE(PrintDateText(QStringLiteral("Printed "), printed, false), QStringLiteral("Printed ") + date);
    }

    // ---- Painting, PDF, printing

    void paintsTextAndRulesOntoAnImage()
    {
        TReportLayout layout = SimpleLayout(20, 10);
        // A header rule at 15 mm, moved down by the 10 mm margin, is drawn at 25 mm on the page.
        layout.pageHeader.rules.push_back(QLineF(0, 15, 195.9, 15));
        const TReportDocument doc = LayOutReport(layout, GroupAndName(NumberedRows(3)));
        constexpr int kScale = 4; // pixels a millimetre
        // The image is 216 by 280 mm at 4 pixels a millimetre, a little larger than the 215.9 by
        // 279.4 mm paper.
        QImage image(216 * kScale, 280 * kScale, QImage::Format_RGB32);
        image.fill(Qt::white);
        // A resolution unlike the screen's, so text shaped for the wrong device shows.
        image.setDotsPerMeterX(23622);
        image.setDotsPerMeterY(23622);
        const QRectF paper(0, 0, 215.9 * kScale, 279.4 * kScale);
        {
            QPainter painter(&image);
            PaintReportPage(painter, doc, 0, paper);
            PaintReportPage(painter, doc, 7, paper); // no such page: nothing
        }
        // A millimetre rectangle counts as inked when any pixel in it has a gray value below 128.
        auto inked = [&](QRect mm) {
            const QRect area(mm.topLeft() * kScale, mm.size() * kScale);
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        QVERIFY(inked(QRect(100, 24, 5, 2)));     // the rule at 25 mm
        QVERIFY(inked(QRect(10, 30, 30, 10)));    // "row 1"
        QVERIFY(!inked(QRect(10, 80, 100, 100))); // below the last row
        // "row 1" at 9 points is about 9 mm wide.
        int right = 0;
        // Finds the right-most dark pixel in row 1's band. Since the text starts at 10 mm, an edge
        // between 16 and 24 mm allows for the expected width of about 9 mm.
        for (int x = 10 * kScale; x < 60 * kScale; ++x)
            for (int y = 30 * kScale; y < 40 * kScale; ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    right = x;
        QVERIFY2(right > 16 * kScale && right < 24 * kScale, QByteArray::number(right / double(kScale)));
    }

    void savesAndPrintsPdf()
    {
        test::TTempDir temp;
        const TReportDocument doc = LayOutReport(SimpleLayout(20, 10), GroupAndName(NumberedRows(100)));
        // 100 rows at 23 to a page give four full pages and one of 8 rows: 5 pages.
        QCOMPARE(doc.pageCount(), 5);
        const QString pdf = QString::fromStdString(temp.file("report.pdf"));
        QVERIFY(SaveReportPdf(doc, pdf, QStringLiteral("Test")));
        QCOMPARE(PdfPageCount(pdf), 5);
        // Saving into a folder that does not exist fails.
        QVERIFY(!SaveReportPdf(doc, QString::fromStdString(temp.file("missing/report.pdf"))));

        // A printer run honours the pages the user chose.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = QString::fromStdString(temp.file("printed.pdf"));
        printer.setOutputFileName(printed);
        PreparePrinter(printer, doc);
        // The range "2-3" is set after PreparePrinter, so only those two pages reach the printed
        // file.
        printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2-3")));
        PrintReport(printer, doc);
        QCOMPARE(PdfPageCount(printed), 2);
        QVERIFY(printer.fullPage());
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }

    // The level chosen for a report's PDF holds on this thread while it is chosen, and every
    // other stream is compressed as zlib's default would.
    void pdfCompressionLevelHoldsOnlyWhileChosen()
    {
        QByteArray page; // a page's glyph lines: short, alike, with a little variety
        for (int i = 0; i < 4000; ++i)
            page += QByteArray::number(20 + i * 7 % 31) + " 0 Td <00" + QByteArray::number(10 + i % 13) + "> Tj\n";
        const QByteArray standard = Deflated(page, Z_DEFAULT_COMPRESSION, true);
        const QByteArray chosen = Deflated(page, kReportPdfCompressionLevel, true);
        // The two levels must give different bytes, otherwise the checks below could not tell them
        // apart.
        QVERIFY(!standard.isEmpty() && standard != chosen);

        QCOMPARE(Deflated(page), standard);
        {
            const TPdfCompressionLevel faster(kReportPdfCompressionLevel);
            // While the level is chosen, a stream started with deflateInit uses it, if
            // TPdfCompressionLevel::supported() says it can. Otherwise the default stays.
            QCOMPARE(Deflated(page), TPdfCompressionLevel::supported() ? chosen : standard);
            QCOMPARE(Deflated(page, 9), Deflated(page, 9, true)); // a level asked for stays
            {
                const TPdfCompressionLevel none(Z_NO_COMPRESSION);
                // With no compression, the stored stream is larger than the text. That is only
                // true where the chosen level really takes effect.
                QCOMPARE(Deflated(page).size() > page.size(), TPdfCompressionLevel::supported());
            }
            // When the inner guard ends, the outer guard's level is back in force.
            QCOMPARE(Deflated(page), TPdfCompressionLevel::supported() ? chosen : standard);
        }
        // Once the last guard is gone, streams return to the default.
        QCOMPARE(Deflated(page), standard);
    }

    // ---- Preview

    void previewOpensMaximizedAt85PercentWithSavePdf()
    {
        TReportLayout layout = SimpleLayout(20, 10);
        layout.orientation = QPageLayout::Landscape;
        TReportPreview preview(LayOutReport(layout, GroupAndName(NumberedRows(40))), QStringLiteral("Test report"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(preview.windowState() & Qt::WindowMaximized);
        // Its own size is most of the screen's room, for a desktop where nothing maximises it.
        const QRect room = ScreenRoom(preview);
        // The normal geometry takes at least 80% of ScreenRoom in each direction and lies inside
        // it.
        QVERIFY(preview.normalGeometry().width() >= room.width() * 8 / 10);
        QVERIFY(preview.normalGeometry().height() >= room.height() * 8 / 10);
        QVERIFY(room.contains(preview.normalGeometry()));
        QPrintPreviewWidget* widget = preview.previewWidget();
        QVERIFY(widget);
        QCOMPARE(widget->zoomFactor(), kPreviewZoom);
        QCOMPARE(widget->pageCount(), preview.document().pageCount());
        // 40 landscape rows make few enough pages that all are shown at once, with no later stage.
        QVERIFY(preview.complete()); // a short report is made whole at once
        QCOMPARE(widget->orientation(), QPageLayout::Landscape);
        QToolBar* toolbar = preview.findChild<QToolBar*>();
        QVERIFY(toolbar && toolbar->actions().contains(preview.savePdfAction()));

        test::TTempDir temp;
        const QString pdf = QString::fromStdString(temp.file("preview.pdf"));
        QVERIFY(preview.savePdf(pdf));
        QCOMPARE(PdfPageCount(pdf), preview.document().pageCount());
    }

    void previewShowsTheFirstPagesFirstThenAll()
    {
        const TReportDocument doc = LayOutReport(SimpleLayout(20, 10), GroupAndName(NumberedRows(230)));
        // 230 rows at 23 to a page give exactly 10 pages.
        QCOMPARE(doc.pageCount(), 10);
        TReportPreview preview(doc, QStringLiteral("Long report"));
        preview.show();
        QPrintPreviewWidget* widget = preview.previewWidget();
        // At first only kFirstPreviewPages pages are shown. QTRY_VERIFY runs the event loop until
        // the rest have been added.
        QCOMPARE(widget->pageCount(), kFirstPreviewPages);
        QVERIFY(!preview.complete());
        QTRY_VERIFY(preview.complete());
        QCOMPARE(widget->pageCount(), 10);
        // Adding the remaining pages keeps the zoom, and the last page can be reached.
        QCOMPARE(widget->zoomFactor(), kPreviewZoom);
        widget->setCurrentPage(10);
        QCOMPARE(widget->currentPage(), 10);
    }

    // Portrait and landscape, short and long: the top of page 1 is in view once the preview
    // is up, maximized and made whole, and a wheel turn by the user is then left alone.
    void previewOpensAtTheTopOfPageOne_data()
    {
        // Each row gives the number of rows to lay out and whether the paper is landscape.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("short portrait") << 40 << false;
        QTest::newRow("long portrait") << 230 << false;
        QTest::newRow("long landscape") << 230 << true;
        QTest::newRow("one landscape page") << 10 << true;
    }
    void previewOpensAtTheTopOfPageOne()
    {
        QFETCH(int, rows);
        QFETCH(bool, landscape);
        TReportLayout layout = SimpleLayout(20, 10);
        if (landscape)
            layout.orientation = QPageLayout::Landscape;
        TReportPreview preview(LayOutReport(layout, GroupAndName(NumberedRows(rows))), QStringLiteral("Report"));
        // The window is sized before it is shown, so it starts from a known normal size before it
        // is maximized.
        preview.resize(900, 700);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QTRY_VERIFY(preview.complete());
        QTest::qWait(50); // the resizes of the maximized window come and go
        QPrintPreviewWidget* widget = preview.previewWidget();
        auto* view = widget->findChild<QGraphicsView*>();
        QVERIFY(view);
        const QScrollBar* down = view->verticalScrollBar();
        QVERIFY(down->maximum() > down->minimum()); // more than fits: the place matters
        QCOMPARE(down->value(), down->minimum());
        QCOMPARE(widget->currentPage(), 1);
        // The first page's top edge lies in the view.
        const QList<QGraphicsItem*> items = view->scene()->items(Qt::AscendingOrder);
        QRectF first;
        for (const QGraphicsItem* item : items)
            if (first.isNull() || item->sceneBoundingRect().top() < first.top())
                first = item->sceneBoundingRect();
        const QRect shown = view->mapFromScene(first).boundingRect();
        // A point 2 pixels below the middle of that top edge must lie inside the viewport.
        QVERIFY2(view->viewport()->rect().contains(QPoint(shown.center().x(), shown.top() + 2)),
                 qPrintable(QStringLiteral("page top at %1,%2").arg(shown.center().x()).arg(shown.top())));
        if (const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOTS"); !folder.isEmpty())
            preview.grab().save(folder + QStringLiteral("/preview-%1-%2.png").arg(rows).arg(landscape ? "landscape" : "portrait"));
        // The user's own move stays.
        QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPoint(50, 50)), {}, QPoint(0, -240),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &wheel);
        const int moved = down->value();
        QVERIFY(moved > down->minimum());
        preview.resize(preview.size() + QSize(10, 10));
        QTest::qWait(20);
        // After the resize, the scroll value stays where the wheel left it. If the new maximum is
        // lower, it drops to that maximum.
        QCOMPARE(down->value(), std::min(moved, down->maximum())); // where the user left it, or as near
    }

    void runReportHandsTheDocumentToThePreview()
    {
        test::TTempDir temp;
        const std::string path = temp.file("data.tmp");
        QVERIFY(WriteReportRows(path, NumberedRows(40)));
        int shown = 0;
        // The hook takes the place of the preview window and counts how often a document is handed
        // over.
        SetReportPreviewHook([&](const TReportDocument& doc, const QString& title) {
            ++shown;
            QCOMPARE(title, QStringLiteral("Numbers"));
            QCOMPARE(doc.pageCount(), 2);
        });
        // The interface adds 1 for each busy-on call and takes 1 away for each busy-off call, so a
        // total of 0 means the two were balanced.
        struct TNoUi final : IUserInterface {
            void error(std::string_view) override {}
            void warning(std::string_view) override {}
            void information(std::string_view) override {}
            bool askYesNo(std::string_view, Icon) override { return false; }
            Answer askYesNoCancel(std::string_view, Icon) override { return Answer::Cancel; }
            void showStatus(std::string_view) override {}
            void hideStatus() override {}
            void setBusy(bool b) override { busy += b ? 1 : -1; }
            int busy = 0;
        } ui;
        TReportDataSource source({{QStringLiteral("group"), 0}, {QStringLiteral("name"), 1}});
        // The run reads the written file, lays out 40 rows on 2 pages, gives them to the hook and
        // releases the source's rows afterwards.
        QVERIFY(RunReport(nullptr, ui, path, source, SimpleLayout(20, 10), QStringLiteral("Numbers")));
        QCOMPARE(shown, 1);
        QCOMPARE(ui.busy, 0);
        QCOMPARE(source.rowCount(), 0); // released
        // A missing data file makes the run fail before anything is handed to the hook.
        QVERIFY(!RunReport(nullptr, ui, temp.file("none.tmp"), source, SimpleLayout(20, 10), QStringLiteral("x")));
        QCOMPARE(shown, 1);
        // The hook is removed so that no later code calls a lambda holding this test's locals.
        SetReportPreviewHook(nullptr);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TReportEngineTest)
#include "ReportEngineTest.moc"
