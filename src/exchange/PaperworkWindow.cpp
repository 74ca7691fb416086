#include "exchange/PaperworkWindow.h"

#include "print/Preview.h"
#include "print/ReportFiles.h"

namespace lumora {

namespace {

// ---- Paperwork layouts

struct TColumn {
    const char* field;
    qreal width; // millimetres
    Qt::Alignment align;
};

constexpr qreal kPageWidth = 215.9 - 2 * 12.7;
constexpr qreal kRowHeight = 4.4;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// Each list: its title, its file in the report folder and its columns.
struct TPaperworkList {
    const char* title;
    const char* file;
    std::vector<TColumn> columns;
};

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

TReportDataSource PaperworkDataSource(TPaperwork which)
{
    QList<TReportColumn> columns;
    int position = 0;
    for (const TColumn& c : Columns(which))
        columns.push_back({QString::fromLatin1(c.field), position++});
    return TReportDataSource(columns);
}

TReportLayout PaperworkLayout(TPaperwork which)
{
    TReportLayout layout;
    layout.orientation = QPageLayout::Portrait;
    layout.margins = QMarginsF(12.7, 12.7, 12.7, 12.7);

    TReportBand& header = layout.pageHeader;
    header.texts.push_back(
        LiteralText(QString::fromLatin1(PaperworkTitle(which)), QRectF(0, 0, kPageWidth, 9), true, 14, kCentre));
    header.rules.push_back(QLineF(0, 10, kPageWidth, 10));
    header.texts.push_back(
        {TReportTextKind::PrintDate, QStringLiteral("Printed "), QRectF(0, 11, 80, 5), false, 8, kLeft});
    qreal x = 0;
    for (const TColumn& c : Columns(which)) {
        header.texts.push_back(
            LiteralText(QString::fromLatin1(c.field), QRectF(x, 18, c.width - 1, 5), true, 8.5, c.align));
        x += c.width;
    }
    header.rules.push_back(QLineF(0, 23.5, kPageWidth, 23.5));
    header.height = 25;

    // The file's header line names the columns: the page header prints them instead.
    const TColumn& first = Columns(which).front();
    TDetailBand headerLine;
    headerLine.match = TRowMatch::FieldEquals;
    headerLine.field = QString::fromLatin1(first.field);
    headerLine.value = QString::fromLatin1(first.field);
    headerLine.band.height = 0;
    layout.detail.push_back(headerLine);

    TDetailBand row;
    row.band.height = kRowHeight;
    x = 0;
    for (const TColumn& c : Columns(which)) {
        row.band.texts.push_back(
            FieldText(QString::fromLatin1(c.field), QRectF(x, 0, c.width - 1, kRowHeight), false, 8.5, c.align));
        x += c.width;
    }
    layout.detail.push_back(row);
    return layout;
}

TReportOutcome PrintPaperwork(TEditorState& state, QWidget* parent, TPaperwork which, IReportFolder* folder)
{
    IUserInterface& ui = state.ui();
    std::string why;
    const std::string path =
        ReportFilePath(folder ? *folder : ReportFolder(), FileName(which), &why).value_or(std::string());
    TReportOutcome outcome = TReportOutcome::WriteFailed;
    switch (which) {
    case TPaperwork::ChannelHookup: outcome = PrintChannelHookup(state.show(), ui, path); break;
    case TPaperwork::DimmerSchedule: outcome = PrintDimmerSchedule(state.show(), ui, path); break;
    case TPaperwork::CueSheet: outcome = PrintCueSheet(state.show(), ui, path); break;
    }
    if (outcome == TReportOutcome::WriteFailed) {
        ui.error(std::string("The report's data file could not be written.") + (why.empty() ? "" : "\n" + why));
        return outcome;
    }
    if (outcome == TReportOutcome::Written) {
        TReportDataSource source = PaperworkDataSource(which);
        if (!RunReport(parent, ui, path, source, PaperworkLayout(which), QString::fromLatin1(PaperworkTitle(which))))
            ui.error("The report's data file could not be read.");
    }
    return outcome;
}

} // namespace lumora
