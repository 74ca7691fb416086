#pragma once

// Paper and files of every printed report, the editor's and lumora-cli's alike: the paper
// a report is laid out on when Printer Setup has chosen none (the locale's, as the C
// library takes its paper category), and the file its Save as PDF suggests.

#include <functional>
#include <string>
#include <string_view>

namespace lumora {

enum class TPaper { A4, Letter };

// The locale that names the paper: the first of LC_ALL, LC_PAPER and LANG that is set
// and not empty; empty when none is (the desktop's own setting then decides). getEnv reads
// the environment (std::getenv when empty).
std::string PaperLocale(const std::function<const char*(const char*)>& getEnv = {});

// US Letter for a locale of a country that prints on it (the United States, Canada,
// Mexico, the Philippines, Puerto Rico and the Central and South American countries that
// do: "en_CA.UTF-8", "es_MX"); A4 for any other, for "C" and "POSIX", and for a name
// without a country.
TPaper PaperOfLocale(std::string_view locale);

// ---- Files made from the show: reports' PDFs, USITT ASCII exports

// The show's name as reports print it: its file's name without ".lmr" (in any case), or
// "Untitled" while it has none.
std::string ReportShowName(const std::string& showFile);
// Where files made from the show start: the show's folder, or showsFolder while the show
// has no file (UTF-8; empty when neither is known).
std::string ShowFolderOf(const std::string& showFile, const std::string& showsFolder);
// Where Save as PDF of a report starts: "<show> - <report>.pdf" in the show's folder, or in
// showsFolder while the show has no file (the name alone when that is not known either).
// Names and folders are UTF-8.
std::string ReportPdfPath(const std::string& showFile, const std::string& showsFolder, std::string_view report);

} // namespace lumora
