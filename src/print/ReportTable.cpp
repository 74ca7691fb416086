/*
 * Builds the pieces the printed reports share: Letter page layouts, header lines and the column
 * table. A report lists its columns once as TReportColumnSpec entries, and ColumnsSource,
 * AddHeadings and ColumnsRow each walk that same list in order. That keeps the data source's field
 * positions, the headings and the detail row's fields aligned. Measurements are millimetres, and
 * names and texts are read as Latin-1.
 */
#include "print/ReportTable.h"

namespace lumora {

TReportLayout LetterLayout(QPageLayout::Orientation orientation, qreal margin)
{
    TReportLayout layout;
    layout.paper = QPageSize::Letter;
    layout.orientation = orientation;
    layout.margins = QMarginsF(margin, margin, margin, margin);
    return layout;
}

TReportLayout ColumnsLayout(int columns, qreal gap)
{
    // Columns always go on portrait Letter with half-inch margins; only the column count and the
    // gap are laid over that page.
    TReportLayout layout = LetterLayout(QPageLayout::Portrait, kHalfInch);
    layout.columns = columns;
    layout.columnGap = gap;
    return layout;
}

void AddTitle(TReportBand& band, const char* title, qreal width, qreal height, qreal pointSize)
{
    band.texts.push_back(LiteralText(QString::fromLatin1(title), QRectF(0, 0, width, height), true, pointSize,
                                     Qt::AlignHCenter | Qt::AlignVCenter));
}

void AddPrinted(TReportBand& band, TReportTextKind kind, QRectF rect, Qt::Alignment align)
{
    // This text is the literal prefix only; the kind given decides what follows it, the date alone
    // or the date and time.
    band.texts.push_back({kind, QStringLiteral("Printed "), rect, false, 8, align});
}

void AddLabelled(TReportBand& band, const char* label, const char* field, qreal left, qreal labelWidth, qreal right,
                 qreal top, qreal pointSize, qreal gap, qreal height)
{
    band.texts.push_back(
        LiteralText(QString::fromLatin1(label), QRectF(left, top, labelWidth, height), true, pointSize));
    // The value starts gap after the label and runs to right: left 0, labelWidth 20, gap 1.5 and
    // right 190.5 give a value box from 21.5 that is 169 wide.
    const qreal valueLeft = left + labelWidth + gap;
    band.texts.push_back(
        FieldText(QString::fromLatin1(field), QRectF(valueLeft, top, right - valueLeft, height), false, pointSize));
}

TReportDataSource FieldsSource(std::span<const char* const> fields)
{
    QList<TReportColumn> columns;
    int position = 0;
    // Positions count from 0 in the order given, so the fields must be listed in the data file's
    // own order.
    for (const char* field : fields)
        columns.push_back({QString::fromLatin1(field), position++});
    return TReportDataSource(columns);
}

TReportDataSource FieldsSource(std::initializer_list<const char*> fields)
{
    return FieldsSource(std::span<const char* const>(fields.begin(), fields.size()));
}

TReportDataSource ColumnsSource(std::span<const TReportColumnSpec> columns)
{
    QList<TReportColumn> fields;
    int position = 0;
    for (const TReportColumnSpec& column : columns)
        fields.push_back({QString::fromLatin1(column.field), position++});
    return TReportDataSource(fields);
}

void AddHeadings(TReportBand& band, std::span<const TReportColumnSpec> columns, qreal top, qreal height,
                 qreal pointSize, Qt::Alignment align, qreal x)
{
    // Each heading takes its column's width less 1, the same box ColumnsRow gives the field, so
    // heading and value line up when x is 0 and neighbouring columns keep a gap.
    for (const TReportColumnSpec& column : columns)
        band.texts.push_back(LiteralText(QString::fromLatin1(column.heading),
                                         QRectF(x + column.left, top, column.width - 1, height), true, pointSize,
                                         align));
}

TDetailBand ColumnsRow(std::span<const TReportColumnSpec> columns, qreal height, qreal pointSize, Qt::Alignment align)
{
    TDetailBand row;
    row.band.height = height;
    for (const TReportColumnSpec& column : columns)
        row.band.texts.push_back(FieldText(QString::fromLatin1(column.field),
                                           QRectF(column.left, 0, column.width - 1, height), false, pointSize, align));
    return row;
}

} // namespace lumora
