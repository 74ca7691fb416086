#pragma once

// The table most reports print: one line of the data file a row, one field a column under
// its heading. A report describes its columns once and takes its data source, its
// headings and its detail row from them.

#include "print/ReportData.h"
#include "print/ReportLayout.h"

#include <initializer_list>
#include <span>

namespace lumora {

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
