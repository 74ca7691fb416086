#pragma once

// The paperwork lists on the Print menu: their page layouts, and printing one through the
// report engine's preview.

#include "exchange/Paperwork.h"
#include "print/ReportData.h"
#include "print/ReportLayout.h"
#include "show/EditorState.h"

class QWidget;

namespace lumora {

// ---- The paperwork lists

enum class TPaperwork { ChannelHookup, DimmerSchedule, CueSheet };

TReportDataSource PaperworkDataSource(TPaperwork which);
TReportLayout PaperworkLayout(TPaperwork which);
const char* PaperworkTitle(TPaperwork which);
// Writes the list's file into the report folder and previews it; what went wrong is told on
// the state's user interface.
TReportOutcome PrintPaperwork(TEditorState& state, QWidget* parent, TPaperwork which, IReportFolder* folder = nullptr);

} // namespace lumora
