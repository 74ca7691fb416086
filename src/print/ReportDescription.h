#pragma once

// One report as every place that prints it knows it: the editor's dialog writes its data
// file and previews it, lumora-cli's `report --pdf` finds it by name and paints the same
// pages.

#include "print/ReportData.h"
#include "print/ReportLayout.h"

namespace lumora {

struct TReportDescription {
    const char* name;              // as lumora-cli names it: "cue-list"
    const char* title;             // the preview's caption and the PDF's title
    const char* dataFile;          // its data file's name in the report folder; none when read from memory
    TReportDataSource (*source)(); // the data file's fields
    TReportLayout (*layout)();     // the pages they are laid out on
};

} // namespace lumora
