#pragma once

// The paperwork lists on the Print menu: the dialog that chooses the patch pages of the
// hookup and the dimmer schedule, the lists' page layouts (the show's name, the list's
// name, "Page n of m" and the date on every page, on the paper of the printer setup or
// the locale), and printing one through the report engine's preview.

#include "exchange/Paperwork.h"
#include "print/ReportData.h"
#include "print/ReportEngine.h"
#include "print/ReportLayout.h"
#include "show/EditorState.h"

#include <QDialog>
#include <QPageSize>

#include <optional>
#include <string>

class QRadioButton;
class QWidget;

namespace lumora {

class TfmMain;

// ---- The paperwork lists

enum class TPaperwork { ChannelHookup, DimmerSchedule, CueSheet };

const char* PaperworkTitle(TPaperwork which);
TReportDataSource PaperworkDataSource(TPaperwork which);

// What every page of a list carries besides its title and the date.
struct TPaperworkHeading {
    std::string show;  // the show's name
    std::string pages; // "Patch page 1", "Patch pages 1 and 2"; empty for the cue sheet
    QPageSize::PageSizeId paper = QPageSize::A4;
};

TReportLayout PaperworkLayout(TPaperwork which, const TPaperworkHeading& heading);
// Reads a list's data file and lays its pages out (texts as the printed page shows them,
// the patch pages named from the rows); nothing when the file cannot be read.
std::optional<TReportDocument> LayOutPaperwork(TPaperwork which, const std::string& dataFile,
                                               const std::string& showName);

// Writes the list's file into the report folder and previews it; the preview's Save as
// PDF starts as every report's does (ReportPdfStart). What went wrong is told on the
// state's user interface.
TReportOutcome PrintPaperwork(TEditorState& state, QWidget* parent, TPaperwork which,
                              TPaperworkPages pages = TPaperworkPages::Default, IReportFolder* folder = nullptr);
// Print > Paperwork > a list: for the hookup and the dimmer schedule the pages dialog
// first (Cancel prints nothing).
void PaperworkCommand(TfmMain& main, TPaperwork which);

// ---- The pages dialog

inline constexpr const char* kPaperworkPagesCaption = "Patch Pages";

class TfmPaperworkPages final : public QDialog {
    Q_OBJECT

public:
    // Opens with the pages the list would print by default chosen.
    TfmPaperworkPages(const TShow& show, TPaperwork which, QWidget* parent = nullptr);

    TPaperworkPages pages() const;

private:
    QRadioButton *m_rbPage1, *m_rbPage2, *m_rbBoth;
};

} // namespace lumora
