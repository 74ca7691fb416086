/*
 * Shows the tracking window: a TGrid over a TTrackSheet. TCells answers the grid's text and colour
 * queries, and a painter draws the level cells straight from the sheet. buildWidgets adds the
 * menus, grid, Cue Only checkbox and buttons, and wires each grid signal to a handler. Each
 * handler passes row + 1 as the cue and the column's channel to the sheet, then refreshes only
 * what that change can reach. Each opening by the program reloads the sheet; inserts, deletes and
 * undo rebuild the row count through fillSheet, and showEnabled keeps Delete and the undo items in
 * step with the cue count.
 */
#include "cues/Track.h"

#include "cues/CueDialogs.h"
#include "cues/InputLev2.h"
#include "cues/InsertQ.h"
#include "show/LumoraError.h"
#include "widgets/Grid.h"
#include "widgets/GridColumns.h"
#include "widgets/GridDelegate.h"
#include "widgets/LevelPainter.h"
#include "widgets/ThemeQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStaticText>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace lumora {

namespace {

// Fixed widths for the cue and type columns, which fillSheet sets again after every row change.
constexpr int kCueWidth = 48;
constexpr int kTypeWidth = 124;

// The names are listed in code order from kCuePreset to kCueMultipart, which is the same order as
// the Insert Cue dialog's list.
QStringList TypeNames()
{
    QStringList names;
    for (int code = kCuePreset; code <= kCueMultipart; ++code)
        names << TextToQt(CueTypeName(code));
    return names;
}

} // namespace

// The sheet's cells, worked out from the working copy as they are drawn.
class TfmTrack::TCells final : public IGridSource {
public:
    explicit TCells(const TTrackSheet& sheet) : m_sheet(sheet) {}

    QString cellText(int row, int column) const override
    {
        // Grid rows count from 0, while cue numbers in the sheet count from 1.
        const int cue = row + 1;
        if (column == kTrackCueColumn)
            return TextToQt(m_sheet.cueText(cue));
        if (column == kTrackTypeColumn)
            return TextToQt(m_sheet.typeText(cue));
        const int channel = TrackColumnChannel(column);
        // A channel of 0 marks the cue and type columns. Rows past the last cue have no level.
        if (channel == 0 || cue > m_sheet.count())
            return {};
        // An entry the sheet could not read as a level is shown exactly as it was typed.
        if (const std::string* kept = m_sheet.entryKept(cue, channel))
            return TextToQt(*kept);
        const int shown = m_sheet.levelShown(cue, channel);
        // A negative level means the channel has no level in this cue, so the cell stays empty.
        return shown < 0 ? QString() : NumberText(shown);
    }
    QColor cellFontColour(int row, int column) const override
    {
        const int channel = TrackColumnChannel(column);
        if (channel == 0 || row >= m_sheet.count())
            return {};
        return ThemeColour(m_sheet.levelTracked(row + 1, channel) ? TThemeColour::TrackedLevel
                                                                  : TThemeColour::HardLevel);
    }
    QColor cellBackground(int row, int column) const override
    {
        const int channel = TrackColumnChannel(column);
        return channel != 0 && m_sheet.highlighted(row + 1, channel) ? ThemeColour(TThemeColour::Selected) : QColor();
    }

private:
    const TTrackSheet& m_sheet;
};

TfmTrack::TfmTrack(TEditorState& state, TCueDialogs& dialogs, QWidget* parent)
    : TSheetWindow(state, parent, "fmTrack", kTrackCaption, kTrackHelpTopic, true),
      m_cells(std::make_unique<TCells>(m_sheet)), m_insertQ(dialogs.insertQ()), m_inputLevel(dialogs.inputLevel())
{
    buildWidgets();
    resize(1000, 640);
}

TfmTrack::~TfmTrack() = default; // where the cells are known

// ---- Building

void TfmTrack::buildWidgets()
{
    m_mnuInsert = addFileItem("mnuInsert", tr("&Insert Cue"), &TfmTrack::insertCue);
    m_mnuDelete = addFileItem("mnuDelete", tr("&Delete Cue"), &TfmTrack::deleteCue);
    // The first callback commits a pending edit before each undo or redo. The second rebuilds the
    // rows and redraws everything, because a restored copy can have a different number of cues.
    addSheetUndoItems(
        m_sheet, [this] { m_grid->commitEdit(); },
        [this] {
            fillSheet();
            showEnabled();
            m_grid->refreshAll();
        });
    finishMenus(tr("&Close"));

    // The sheet: its columns are fixed, only the number of rows follows the cues.
    m_grid = new TGrid(this);
    m_grid->setObjectName(QStringLiteral("tsGrid1"));
    m_grid->setAccessibleName(tr("Cues and channel levels"));
    m_grid->setSource(m_cells.get());
    // No rows are shown until openSheet fills the sheet on the first showing.
    m_grid->setDimensions(0, kTrackColumnCount);
    m_grid->setHeadings(Qt::Horizontal, LevelSheetHeadings({tr("Cue"), tr("Type")}, kChannels));
    m_grid->setHeadings(Qt::Vertical, {});
    m_grid->setColumnReadOnly(kTrackCueColumn);
    m_grid->setColumnList(kTrackTypeColumn, TypeNames());
    m_grid->setColumnAlignment(kTrackTypeColumn, Qt::AlignLeft | Qt::AlignVCenter);
    // The level cells are drawn straight from the sheet: the style's general item drawing
    // lays out every text afresh, several times too slow for a screenful of a
    // thousand-cue sheet.
    SetUpLevelSheet(
        *m_grid, kTrackFirstLevelColumn, TThemeColour::LevelRow, [this](int row, int column, TLevelLook& look) {
            const int cue = row + 1;
            const int channel = TrackColumnChannel(column);
            // Cells outside the channel columns or past the last cue get no drawn level look.
            if (channel == 0 || cue > m_sheet.count())
                return false;
            // A selected tracked level keeps a red that reads on the selection's blue.
            const bool selected = m_sheet.highlighted(cue, channel), tracked = m_sheet.levelTracked(cue, channel);
            look.fill = ThemeColour(selected ? TThemeColour::Selected : TThemeColour::LevelRow);
            look.pen = ThemeColour(selected ? (tracked ? TThemeColour::SelectedTracked : TThemeColour::SelectedHard)
                                            : (tracked ? TThemeColour::TrackedLevel : TThemeColour::HardLevel));
            // As in TCells, kept text takes the place of the level.
            if (const std::string* kept = m_sheet.entryKept(cue, channel))
                look.text = TextToQt(*kept);
            else
                look.percent = m_sheet.levelShown(cue, channel);
            return true;
        });

    connect(m_grid, &TGrid::cellEdited, this, &TfmTrack::levelEdited);
    connect(m_grid, &TGrid::listChosen, this, &TfmTrack::typeChosen);
    connect(m_grid, &TGrid::cellClicked, this, &TfmTrack::gridClicked);
    // Moving with the keys chooses as a click does, so the highlight stays at the cursor:
    // Shift along the selected row extends the selection, any other move starts it anew.
    connect(m_grid, &TGrid::cursorMoved, this, [this](int row, int column, Qt::KeyboardModifiers modifiers) {
        // Shift extends only while the cursor stays in the selected cue's row. This matches
        // TTrackSheet::click, which ignores Shift on another cue.
        const bool extend = (modifiers & Qt::ShiftModifier) && row + 1 == m_sheet.selectedCue();
        gridClicked(row, column, extend ? Qt::ShiftModifier : Qt::NoModifier);
    });
    connect(m_grid, &TGrid::rightButtonReleased, this, &TfmTrack::gridRightReleased);

    // Below the sheet
    m_cueCheckBox = new QCheckBox(tr("Cue Only Mode"), this);
    m_cueCheckBox->setObjectName(QStringLiteral("CueCheckBox"));
    // The checkbox only forwards to the sheet. openSheet blocks its signal while unchecking it.
    connect(m_cueCheckBox, &QCheckBox::toggled, this, [this](bool on) { m_sheet.setCueOnlyMode(on); });
    m_insertButton = addButton("InsertButton", tr("&Insert Cue"), &TfmTrack::insertCue);
    m_btnDelete = addButton("btnDelete", tr("Delete Cue"), &TfmTrack::deleteCue);
    layOut(m_grid, m_cueCheckBox, {m_insertButton, m_btnDelete});
}

// ---- Opening

void TfmTrack::showEvent(QShowEvent* event)
{
    // Restores from the window system keep the sheet as it is; only an opening by the program
    // reloads it.
    if (!event->spontaneous())
        openSheet();
    QDialog::showEvent(event);
}

void TfmTrack::openSheet()
{
    {
        // The busy cursor lasts only for this block, so it is restored before the status line is
        // hidden.
        const TBusyCursor busy(m_state.ui());
        m_sheet.open();
        // The blocker keeps the reset from calling setCueOnlyMode again, since open already turned
        // cue-only mode off on the working list.
        const QSignalBlocker quiet(m_cueCheckBox);
        m_cueCheckBox->setChecked(false);
        fillSheet();
        if (m_sheet.count() > 0) {
            // The cell cursor starts where the selection does: channel 2 of the first cue.
            m_grid->setCurrentIndex(m_grid->gridModel().index(0, TrackChannelColumn(2)));
            m_grid->scrollToTop();
            m_grid->horizontalScrollBar()->setValue(0);
        }
        showEnabled();
    }
    m_state.ui().hideStatus(); // "Loading Track Screen - Please Wait ..."
}

void TfmTrack::fillSheet()
{
    // Only the row count changes; every column stays as buildWidgets made it.
    m_grid->setDimensions(m_sheet.count(), kTrackColumnCount);
    // A new number of rows resets the header sections to their default size.
    m_grid->setColumnWidth(kTrackCueColumn, kCueWidth);
    m_grid->setColumnWidth(kTrackTypeColumn, kTypeWidth);
}

void TfmTrack::showEnabled()
{
    const bool any = m_sheet.count() > 0;
    m_btnDelete->setEnabled(any);
    m_mnuDelete->setEnabled(any);
    updateUndoItems();
}

// ---- The sheet

void TfmTrack::levelEdited(int row, int column, const QString& text)
{
    const int channel = TrackColumnChannel(column);
    if (channel == 0)
        return;
    // The row is passed as cue row + 1, and the text is narrowed to Latin-1 for the sheet.
    m_sheet.applyLevelText(row + 1, channel, text.toLatin1().toStdString());
    // Tracking can have changed this channel in any cue below.
    m_grid->refreshColumn(column, row);
    updateUndoItems();
}

void TfmTrack::typeChosen(int row, int column, int item, const QString& text)
{
    if (column != kTrackTypeColumn)
        return;
    try {
        // A list item's index is used directly as the type code. Typed text is looked up by name,
        // which can throw. The row is redrawn in every case, so it shows the sheet's actual type.
        const int code = item >= 0 ? item : CueTypeFromName(text.toLatin1().toStdString());
        m_sheet.chooseType(row + 1, code);
    } catch (const ELumoraError& e) {
        m_state.ui().error(e.what());
    }
    m_grid->refreshRow(row);
}

void TfmTrack::redrawRange(int cue, int start, int end)
{
    // A cue or start of 0 means there is no selection, so there is nothing to redraw.
    if (cue >= 1 && start >= 1)
        m_grid->refreshCells(cue - 1, TrackChannelColumn(start), cue - 1, TrackChannelColumn(end));
}

void TfmTrack::gridClicked(int row, int column, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    const TChannelClick click = modifiers == Qt::NoModifier      ? TChannelClick::Plain
                                : modifiers == Qt::ShiftModifier ? TChannelClick::Shift
                                                                 : TChannelClick::Other;
    // The old range is captured before the click so that both it and the new range are redrawn.
    // For example, with cue 3 channels 5..8 selected, a plain click on cue 4 channel 2 redraws cue
    // 3 channels 5..8 and cue 4 channel 2.
    const int cue = m_sheet.selectedCue(), start = m_sheet.selectionStart(), end = m_sheet.selectionEnd();
    if (!m_sheet.click(row + 1, TrackColumnChannel(column), click))
        beep();
    redrawRange(cue, start, end);
    redrawRange(m_sheet.selectedCue(), m_sheet.selectionStart(), m_sheet.selectionEnd());
}

void TfmTrack::gridRightReleased()
{
    if (!m_sheet.hasSelection()) {
        beep();
        return;
    }
    // Committed after the selection check, so the dialog's level is set only after a typed entry
    // is stored.
    m_grid->commitEdit();
    const int cue = m_sheet.selectedCue(), start = m_sheet.selectionStart(), end = m_sheet.selectionEnd();
    // A level set on one cue can track into every later cue, so the refresh runs from the selected
    // row to the last row across channels start..end.
    if (m_inputLevel.exec() == QDialog::Accepted && m_sheet.setChannelLevels(m_inputLevel.level()))
        m_grid->refreshCells(cue - 1, TrackChannelColumn(start), m_sheet.count() - 1, TrackChannelColumn(end));
    // Every right-click with a selection ends it, whether or not OK was pressed, and redrawRange
    // removes the old highlight.
    m_sheet.clearSelection();
    redrawRange(cue, start, end);
}

// ---- Commands

void TfmTrack::insertCue()
{
    m_grid->commitEdit();
    // beforeInsert reports a full list itself, so this simply returns.
    if (!m_sheet.beforeInsert())
        return;
    // The column is taken before the dialog opens. It is at least the first level column, so the
    // cursor lands on a level cell.
    const int column = std::max(m_grid->currentIndex().column(), kTrackFirstLevelColumn);
    if (m_insertQ.insertInto(m_sheet)) {
        fillSheet();
        // The cursor goes to the row of the sheet's current cue, keeping the column it had.
        m_grid->setCurrentIndex(m_grid->gridModel().index(m_sheet.working().current - 1, column));
    }
    showEnabled();
}

void TfmTrack::deleteCue()
{
    m_grid->commitEdit();
    const QModelIndex at = m_grid->currentIndex();
    // With no cursor, the sheet's current cue is the one deleted.
    const int cue = at.isValid() ? at.row() + 1 : m_sheet.working().current;
    if (m_sheet.deleteCue(cue)) {
        const int column = std::max(at.column(), kTrackFirstLevelColumn);
        fillSheet();
        // After the last cue is deleted there is no row left for the cursor.
        if (m_sheet.count() > 0)
            m_grid->setCurrentIndex(m_grid->gridModel().index(m_sheet.working().current - 1, column));
    }
    showEnabled();
}

} // namespace lumora
