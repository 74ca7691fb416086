#pragma once

// View > Show Overview...: a window of its own beside the main window, showing the whole
// cue list as a picture (the level map and the timing chart, TOverviewView) and a table of
// each channel's use. It only reads the show, and draws it again after every step of the
// show's history (showChanged). A double-click on a cell opens the cue editor on that cue
// and channel, through the main window (setOpenCue); Print previews the printed page.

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
class QTableView;

namespace lumora {

class TOverviewView;

inline constexpr const char kShowOverviewUsedOnly[] = "Used channels only";
inline constexpr const char kShowOverviewLongFade[] = "Long fades over";

// ---- Each channel's use, a row a channel shown

class TChannelUseModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColChannel, ColCues, ColHighest, ColTracks, ColumnCount };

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
    explicit TfmShowOverview(TEditorState& state, QWidget* parent = nullptr);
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
    int redraws() const { return m_redraws; } // how many times the show was read again

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void optionsChanged();
    void channelPicked();

    TEditorState& m_state;
    TShowOverview m_overview;
    bool m_stale = true;
    int m_redraws = 0;
    std::function<void(int, int)> m_openCue;

    TOverviewView* m_view;
    TChannelUseModel* m_channelModel;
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
