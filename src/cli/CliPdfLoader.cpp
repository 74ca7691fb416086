/*
 * Finds the PDF report module and calls its render function. PdfModulePath picks the file, and
 * LoadModule resolves kPdfRenderSymbol from it. RenderReportPdf keeps that result in a
 * function-local static, so a failed load is not retried during the run. The PDF comes back
 * through a sink that fills the caller's vector, and a reason comes back through a fixed buffer.
 */
#include "cli/CliPdf.h"

#include "cli/ModuleLoader.h"
#include "store/Utf8Path.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace lumora::cli {

namespace {

struct TLoaded {
    TRenderPdfFunction render = nullptr;
    std::string error; // why it could not be loaded
};

TLoaded LoadModule()
{
    const std::string path = PdfModulePath();
    TLoaded loaded;
    std::string why;
    bool found = false;
    loaded.render = reinterpret_cast<TRenderPdfFunction>(LoadModuleFunction(path, kPdfRenderSymbol, &why, &found));
    // found tells a file that could not be loaded apart from a loaded file that lacks the symbol,
    // and each gets its own message.
    if (!found) {
        loaded.error = "PDF output needs the report module " + path + ", installed with the editor (" + why + ")";
        return loaded;
    }
    if (loaded.render == nullptr)
        loaded.error = path + ": not lumora-cli's report module (no " + kPdfRenderSymbol + ")";
    return loaded;
}

} // namespace

std::string PdfModulePath()
{
    const std::string file = ModuleFileName(kPdfModuleStem);
    const std::string folder = ProgramFolder();
    if (folder.empty())
        return file; // then the loader's search path decides
    // An error from exists counts as "not there".
    std::error_code ec;
    const std::filesystem::path self = Utf8Path(folder);
    const std::filesystem::path beside = self / file;
    const std::filesystem::path installed = (self / kPdfModuleInstalledFolder / file).lexically_normal();
    // The installed path is chosen only when nothing is beside the program and the installed file
    // exists. In every other case the path beside the program is named.
    return !std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec) ? PathUtf8(installed)
                                                                                          : PathUtf8(beside);
}

std::optional<std::string> RenderReportPdf(std::string_view report, const std::string& dataFile,
                                           std::vector<std::uint8_t>& pdf, const std::string& showFile)
{
    static const TLoaded loaded = LoadModule();
    if (loaded.render == nullptr)
        return loaded.error;
    const TPdfSink sink = [](void* context, const unsigned char* data, std::size_t size) {
        static_cast<std::vector<std::uint8_t>*>(context)->assign(data, data + size);
    };
    pdf.clear();
    // The buffer is zeroed, so the reason reads as empty if the module writes none.
    std::vector<char> why(1024, '\0');
    const std::string name(report);
    if (loaded.render(kPdfModuleAbi, name.c_str(), dataFile.c_str(), showFile.c_str(), sink, &pdf, why.data(),
                      why.size()) == 0) {
        // A success that handed over no bytes still counts as a failure.
        if (pdf.empty())
            return std::string("the report engine gave no PDF");
        return std::nullopt;
    }
    // Forced to end with NUL, in case the module filled the buffer without one.
    why.back() = '\0';
    const std::string reason = why.data();
    return reason.empty() ? std::string("the report engine could not make the PDF") : reason;
}

} // namespace lumora::cli
