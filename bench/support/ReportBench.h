#pragma once

// What the report benchmarks share: a file of their own in the temporary folder, and the
// PDF of a laid-out report measured.

#include "print/ReportEngine.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace lumora::bench {

// A file of this process in the temporary folder: PREFIX-PID.EXTENSION.
inline std::string TempFile(const std::string& prefix, const char* extension)
{
    return (std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + extension)).string();
}

// The report saved as a PDF an iteration; the counter bytes is the PDF's size.
inline void MeasureReportPdf(benchmark::State& state, const TReportDocument& doc, const std::string& prefix)
{
    const QString pdf = QString::fromStdString(TempFile(prefix, ".pdf"));
    for (auto _ : state)
        if (!SaveReportPdf(doc, pdf))
            state.SkipWithError("PDF not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf.toStdString()));
    std::filesystem::remove(pdf.toStdString());
}

} // namespace lumora::bench
