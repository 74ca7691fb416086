// The main window's desktop items: the File menu's recent shows, File > Diskette Drive...
// and the status bar field that names drive A.

#include "disk/RemovableDrives.h"
#include "shell/DisketteDrive.h"
#include "shell/MainMenu.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>

namespace lumora {

namespace {

// Settings key for the recent list, kept as a string list: buildDesktopItems reads it and
// storeRecentShows writes it.
constexpr const char* kSettingRecentShows = "RecentShows/paths";
constexpr const char* kMsgShowNotFound =
    "The show %1 could not be found. It has been taken off the list of recent shows.";
constexpr const char* kDriveAField = "Drive A: %1";

// An empty driveAPath shows "(built in)"; otherwise the field shows the description
// DriveADescription gives for the path under sysfsRoot.
QString DriveAText(const TShellServices& services)
{
    if (services.driveAPath.empty())
        return QString::fromLatin1(kDriveAField).arg(QObject::tr("(built in)"));
    return QString::fromLatin1(kDriveAField).arg(ToQString(DriveADescription(services.driveAPath, services.sysfsRoot)));
}

} // namespace

// Without a File menu found by object name, no items are made, but the stored list is still read
// and the drive label still added.
void TfmMain::buildDesktopItems()
{
    // The items go into the File menu the menus were built with: Diskette Drive... after the
    // diskette commands, the recent shows just above Exit.
    if (QMenu* file = menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"))) {
        const QList<QAction*> actions = file->actions();
        QAction* exit = nullptr;
        QAction* before = nullptr;
        // One pass finds Exit and the action just after Write Show Disk; if Write Show Disk is
        // last or absent, before stays null.
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (actions[i]->objectName() == QLatin1String("mnuExit"))
                exit = actions[i];
            if (actions[i]->objectName() == QLatin1String("mnuWriteShowDisk") && i + 1 < actions.size())
                before = actions[i + 1];
        }
        // Falls back to Exit, so Diskette Drive... still comes ahead of the recent items, which go
        // in before Exit afterwards.
        if (!before)
            before = exit;
        auto* drive = new QAction(tr("Disk&ette Drive..."), file);
        drive->setObjectName(QStringLiteral("mnuDisketteDrive"));
        drive->setStatusTip(tr("Choose the drive or diskette image used as drive A"));
        connect(drive, &QAction::triggered, this, [this] { command([this] { chooseDisketteDrive(); }); });
        file->insertAction(before, drive);

        // A fixed set of kLimit hidden actions is made once; updateRecentMenu shows and labels
        // only as many as the list holds.
        for (std::size_t i = 0; i < TRecentShows::kLimit; ++i) {
            auto* action = new QAction(file);
            action->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
            action->setVisible(false);
            // Each action captures its index, not a path, so it opens whatever sits at that place
            // when triggered; the size check skips a slot the list no longer reaches.
            connect(action, &QAction::triggered, this, [this, i] {
                if (i < m_recent.paths().size())
                    openRecentShow(FromCorePath(m_recent.paths()[i]));
            });
            file->insertAction(exit, action);
            m_recentActions.push_back(action);
        }
        // Going in before Exit after the recent items, the separator ends up between them and
        // Exit.
        m_recentSeparator = file->insertSeparator(exit);
    }
    // Without settings, m_recent keeps the list it already held.
    if (m_services.settings) {
        std::vector<std::string> stored;
        for (const QString& path : m_services.settings->value(QString::fromLatin1(kSettingRecentShows)).toStringList())
            stored.push_back(ToCorePath(path));
        m_recent = TRecentShows(stored);
    }
    updateRecentMenu();

    m_driveALabel = new QLabel(this);
    m_driveALabel->setObjectName(QStringLiteral("lblDriveA"));
    m_driveALabel->setText(DriveAText(m_services));
    m_driveALabel->setToolTip(FromCorePath(m_services.driveAPath));
    statusBar()->addPermanentWidget(m_driveALabel);
}

void TfmMain::updateRecentMenu()
{
    const auto& paths = m_recent.paths();
    for (std::size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        // With 2 paths, slots 0 and 1 show and every later slot hides.
        const bool used = i < paths.size();
        action->setVisible(used);
        if (used) {
            action->setText(FromCorePath(TRecentShows::MenuText(i, paths[i])));
            action->setStatusTip(FromCorePath(paths[i]));
        }
    }
    // Null when no File menu was found.
    if (m_recentSeparator)
        m_recentSeparator->setVisible(!paths.empty());
}

void TfmMain::storeRecentShows()
{
    // The menu is updated first, so it follows the list even when there are no settings to write.
    updateRecentMenu();
    if (!m_services.settings)
        return;
    QStringList stored;
    for (const std::string& path : m_recent.paths())
        stored.push_back(FromCorePath(path));
    m_services.settings->setValue(QString::fromLatin1(kSettingRecentShows), stored);
}

void TfmMain::rememberShow(const std::string& name)
{
    // The name is made absolute before it is added, so a show opened by a relative name is listed
    // by its full path.
    m_recent.add(ToCorePath(QFileInfo(FromCorePath(name)).absoluteFilePath()));
    storeRecentShows();
}

void TfmMain::openRecentShow(const QString& path)
{
    command([this, path] {
        // A missing file is taken off the list and the list stored before the error shows; the
        // show in memory is left as it was.
        if (!QFileInfo::exists(path)) {
            m_recent.remove(ToCorePath(path));
            storeRecentShows();
            m_ui->error(QString::fromLatin1(kMsgShowNotFound).arg(path).toStdString());
            return;
        }
        if (!m_document->askOpenOver())
            return;
        loadShow(ToCorePath(path));
    });
}

void TfmMain::chooseDisketteDrive()
{
    TfmDisketteDrive dialog(*m_ui, m_services.sysfsRoot, FromCorePath(m_services.driveAPath), this);
    // A cancelled dialog leaves drive A and the stored choice unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    useDriveA(ToCorePath(dialog.chosenPath()));
    // Runs after useDriveA, so the path kept in the settings is the one just put to use.
    StoreDriveA(m_services.settings, m_services.driveAPath);
}

void TfmMain::useDriveA(const std::string& path)
{
    m_services.driveAPath = path;
    // m_services.disk is replaced first so the new TDirDisk is built on the new backend.
    m_services.disk = MakeDiskBackend(path, m_services.sysfsRoot);
    m_disk = std::make_unique<TDirDisk>(m_services.disk);
    m_disk->NeedWriteWarn = false;
    // Null when useDriveA runs before buildDesktopItems has made the label.
    if (m_driveALabel) {
        m_driveALabel->setText(DriveAText(m_services));
        m_driveALabel->setToolTip(FromCorePath(path));
    }
}

} // namespace lumora
