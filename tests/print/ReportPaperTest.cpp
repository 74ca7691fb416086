// The paper of the locale, and where a report's PDF and a show's export start.

#include "print/ReportPaper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lumora {
namespace {

// The environment as a table of variables; a variable not in it is not set.
std::string LocaleOf(const std::map<std::string, std::string>& env)
{
    // A missing variable gives nullptr. A found one gives a pointer into the map's own string,
    // which stays valid for the whole PaperLocale call because env outlives it.
    return PaperLocale([&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(ReportPaper, TheLocaleOfThePaperIsLcAllThenLcPaperThenLang)
{
    struct TCase {
        std::map<std::string, std::string> env;
        std::string locale;
        TPaper paper;
    };
    // The order is LC_ALL, then LC_PAPER, then LANG, and a variable set to empty counts as unset.
    // LC_MEASUREMENT never decides. With nothing set, the locale is empty and the paper is A4.
    const TCase cases[] = {
        {{{"LANG", "en_CA.UTF-8"}}, "en_CA.UTF-8", TPaper::Letter},
        {{{"LANG", "es_MX.UTF-8"}}, "es_MX.UTF-8", TPaper::Letter},
        {{{"LANG", "en_US.UTF-8"}}, "en_US.UTF-8", TPaper::Letter},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", TPaper::A4},
        {{{"LANG", "en_GB.UTF-8"}}, "en_GB.UTF-8", TPaper::A4},
        // The paper category decides, whatever the measurements or the rest say.
        {{{"LANG", "en_US.UTF-8"}, {"LC_PAPER", "de_DE.UTF-8"}}, "de_DE.UTF-8", TPaper::A4},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_PAPER", "en_CA.UTF-8"}, {"LC_MEASUREMENT", "de_DE.UTF-8"}},
         "en_CA.UTF-8",
         TPaper::Letter},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MEASUREMENT", "de_DE.UTF-8"}}, "en_US.UTF-8", TPaper::Letter},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MEASUREMENT", "en_US.UTF-8"}}, "de_DE.UTF-8", TPaper::A4},
        // LC_ALL overrides every category, as the C library takes it; an empty one is not set.
        {{{"LC_ALL", "fr_CA.UTF-8"}, {"LC_PAPER", "fr_FR.UTF-8"}, {"LANG", "fr_FR.UTF-8"}},
         "fr_CA.UTF-8",
         TPaper::Letter},
        {{{"LC_ALL", ""}, {"LC_PAPER", "es_CL"}, {"LANG", "C"}}, "es_CL", TPaper::Letter},
        {{{"LC_PAPER", ""}, {"LANG", "pt_BR.UTF-8"}}, "pt_BR.UTF-8", TPaper::A4},
        {{{"LANG", "C.UTF-8"}}, "C.UTF-8", TPaper::A4},
        {{{"LANG", "POSIX"}}, "POSIX", TPaper::A4},
        {{{"LANG", "en_PH@euro"}}, "en_PH@euro", TPaper::Letter},
        {{}, "", TPaper::A4},
    };
    // Each case checks both steps apart: which locale string is chosen, and then which paper that
    // string maps to.
    for (const TCase& c : cases) {
        const std::string locale = LocaleOf(c.env);
        EXPECT_EQ(locale, c.locale);
        EXPECT_EQ(PaperOfLocale(locale), c.paper) << locale;
    }
}

TEST(ReportPaper, LetterCountriesAndTheDesktopsNames)
{
    // A region is matched with either an underscore or a hyphen separator, and only the listed
    // countries give Letter.
    for (const char* letter : {"en_US", "es_US", "en_CA", "fr_CA", "es_MX", "en_PH", "fil_PH", "es_PR", "es_BO",
                               "es_CL", "es_CO", "es_CR", "es_GT", "es_NI", "es_PA", "es_SV", "es_VE", "en-US"})
        EXPECT_EQ(PaperOfLocale(letter), TPaper::Letter) << letter;
    // A language with no region, a bare "USA", and an unlisted region with an encoding or a
    // modifier all give A4, as does the empty locale.
    for (const char* a4 : {"de_DE", "es_ES", "es_AR", "es_DO", "pt_BR", "en_AU", "en_IE", "ja_JP", "en", "USA",
                           "de_DE.ISO-8859-1", "sr_RS@latin", "de-CH", ""})
        EXPECT_EQ(PaperOfLocale(a4), TPaper::A4) << a4;
}

TEST(ReportPaper, PdfStartsBesideTheShowNamedAfterItAndTheReport)
{
    struct TCase {
        std::string showFile, showsFolder, report, path;
    };
    // The PDF goes into the show file's folder, named after the show file with ".lmr" removed in
    // any letter case, then " - " and the report name. Any other extension, such as ".bak", and
    // any inner dots stay. Without a show file, the shows folder and the name Untitled are used.
    // If both are empty, only the bare file name is left.
    const TCase cases[] = {
        {"/home/ann/shows/act1.lmr", "/home/ann/My Shows", "Cue List", "/home/ann/shows/act1 - Cue List.pdf"},
        {"/home/ann/shows/Act.Two.LMR", "/x", "Show Overview", "/home/ann/shows/Act.Two - Show Overview.pdf"},
        {"/home/ann/shows/act1.bak", "/x", "Patches", "/home/ann/shows/act1.bak - Patches.pdf"},
        {"", "/home/ann/My Shows", "Cue Sheet", "/home/ann/My Shows/Untitled - Cue Sheet.pdf"},
        {"", "", "Cue Sheet", "Untitled - Cue Sheet.pdf"},
        {"/srv/Größe/Übung.lmr", "", "Effects", "/srv/Größe/Übung - Effects.pdf"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ReportPdfPath(c.showFile, c.showsFolder, c.report), c.path) << c.showFile;
    EXPECT_EQ(ShowFolderOf("/home/ann/shows/act1.lmr", "/y"), "/home/ann/shows");
    EXPECT_EQ(ShowFolderOf("", "/home/ann/My Shows"), "/home/ann/My Shows");
    EXPECT_EQ(ReportShowName("/a/b/act1.lmr"), "act1");
    EXPECT_EQ(ReportShowName(""), "Untitled");
}

} // namespace
} // namespace lumora
