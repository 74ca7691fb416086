#pragma once

// The exchange windows: the preview of a USITT ASCII import (what it takes and what it
// skips, into the open show or as a new show) and the File menu's USITT ASCII and cue
// list commands.
// The paperwork lists are in PaperworkWindow.h.

#include "exchange/AsciiPreview.h"
#include "exchange/Paperwork.h"
#include "exchange/UsittAscii.h"
#include "print/ReportData.h"
#include "print/ReportLayout.h"
#include "show/EditorState.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lumora {

class IShellDialogs;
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
    // The file is read at once; a file that is not USITT ASCII leaves refusal() set. The
    // report is saved through dialogs' Save dialog, starting in folder.
    TfmAsciiImport(TEditorState& state, const std::string& path, QWidget* parent = nullptr,
                   IShellDialogs* dialogs = nullptr, QString folder = {});
    ~TfmAsciiImport() override;

    // Why the file cannot be imported at all (empty when it can).
    const std::string& refusal() const { return m_refusal; }
    TAsciiTarget target() const;
    // The report as the dialog shows it (notes then the counts line).
    std::string reportText() const;

    // Takes the file into the show as chosen: one change of the show.
    void apply();

private:
    void refresh(); // the counts and decisions for the target and cue list chosen
    void showDecisions();
    void saveReport();

    TEditorState& m_state;
    IShellDialogs* m_dialogs;
    QString m_folder;
    std::string m_refusal;
    std::unique_ptr<TAsciiPreview> m_preview;

    QLabel* m_lblSource = nullptr;
    QRadioButton* m_rbOpenShow = nullptr;
    QRadioButton* m_rbNewShow = nullptr;
    QLabel* m_lblCueList = nullptr;
    QComboBox* m_cbCueList = nullptr;
    QTableWidget* m_tblCounts = nullptr;
    QCheckBox* m_chkNotTaken = nullptr;
    QListWidget* m_lstNotes = nullptr;
    QLabel* m_lblSummary = nullptr;
    QPushButton* m_btnSaveReport = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

// ---- File menu commands

// File > Export > USITT ASCII...: the export's choices, the Save dialog, then the show as text.
void ExportUsittAsciiCommand(TfmMain& main);
// File > Import > USITT ASCII...: the Open dialog, the preview, then the import on OK.
void ImportUsittAsciiCommand(TfmMain& main);
// File > Export Cue List...: the Save dialog, then the cue list as a spreadsheet's CSV.
void ExportCueSheetCommand(TfmMain& main);
// File > Import Cue List...: the Open dialog, the preview (exchange/CueSheetWindow.h), then
// the import on OK as one step of the show's history.
void ImportCueSheetCommand(TfmMain& main);

} // namespace lumora
