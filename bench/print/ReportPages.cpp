// report_pages FOLDER: every report of a few generated shows, written into FOLDER as its
// data file (NAME.csv), its laid-out pages as text (NAME.pages: every text with its page,
// box, style and alignment, every rule) and its PDF (NAME.pdf), all printed at one fixed
// moment. Run by two builds, scripts/compare-reports.sh tells whether a change to the
// report engine or the report rows changed anything a report prints.

#include "support/ShowBuilders.h"
#include "cli/CliReports.h"
#include "cues/printCueEditor.h"
#include "cues/printTrack.h"
#include "cues/rptCueList.h"
#include "effects/rptEffect.h"
#include "macros/printMacros4.h"
#include "patch/printPatch.h"
#include "patch/printProfiles.h"
#include "print/ReportEngine.h"
#include "quorvel/QVReportLayouts.h"
#include "subs/rptSubList.h"
#include "subs/rptSubs.h"
#include "support/QuietUi.h"
#include "support/RandomShow.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace lumora {
namespace {

// Each entry ties a report name to the factories for its data source and its layout. Report looks
// the name up here and through cli::FindCliReport, so a name must be known to both, or Report
// returns false without a message.
struct TEngineReport {
    const char* name;
    TReportDataSource (*source)();
    TReportLayout (*layout)();
};

const TEngineReport kEngineReports[] = {
    {"cue-list", CueListDataSource, CueListLayout},
    {"cue-levels", CueLevelsDataSource, CueLevelsLayout},
    {"track", TrackDataSource, TrackLayout},
    {"effects", EffectDataSource, EffectLayout},
    {"macros", MacroDataSource, MacroLayout},
    {"patch", PatchDataSource, PatchLayout},
    {"profiles", ProfilesDataSource, ProfilesLayout},
    {"subs", SubsDataSource, SubsLayout},
    {"sub-list", SubListDataSource, SubListLayout},
    {"qv-types", QvTypeDataSource, QvTypeLayout},
    {"qv-devices", QvDeviceDataSource, QvDeviceLayout},
    {"qv-actions", QvActionDataSource, QvActionLayout},
    {"qv-position", QvPositionDataSource, QvPositionLayout},
};

// One fixed print moment makes every printed timestamp identical between runs and builds. With the
// current time instead, every .pages and .pdf file would differ on each run.
const QDateTime kPrinted(QDate(2026, 3, 14), QTime(15, 9));

// Numbers are written fixed-point with four decimals, so 12.5 prints as "12.5000". Two builds
// whose positions differ only past the fourth decimal print the same text.
QString Number(qreal v)
{
    return QString::number(v, 'f', 4);
}

// Builds the text dump of a laid-out document. It writes the paper, the orientation as an integer
// and the margins in millimetres, then one line per style. Then for each page it writes a "page N"
// line, every placed text as a T line (left, top, width, height, style index, alignment as an
// integer, text in brackets) and, after all the texts, every rule as an R line with its two
// endpoints.
std::string PagesText(const TReportDocument& doc)
{
    QString out;
    const QMarginsF m = doc.pageLayout.margins(QPageLayout::Millimeter);
    out += QStringLiteral("paper %1 orientation %2 margins %3 %4 %5 %6\n")
               .arg(doc.pageLayout.pageSize().name())
               .arg(int(doc.pageLayout.orientation()))
               .arg(Number(m.left()), Number(m.top()), Number(m.right()), Number(m.bottom()));
    for (const TReportStyle& s : doc.styles)
        out += QStringLiteral("style bold %1 size %2\n").arg(int(s.bold)).arg(Number(s.pointSize));
    for (int p = 0; p < doc.pageCount(); ++p) {
        out += QStringLiteral("page %1\n").arg(p + 1);
        for (const TPlacedText& t : doc.pages[p].texts)
            out +=
                QStringLiteral("T %1 %2 %3 %4 s%5 a%6 [%7]\n")
                    .arg(Number(t.rect.left()), Number(t.rect.top()), Number(t.rect.width()), Number(t.rect.height()))
                    .arg(t.style)
                    .arg(int(t.align))
                    .arg(t.text);
        for (const QLineF& r : doc.pages[p].rules)
            out +=
                QStringLiteral("R %1 %2 %3 %4\n").arg(Number(r.x1()), Number(r.y1()), Number(r.x2()), Number(r.y2()));
    }
    return out.toStdString();
}

// The file is opened in binary mode so newlines are never translated and the bytes match on every
// platform. The result is the stream state after writing, so it is false if the open or the write
// failed.
bool WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// One report of one show: its data file, its pages and its PDF.
bool Report(const std::filesystem::path& folder, const std::string& label, TEditorState& state, const char* name,
            const cli::TReportOptions& options)
{
    // The CLI writer produces the data file and the engine entry reads it back. Both must exist
    // for the name.
    const cli::TCliReport* cli = cli::FindCliReport(name);
    const auto engine = std::find_if(std::begin(kEngineReports), std::end(kEngineReports),
                                     [&](const TEngineReport& r) { return std::string(r.name) == name; });
    if (!cli || engine == std::end(kEngineReports))
        return false;
    const std::filesystem::path csv = folder / (label + ".csv");
    bench::TQuietUi ui;
    // Any outcome other than Written is printed on stderr and counts as a failure. No pages are
    // laid out from a missing file.
    if (cli->choose(options)(state, ui, csv.string()) != TReportOutcome::Written) {
        std::fprintf(stderr, "%s: nothing written\n", label.c_str());
        return false;
    }
    // The layout is built from the CSV just written, so it goes through the same file the CLI
    // produced. rowCount is printed before close is called.
    TReportDataSource source = engine->source();
    if (!source.open(QString::fromStdString(csv.string())))
        return false;
    const TReportDocument doc = LayOutReport(engine->layout(), source, kPrinted);
    std::printf("%-28s %6d rows %5d pages\n", label.c_str(), source.rowCount(), doc.pageCount());
    source.close();
    // Because of the short-circuit, the PDF is not attempted when the .pages file could not be
    // written.
    return WriteText(folder / (label + ".pages"), PagesText(doc)) &&
           SaveReportPdf(doc, QString::fromStdString((folder / (label + ".pdf")).string()), QString::fromLatin1(name));
}

int Run(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    bool ok = true;

    // Every kind of data, every slot in use.
    bench::TQuietUi fullUi;
    TEditorState full(fullUi);
    test::FillFullShow(full.show(), 7);
    // The --cue option is taken from cue 1's own number, so it names a cue that exists however
    // FillFullShow numbered the cues.
    const std::string firstCue = ReportTenths(full.show().cueList.cue(1).number);
    const std::pair<const char*, cli::TReportOptions> reports[] = {
        {"cue-list", {}},
        {"cue-levels", {{"--cue", firstCue}}},
        {"track", {}},
        {"track", {{"--channels", "all"}}},
        {"effects", {}},
        {"macros", {}},
        {"patch", {}},
        {"patch", {{"--pages", "1,2"}}},
        {"profiles", {}},
        {"subs", {}},
        {"subs", {{"--page", "3"}, {"--sub", "5"}, {"--channels", "40"}}},
        {"sub-list", {}},
        {"qv-types", {}},
        {"qv-devices", {}},
        {"qv-actions", {}},
        {"qv-position", {{"--position", "1"}}},
    };
    // n gives each entry its own file name. The two "track" entries become, for example,
    // "full-3-track" and "full-4-track" instead of overwriting each other.
    int n = 0;
    for (const auto& [name, options] : reports)
        ok = Report(folder, "full-" + std::to_string(++n) + "-" + name, full, name, options) && ok;

    // A smaller show with gaps: empty slots, short lists.
    bench::TQuietUi smallUi;
    TEditorState small(smallUi);
    test::FillRandomShow(small.show(), 11);
    // The numbering restarts for the second show. Its files carry the "random-" prefix, so they
    // cannot clash with the full show's.
    n = 0;
    for (const char* name : {"cue-list", "track", "effects", "macros", "subs", "sub-list", "qv-types", "qv-actions"})
        ok = Report(folder, "random-" + std::to_string(++n) + "-" + name, small, name, {}) && ok;

    // The benchmarks' tracking report: 1000 busy cues, every channel.
    bench::TQuietUi cuesUi;
    TEditorState cues(cuesUi);
    cues.show().cueList = *bench::FullShowCues();
    ok = Report(folder, "bench-track", cues, "track", {{"--channels", "all"}}) && ok;
    // The exit code is 0 only if every report was written. It is 1 otherwise, which a comparison
    // script can check apart from the usage error's 2.
    return ok ? 0 : 1;
}

} // namespace
} // namespace lumora

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: report_pages FOLDER\n");
        return 2;
    }
    // The platform must be set before QGuiApplication is constructed, because it is chosen there.
    // Setting it this way also overrides any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return lumora::Run(argv[1]);
}
