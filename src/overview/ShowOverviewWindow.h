#pragma once

// View > Show Overview...: a window of its own beside the main window, showing the whole
// cue list as a picture (the level map and the timing chart, TOverviewView) and a table of
// each channel's use, sorted by any of its columns. It only reads the show, and draws it
// again after every step of the show's history (showChanged). A double-click on a cell
// opens the cue editor on that cue and channel, through the main window (setOpenCue);
// Print previews the printed page. The main window makes it without a parent: an editing
// window holds the main window only, so the overview can be read (hover, scroll, zoom)
// while a cue is edited. It opens inside the screen it is on, and keeps its choices (used
// channels only, the long-fade time) in the settings given.

#include "overview/ShowOverview.h"
#include "show/EditorState.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSettings;
class QSortFilterProxyModel;
class QTableView;

namespace lumora {

class TOverviewView;

inline constexpr const char kShowOverviewUsedOnly[] = "Used channels only";
inline constexpr const char kShowOverviewLongFade[] = "Long fades over";
inline constexpr const char kMsgOverviewCloseEditing[] =
    "Close the editing window first: a double-click in the Show Overview opens the Cue Editor on that cue once "
    "no editing window is open.";
// Where the settings keep the window's choices.
inline constexpr const char kOverviewUsedOnlySetting[] = "ShowOverview/usedOnly";
inline constexpr const char kOverviewLongFadeSetting[] = "ShowOverview/longFadeTenths";

// ---- Each channel's use, a row a channel shown

class TChannelUseModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColChannel, ColCues, ColHighest, ColTracks, ColumnCount };
    // Sorting: by number in every column (Tracks in: the cues it tracks in), then by channel.
    static constexpr int SortRole = Qt::UserRole;

    explicit TChannelUseModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setOverview(const TShowOverview* overview, bool usedOnly);
    int channelAt(int row) const { return m_channels[static_cast<std::size_t>(row)]; }
    int rowOf(int channel) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TShowOverview* m_overview = nullptr;
    std::vector<int> m_channels;
};

// ---- The window

class TfmShowOverview final : public QDialog {
    Q_OBJECT

public:
    // settings: where the choices are kept (none: they start as the defaults each time).
    TfmShowOverview(TEditorState& state, QSettings* settings, QWidget* parent = nullptr);
    ~TfmShowOverview() override;

    // ---- Wiring from the main window
    // Opens the cue editor on a cue (its place in the list) with a channel selected.
    void setOpenCue(std::function<void(int cue, int channel)> open) { m_openCue = std::move(open); }
    // The show changed: drawn again now, or when the window is next shown.
    void showChanged();

    // ---- Commands
    void zoomToFit();
    void printOverview();

    const TShowOverview& overview() const { return m_overview; }
    TOverviewView& view() const { return *m_view; }
    TChannelUseModel& channelModel() const { return *m_channelModel; }
    // The channel on a row of the table as it is sorted now.
    int channelOnRow(int row) const;
    int redraws() const { return m_redraws; } // how many times the show was read again

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void optionsChanged();
    void channelPicked();
    int longFadeTenths() const;
    void fitIntoScreen();

    TEditorState& m_state;
    QSettings* m_settings;
    bool m_placed = false; // sized and placed inside its screen at its first showing
    TShowOverview m_overview;
    bool m_stale = true;
    int m_redraws = 0;
    std::function<void(int, int)> m_openCue;

    TOverviewView* m_view;
    TChannelUseModel* m_channelModel;
    QSortFilterProxyModel* m_sortedChannels;
    QTableView* m_channelTable;
    QCheckBox* m_cbUsedOnly;
    QDoubleSpinBox* m_spbLongFade;
    QLabel* m_lblSummary;
    QLabel* m_lblLegend;
    QPushButton* m_btnZoomFit;
    QPushButton* m_btnPrint;
    QPushButton* m_btnClose;
};

} // namespace lumora
