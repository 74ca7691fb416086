// lumora-cli overview: the Show Overview (level map and timing chart) of a show as an SVG
// or PNG picture, drawn by the core as the editor prints it.

#include "cli/CliCommand.h"

#include "document/ShowDocument.h"
#include "overview/OverviewPicture.h"
#include "overview/ShowOverview.h"
#include "store/SafeFile.h"

#include <algorithm>
#include <cctype>

namespace lumora::cli {

namespace {

enum class TPictureFormat { Svg, Png };

// The format the output's extension names, in any case.
TPictureFormat FormatOf(const std::string& output)
{
    std::string extension;
    // Only a dot after the last '/' counts. So "plots.v2/chart" has no extension and is refused,
    // while "Chart.SVG" becomes svg once lowered.
    if (const auto dot = output.find_last_of('.');
        dot != std::string::npos && output.find('/', dot) == std::string::npos)
        extension = output.substr(dot + 1);
    // Each char is lowered as unsigned char, so bytes above 127 stay valid input to tolower.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "svg")
        return TPictureFormat::Svg;
    if (extension == "png")
        return TPictureFormat::Png;
    throw EUsageError("overview writes a .svg or .png file, not \"" + output + "\"");
}

} // namespace

void Overview(TContext& ctx, std::span<const std::string> rest)
{
    static constexpr TOptionSpec kSpecs[] = {{"-o", true}, {"--used-only", false}};
    const TArgs args = ParseArgs(rest, kSpecs);
    ExpectFiles(args, 1, "overview");
    const std::string output =
        FileOption(args, "-o", "overview", "a picture is written as a .svg or .png file (its extension says which)");
    // The extension is checked before the show is opened, so a wrong one fails first.
    const TPictureFormat format = FormatOf(output);
    const std::string& showPath = args.positional[0];
    RefuseOwnInput(output, {showPath});

    const TReadShow read = OpenShowReadOnly(ctx.ui, showPath);
    const TShowOverview overview(read.show->cueList);
    TOverviewPictureOptions options;
    options.usedOnly = args.has("--used-only");
    options.title = std::string(kShowOverviewCaption) + ": " + ExtractFileName(showPath);
    // The size comes from the cue count and the number of columns drawn. That number depends on
    // --used-only, so one flag both picks the columns and sizes the picture.
    const TPicture picture =
        DrawOverview(overview, options,
                     FileGeometry(overview.cueCount(), static_cast<int>(overview.columns(options.usedOnly).size())));

    std::vector<std::uint8_t> bytes;
    if (format == TPictureFormat::Svg) {
        const std::string svg = PictureSvg(picture, options.title);
        bytes.assign(svg.begin(), svg.end());
    } else {
        bytes = PicturePng(picture);
    }
    // The lock is held until WriteOutputFile returns.
    const TSaveLock lock = KeepShowItReplaces(ctx.ui, output);
    WriteOutputFile(output, bytes);
}

} // namespace lumora::cli
