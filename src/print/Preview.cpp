/*
 * Keeps the program's one report printer and whether its paper was chosen. Shows reports in a
 * print preview that paints only the first pages, then all of them once those are on screen, and
 * can save them as PDF. PreviewReport runs the preview modally or hands the document to a test
 * hook. RunReport first lays the report out from its data source. The preview's flags (first
 * request, partial, zoomed, user moved) steer painting and scrolling between setVisible,
 * eventFilter and paintPages.
 */
#include "print/Preview.h"

#include "print/ReportPaper.h"
#include "widgets/WindowSizes.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace lumora {

namespace {

TPreviewHook& Hook()
{
    // A function-local static, so the hook exists before any caller sets it; an empty hook means
    // the real preview is shown.
    static TPreviewHook hook;
    return hook;
}

// Set once Printer Setup has been accepted: the paper is then the user's.
bool g_paperChosen = false;
// Set by every PreviewReport call, whether or not a hook is installed.
QString g_lastPdfStart;

} // namespace

QPrinter& ReportPrinter()
{
    // Made on first use and kept for the whole run; never destroyed, so no report or
    // dialog can outlive it.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool ReportPrinterSetup(QWidget* parent)
{
    QPrintDialog dialog(&ReportPrinter(), parent);
    dialog.setObjectName(QStringLiteral("dlgPrinterSetup"));
    dialog.setWindowTitle(QObject::tr(kPrinterSetupCaption));
    // It chooses the printer and its paper; the pages and copies are the report's own
    // business, and its button says OK, since nothing prints yet.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The OK button is found among the dialog's children; where that dialog has no such button
    // box, the text stays as it is.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QObject::tr("OK"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Set only on acceptance and never cleared, so from then on ReportPaper and
    // PrepareReportPrinter keep the printer's paper.
    g_paperChosen = true;
    return true;
}

bool ReportPaperChosen()
{
    return g_paperChosen;
}

QPageSize::PageSizeId ReportPaper()
{
    if (ReportPaperChosen())
        return ReportPrinter().pageLayout().pageSize().id();
    // Otherwise the paper follows a locale: PaperLocale's, or the system's name such as "en_US"
    // when that is empty; anything other than Letter becomes A4.
    std::string locale = PaperLocale();
    if (locale.empty())
        locale = QLocale::system().name().toStdString();
    return PaperOfLocale(locale) == TPaper::Letter ? QPageSize::Letter : QPageSize::A4;
}

void PrepareReportPrinter(QPrinter& printer, const TReportDocument& document)
{
    if (!g_paperChosen) {
        PreparePrinter(printer, document);
        return;
    }
    // PreparePrinter may set the page size, so the chosen paper is read first and put back
    // afterwards; only the page size is restored.
    const QPageSize paper = printer.pageLayout().pageSize();
    PreparePrinter(printer, document);
    printer.setPageSize(paper);
}

TReportPreview::TReportPreview(TReportDocument document, const QString& title, QWidget* parent)
    : QPrintPreviewDialog(&ReportPrinter(), parent), m_document(std::move(document)), m_title(title)
{
    setObjectName(QStringLiteral("fmReportPreview"));
    setWindowTitle(title);
    // The dialog prints through the shared printer, so that printer is readied for this report
    // each time a preview is made.
    PrepareReportPrinter(*printer(), m_document);
    printer()->setDocName(title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TReportPreview::paintPages);

    m_savePdf = new QAction(tr("Save as PDF..."), this);
    m_savePdf->setObjectName(QStringLiteral("actSavePdf"));
    m_savePdf->setToolTip(tr("Save the report as a PDF file"));
    connect(m_savePdf, &QAction::triggered, this, &TReportPreview::savePdfClicked);
    // The action joins the dialog's own toolbar when one is found, else it is only added to the
    // dialog's actions.
    if (QToolBar* toolbar = findChild<QToolBar*>()) {
        toolbar->addSeparator();
        toolbar->addAction(m_savePdf);
    } else {
        addAction(m_savePdf);
    }
}

QPrintPreviewWidget* TReportPreview::previewWidget() const
{
    return findChild<QPrintPreviewWidget*>();
}

bool TReportPreview::savePdf(const QString& path)
{
    return SaveReportPdf(m_document, path, m_title);
}

void TReportPreview::setVisible(bool visible)
{
    // m_zoomed marks the first show: sizing, zoom, event filters and the first scroll are done
    // once, even if the dialog is hidden and shown again.
    if (visible && !m_zoomed)
        OpenMaximised(*this);                 // a usable size also where nothing maximises it
    QPrintPreviewDialog::setVisible(visible); // makes the first pages on first show
    if (visible && !m_zoomed) {
        m_zoomed = true;
        if (QPrintPreviewWidget* preview = previewWidget()) {
            preview->setZoomFactor(kPreviewZoom);
            if (auto* view = preview->findChild<QGraphicsView*>()) {
                view->viewport()->installEventFilter(this);
                view->installEventFilter(this);
            }
            showFirstPageTop();
        }
        // Should no paint be seen (a hidden screen), the rest comes all the same.
        if (m_partial)
            QTimer::singleShot(250, this, &TReportPreview::makeAllPages);
    }
}

bool TReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress: m_userMoved = true; break;
    case QEvent::Resize: // maximizing moves the view about its centre: back to the top
        if (!m_userMoved)
            QTimer::singleShot(0, this, &TReportPreview::showFirstPageTop);
        break;
    default: break;
    }
    // The first paint while partial schedules the rest once; makeAllPages returns early if the 250
    // ms timer already ran it.
    if (event->type() == QEvent::Paint && m_partial && !m_completeScheduled) {
        m_completeScheduled = true;
        QTimer::singleShot(0, this, &TReportPreview::makeAllPages); // once the first pages are painted
    }
    return QPrintPreviewDialog::eventFilter(watched, event);
}

void TReportPreview::paintPages(QPrinter* target)
{
    // std::exchange makes this true only on the first request: a 200-page report first gets pages
    // 1 to 3, and every later request, from makeAllPages or from printing, paints all pages.
    if (std::exchange(m_firstRequest, false) && m_document.pageCount() > kFirstPreviewPages) {
        m_partial = true;
        PaintReport(*target, m_document, 1, kFirstPreviewPages);
        return;
    }
    PrintReport(*target, m_document); // the whole preview, or printing the pages chosen
}

void TReportPreview::makeAllPages()
{
    if (!m_partial)
        return;
    // Cleared before updatePreview, which calls paintPages again, so that call paints the whole
    // report.
    m_partial = false;
    if (QPrintPreviewWidget* preview = previewWidget()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        preview->updatePreview();
        QApplication::restoreOverrideCursor();
        showFirstPageTop();
    }
}

void TReportPreview::showFirstPageTop()
{
    QPrintPreviewWidget* preview = previewWidget();
    auto* view = preview ? preview->findChild<QGraphicsView*>() : nullptr;
    if (!view || m_userMoved)
        return;
    QScrollBar* across = view->horizontalScrollBar();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    // The middle of the scroll range centres the page across; a range 0..400 gives 200.
    across->setValue((across->minimum() + across->maximum()) / 2);
}

QString TReportPreview::PdfSavedText(const QString& path)
{
    return tr("The PDF was saved as %1.").arg(QDir::toNativeSeparators(path));
}

void TReportPreview::savePdfClicked()
{
    // A report titled "Patch" with no start offers "Patch.pdf".
    const QString start = m_pdfStart.isEmpty() ? m_title + QStringLiteral(".pdf") : m_pdfStart;
    QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"), start, tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    // A chosen name "list" becomes "list.pdf", while "list.PDF" is kept as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!savePdf(path))
        QMessageBox::warning(this, windowTitle(), tr("The PDF file could not be written."));
    else
        QMessageBox::information(this, windowTitle(), PdfSavedText(path));
}

void SetReportPreviewHook(TPreviewHook hook)
{
    Hook() = std::move(hook);
}

QString ReportPdfStart(const TShowGlobals& globals, const QString& title)
{
    return QString::fromStdString(ReportPdfPath(globals.fileName, globals.showsFolder, title.toStdString()));
}

void PreviewReport(QWidget* parent, const TReportDocument& document, const QString& title, const QString& pdfStart)
{
    g_lastPdfStart = pdfStart;
    if (Hook()) {
        Hook()(document, title);
        return;
    }
    TReportPreview preview(document, title, parent);
    preview.setPdfStart(pdfStart);
    preview.exec();
}

const QString& LastPreviewPdfStart()
{
    return g_lastPdfStart;
}

bool RunReport(QWidget* parent, IUserInterface& ui, const std::string& dataFile, TReportDataSource& source,
               const TReportLayout& layout, const QString& title, const QString& pdfStart)
{
    TReportDocument document;
    {
        // The busy cursor lives only in this block, so it is gone before the modal preview opens,
        // and also when open fails.
        TBusyCursor busy(ui);
        if (!source.open(QString::fromStdString(dataFile)))
            return false;
        document = LayOutReport(layout, source);
        // The source is released once laid out; the preview works from the document alone.
        source.close();
    }
    PreviewReport(parent, document, title, pdfStart);
    return true;
}

} // namespace lumora
