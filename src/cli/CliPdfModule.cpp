// lumora-cli-pdf.so: the report engine for lumora-cli's `--pdf`. It reads a report's
// data file through the report's data source, lays it out with the layout the editor's
// report window uses and paints it into a PDF, as the preview's Save as PDF does.

#include "cli/CliPdf.h"

#include "cues/printCueEditor.h"
#include "cues/printTrack.h"
#include "cues/rptCueList.h"
#include "effects/rptEffect.h"
#include "exchange/PaperworkWindow.h"
#include "macros/printMacros4.h"
#include "patch/printPatch.h"
#include "patch/printProfiles.h"
#include "print/ReportEngine.h"
#include "print/ReportPaper.h"
#include "quorvel/QVReportLayouts.h"
#include "shell/ProgramFonts.h"
#include "subs/rptSubList.h"
#include "subs/rptSubs.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace lumora;
using lumora::cli::TPdfSink;

// The paperwork lists: laid out from their rows with the show's name on every page.
const struct {
    const char* name;
    TPaperwork which;
} kPaperworkReports[] = {{"channel-hookup", TPaperwork::ChannelHookup},
                         {"dimmer-schedule", TPaperwork::DimmerSchedule},
                         {"cue-sheet", TPaperwork::CueSheet}};

// Each report lumora-cli knows, as its window prints it.
const TReportDescription* const kPdfReports[] = {
    &kCueListReport,  &kCueLevelsReport, &kTrackReport,      &kEffectReport,  &kMacroReport,
    &kPatchReport,    &kProfilesReport,  &kSubsReport,       &kSubListReport, &kQvTypeReport,
    &kQvDeviceReport, &kQvActionReport,  &kQvPositionReport,
};

// Qt's own warnings (fonts, platform) are no concern of a command that succeeds; the
// last one is kept in case the write fails and it says why.
std::string g_lastQtMessage;

void KeepQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) // Qt ends the process after this: say why, on one line
        std::fprintf(stderr, "lumora-cli: the report engine stopped: %s\n",
                     text.simplified().toLocal8Bit().constData());
    else if (type != QtDebugMsg && type != QtInfoMsg)
        g_lastQtMessage = text.toStdString();
}

// A PDF needs no window system, and the fonts come from fontconfig on every platform
// plugin on Linux (on Windows from the program's folder): always the offscreen one (the command line wins over
// QT_QPA_PLATFORM), so a missing or unreachable display can neither stop the command nor show anything.
std::unique_ptr<QGuiApplication> StartQt(int& argc, char** argv)
{
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Fail(char* why, std::size_t whySize, const std::string& reason)
{
    if (why != nullptr && whySize > 0) {
        const std::size_t n = std::min(reason.size(), whySize - 1);
        std::memcpy(why, reason.data(), n);
        why[n] = '\0';
    }
    return 1;
}

// The PDF as the preview's Save as PDF writes it, made in memory: Qt's file writes do not
// report a full disk, so the bytes go to a file only through the program's checked save.
QByteArray PdfBytes(const TReportDocument& document, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Lumora Offline Editor"));
        writer.setTitle(title);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(document.pageLayout.pageSize(), document.pageLayout.orientation(),
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        PaintReport(writer, document);
    }
    return bytes;
}

int Render(const char* report, const char* dataFile, const char* showFile, TPdfSink sink, void* context, char* why,
           std::size_t whySize)
{
    const auto* entry = std::find_if(std::begin(kPdfReports), std::end(kPdfReports),
                                     [&](const TReportDescription* r) { return std::string_view(r->name) == report; });
    const auto* paperwork = std::find_if(std::begin(kPaperworkReports), std::end(kPaperworkReports),
                                         [&](const auto& r) { return std::string_view(r.name) == report; });
    if (entry == std::end(kPdfReports) && paperwork == std::end(kPaperworkReports))
        return Fail(why, whySize, std::string("the report module has no report \"") + report + "\"");

    g_lastQtMessage.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepQtMessage);
    struct TRestore {
        QtMessageHandler handler;
        ~TRestore() { qInstallMessageHandler(handler); }
    } restore{previous};

    static char program[] = "lumora-cli";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    char* argv[] = {program, platformOption, offscreen, nullptr};
    int argc = 3;
    const std::unique_ptr<QGuiApplication> app = StartQt(argc, argv);
    if (app)
        UseProgramFonts(); // the reports' face where the system has none of its own

    TReportDocument document;
    QString title;
    if (paperwork != std::end(kPaperworkReports)) {
        auto laid = LayOutPaperwork(paperwork->which, dataFile, ReportShowName(showFile));
        if (!laid)
            return Fail(why, whySize, std::string(dataFile) + ": the report's data file cannot be read");
        document = std::move(*laid);
        title = QString::fromLatin1(PaperworkTitle(paperwork->which));
    } else {
        const TReportDescription* found = *entry;
        TReportDataSource source = found->source();
        if (!source.open(QString::fromUtf8(dataFile)))
            return Fail(why, whySize, std::string(dataFile) + ": the report's data file cannot be read");
        document = LayOutReport(found->layout(), source);
        source.close();
        title = QString::fromLatin1(found->title);
    }
    const QByteArray pdf = PdfBytes(document, title);
    if (pdf.isEmpty())
        return Fail(why, whySize,
                    "the report engine made no PDF" + (g_lastQtMessage.empty() ? "" : " (" + g_lastQtMessage + ")"));
    sink(context, reinterpret_cast<const unsigned char*>(pdf.constData()), static_cast<std::size_t>(pdf.size()));
    return 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int lumora_cli_render_pdf(int abi, const char* report,
                                                                            const char* dataFile, const char* showFile,
                                                                            lumora::cli::TPdfSink sink, void* context,
                                                                            char* why, std::size_t whySize)
{
    // The signature must stay the one the program calls through.
    [[maybe_unused]] constexpr lumora::cli::TRenderPdfFunction kChecked = &lumora_cli_render_pdf;
    if (abi != lumora::cli::kPdfModuleAbi)
        return Fail(why, whySize, "the report module belongs to another build of lumora-cli");
    if (report == nullptr || dataFile == nullptr || showFile == nullptr || sink == nullptr)
        return Fail(why, whySize, "the report module was called without its data file or sink");
    try {
        return Render(report, dataFile, showFile, sink, context, why, whySize);
    } catch (const std::bad_alloc&) {
        return Fail(why, whySize, "out of memory");
    } catch (const std::exception& e) {
        return Fail(why, whySize, e.what());
    } catch (...) {
        return Fail(why, whySize, "the report engine failed");
    }
}
