/*
 * Shows the document's history as a table, newest step first, with a read-only list below it of
 * everything the selected step changed, and lets the user move the show to any step. THistoryModel
 * keeps no copy of the history and reads it from the document on every call, so after the history
 * changes refresh must reset the model before the view asks again. positionOf and rowOf map rows
 * to history positions and back: row 0 is the newest position and the last row is position 0, the
 * show before any step. TfmHistory passes the chosen position to its goTo callback and then
 * refreshes itself. When it closes by any path, it stores its size in the settings.
 */
#include "shell/HistoryWindow.h"

#include "document/ShowDocument.h"
#include "document/StepChanges.h"
#include "show/ValueHelpers.h"

#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

// ---- The rows

THistoryModel::THistoryModel(const TShowDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document)
{
}

int THistoryModel::rowCount(const QModelIndex& parent) const
{
    // There is one row for each step and one more for position 0, so 3 steps give 4 rows. The
    // table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_document.history().steps().size()) + 1;
}

int THistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

std::size_t THistoryModel::positionOf(int row) const
{
    // Rows count down from the newest position. With 3 steps, row 0 is position 3 and row 3 is
    // position 0. The row must lie between 0 and steps().size().
    return m_document.history().steps().size() - static_cast<std::size_t>(row);
}

int THistoryModel::rowOf(std::size_t position) const
{
    // This inverts positionOf. With 3 steps, position 3 gives row 0 and position 0 gives row 3.
    return static_cast<int>(m_document.history().steps().size() - position);
}

QVariant THistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TShowHistory& history = m_document.history();
    const std::size_t position = positionOf(index.row());
    // Position p is the show after p steps, so its step is steps()[p - 1]. Position 0 has no step
    // and is the "as opened" row.
    const THistoryStep* step = position > 0 ? &history.steps()[position - 1] : nullptr;
    // At most one row matches the saved position, and none does if that position matches no row.
    const bool saved = history.savedPosition() == position;
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == Saved)
            return saved ? tr(kHistorySaved) : QString();
        // The row for position 0 shows text only under Made by. Its other cells stay empty.
        if (!step)
            return index.column() == MadeBy ? tr(kHistoryStartRow) : QString();
        switch (index.column()) {
        // takenAt is read as seconds since the epoch and shown as a local time of day.
        case Time: return QDateTime::fromSecsSinceEpoch(step->takenAt).toString(QStringLiteral("HH:mm:ss"));
        case MadeBy: return QString::fromStdString(step->by);
        case Change: return QString::fromStdString(step->summary);
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == Saved)
            return saved ? tr(kHistorySavedHint) : QVariant();
        return step && index.column() == Change ? QString::fromStdString(step->summary) : QVariant();
    case Qt::FontRole:
        // The row of the current position is bold in every column. fittingSize measures with a
        // bold font for this reason.
        if (position == history.position()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        // Steps that were taken back, until a new change drops them.
        if (position > history.position())
            return QPalette().color(QPalette::Disabled, QPalette::Text);
        return {};
    }
    return {};
}

QVariant THistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the column titles are given. The vertical header is hidden by the window.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Time: return tr("Time");
    case Saved: return tr("File");
    case MadeBy: return tr("Made by");
    case Change: return tr("What changed");
    }
    return {};
}

void THistoryModel::refresh()
{
    // Nothing changes between the two calls because the model holds nothing of its own. The reset
    // alone makes every view ask again for the row count and each cell of the changed history.
    beginResetModel();
    endResetModel();
}

// ---- The window

TfmHistory::TfmHistory(const TShowDocument& document, std::function<void(std::size_t)> goTo, QSettings* settings,
                       QWidget* parent)
    : QDialog(parent), m_document(document), m_goTo(std::move(goTo)), m_settings(settings)
{
    setObjectName(QStringLiteral("fmHistory"));
    setWindowTitle(tr(kHistoryTitle));
    setSizeGripEnabled(true);

    m_model = new THistoryModel(document, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("grdHistory"));
    m_view->setAccessibleName(tr("Steps of the show's history"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false); // Tab leaves the table for the change list and the buttons
    m_view->verticalHeader()->hide();
    m_view->setWordWrap(false); // one line a step; the change list below holds all of it
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Enter reaches the window's default button, Go to Step; a double click does the same.
    connect(m_view, &QTableView::doubleClicked, this, [this] { goToSelected(); });

    m_changes = new QPlainTextEdit(this);
    m_changes->setObjectName(QStringLiteral("memChanges"));
    m_changes->setAccessibleName(tr("Everything the chosen step changed"));
    m_changes->setReadOnly(true);
    // Tab and Shift+Tab move focus out of the list instead of typing a tab character.
    m_changes->setTabChangesFocus(true);
    m_changes->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_changes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splHistory"));
    // Neither the table nor the list can be dragged down to nothing.
    split->setChildrenCollapsible(false);
    split->addWidget(m_view);
    split->addWidget(m_changes);
    // Extra height is shared 3 to 2 between the table and the change list.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    m_steps = new QLabel(this);
    m_steps->setObjectName(QStringLiteral("lblSteps"));
    m_dropped = new QLabel(this);
    m_dropped->setObjectName(QStringLiteral("lblDropped"));
    // The dropped-steps notice may wrap onto several lines within the window's width.
    m_dropped->setWordWrap(true);

    auto* goButton = new QPushButton(tr("&Go to Step"), this);
    goButton->setObjectName(QStringLiteral("btnGoTo"));
    goButton->setAccessibleName(tr("Go to the chosen step"));
    goButton->setDefault(true);
    connect(goButton, &QPushButton::clicked, this, [this] { goToSelected(); });
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAccessibleName(tr("Close the history"));
    // Close never takes Enter for itself when it has focus, so Enter keeps going to Go to Step.
    close->setAutoDefault(false);
    // accept reaches done, which stores the window's size.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_steps);
    buttons->addStretch();
    buttons->addWidget(goButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(m_dropped);
    layout->addLayout(buttons);

    setTabOrder(m_view, m_changes);
    setTabOrder(m_changes, goButton);
    setTabOrder(goButton, close);
    // Whenever the current row moves, by keyboard, mouse or selectRow, the change list follows it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showChangesOfSelected(); });

    // refresh must run first. It sizes the first three columns that fittingSize adds up, and it
    // selects the current position's row.
    refresh();
    m_view->setFocus();
    // A stored size is used only if it is valid and not empty. Without settings the QSize is
    // invalid, so the fitting size is used.
    const QSize kept = m_settings ? m_settings->value(QString::fromLatin1(kHistorySizeSetting)).toSize() : QSize();
    resize(kept.isValid() && !kept.isEmpty() ? kept : fittingSize());
}

QSize TfmHistory::fittingSize() const
{
    // The first three columns as wide as their texts (refresh made them so), the
    // summaries whole.
    const QFontMetrics metrics(m_view->font());
    int width = 0;
    for (int column = 0; column < THistoryModel::Change; ++column)
        width += m_view->columnWidth(column);
    // The Change column starts from its header's hint, so the title fits even when every summary
    // is shorter.
    int change = m_view->horizontalHeader()->sectionSizeHint(THistoryModel::Change);
    // Each row's summary is measured in bold, plus three average characters of padding, and the
    // widest wins.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QFont font = m_view->font();
        font.setBold(true); // the current row is bold: the widest a row can be
        change = std::max(
            change, QFontMetrics(font).horizontalAdvance(m_model->index(row, THistoryModel::Change).data().toString()) +
                        3 * metrics.averageCharWidth());
    }
    // The width adds the vertical scroll bar and the frame on both sides of the table.
    width += change + m_view->verticalScrollBar()->sizeHint().width() + 2 * m_view->frameWidth();
    const QMargins margins = layout()->contentsMargins();
    width += margins.left() + margins.right();
    // The window is at least 640 wide and always 520 high before the bound. On a 1280×720
    // available area, the room is 1152×648, so a 1400-wide fit shrinks to 1152 and the height
    // stays 520.
    QSize size(std::max(width, 640), 520);
    // screen() can be null before the window is shown, so the primary screen is used. With no
    // screen at all, the size is not bounded.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() * 9 / 10;
        size = size.boundedTo(room);
    }
    return size;
}

void TfmHistory::refresh()
{
    m_model->refresh();
    // Only Time, Saved and Made by are sized to their text. Change is the last section and
    // stretches.
    for (int column = 0; column < THistoryModel::Change; ++column)
        m_view->resizeColumnToContents(column);
    const TShowHistory& history = m_document.history();
    const std::size_t steps = history.steps().size();
    // back counts steps taken back. With 5 steps at position 3, the label reads "5 steps, 2 steps
    // taken back".
    const std::size_t back = steps - history.position();
    QString count = QString::fromStdString(CountText(static_cast<long long>(steps), "step", "steps"));
    if (back > 0)
        count +=
            tr(", %1 taken back").arg(QString::fromStdString(CountText(static_cast<long long>(back), "step", "steps")));
    m_steps->setText(count);
    const std::size_t dropped = history.dropped();
    m_dropped->setText(
        tr(kHistoryDropped).arg(QString::fromStdString(CountText(static_cast<long long>(dropped), "step", "steps"))));
    // The notice takes no room unless the history has dropped some steps.
    m_dropped->setVisible(dropped > 0);
    // The current position's row is selected, which also makes it the current index.
    m_view->selectRow(m_model->rowOf(history.position()));
    // This runs explicitly because currentRowChanged does not fire when the row stays the same,
    // while its step's content may have changed.
    showChangesOfSelected();
}

void TfmHistory::showChangesOfSelected()
{
    // With no current row, the list is emptied.
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid()) {
        m_changes->clear();
        return;
    }
    const std::size_t position = m_model->positionOf(current.row());
    // Position 0 has no step and gets fixed text. Any other position lists the changes of step
    // position - 1.
    m_changes->setPlainText(position == 0 ? tr(kHistoryStartChanges)
                                          : QString::fromStdString(StepChangeList(m_document.history(), position - 1)));
}

void TfmHistory::goToSelected()
{
    // This works from the selection, not the current index. With nothing selected, it does
    // nothing.
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // The callback moves the show. The table is then read again, whether or not the move happened.
    m_goTo(m_model->positionOf(rows.front().row()));
    refresh();
}

void TfmHistory::done(int result)
{
    // done is reached by accept, by reject and by Escape, so the size is kept on every close.
    if (m_settings)
        m_settings->setValue(QString::fromLatin1(kHistorySizeSetting), size());
    QDialog::done(result);
}

} // namespace lumora
