#pragma once

// What the Import Cue List preview does, apart from its widgets: the sheet read from its
// file (or why it cannot be), where it says which column is what (its header, or the
// user's choice when it has none), and the plan of the import into the show as it is now.

#include "exchange/CueSpreadsheet.h"

#include <optional>
#include <string>
#include <vector>

namespace lumora {

class TCueSheetPreview final {
public:
    // Reads the file's bytes; a file that is no spreadsheet's text leaves refusal() set.
    explicit TCueSheetPreview(std::string_view bytes);

    // Why the file cannot be imported at all (empty when it can).
    const std::string& refusal() const { return m_refusal; }
    const TSpreadsheetText& sheet() const { return m_sheet; }
    // "UTF-8 with BOM, semicolon-separated, header on line 3"
    std::string sourceText() const;

    // ---- Which column is what
    // True when no header was recognised: the user chooses the columns.
    bool choosesColumns() const { return !m_found.header; }
    int width() const { return CueSheetWidth(m_sheet); }
    // As the user chose them; a kind chosen for two columns is taken in the first (the other
    // is listed as not taken).
    const std::vector<TCueSheetColumn>& columns() const { return m_chosen; }
    void setColumn(int column, TCueSheetColumn what); // column from 1
    // The first cells of a column that hold something, for the user to know it by: "12, 13, 13.5".
    std::string sample(int column) const;

    // ---- The plan, for the show as it is now (nothing while no column is the Cue column)
    void refresh(const TShow& show);
    const std::optional<TCueSheetPlan>& plan() const { return m_plan; }
    TCueSheetPlan takePlan() { return std::move(*m_plan); }

private:
    std::string m_refusal;
    TSpreadsheetText m_sheet;
    TCueSheetLayout m_found;  // as the sheet's header gives it
    TCueSheetLayout m_layout; // as it is taken
    std::vector<TCueSheetColumn> m_chosen;
    std::optional<TCueSheetPlan> m_plan;
};

} // namespace lumora
