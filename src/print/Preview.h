#pragma once

// The preview every report shares: the print preview opened maximized at 85 % zoom at the
// top of page 1, with the engine's printing and page navigation, and a button that saves
// the report as a PDF file.

#include "print/ReportEngine.h"
#include "show/EditorState.h"
#include "show/UserInterface.h"

#include <QPrintPreviewDialog>

#include <functional>

class QAction;
class QPrintPreviewWidget;
class QPrinter;

namespace lumora {

inline constexpr qreal kPreviewZoom = 0.85;
// The preview first makes only the first pages, so they are on screen at once even for
// a report of hundreds of pages, and makes all of them as soon as those are shown.
inline constexpr int kFirstPreviewPages = 3;

// ---- The program's printer

// The one printer of the program: File > Printer Setup chooses it and its paper, and
// every report's preview prints through it.
QPrinter& ReportPrinter();
inline constexpr const char* kPrinterSetupCaption = "Printer Setup";
// Printer Setup: the printer dialog on ReportPrinter(), titled kPrinterSetupCaption, with
// OK and Cancel. Once a choice is accepted, the reports print on the paper chosen there;
// each report keeps its own orientation and margins, as its page is laid out for them.
// True when the dialog was accepted.
bool ReportPrinterSetup(QWidget* parent);
// True once Printer Setup was accepted: its paper is then the user's choice.
bool ReportPaperChosen();
// The paper reports laid out for any paper are laid out on (the paperwork lists, the Show
// Overview): the one chosen in Printer Setup, else the locale's (ReportPaper.h; the
// desktop's own locale when the environment names none).
QPageSize::PageSizeId ReportPaper();
// Readies ReportPrinter() (or printer) for a report's pages.
void PrepareReportPrinter(QPrinter& printer, const TReportDocument& document);

class TReportPreview final : public QPrintPreviewDialog {
    Q_OBJECT

public:
    TReportPreview(TReportDocument document, const QString& title, QWidget* parent = nullptr);

    const TReportDocument& document() const { return m_document; }
    QPrintPreviewWidget* previewWidget() const;
    QAction* savePdfAction() const { return m_savePdf; }

    // Writes the report as a PDF file; false when it cannot be written.
    bool savePdf(const QString& path);
    // Where Save as PDF starts: a file name, with its folder when it has one.
    void setPdfStart(const QString& path) { m_pdfStart = path; }
    const QString& pdfStart() const { return m_pdfStart; }
    // What the preview says once the PDF is written: "The PDF was saved as PATH."
    static QString PdfSavedText(const QString& path);

    // Maximized, at 85 %, at the top of page 1, once the pages are made.
    void setVisible(bool visible) override;
    // False until the preview holds every page.
    bool complete() const { return !m_firstRequest && !m_partial; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintPages(QPrinter* target);
    void makeAllPages();
    void savePdfClicked();
    // The top of page 1 in view, the page centred across, until the user moves the view.
    void showFirstPageTop();

    TReportDocument m_document;
    QString m_title;
    QString m_pdfStart;
    QAction* m_savePdf = nullptr;
    bool m_zoomed = false;
    bool m_firstRequest = true; // no pages made yet
    bool m_partial = false;     // the preview holds only the first pages
    bool m_completeScheduled = false;
    bool m_userMoved = false; // the user scrolled, zoomed or went to a page: the view is theirs
};

// Shows a report: the preview, modally. Tests install a hook that takes the document
// instead (nullptr puts the preview back).
using TPreviewHook = std::function<void(const TReportDocument& document, const QString& title)>;
void SetReportPreviewHook(TPreviewHook hook);
// Where Save as PDF of a report of the show starts: "<show> - <title>.pdf" beside the
// show, in the shows folder while it has no file (ReportPdfPath).
QString ReportPdfStart(const TShowGlobals& globals, const QString& title);
// pdfStart: where the preview's Save as PDF starts (empty: the report's title as the name).
void PreviewReport(QWidget* parent, const TReportDocument& document, const QString& title,
                   const QString& pdfStart = {});
// The pdfStart of the last report previewed (for tests, with the hook installed).
const QString& LastPreviewPdfStart();

// Runs a report whose data file is written: reads it through the data source, lays it
// out (with the hourglass) and previews it, then releases the data. False when the file
// cannot be read.
bool RunReport(QWidget* parent, IUserInterface& ui, const std::string& dataFile, TReportDataSource& source,
               const TReportLayout& layout, const QString& title, const QString& pdfStart = {});

} // namespace lumora
