#pragma once

// The profile report (Print > Profiles, and File > Print in the profile editor): the
// "Print Profiles" dialog chooses all profiles, a From/To range or the profile the editor
// shows; each chosen profile is printed on a page of its own as a 16 by 16 table of its
// curve. The records go to the report engine from memory: this report writes no file.

#include "patch/PatchReports.h"
#include "print/ReportDialog.h"
#include "show/EditorState.h"

namespace lumora {

inline constexpr const char* kProfileDialogTitle = "Print Profiles";

// ---- The report's columns and page

TReportDataSource ProfilesDataSource();
TReportLayout ProfilesLayout();
// Read from memory: it names no data file.
extern const TReportDescription kProfilesReport;

// ---- The dialog

class TrptProfiles final : public TReportDialog {
    Q_OBJECT

public:
    explicit TrptProfiles(TEditorState& state, QWidget* parent = nullptr);

    // ---- Events
    // The profile editor's File > Print (openForCurrent): "Current Profile" usable and
    // chosen.
    TReportOutcome btnPrintClick() override;

protected:
    // All profiles, both entries empty, "Current Profile" unusable.
    void setDefaultSelection() override;

private:
    QRadioButton* m_rbRange = nullptr;
    QLineEdit* m_edtFrom = nullptr;
    QLineEdit* m_edtTo = nullptr;
};

} // namespace lumora
