#pragma once

// The exchange windows: the preview of a USITT ASCII import (what it takes and what it
// skips, into the open show or as a new show) and the File menu's USITT ASCII commands.
// The paperwork lists are in PaperworkWindow.h.

#include "exchange/Paperwork.h"
#include "exchange/UsittAscii.h"
#include "print/ReportData.h"
#include "print/ReportLayout.h"
#include "show/EditorState.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lumora {

class TfmMain;

inline constexpr const char* kAsciiImportTitle = "Import USITT ASCII";
inline constexpr const char* kAsciiExportTitle = "Export USITT ASCII";
inline constexpr const char* kAsciiFilter = "USITT ASCII Files (*.asc *.txt);;All Files (*)";
inline constexpr const char* kAsciiMenuText = "USITT ASCII...";
inline constexpr const char* kAsciiImportStep = "Import USITT ASCII"; // the step in the show's history

// ---- The import preview

class TfmAsciiImport final : public QDialog {
    Q_OBJECT

public:
    // The file is read at once; a file that is not USITT ASCII leaves refusal() set.
    TfmAsciiImport(TEditorState& state, const std::string& path, QWidget* parent = nullptr);
    ~TfmAsciiImport() override;

    // Why the file cannot be imported at all (empty when it can).
    const std::string& refusal() const { return m_refusal; }
    TAsciiTarget target() const;
    // The report as the dialog shows it (notes then the counts line).
    std::string reportText() const { return AsciiReportText(m_notes, m_counts); }

    // Takes the file into the show as chosen: one change of the show.
    void apply();

private:
    void refresh(); // the notes and counts for the target chosen

    TEditorState& m_state;
    std::string m_refusal;
    std::unique_ptr<TAsciiFile> m_file;
    std::vector<TAsciiNote> m_notes;
    TAsciiCounts m_counts;

    QLabel* m_lblSource = nullptr;
    QRadioButton* m_rbOpenShow = nullptr;
    QRadioButton* m_rbNewShow = nullptr;
    QTableWidget* m_tblCounts = nullptr;
    QListWidget* m_lstNotes = nullptr;
    QLabel* m_lblSummary = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

// ---- File menu commands

// File > Export > USITT ASCII...: the Save dialog, then the show as text.
void ExportUsittAsciiCommand(TfmMain& main);
// File > Import > USITT ASCII...: the Open dialog, the preview, then the import on OK.
void ImportUsittAsciiCommand(TfmMain& main);

} // namespace lumora
