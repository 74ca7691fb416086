#pragma once

// Edit > History...: the show's steps, newest first, each with its time, the window or
// command that made it and what it changed. Choosing a step takes the show back (or
// forward) to just after it.

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>

class QLabel;
class QTableView;

namespace lumora {

class TShowDocument;

inline constexpr const char* kHistoryTitle = "History";
inline constexpr const char* kHistoryStartRow = "The show as opened";
// "%1": how many steps were dropped.
inline constexpr const char* kHistoryDropped =
    "The %1 oldest steps were dropped to keep the history within its 256 MB.";

// The steps as rows: row 0 the newest step, the last row the show before the first step.
class THistoryModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Time, MadeBy, Change, ColumnCount };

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
    // goTo moves the show to a history position (and reports its own errors).
    TfmHistory(const TShowDocument& document, std::function<void(std::size_t position)> goTo,
               QWidget* parent = nullptr);

    void refresh(); // the rows, the current one selected, the dropped-steps line

private:
    void goToSelected();

    const TShowDocument& m_document;
    std::function<void(std::size_t)> m_goTo;
    THistoryModel* m_model;
    QTableView* m_view;
    QLabel* m_dropped;
};

} // namespace lumora
