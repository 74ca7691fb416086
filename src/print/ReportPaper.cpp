/*
 * Chooses the default paper from the locale environment and names and places a report's PDF.
 * PaperLocale takes the first non-empty of LC_ALL, LC_PAPER and LANG, and PaperOfLocale maps its
 * territory to Letter or A4. ReportPdfPath joins ReportShowName and ShowFolderOf into "<show> -
 * <report>.pdf".
 */
#include "print/ReportPaper.h"

#include "store/Utf8Path.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace lumora {

std::string PaperLocale(const std::function<const char*(const char*)>& getEnv)
{
    // LC_ALL overrides every category; LANG stands in for a category not set.
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        // An empty getEnv falls back to the process environment; an empty value is skipped like an
        // unset one.
        const char* value = getEnv ? getEnv(name) : std::getenv(name);
        if (value && *value)
            return value;
    }
    // With none set, the empty result makes PaperOfLocale choose A4.
    return {};
}

TPaper PaperOfLocale(std::string_view locale)
{
    // language[_TERRITORY][.codeset][@modifier]; the desktop's names use a hyphen.
    const std::size_t end = locale.find_first_of(".@");
    // For example, en_US.UTF-8 becomes en_US with territory US and gives Letter, de-DE gives A4,
    // and C has no separator and gives A4.
    locale = locale.substr(0, end);
    const std::size_t separator = locale.find_first_of("_-");
    if (separator == std::string_view::npos)
        return TPaper::A4;
    const std::string_view territory = locale.substr(separator + 1);
    static constexpr std::array<std::string_view, 14> kLetter = {"US", "CA", "MX", "PH", "PR", "BO", "CL",
                                                                 "CO", "CR", "GT", "NI", "PA", "SV", "VE"};
    // The match is exact and case-sensitive, so a territory written en_us gives A4.
    return std::find(kLetter.begin(), kLetter.end(), territory) != kLetter.end() ? TPaper::Letter : TPaper::A4;
}

std::string ReportShowName(const std::string& showFile)
{
    if (showFile.empty())
        return "Untitled";
    const std::filesystem::path file = Utf8Path(showFile);
    std::string extension = PathUtf8(file.extension());
    // The extension is lowered so Gala.LMR also drops it and becomes Gala, while Gala.bak keeps
    // its full name.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return PathUtf8(extension == ".lmr" ? file.stem() : file.filename());
}

std::string ShowFolderOf(const std::string& showFile, const std::string& showsFolder)
{
    const std::string folder = PathUtf8(Utf8Path(showFile).parent_path());
    // A show file with no folder part, or no show file at all, falls back to the shows folder.
    return folder.empty() ? showsFolder : folder;
}

std::string ReportPdfPath(const std::string& showFile, const std::string& showsFolder, std::string_view report)
{
    const std::string name = ReportShowName(showFile) + " - " + std::string(report) + ".pdf";
    const std::string folder = ShowFolderOf(showFile, showsFolder);
    // With both folders empty, the bare file name is returned.
    if (folder.empty())
        return name;
    // The bytes of the UTF-8 string are copied unchanged into a std::string.
    const std::u8string joined = (Utf8Path(folder) / Utf8Path(name)).generic_u8string(); // "/" on every system
    return std::string(joined.begin(), joined.end());
}

} // namespace lumora
