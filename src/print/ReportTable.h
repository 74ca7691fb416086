#pragma once

// The table most reports print: one line of the data file a row, one field a column under
// its heading. A report describes its columns once and takes its data source, its
// headings and its detail row from them. Also the page and the header lines the reports
// share: the paper, the title, the print date and a bold label before a field's value.

#include "print/ReportData.h"
#include "print/ReportLayout.h"

#include <initializer_list>
#include <span>

namespace lumora {

// ---- The page

// Letter paper (millimetres) and the two margins the reports use.
constexpr qreal kLetterShort = 215.9;
constexpr qreal kLetterLong = 279.4;
constexpr qreal kHalfInch = 12.7;
constexpr qreal kQuarterInch = 6.35;
// Across a portrait Letter page between half-inch margins: where most reports print.
constexpr qreal kPortraitWidth = kLetterShort - 2 * kHalfInch;

// A Letter page in orientation with margin all round.
TReportLayout LetterLayout(QPageLayout::Orientation orientation, qreal margin);
// Rows flowing down columns, gap apart, across a portrait Letter page with half-inch margins.
TReportLayout ColumnsLayout(int columns, qreal gap);

// ---- The header's lines

// The report's title in bold across width, centred.
void AddTitle(TReportBand& band, const char* title, qreal width, qreal height = 9, qreal pointSize = 14);
// "Printed " and the print date (PrintDate) or its date and time (PrintDateTime), in 8 points.
void AddPrinted(TReportBand& band, TReportTextKind kind, QRectF rect,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A label in bold labelWidth wide from left, and the value of field from gap after it to
// right, on one line at top.
void AddLabelled(TReportBand& band, const char* label, const char* field, qreal left, qreal labelWidth, qreal right,
                 qreal top, qreal pointSize = 9, qreal gap = 1.5, qreal height = 5);

// ---- The table

// A column: the data file's field, the heading over it, and where it stands across the
// band (millimetres).
struct TReportColumnSpec {
    const char* field;
    const char* heading;
    qreal left;
    qreal width;
};

// The data file's fields in their order.
TReportDataSource FieldsSource(std::span<const char* const> fields);
TReportDataSource FieldsSource(std::initializer_list<const char*> fields);
// The fields of the columns, in their order.
TReportDataSource ColumnsSource(std::span<const TReportColumnSpec> columns);

constexpr Qt::Alignment kReportLeft = Qt::AlignLeft | Qt::AlignVCenter;

// The headings in bold, each over its column (x moves them all across).
void AddHeadings(TReportBand& band, std::span<const TReportColumnSpec> columns, qreal top, qreal height,
                 qreal pointSize, Qt::Alignment align = kReportLeft, qreal x = 0);
// A detail row of the columns' fields.
TDetailBand ColumnsRow(std::span<const TReportColumnSpec> columns, qreal height, qreal pointSize,
                       Qt::Alignment align = kReportLeft);

} // namespace lumora
