/*
 * Lets the user choose what drive A is: a removable drive listed from m_sysfsRoot, or a 1.44 MB
 * diskette image file. The constructor builds the controls, fills the list with refresh and
 * preselects the current choice. Picking a row or typing a path checks the matching radio button.
 * Browse and New Blank Diskette Image ask for a path through m_chooseFile, which setFileChooser
 * can replace. accept checks the active choice and keeps it in m_chosen. DriveAForRun and
 * StoreDriveA read and write that choice under kSettingDriveA.
 */
#include "shell/DisketteDrive.h"

#include "disk/DirectDisk.h"
#include "disk/RemovableDrives.h"
#include "shell/QtUserInterface.h"
#include "widgets/DialogButtons.h"
#include "widgets/Named.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora {

namespace {

// In Qt file dialog filters, ";;" separates one filter from the next, so the user can switch
// between image files and all files.
constexpr const char* kImageFilter = "Diskette images (*.img *.ima *.flp);;All files (*)";

// Both QFileDialog calls return an empty string on cancel, which browse and newBlankImage treat as
// "do nothing".
QString DefaultChooser(QWidget* parent, bool forSaving)
{
    const QString filter = QString::fromLatin1(kImageFilter);
    if (forSaving)
        return QFileDialog::getSaveFileName(parent, QObject::tr("New Blank Diskette Image"), QString(), filter);
    return QFileDialog::getOpenFileName(parent, QObject::tr("Choose a Diskette Image"), QString(), filter);
}

} // namespace

std::string DriveAForRun(const std::optional<std::string>& commandLineOption, const QSettings* settings)
{
    // Without settings, the stored value is empty, and ResolveDriveAPath picks drive A from the
    // command-line option and that value alone.
    const std::string stored =
        settings ? ToCorePath(settings->value(QString::fromLatin1(kSettingDriveA)).toString()) : "";
    return ResolveDriveAPath(commandLineOption, stored);
}

void StoreDriveA(QSettings* settings, const std::string& path)
{
    // A null settings pointer stores nothing.
    if (settings)
        settings->setValue(QString::fromLatin1(kSettingDriveA), FromCorePath(path));
}

TfmDisketteDrive::TfmDisketteDrive(IUserInterface& ui, std::string sysfsRoot, const QString& current, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_sysfsRoot(std::move(sysfsRoot)), m_chooseFile(DefaultChooser)
{
    setObjectName(QStringLiteral("fmDisketteDrive"));
    setWindowTitle(tr(kDisketteDriveCaption));
    setModal(true);

    auto* intro = new QLabel(tr("Drive A, which Read Show Disk and Write Show Disk use, is:"), this);

    m_optDrive =
        Named(new QRadioButton(tr("A &removable drive of this computer:"), this), "optDrive", tr("A removable drive"));

    // Column 0 holds the device path. selectDevice, refresh and accept all find rows by that text.
    m_drives = new QStandardItemModel(0, 3, this);
    m_drives->setHorizontalHeaderLabels({tr("Drive"), tr("Model"), tr("Disk")});
    m_grdDrives = Named(new QTableView(this), "grdDrives", tr("Removable drives"));
    m_grdDrives->setModel(m_drives);
    m_grdDrives->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdDrives->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdDrives->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdDrives->setTabKeyNavigation(false); // Tab leaves the list; the arrows move in it
    m_grdDrives->verticalHeader()->hide();
    m_grdDrives->horizontalHeader()->setStretchLastSection(false);
    // The device and size columns fit their contents, and the model column takes the remaining
    // width.
    m_grdDrives->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grdDrives->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grdDrives->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_grdDrives->setMinimumHeight(110);

    m_btnRefresh = Named(new QPushButton(tr("Re&fresh"), this), "btnRefresh", tr("Refresh the list of drives"));

    m_optImage =
        Named(new QRadioButton(tr("A 1.44 MB diskette &image file:"), this), "optImage", tr("A diskette image file"));
    m_edtImage = Named(new QLineEdit(this), "edtImage", tr("Diskette image file"));
    m_btnBrowse = Named(new QPushButton(tr("&Browse..."), this), "btnBrowse", tr("Browse for a diskette image"));
    m_btnNewImage =
        Named(new QPushButton(tr("&New Blank Diskette Image..."), this), "btnNewImage", tr("New Blank Diskette Image"));

    // MakeDialogButtons returns the OK and Cancel buttons together with the layout line that holds
    // them.
    const TDialogButtons dialogButtons = MakeDialogButtons(this, "btnOK", tr("OK"), TButtonsAt::Right);
    m_btnOK = dialogButtons.ok;
    m_btnCancel = dialogButtons.cancel;

    auto* driveButtons = new QHBoxLayout;
    driveButtons->addStretch();
    driveButtons->addWidget(m_btnRefresh);
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_edtImage, 1);
    imageRow->addWidget(m_btnBrowse);
    auto* newImageRow = new QHBoxLayout;
    newImageRow->addStretch();
    newImageRow->addWidget(m_btnNewImage);
    QHBoxLayout* buttons = dialogButtons.line;

    // The controls of each choice sit indented under its radio button.
    auto* driveBox = new QVBoxLayout;
    // A 22-pixel left margin indents each choice's controls under its radio button.
    driveBox->setContentsMargins(22, 0, 0, 0);
    driveBox->addWidget(m_grdDrives, 1);
    driveBox->addLayout(driveButtons);
    auto* imageBox = new QVBoxLayout;
    imageBox->setContentsMargins(22, 0, 0, 0);
    imageBox->addLayout(imageRow);
    imageBox->addLayout(newImageRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(4);
    layout->addWidget(m_optDrive);
    layout->addLayout(driveBox, 1);
    layout->addSpacing(8);
    layout->addWidget(m_optImage);
    layout->addLayout(imageBox);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(500, 380);

    connect(m_btnRefresh, &QPushButton::clicked, this, &TfmDisketteDrive::refresh);
    connect(m_btnBrowse, &QPushButton::clicked, this, &TfmDisketteDrive::browse);
    connect(m_btnNewImage, &QPushButton::clicked, this, &TfmDisketteDrive::newBlankImage);
    // OK leads to the overridden accept, which can refuse and keep the dialog open.
    connect(m_btnOK, &QPushButton::clicked, this, &TfmDisketteDrive::accept);
    // The drive choice is checked only when a row becomes selected. When refresh clears the rows
    // and the selection with them, the radio buttons are left as they were.
    connect(m_grdDrives->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_grdDrives->selectionModel()->hasSelection())
            m_optDrive->setChecked(true);
    });
    // textEdited fires only on the user's typing, not on setText. Every setText in this file
    // therefore checks optImage itself.
    connect(m_edtImage, &QLineEdit::textEdited, this, [this] { m_optImage->setChecked(true); });

    // The list is filled first, so that selectDevice can find the current drive's row.
    refresh();
    // A non-empty path that is not a drive path is an image. Anything else, including an empty
    // current, leaves the drive choice checked, with a row selected only if one matches.
    if (!current.isEmpty() && !IsDrivePath(ToCorePath(current))) {
        m_edtImage->setText(current);
        m_optImage->setChecked(true);
    } else {
        selectDevice(current);
        m_optDrive->setChecked(true);
    }
}

void TfmDisketteDrive::refresh()
{
    // The device text is kept because setRowCount(0) drops every row and the selection with it.
    // Reselecting by text puts the highlight back on the same drive, even if rows moved.
    const QString selected =
        m_grdDrives->selectionModel()->hasSelection()
            ? m_drives->item(m_grdDrives->selectionModel()->selectedRows().front().row(), 0)->text()
            : QString();
    m_drives->setRowCount(0);
    for (const TRemovableDrive& drive : ListRemovableDrives(m_sysfsRoot)) {
        QList<QStandardItem*> row{new QStandardItem(FromCorePath(drive.device)),
                                  new QStandardItem(ToQString(drive.model)),
                                  new QStandardItem(ToQString(MediumSizeText(drive.bytes)))};
        m_drives->appendRow(row);
    }
    // If the drive that was selected is no longer listed, no row is selected afterwards.
    if (!selected.isEmpty())
        selectDevice(selected);
}

void TfmDisketteDrive::selectDevice(const QString& device)
{
    // The first row whose device text matches is selected. With no match, the selection stays as
    // it was.
    for (int row = 0; row < m_drives->rowCount(); ++row)
        if (m_drives->item(row, 0)->text() == device) {
            m_grdDrives->selectRow(row);
            return;
        }
}

void TfmDisketteDrive::browse()
{
    const QString path = m_chooseFile(this, false);
    if (path.isEmpty())
        return;
    m_edtImage->setText(path);
    m_optImage->setChecked(true);
}

void TfmDisketteDrive::newBlankImage()
{
    const QString path = m_chooseFile(this, true);
    if (path.isEmpty())
        return;
    std::string why;
    // On failure, why may carry a reason, which is added in parentheses after the message.
    // Example: "The diskette image /tmp/a.img could not be written. (reason)". The field keeps its
    // old text.
    if (!CreateBlankDisketteImage(ToCorePath(path), &why)) {
        m_ui.error(QString::fromLatin1(kMsgImageNotWritten).arg(path).toStdString() +
                   (why.empty() ? "" : " (" + why + ")"));
        return;
    }
    m_edtImage->setText(path);
    m_optImage->setChecked(true);
}

void TfmDisketteDrive::accept()
{
    if (m_optImage->isChecked()) {
        // Surrounding spaces are trimmed before the path is checked.
        const QString path = m_edtImage->text().trimmed();
        const QFileInfo info(path);
        if (path.isEmpty()) {
            m_ui.error(kMsgChooseDrive);
            return;
        }
        if (!info.exists()) {
            m_ui.error(QString::fromLatin1(kMsgImageNotFound).arg(path).toStdString());
            return;
        }
        // A folder, or a file of any size other than kDisketteBytes, is refused.
        if (!info.isFile() || static_cast<std::uint64_t>(info.size()) != kDisketteBytes) {
            m_ui.error(QString::fromLatin1(kMsgNotAnImage).arg(path).toStdString());
            return;
        }
        // A relative path is turned into an absolute one, resolved against the current working
        // directory, so the stored choice does not depend on where the program later starts.
        m_chosen = info.absoluteFilePath();
    } else {
        const QModelIndexList rows = m_grdDrives->selectionModel()->selectedRows();
        if (rows.isEmpty()) {
            m_ui.error(kMsgChooseDrive);
            return;
        }
        // The device path is taken from column 0 of the selected row.
        m_chosen = m_drives->item(rows.front().row(), 0)->text();
    }
    // This is reached only once the active choice has passed its checks; every failure above
    // returns with the dialog still open.
    QDialog::accept();
}

} // namespace lumora
