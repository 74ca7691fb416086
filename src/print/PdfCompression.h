#pragma once

// How hard the PDF writer compresses while a report is saved as a PDF.
//
// Qt's PDF writer has no setting for it: it compresses every page at zlib's default level.
// A report page is thousands of short, nearly identical lines (a glyph and its offset
// each), and at that level zlib spends most of its time looking for ever longer matches
// in them: 40 % of the time of a large report's PDF. At level 2 the submaster levels
// report's PDF takes two thirds of the time, for a file about a quarter larger.

namespace lumora {

// While one is alive, the PDF writer on this thread compresses at the given zlib level
// (saving a report as a PDF, printing one).
// Where the platform gives no way to choose (see PdfCompression.cpp), it changes nothing.
class TPdfCompressionLevel final {
public:
    explicit TPdfCompressionLevel(int level);
    ~TPdfCompressionLevel();
    TPdfCompressionLevel(const TPdfCompressionLevel&) = delete;
    TPdfCompressionLevel& operator=(const TPdfCompressionLevel&) = delete;

    // Whether the writer does follow the level here (false: it keeps zlib's default).
    static bool supported();

private:
    int m_previous;
};

inline constexpr int kReportPdfCompressionLevel = 2;

} // namespace lumora
