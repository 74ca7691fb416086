#include "shell/HistoryWindow.h"

#include "document/ShowDocument.h"

#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora {

// ---- The rows

THistoryModel::THistoryModel(const TShowDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document)
{
}

int THistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_document.history().steps().size()) + 1;
}

int THistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

std::size_t THistoryModel::positionOf(int row) const
{
    return m_document.history().steps().size() - static_cast<std::size_t>(row);
}

int THistoryModel::rowOf(std::size_t position) const
{
    return static_cast<int>(m_document.history().steps().size() - position);
}

QVariant THistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TShowHistory& history = m_document.history();
    const std::size_t position = positionOf(index.row());
    const THistoryStep* step = position > 0 ? &history.steps()[position - 1] : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        if (!step)
            return index.column() == MadeBy ? QString::fromLatin1(kHistoryStartRow) : QString();
        switch (index.column()) {
        case Time: return QDateTime::fromSecsSinceEpoch(step->takenAt).toString(QStringLiteral("HH:mm:ss"));
        case MadeBy: return QString::fromStdString(step->by);
        case Change: return QString::fromStdString(step->summary);
        }
        return {};
    case Qt::ToolTipRole: return step && index.column() == Change ? QString::fromStdString(step->summary) : QVariant();
    case Qt::FontRole:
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
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Time: return tr("Time");
    case MadeBy: return tr("Made by");
    case Change: return tr("What changed");
    }
    return {};
}

void THistoryModel::refresh()
{
    beginResetModel();
    endResetModel();
}

// ---- The window

TfmHistory::TfmHistory(const TShowDocument& document, std::function<void(std::size_t)> goTo, QWidget* parent)
    : QDialog(parent), m_document(document), m_goTo(std::move(goTo))
{
    setObjectName(QStringLiteral("fmHistory"));
    setWindowTitle(tr(kHistoryTitle));
    resize(640, 360);

    m_model = new THistoryModel(document, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("grdHistory"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->setWordWrap(false); // one line a step; the whole text is in the cell's tooltip
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setColumnWidth(THistoryModel::Time, 70);
    m_view->setColumnWidth(THistoryModel::MadeBy, 150);
    connect(m_view, &QTableView::activated, this, [this] { goToSelected(); });

    m_dropped = new QLabel(this);
    m_dropped->setObjectName(QStringLiteral("lblDropped"));
    m_dropped->setWordWrap(true);

    auto* goButton = new QPushButton(tr("&Go to Step"), this);
    goButton->setObjectName(QStringLiteral("btnGoTo"));
    goButton->setDefault(true);
    connect(goButton, &QPushButton::clicked, this, [this] { goToSelected(); });
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(goButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(m_dropped);
    layout->addLayout(buttons);
    refresh();
}

void TfmHistory::refresh()
{
    m_model->refresh();
    const std::size_t dropped = m_document.history().dropped();
    m_dropped->setText(QString::fromLatin1(kHistoryDropped).arg(dropped));
    m_dropped->setVisible(dropped > 0);
    m_view->selectRow(m_model->rowOf(m_document.history().position()));
}

void TfmHistory::goToSelected()
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    m_goTo(m_model->positionOf(rows.front().row()));
    refresh();
}

} // namespace lumora
