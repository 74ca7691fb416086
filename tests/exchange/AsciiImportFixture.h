#pragma once

// What the USITT ASCII tests share: a text read and taken into a show, with its report.

#include "exchange/UsittAscii.h"
#include "show/Sections.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::test {

inline std::unique_ptr<TShowImage> Compiled(const TShow& show)
{
    auto image = std::make_unique<TShowImage>();
    TPresenceFlags all;
    all.fill(1);
    CompileSections(show, *image, all);
    return image;
}

struct TImported {
    std::unique_ptr<TShow> show = std::make_unique<TShow>();
    std::vector<TAsciiNote> notes;
    TAsciiCounts counts;
    std::string report;
};

inline TImported Import(std::string_view text, TAsciiImportOptions options, const TShow* into = nullptr)
{
    TImported r;
    if (into != nullptr)
        *r.show = *into;
    TAsciiFile file = ReadUsittAscii(text);
    r.notes = file.notes;
    r.counts = file.counts;
    ApplyUsittAscii(*r.show, file, options, r.notes, r.counts);
    r.report = AsciiReportText(r.notes, r.counts);
    return r;
}

inline TImported Import(std::string_view text, TAsciiTarget target = TAsciiTarget::NewShow, const TShow* into = nullptr)
{
    return Import(text, TAsciiImportOptions{target}, into);
}

// A file of the body's lines between IDENT and ENDDATA.
inline std::string File(std::string_view body)
{
    return "IDENT 3:0\r\n" + std::string(body) + "ENDDATA\r\n";
}

} // namespace lumora::test
