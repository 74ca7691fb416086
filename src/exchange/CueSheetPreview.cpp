/*
 * Reads a cue spreadsheet's bytes once and keeps three things from it: the sheet, or the error
 * text when it cannot be read; the layout the header gives; and the layout as taken, with the
 * user's column choices. When no header is found, setColumn rebuilds the taken layout from those
 * choices. refresh replans the import against the show as it is now, and only when some column is
 * the Cue column. A read failure leaves the sheet and both layouts empty, so width() is 0 and no
 * plan is ever made.
 */
#include "exchange/CueSheetPreview.h"

#include "show/LumoraError.h"

namespace lumora {

TCueSheetPreview::TCueSheetPreview(std::string_view bytes)
{
    try {
        m_sheet = ReadSpreadsheetText(bytes);
    } catch (const ELumoraError& e) {
        // The refusal is the error's message, followed by its detail on a new line when there is
        // any detail.
        m_refusal = std::string(e.what()) + (e.detail().empty() ? "" : "\n" + e.detail());
        return;
    }
    m_found = FindCueSheetLayout(m_sheet);
    // Both layouts and the choices start as the header gave them. Without a header, every column
    // is None, so no plan exists until the user picks a Cue column.
    m_layout = m_found;
    m_chosen = m_found.columns;
}

std::string TCueSheetPreview::sourceText() const
{
    std::string text = std::string(SpreadsheetEncodingName(m_sheet.encoding)) + ", " +
                       std::string(SpreadsheetSeparatorName(m_sheet.separator)) + "-separated, ";
    return text + (m_found.header ? "header on line " + std::to_string(m_found.headerLine)
                                  : std::string("no header recognised"));
}

void TCueSheetPreview::setColumn(int column, TCueSheetColumn what)
{
    if (!choosesColumns() || column < 1 || column > width())
        return;
    m_chosen[static_cast<std::size_t>(column - 1)] = what;
    // firstRow is left at 0 here: a sheet whose columns the user chooses has no header, so every
    // row is a cue row.
    m_layout = CueSheetLayoutOf(m_sheet, m_chosen);
}

std::string TCueSheetPreview::sample(int column) const
{
    constexpr int kSamples = 3;
    std::string text;
    int taken = 0;
    for (std::size_t r = m_layout.firstRow; r < m_sheet.rows.size() && taken < kSamples; ++r) {
        const auto& cells = m_sheet.rows[r].cells;
        if (column < 1 || static_cast<std::size_t>(column) > cells.size() || cells[column - 1].empty())
            continue;
        std::string cell = cells[column - 1];
        // A cell longer than 24 bytes is cut. If byte 24 is a UTF-8 continuation byte (10xxxxxx),
        // the cut steps back to where that character begins. For example, a two-byte character
        // starting at byte 23 moves the cut to 23.
        if (cell.size() > 24) { // cut where a character begins
            std::size_t cut = 24;
            while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80)
                --cut;
            cell = cell.substr(0, cut) + "...";
        }
        for (char& c : cell)
            if (c == '\n')
                c = ' ';
        text += (taken++ == 0 ? "" : ", ") + cell;
    }
    return text;
}

void TCueSheetPreview::refresh(const TShow& show)
{
    // The old plan is dropped first, so removing the Cue column leaves plan() empty rather than
    // showing a plan that no longer applies.
    m_plan.reset();
    if (m_refusal.empty() && m_layout.hasCueColumn())
        m_plan = PlanCueSheetImport(show, m_sheet, m_layout);
}

} // namespace lumora
