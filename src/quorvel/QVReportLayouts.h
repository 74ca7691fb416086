#pragma once

// The columns and pages of the four Quorvel reports, shared by the editor's report
// windows and lumora-cli's PDF module.

#include "print/ReportDescription.h"

namespace lumora {

TReportDataSource QvTypeDataSource();
TReportLayout QvTypeLayout();
TReportDataSource QvDeviceDataSource();
TReportLayout QvDeviceLayout();
TReportDataSource QvActionDataSource();
TReportLayout QvActionLayout();
TReportDataSource QvPositionDataSource();
TReportLayout QvPositionLayout();

extern const TReportDescription kQvTypeReport;
extern const TReportDescription kQvDeviceReport;
extern const TReportDescription kQvActionReport;
extern const TReportDescription kQvPositionReport;

} // namespace lumora
