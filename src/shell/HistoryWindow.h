#pragma once

// Edit > History...: the show's steps, newest first, each with its time, whether the show
// file holds the show as of that step ("saved"), the window or command that made it and
// what it changed; below them the full change list of the step chosen. Going to a step
// takes the show back (or forward) to just after it. The window opens wide enough for
// its columns and keeps the size it was given.

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QSettings;
class QTableView;

namespace lumora {

class TShowDocument;

inline constexpr const char* kHistoryTitle = "History";
inline constexpr const char* kHistoryStartRow = "The show as opened";
inline constexpr const char* kHistorySaved = "saved";
inline constexpr const char* kHistorySavedHint = "The show file holds the show as of this step.";
inline constexpr const char* kHistoryStartChanges = "The show as it was opened, started or last recovered.";
// "%1": how many steps were dropped ("1 step", "3 steps").
inline constexpr const char* kHistoryDropped = "Dropped to keep the history within its 256 MB: the oldest %1.";
inline constexpr const char* kHistorySizeSetting = "HistoryWindow/size";

// The steps as rows: row 0 the newest step, the last row the show before the first step.
class THistoryModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Time, Saved, MadeBy, Change, ColumnCount };

    explicit THistoryModel(const TShowDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The history position a row stands for, and the row of a position.
    std::size_t positionOf(int row) const;
    int rowOf(std::size_t position) const;
    void refresh();

private:
    const TShowDocument& m_document;
};

class TfmHistory final : public QDialog {
    Q_OBJECT

public:
    // goTo moves the show to a history position (and reports its own errors); settings
    // (may be none) keeps the window's size.
    TfmHistory(const TShowDocument& document, std::function<void(std::size_t position)> goTo,
               QSettings* settings = nullptr, QWidget* parent = nullptr);

    void refresh(); // the rows, the current one selected, the counts and the change list

protected:
    void done(int result) override;

private:
    void goToSelected();
    void showChangesOfSelected();
    QSize fittingSize() const; // wide enough for every column's text, within the screen

    const TShowDocument& m_document;
    std::function<void(std::size_t)> m_goTo;
    QSettings* m_settings;
    THistoryModel* m_model;
    QTableView* m_view;
    QPlainTextEdit* m_changes;
    QLabel* m_steps;
    QLabel* m_dropped;
};

} // namespace lumora
