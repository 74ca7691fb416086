#pragma once

// What every report dialog of the program has in common: it is made once by the main
// window and opened from the Print menu with its default selection; its choices (choice
// buttons, number entries, the channel limit) are checked by the report's own rules in
// the core; Print writes the report's data file and previews the report, Close closes.
// The dialog adds its own controls and rules. A dialog an editor opens for the item it
// shows has a "Current ..." choice, usable only then.

#include "print/ReportDescription.h"
#include "print/ReportFiles.h"
#include "show/EditorState.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <initializer_list>
#include <string>

class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumora {

// "Print channels up through" with its check box and number box, in one line; the box
// and its label are usable only while the check box is checked.
struct TChannelChoice {
    QCheckBox* cbChan;
    QLabel* lblChan;
    QLineEdit* edtChan;
    QHBoxLayout* line;
};

class TReportDialog : public QDialog {
    Q_OBJECT

public:
    // The Print menu's entry: the default selection, then the dialog, modally.
    int exec() override;

    // An editor's Print: the "Current ..." choice usable and chosen, for item.
    int openForCurrent(int item);

    // ---- Events
    // Checks the choices, writes the data file and previews the report.
    virtual TReportOutcome btnPrintClick() = 0;

protected:
    // folder: where the data file goes (the editor's report folder when nullptr).
    TReportDialog(TEditorState& state, QWidget* parent, IReportFolder* folder, const char* objectName,
                  const char* title);

    // Sets the controls to the selection the dialog starts from on every opening; here,
    // the "Current ..." choice unusable, where the dialog has one.
    virtual void setDefaultSelection();

    // ---- Parts
    // A choice button of the dialog's one group of choices.
    QRadioButton* addChoice(const char* name, const QString& text);
    // The "Current ..." choice (m_rbCurrent); m_rbOtherwise names the choice made while it
    // is unusable.
    QRadioButton* addCurrentChoice(const QString& text);
    // The "Current ..." choice usable and chosen (current), or unusable with m_rbOtherwise
    // chosen; either way the entries of m_emptiedWithMode are emptied.
    void setCurrentMode(bool current);
    // True when the "Current ..." choice is made while it is usable.
    bool currentChosen() const;
    // Of three choices, the mode made: current (currentChosen), range (rangeChoice checked),
    // otherwise.
    template <typename TMode>
    TMode chosenMode(const QRadioButton* rangeChoice, TMode current, TMode range, TMode otherwise) const
    {
        return currentChosen() ? current : isChecked(rangeChoice) ? range : otherwise;
    }
    // A number entry; label, when given, is its caption and names it for a screen reader.
    QLineEdit* addEntry(const char* name, QLabel* label = nullptr, int width = 60);
    // The channel limit: checked and channels as it starts.
    TChannelChoice addChannelChoice(bool checked, const QString& channels);
    // Print (the default) and Close, in one line: Print calls btnPrintClick, Close
    // closes.
    QHBoxLayout* addButtons();
    // The widgets side by side, then room to spare.
    static QHBoxLayout* lineOf(std::initializer_list<QWidget*> widgets);

    // ---- The write-then-preview step
    // write makes the report's data file at path (an empty path when the report folder
    // cannot be had: the write then fails); a refusal or a failed write stops, a written
    // file is read, laid out and previewed. An error the write raises is shown as the
    // general error handler shows it, and counts as a refusal.
    TReportOutcome writeThenPreview(const TReportDescription& report,
                                    const std::function<TReportOutcome(const std::string&)>& write);

    TEditorState& m_state;
    IReportFolder* m_folder;
    QButtonGroup* m_choices = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnClose = nullptr;
    QRadioButton* m_rbCurrent = nullptr;
    QRadioButton* m_rbOtherwise = nullptr;
    QList<QLineEdit*> m_emptiedWithMode;
    int m_current = 0; // the item openForCurrent was given

private:
    // For chosenMode, which sees QRadioButton only declared.
    static bool isChecked(const QRadioButton* choice);
};

// A report without choices: opening it prints at once.
class TReportAtOnce : public TReportDialog {
    Q_OBJECT

public:
    // The menu command opens the report with exec(): it prints, shows nothing else of its
    // own, and returns at once.
    int exec() override;
    // Writes the data file from the show and previews the report.
    TReportOutcome btnPrintClick() override;

protected:
    TReportAtOnce(TEditorState& state, QWidget* parent, IReportFolder* folder, const char* objectName,
                  const TReportDescription& report, std::function<TReportOutcome(const std::string&)> write);

private:
    const TReportDescription& m_report;
    std::function<TReportOutcome(const std::string&)> m_write;
};

} // namespace lumora
