#pragma once

// File > Merge From Show...: the source (a show file, a diskette image or the diskette in
// drive A), what to take from it and what wins on the left, and beside it the preview of
// every change the merge will make. OK hands the planned merge to the caller, which
// applies it as one change of the show; Cancel changes nothing.

#include "merge/ShowMerge.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QTreeView;

namespace lumora {

class TDiffTreeModel;

inline constexpr const char* kMergeFromShowMenu = "Merge From Show...";
inline constexpr const char* kMergeCaption = "Merge From Show";

// A source as read, with the name the window shows; nothing when reading was cancelled or
// failed (the reader has told the user why).
struct TNamedSource {
    TShowSource source;
    QString name;
};
using TSourceReader = std::function<std::optional<TNamedSource>()>;

class TfmMerge final : public QDialog {
    Q_OBJECT

public:
    // The show and notes to merge into (they must outlive the window; they are not changed
    // here), and how its two buttons read a source: through the Open dialog, or from drive A.
    TfmMerge(const TShow& show, const std::string& notes, TSourceReader readFile, TSourceReader readDrive,
             QWidget* parent = nullptr);
    ~TfmMerge() override;

    // ---- The source: kinds it does not hold cannot be chosen
    void setSource(TShowSource source, const QString& name);

    // ---- The choice as the controls hold it
    TMergeChoice choice() const;

    // ---- The preview (brought up to date at once; the controls update it on their own)
    void refreshPreview();
    const std::optional<TMergePlan>& plan() const { return m_plan; }
    TDiffTreeModel& changesModel() { return *m_model; }

    // The plan OK was pressed on.
    TMergePlan takePlan() { return std::move(*m_plan); }

private:
    // Controls enabled only while what they belong to is chosen.
    struct TFollower {
        std::vector<QWidget*> widgets;
        std::function<bool()> enabled;
    };

    void addRange(QGridLayout* grid, int row, QCheckBox* check, const char* name, const QString& spoken, int first,
                  int last);
    QCheckBox* addCheck(const char* objectName, const QString& text, int section);
    bool chosen(const QCheckBox* check) const;
    void updateEnabling();
    void readSource(const TSourceReader& reader);
    void schedulePreview();
    std::optional<TMergeRange> rangeOf(const char* name) const;

    const TShow& m_show;
    const std::string& m_notes;
    TSourceReader m_readFile, m_readDrive;
    std::optional<TShowSource> m_source;
    std::optional<TMergePlan> m_plan;
    std::vector<std::pair<QCheckBox*, int>> m_sections; // each kind's box and the section it needs
    QLabel* m_lblSource;

    QCheckBox *m_cbCues, *m_cbSubs, *m_cbEffects, *m_cbMacros, *m_cbPatch1, *m_cbPatch2, *m_cbProfiles;
    QCheckBox *m_cbQvTypes, *m_cbQvDevices, *m_cbQvActions, *m_cbQvPositions, *m_cbNotes, *m_cbWholePage;
    std::vector<TFollower> m_follows;
    std::vector<QWidget*> m_tabOrder; // the controls in the order Tab goes through them
    QDoubleSpinBox *m_spbCueFrom, *m_spbCueTo, *m_spbRenumberAfter;
    QRadioButton *m_rbReplace, *m_rbKeep, *m_rbRenumber;
    QLabel *m_lblSummary, *m_lblError, *m_lblRemarks;
    TDiffTreeModel* m_model;
    QTreeView* m_tree;
    QListWidget* m_lstRemarks;
    QPushButton *m_btnOK, *m_btnCancel;
    QTimer* m_previewTimer;
};

} // namespace lumora
