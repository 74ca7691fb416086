/*
 * Lays out, previews and prints the three paperwork lists, and holds the dialog that picks patch
 * pages. ListOf gives each list its title, data file and columns; those column names must match
 * the CSV header names, because the row band looks fields up by them. PrintPaperwork first writes
 * the list's CSV file through the show-side Print functions. It then reads the file back through
 * LayOutPaperwork, which turns texts and times into their printed form, names the patch pages from
 * the rows and builds the pages with PaperworkLayout, and finally opens the preview.
 * PaperworkCommand shows TfmPaperworkPages before the hookup or dimmer schedule, and Cancel there
 * stops it.
 */
#include "exchange/PaperworkWindow.h"

#include "print/Preview.h"
#include "print/ReportFiles.h"
#include "shell/MainMenu.h"
#include "show/ValueHelpers.h"
#include "widgets/DialogButtons.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace lumora {

namespace {

// ---- Paperwork layouts

struct TColumn {
    // The column's name: the CSV header cell it is read from, and the heading drawn above it.
    const char* field;
    qreal width; // millimetres
    Qt::Alignment align;
};

constexpr qreal kMargin = 12.7;
// Height in millimetres of each listed row, and of each of its cells.
constexpr qreal kRowHeight = 4.4;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// Each list: its title, its file in the report folder and its columns.
struct TPaperworkList {
    const char* title;
    const char* file;
    std::vector<TColumn> columns;
};

// The lists are built once, on the first call; CueSheet and any other value reach the cue sheet
// after the switch.
const TPaperworkList& ListOf(TPaperwork which)
{
    // clang-format off
    static const TPaperworkList hookup = {
        kChannelHookupTitle, kChannelHookupFile,
        {{"Channel", 20, kCentre}, {"Page", 14, kCentre},    {"Dimmer", 20, kCentre}, {"Level", 16, kCentre},
         {"Profile", 50, kLeft},   {"Non-Dim", 20, kCentre}, {"Park", 16, kCentre}}};
    static const TPaperworkList schedule = {
        kDimmerScheduleTitle, kDimmerScheduleFile,
        {{"Page", 14, kCentre},  {"Dimmer", 20, kCentre},  {"Channel", 20, kCentre}, {"Level", 16, kCentre},
         {"Profile", 50, kLeft}, {"Non-Dim", 20, kCentre}, {"Park", 16, kCentre}}};
    static const TPaperworkList cues = {
        kCueSheetTitle, kCueSheetFile,
        {{"Cue", 16, kCentre},      {"Label", 40, kLeft},   {"Type", 36, kLeft},         {"Up", 14, kCentre},
         {"Up Delay", 17, kCentre}, {"Down", 14, kCentre}, {"Down Delay", 19, kCentre}, {"Link", 14, kCentre},
         {"Macro", 16, kCentre}}};
    // clang-format on
    switch (which) {
    case TPaperwork::ChannelHookup: return hookup;
    case TPaperwork::DimmerSchedule: return schedule;
    case TPaperwork::CueSheet: break;
    }
    return cues;
}

const std::vector<TColumn>& Columns(TPaperwork which)
{
    return ListOf(which).columns;
}

const char* FileName(TPaperwork which)
{
    return ListOf(which).file;
}

} // namespace

const char* PaperworkTitle(TPaperwork which)
{
    return ListOf(which).title;
}

// Columns are numbered from 0 in the order ListOf gives them, which is the order of the cells in
// each CSV row.
TReportDataSource PaperworkDataSource(TPaperwork which)
{
    QList<TReportColumn> columns;
    int position = 0;
    for (const TColumn& c : Columns(which))
        columns.push_back({QString::fromLatin1(c.field), position++});
    return TReportDataSource(columns);
}

// Uses the printer setup's paper once one has been chosen. Otherwise it is Letter in a US imperial
// locale and A4 everywhere else.
QPageSize::PageSizeId PaperworkPaper()
{
    if (ReportPaperChosen())
        return ReportPrinter().pageLayout().pageSize().id();
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

// For example "Hamlet.lmr" gives "Hamlet", "a.b.lmr" gives "a.b" (complete base name),
// "Hamlet.bak" stays "Hamlet.bak", and a show with no file gives "Untitled".
std::string PaperworkShowName(const std::string& fileName)
{
    if (fileName.empty())
        return "Untitled";
    const QFileInfo file(FromCorePath(fileName));
    const QString name = file.suffix().compare(QStringLiteral("lmr"), Qt::CaseInsensitive) == 0
                             ? file.completeBaseName()
                             : file.fileName();
    return name.toStdString();
}

TReportLayout PaperworkLayout(TPaperwork which, const TPaperworkHeading& heading)
{
    TReportLayout layout;
    layout.paper = heading.paper;
    layout.orientation = QPageLayout::Portrait;
    layout.margins = QMarginsF(kMargin, kMargin, kMargin, kMargin);
    // The printable width between the left and right margins, in millimetres.
    const qreal pageWidth = QPageSize(heading.paper).size(QPageSize::Millimeter).width() - 2 * kMargin;
    // The columns as drawn for the narrower of A4 and Letter; wider paper leaves room at
    // the right, narrower paper narrows them all alike.
    qreal columnsWidth = 0;
    for (const TColumn& c : Columns(which))
        columnsWidth += c.width;
    // For example the cue sheet's columns sum to 186 mm. A4 leaves 210 − 25.4 = 184.6 mm, so scale
    // ≈ 0.9925, while Letter leaves 190.5 mm, so scale stays 1 and the columns keep their width.
    // The hookup's 156 mm fits either paper unscaled.
    const qreal scale = std::min<qreal>(1.0, pageWidth / columnsWidth);

    // Every page: the list's name; the show's name (and the patch pages), the date and
    // "Page n of m" under it.
    TReportBand& header = layout.pageHeader;
    // Header bands from the top: the title takes 0–9 mm, a rule sits at 10, the show, date and
    // page line at 11–16, the column names at 18–23, and a rule at 23.5, inside a band of 25.
    header.texts.push_back(
        LiteralText(QString::fromLatin1(PaperworkTitle(which)), QRectF(0, 0, pageWidth, 9), true, 14, kCentre));
    header.rules.push_back(QLineF(0, 10, pageWidth, 10));
    QString show = QString::fromStdString(heading.show);
    if (!heading.pages.empty())
        show += QStringLiteral(", ") + QString::fromStdString(heading.pages);
    // The line under the title splits the width 45 %, 30 % and 25 % between the show (with its
    // pages), the print date and the page count.
    header.texts.push_back(LiteralText(show, QRectF(0, 11, pageWidth * 0.45, 5), true, 8, kLeft));
    header.texts.push_back({TReportTextKind::PrintDate, QStringLiteral("Printed "),
                            QRectF(pageWidth * 0.45, 11, pageWidth * 0.3, 5), false, 8, kCentre});
    header.texts.push_back({TReportTextKind::PageOfPages, QStringLiteral("Page "),
                            QRectF(pageWidth * 0.75, 11, pageWidth * 0.25, 5), false, 8,
                            Qt::AlignRight | Qt::AlignVCenter});
    qreal x = 0;
    for (const TColumn& c : Columns(which)) {
        // Each cell is 1 mm narrower than its column, leaving a gap before the next; x grows by
        // the scaled width so names and values line up.
        header.texts.push_back(
            LiteralText(QString::fromLatin1(c.field), QRectF(x, 18, c.width * scale - 1, 5), true, 8.5, c.align));
        x += c.width * scale;
    }
    header.rules.push_back(QLineF(0, 23.5, pageWidth, 23.5));
    header.height = 25;

    // The file's header line names the columns: the page header prints them instead.
    const TColumn& first = Columns(which).front();
    // This band matches the row whose first field holds its own column name, the CSV header line,
    // and gives it no height.
    TDetailBand headerLine;
    headerLine.match = TRowMatch::FieldEquals;
    headerLine.field = QString::fromLatin1(first.field);
    headerLine.value = QString::fromLatin1(first.field);
    headerLine.band.height = 0;
    layout.detail.push_back(headerLine);

    // The row band places each field at the same x positions as the header names.
    TDetailBand row;
    row.band.height = kRowHeight;
    x = 0;
    for (const TColumn& c : Columns(which)) {
        row.band.texts.push_back(FieldText(QString::fromLatin1(c.field), QRectF(x, 0, c.width * scale - 1, kRowHeight),
                                           false, 8.5, c.align));
        x += c.width * scale;
    }
    layout.detail.push_back(row);
    return layout;
}

std::optional<TReportDocument> LayOutPaperwork(TPaperwork which, const std::string& dataFile,
                                               const std::string& showName)
{
    const auto text = ReadReportFile(dataFile);
    if (!text)
        return std::nullopt;
    std::vector<TReportRow> rows = ParseCsv(*text);
    // Texts lose their spreadsheet guard and cue times become m:ss here, before any row is read
    // for page names.
    PaperworkPrintRows(rows, which == TPaperwork::CueSheet);
    TPaperworkHeading heading{showName, {}, PaperworkPaper()};
    if (which != TPaperwork::CueSheet && !rows.empty()) {
        // The patch pages the rows list, from their Page column.
        const auto column = std::find(rows[0].begin(), rows[0].end(), "Page") - rows[0].begin();
        std::set<std::string> pages;
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (static_cast<std::size_t>(column) < rows[r].size())
                pages.insert(rows[r][column]);
        // The set orders the pages, so {"1","2"} gives "Patch pages 1 and 2". With no pages found,
        // or more than two, the heading carries no pages text.
        if (pages.size() == 1)
            heading.pages = "Patch page " + *pages.begin();
        else if (pages.size() == 2)
            heading.pages = "Patch pages " + *pages.begin() + " and " + *pages.rbegin();
    }
    TReportDataSource source = PaperworkDataSource(which);
    // The rows go into the data source before layout, and the source is closed once the document
    // is laid out.
    source.setRows(rows);
    TReportDocument document = LayOutReport(PaperworkLayout(which, heading), source);
    source.close();
    return document;
}

TReportOutcome PrintPaperwork(TEditorState& state, QWidget* parent, TPaperwork which, TPaperworkPages pages,
                              IReportFolder* folder, const QString& pdfFolder)
{
    IUserInterface& ui = state.ui();
    std::string why;
    // The path is empty when no report file path is found; why then holds the reason.
    const std::string path =
        ReportFilePath(folder ? *folder : ReportFolder(), FileName(which), &why).value_or(std::string());
    // Starts as WriteFailed, so a which matched by no case is told as a failed write.
    TReportOutcome outcome = TReportOutcome::WriteFailed;
    switch (which) {
    case TPaperwork::ChannelHookup: outcome = PrintChannelHookup(state.show(), ui, path, pages); break;
    case TPaperwork::DimmerSchedule: outcome = PrintDimmerSchedule(state.show(), ui, path, pages); break;
    case TPaperwork::CueSheet: outcome = PrintCueSheet(state.show(), ui, path); break;
    }
    if (outcome == TReportOutcome::WriteFailed) {
        // The reason, when there is one, goes on its own line under the message.
        ui.error(std::string("The report's data file could not be written.") + (why.empty() ? "" : "\n" + why));
        return outcome;
    }
    // Any other outcome, such as nothing to list, has already been told on ui by the Print
    // functions; nothing is previewed.
    if (outcome != TReportOutcome::Written)
        return outcome;
    const std::string showName = PaperworkShowName(state.globals.fileName);
    std::optional<TReportDocument> document;
    {
        // The busy cursor lasts only while the file is read and laid out, and ends before any
        // error or the preview.
        TBusyCursor busy(ui);
        document = LayOutPaperwork(which, path, showName);
    }
    if (!document) {
        ui.error("The report's data file could not be read.");
        // The outcome returned is still Written; only the error tells that nothing was previewed.
        return outcome;
    }
    const QString title = QString::fromLatin1(PaperworkTitle(which));
    // Save as PDF: beside the show (in the shows folder while it has no file), named after it.
    QString pdfStart = pdfFolder;
    if (!state.globals.fileName.empty())
        pdfStart = QFileInfo(FromCorePath(state.globals.fileName)).absolutePath();
    const QString pdfName = QString::fromStdString(showName) + QStringLiteral(" - ") + title + QStringLiteral(".pdf");
    PreviewReport(parent, *document, title, pdfStart.isEmpty() ? pdfName : QDir(pdfStart).filePath(pdfName));
    return outcome;
}

void PaperworkCommand(TfmMain& main, TPaperwork which)
{
    // The cue sheet lists no patch pages, so it skips the dialog and passes Default.
    TPaperworkPages pages = TPaperworkPages::Default;
    if (which != TPaperwork::CueSheet) {
        TfmPaperworkPages dialog(main.state().show(), which, &main);
        if (dialog.exec() != QDialog::Accepted)
            return;
        pages = dialog.pages();
    }
    // A null folder makes PrintPaperwork use ReportFolder().
    PrintPaperwork(main.state(), &main, which, pages, nullptr, main.showsFolder());
}

// ---- The pages dialog

TfmPaperworkPages::TfmPaperworkPages(const TShow& show, TPaperwork which, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPaperworkPages"));
    setWindowTitle(tr(PaperworkTitle(which)));
    auto* group = new QGroupBox(tr("Patch pages to list"), this);
    group->setObjectName(QStringLiteral("grpPages"));
    m_rbPage1 = new QRadioButton(tr("Page &1"), group);
    m_rbPage2 = new QRadioButton(tr("Page &2"), group);
    m_rbBoth = new QRadioButton(tr("&Both pages"), group);
    // Each radio button gets its object name and its translated accessible name in the one loop
    // below.
    const struct {
        QRadioButton* button;
        const char* name;
        const char* accessible;
    } buttons[] = {
        {m_rbPage1, "rbPage1", "Page 1"}, {m_rbPage2, "rbPage2", "Page 2"}, {m_rbBoth, "rbBoth", "Both pages"}};
    auto* column = new QVBoxLayout(group);
    for (const auto& b : buttons) {
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setAccessibleName(tr(b.accessible));
        column->addWidget(b.button);
    }
    auto* note = new QLabel(tr("A page that holds the untouched 1:1 patch of a new show is chosen only when "
                               "neither page holds another."),
                            this);
    note->setObjectName(QStringLiteral("lblPagesNote"));
    note->setWordWrap(true);

    // Both pages chosen by default checks Both, and page 2 alone checks Page 2. Every other case
    // checks Page 1, including the case where neither page is chosen.
    const auto chosen = PaperworkPagesOf(show, TPaperworkPages::Default);
    (chosen[0] && chosen[1] ? m_rbBoth : chosen[1] ? m_rbPage2 : m_rbPage1)->setChecked(true);

    const TDialogButtons dialogButtons = MakeDialogButtons(this, "btnOK", tr("OK"), TButtonsAt::Right);
    dialogButtons.ok->setAccessibleName(tr("OK"));
    dialogButtons.cancel->setAccessibleName(tr("Cancel"));
    connect(dialogButtons.ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(note);
    layout->addLayout(dialogButtons.line);
    // Tab moves through the three pages, then OK, then Cancel.
    setTabOrder(m_rbPage1, m_rbPage2);
    setTabOrder(m_rbPage2, m_rbBoth);
    setTabOrder(m_rbBoth, dialogButtons.ok);
    setTabOrder(dialogButtons.ok, dialogButtons.cancel);
}

TPaperworkPages TfmPaperworkPages::pages() const
{
    // Both is checked first. Page 1 is returned whenever neither Both nor Page 2 is checked, so
    // the dialog never gives Default.
    return m_rbBoth->isChecked()    ? TPaperworkPages::Both
           : m_rbPage2->isChecked() ? TPaperworkPages::Page2
                                    : TPaperworkPages::Page1;
}

} // namespace lumora
