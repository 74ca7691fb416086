#pragma once

// File > Import Cue List...: the preview of a stage manager's cue list read from a
// spreadsheet's CSV or tab-separated file. It shows every change the import will make
// (as Merge's preview lists them), the rows and columns not taken and why, and, for a
// sheet without a header it recognises, lets the user say which column is what. OK hands
// the plan to the caller, which applies it as one step of the show's history; Cancel
// changes nothing.

#include "exchange/CueSheetPreview.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace lumora {

class TDiffTreeModel;

inline constexpr const char* kCueSheetImportTitle = "Import Cue List";
inline constexpr const char* kCueSheetExportTitle = "Export Cue List";
inline constexpr const char* kCueSheetOpenFilter = "Spreadsheet Text (*.csv *.tsv *.txt);;All Files (*)";
inline constexpr const char* kCueSheetSaveFilter = "CSV Files (*.csv);;All Files (*)";

class TfmCueSheetImport final : public QDialog {
    Q_OBJECT

public:
    // The file is read at once; a file that is no spreadsheet's text leaves refusal() set.
    // The show is only read, here and on every change of the columns chosen.
    TfmCueSheetImport(const TShow& show, const std::string& path, QWidget* parent = nullptr);
    ~TfmCueSheetImport() override;

    // Why the file cannot be imported at all (empty when it can).
    const std::string& refusal() const { return m_refusal; }
    // The plan OK was pressed on.
    TCueSheetPlan takePlan() { return m_preview->takePlan(); }

private:
    void chooseColumn(int column, int index);
    void refresh();

    const TShow& m_show;
    std::string m_refusal;
    std::unique_ptr<TCueSheetPreview> m_preview; // none when the file could not be read
    std::vector<QComboBox*> m_columnBoxes;       // one per column of the sheet, when the user chooses them

    QLabel* m_lblSource = nullptr;
    QGroupBox* m_grpColumns = nullptr;
    QLabel* m_lblSummary = nullptr;
    TDiffTreeModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    QLabel* m_lblRows = nullptr;
    QListWidget* m_lstRows = nullptr;
    QLabel* m_lblColumns = nullptr;
    QListWidget* m_lstColumns = nullptr;
    QLabel* m_lblRemarks = nullptr;
    QListWidget* m_lstRemarks = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

} // namespace lumora
