#pragma once

// The Show Overview as a printed page: the picture lumora-cli writes, laid out to fill a
// landscape page and drawn by the report engine as vector shapes and text,
// so the preview prints it and saves it as a PDF as it does every report.

#include "overview/OverviewPicture.h"
#include "print/ReportEngine.h"

namespace lumora {

// The picture's measures on the page: a tenth of a millimetre a unit.
inline constexpr double kOverviewPageUnitMm = 0.1;

// The picture as the page's boxes and texts (units to millimetres, from the top-left
// corner of the area inside the margins).
TReportPage OverviewPage(const TPicture& picture, const QPointF& originMm, double mmPerUnit, int textStyle);

// The whole report: one landscape page of the paper given (the reports' paper: ReportPaper()).
TReportDocument OverviewReport(const TShowOverview& overview, const TOverviewPictureOptions& options,
                               QPageSize::PageSizeId paper);

} // namespace lumora
