/*
 * Builds the Open Backup dialog as a two-level tree: one top-level row per show, titled by its
 * path or name, and under it one row per backup with when it was made, why, and the file name, the
 * full path kept in the row's data. The Open button, a double-click and the current-row change all
 * go through selectedPath, which yields a path only for a backup row. openSelected stores that
 * path in m_chosen and accepts, so chosen() has a value only after a backup was opened.
 */
#include "shell/OpenBackupWindow.h"

#include "shell/QtUserInterface.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora {

namespace {

// Column indices for the tree; Made also carries each backup row's full path under Qt::UserRole.
enum Column { Made, Why, File, ColumnCount };

// A show whose backups were not recorded by path is titled by its name through kOpenBackupEarlier;
// a recorded show with an empty path falls under kOpenBackupUntitled; any other is titled by its
// full path.
QString ShowTitle(const TShowBackups& show)
{
    if (!show.recorded)
        return QString::fromLatin1(kOpenBackupEarlier).arg(FromCorePath(show.showName));
    if (show.showPath.empty())
        return QString::fromLatin1(kOpenBackupUntitled);
    return FromCorePath(show.showPath);
}

} // namespace

TfmOpenBackup::TfmOpenBackup(const std::vector<TShowBackups>& shows, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmOpenBackup"));
    setWindowTitle(tr(kOpenBackupTitle));

    // With no shows the tree stays empty and Open starts disabled, so only Cancel does anything.
    auto* intro = new QLabel(shows.empty() ? tr(kOpenBackupNone)
                                           : tr("Choose the backup to open. It opens as an untitled show: "
                                                "Save As puts it back in place of its show."),
                             this);
    intro->setObjectName(QStringLiteral("lblBackups"));
    intro->setWordWrap(true);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvBackups"));
    m_tree->setAccessibleName(tr("Backups by show"));
    m_tree->setColumnCount(ColumnCount);
    m_tree->setHeaderLabels({tr("Made"), tr("Why"), tr("File")});
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    QTreeWidgetItem* first = nullptr;
    for (const TShowBackups& show : shows) {
        auto* group = new QTreeWidgetItem(m_tree, {ShowTitle(show)});
        group->setToolTip(Made, ShowTitle(show));
        // Enabled but not selectable, so clicking a show row selects nothing; selectedPath also
        // rejects it for having no parent.
        group->setFlags(Qt::ItemIsEnabled);
        group->setFirstColumnSpanned(true);
        for (const TBackupInfo& backup : show.backups) {
            const QString path = FromCorePath(backup.path);
            auto* item =
                new QTreeWidgetItem(group, {QString::fromStdString(backup.made), QString::fromStdString(backup.reason),
                                            QFileInfo(path).fileName()});
            item->setData(Made, Qt::UserRole, path);
            item->setToolTip(File, path);
            // The first backup row in tree order starts as the current row.
            if (!first)
                first = item;
        }
    }
    m_tree->expandAll();
    m_tree->header()->setStretchLastSection(true);
    for (const int column : {Made, Why}) {
        m_tree->resizeColumnToContents(column);
        // Each of the first two columns gets its contents' width plus two average characters of
        // room; File stretches over the rest.
        m_tree->setColumnWidth(column, m_tree->columnWidth(column) + 2 * fontMetrics().averageCharWidth());
    }
    if (first)
        m_tree->setCurrentItem(first);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });

    m_open = new QPushButton(tr("&Open"), this);
    m_open->setObjectName(QStringLiteral("btnOpen"));
    m_open->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, [this] { openSelected(); });
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Open is enabled only while a backup row is current; calling it once sets the state for the
    // first row chosen above.
    const auto follow = [this] { m_open->setEnabled(selectedPath().has_value()); };
    connect(m_tree, &QTreeWidget::currentItemChanged, this, follow);
    follow();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    setTabOrder(m_tree, m_open);
    setTabOrder(m_open, cancel);
    m_tree->setFocus();
    resize(760, 420);
}

std::optional<std::string> TfmOpenBackup::selectedPath() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->parent())
        return std::nullopt;
    return ToCorePath(item->data(Made, Qt::UserRole).toString());
}

void TfmOpenBackup::openSelected()
{
    // Overwritten on every attempt, but accept runs only when a path was found.
    m_chosen = selectedPath();
    if (m_chosen)
        accept();
}

} // namespace lumora
