/*
 * Builds the four Quorvel reports, each a data source naming fields paired with a layout of bands.
 * The local helpers fix the page width, row height and text size, and otherwise pass through to
 * the shared report-table helpers. The types, actions and position layouts each put a
 * kept-together group header above rows, through KeptGroup and then EndGroupWithColumns. In every
 * layout, the field names in the column specs are ones listed by the matching data source, and one
 * spec list gives both the headings and the detail row. The descriptions at the end tie each
 * report's name, title, file, data source and layout together.
 */
#include "quorvel/QVReportLayouts.h"

#include "print/ReportTable.h"
#include "quorvel/QVReports.h"

namespace lumora {

namespace {

constexpr qreal kWidth = kPortraitWidth; // Letter, portrait, between the margins
constexpr qreal kRowHeight = 4.5;
constexpr qreal kTextSize = 8.5;

// The title across the page, "Printed" and the date at the right.
void AddTitle(TReportBand& header, const char* title)
{
    lumora::AddTitle(header, title, kWidth);
    // The print date fills the rightmost 60 of the page width, 5 high, at the top.
    AddPrinted(header, TReportTextKind::PrintDate, QRectF(kWidth - 60, 0, 60, 5), Qt::AlignRight | Qt::AlignVCenter);
}

// Rows flowing down columns, under the title and a rule.
TReportLayout TitledColumns(int columns, const char* title)
{
    TReportLayout layout = ColumnsLayout(columns, 6);
    AddTitle(layout.pageHeader, title);
    // The rule sits at 11 under the title, and the header height of 14 leaves 3 below it.
    layout.pageHeader.rules.push_back(QLineF(0, 11, kWidth, 11));
    layout.pageHeader.height = 14;
    return layout;
}

void AddHeadings(TReportBand& band, std::span<const TReportColumnSpec> columns, qreal top)
{
    lumora::AddHeadings(band, columns, top, 5, kTextSize);
}

TDetailBand Row(std::span<const TReportColumnSpec> columns)
{
    return ColumnsRow(columns, kRowHeight, kTextSize);
}

// The rows grouped by field, a group not split where it fits on a page; the group's
// header band.
TReportBand& KeptGroup(TReportLayout& layout, const char* field)
{
    layout.hasGroup = true;
    layout.group.field = QString::fromLatin1(field);
    // keepTogether stops a group from being split across pages when the whole group fits on one
    // page.
    layout.group.keepTogether = true;
    return layout.group.header;
}

// The group header ends in the columns' headings at top with a rule under them,
// ruleWidth long; the rows are the columns' fields.
void EndGroupWithColumns(TReportLayout& layout, std::span<const TReportColumnSpec> columns, qreal top, qreal ruleWidth)
{
    TReportBand& group = layout.group.header;
    AddHeadings(group, columns, top);
    // The headings are 5 high, so the rule lies 5 below top and the band ends 1 below the rule:
    // top 7 gives a rule at 12 and a height of 13.
    group.rules.push_back(QLineF(0, top + 5, ruleWidth, top + 5));
    group.height = top + 6;
    // One detail row per record, built from the same specs as the headings, so each field lines up
    // under its heading.
    layout.detail.push_back(Row(columns));
}

// A bold label and its field's value after it.
void AddLabelled(TReportBand& band, const char* label, qreal labelWidth, const char* field, qreal left, qreal right,
                 qreal top)
{
    lumora::AddLabelled(band, label, field, left, labelWidth, right, top, kTextSize, 1);
}

} // namespace

// ---- Types: two columns, a group per type

TReportDataSource QvTypeDataSource()
{
    return FieldsSource({"QVType", "QVTypeName", "AttribNo", "AttrName", "Width", "Mastering", "Source"});
}

TReportLayout QvTypeLayout()
{
    TReportLayout layout = TitledColumns(2, kQvTypeReport.title);

    // Each spec gives the field, the heading, the left edge and the width. The columns run edge to
    // edge from 0 to 87, and the rule under them is 88 long.
    constexpr TReportColumnSpec columns[] = {{"AttribNo", "No.", 0, 9},
                                             {"AttrName", "Name", 9, 20},
                                             {"Width", "Width", 29, 15},
                                             {"Mastering", "Mastering", 44, 21},
                                             {"Source", "Source", 65, 22}};
    TReportBand& group = KeptGroup(layout, "QVType");
    group.texts.push_back(LiteralText(QStringLiteral("Type # "), QRectF(0, 1, 14, 5), true, 10));
    group.texts.push_back(FieldText(QStringLiteral("QVType"), QRectF(14, 1, 8, 5), true, 10));
    AddLabelled(group, "Name:", 11, "QVTypeName", 24, 90, 1);
    // With the headings at 7, below the "Type #" line at 1, the group header ends at 13.
    EndGroupWithColumns(layout, columns, 7, 88);
    return layout;
}

// ---- Devices: one line each

TReportDataSource QvDeviceDataSource()
{
    return FieldsSource({"Device No", "deviceName", "address", "type", "typeName"});
}

TReportLayout QvDeviceLayout()
{
    TReportLayout layout;
    constexpr TReportColumnSpec columns[] = {{"Device No", "Device #", 0, 20},
                                             {"deviceName", "Name", 20, 45},
                                             {"address", "Address", 65, 20},
                                             {"type", "QV Type", 85, 20},
                                             {"typeName", "QV Type Name", 105, 60}};
    AddTitle(layout.pageHeader, kQvDeviceReport.title);
    // This report has no group, so the headings at 12 and their rule at 18 sit in the page header
    // and repeat on every page.
    AddHeadings(layout.pageHeader, columns, 12);
    layout.pageHeader.rules.push_back(QLineF(0, 18, kWidth, 18));
    layout.pageHeader.height = 20;
    TDetailBand row = Row(columns);
    // The row height is set to 5 here instead of kRowHeight (4.5).
    row.band.height = 5;
    layout.detail.push_back(row);
    return layout;
}

// ---- Actions: three columns, a group per action

TReportDataSource QvActionDataSource()
{
    return FieldsSource({"ActionNo", "Loops", "SingleStep", "QvType", "Time", "Delay"});
}

TReportLayout QvActionLayout()
{
    TReportLayout layout = TitledColumns(3, kQvActionReport.title);

    constexpr TReportColumnSpec columns[] = {
        {"QvType", "QV Position", 0, 23}, {"Time", "Time", 23, 17}, {"Delay", "Delay", 40, 17}};
    TReportBand& group = KeptGroup(layout, "ActionNo");
    // The three labelled lines are stacked at 1, 6 and 11, each ending at 58, which is the width
    // of the columns below.
    AddLabelled(group, "Action #", 15, "ActionNo", 0, 58, 1);
    AddLabelled(group, "Loops:", 11, "Loops", 0, 58, 6);
    AddLabelled(group, "Single Step:", 20, "SingleStep", 0, 58, 11);
    // The headings at 17 give a rule at 22 and a group header height of 23.
    EndGroupWithColumns(layout, columns, 17, 58);
    return layout;
}

// ---- One position: a group per device

TReportDataSource QvPositionDataSource()
{
    return FieldsSource({"position", "device", "deviceName", "master", "qvType", "AttrNo", "AttrName", "source",
                         "width", "value", "time"});
}

TReportLayout QvPositionLayout()
{
    TReportLayout layout;
    TReportBand& header = layout.pageHeader;
    AddTitle(header, kQvPositionReport.title);
    // The subtitle names the position every line of the file belongs to.
    header.texts.push_back(LiteralText(QString::fromLatin1(kQvPositionSubtitle), QRectF(60, 10, 38, 5), false, 10,
                                       Qt::AlignRight | Qt::AlignVCenter));
    header.texts.push_back(FieldText(QStringLiteral("position"), QRectF(98.5, 10, 30, 5), false, 10));
    header.rules.push_back(QLineF(0, 17, kWidth, 17));
    header.height = 19;

    constexpr TReportColumnSpec columns[] = {{"AttrNo", "Attr. #", 0, 16}, {"AttrName", "Attr. Name", 16, 30},
                                             {"source", "Source", 46, 24}, {"width", "Width", 70, 18},
                                             {"value", "Value", 88, 18},   {"time", "Time", 106, 18}};
    TReportBand& group = KeptGroup(layout, "device");
    // The four labelled fields share one line at 2, with right edges at 24, 84, 112 and 140.
    AddLabelled(group, "Device:", 14, "device", 0, 24, 2);
    AddLabelled(group, "Name:", 11, "deviceName", 26, 84, 2);
    AddLabelled(group, "Master:", 14, "master", 86, 112, 2);
    AddLabelled(group, "QV Type:", 16, "qvType", 114, 140, 2);
    // The columns end at 124, so the rule under the headings at 8 is 124 long; the header ends at
    // 14.
    EndGroupWithColumns(layout, columns, 8, 124);
    return layout;
}

const TReportDescription kQvTypeReport{"qv-types", "Quorvel Types", kQvTypeReportFile, QvTypeDataSource, QvTypeLayout};
const TReportDescription kQvDeviceReport{"qv-devices", "Quorvel Devices", kQvDeviceReportFile, QvDeviceDataSource,
                                         QvDeviceLayout};
const TReportDescription kQvActionReport{"qv-actions", "Quorvel Actions", kQvActionReportFile, QvActionDataSource,
                                         QvActionLayout};
const TReportDescription kQvPositionReport{"qv-position", "QV Position", kQvPositionReportFile, QvPositionDataSource,
                                           QvPositionLayout};

} // namespace lumora
