#pragma once

// The tracking editor: the whole show as one sheet, a row per cue and a column per
// channel after the cue number and type, which stay in view when the sheet scrolls
// sideways. The rules live in TTrackSheet; this window draws the sheet and hands it what
// the user does, redrawing only what a change can have touched (one channel from the
// changed cue down, one row, or everything after an insert or delete).
//
// The main window makes it once, hidden, and opens it with exec() (View > Track, the
// toolbar button and the large button). It shows "Loading Track Screen - Please Wait ..."
// before exec(); the window hides that line through the user interface once the sheet is
// filled.

#include "cues/TrackSheet.h"
#include "show/EditorState.h"
#include "widgets/SheetWindow.h"

#include <QColor>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QPushButton;

namespace lumora {

class TCueDialogs;
class TGrid;
class TfmInputLevel2;
class TfmInsertQ;

class TfmTrack final : public TSheetWindow<TTrackSheet> {
    Q_OBJECT

public:
    TfmTrack(TEditorState& state, TCueDialogs& dialogs, QWidget* parent = nullptr);
    ~TfmTrack() override;

    // ---- Commands (menu and buttons)
    void insertCue();
    void deleteCue();

protected:
    // Every opening fills the sheet from the show's cue list.
    void showEvent(QShowEvent* event) override;

private:
    class TCells;

    void buildWidgets();
    void openSheet();
    void fillSheet();
    void showEnabled();

    void levelEdited(int row, int column, const QString& text);
    void typeChosen(int row, int column, int item, const QString& text);
    void gridClicked(int row, int column, Qt::KeyboardModifiers modifiers);
    void gridRightReleased();
    // Redraws the cells of one cue's channels start..end (a highlight that came or went).
    void redrawRange(int cue, int start, int end);

    std::unique_ptr<TCells> m_cells;

    QCheckBox* m_cueCheckBox = nullptr;
    QPushButton* m_insertButton = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QAction* m_mnuInsert = nullptr;
    QAction* m_mnuDelete = nullptr;
    TfmInsertQ& m_insertQ;
    TfmInputLevel2& m_inputLevel;
};

} // namespace lumora
