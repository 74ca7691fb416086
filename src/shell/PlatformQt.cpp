/*
 * Implements the desktop services with Qt widgets: message boxes through QMessageBox, file dialogs
 * through QFileDialog, printer set-up through the report printer, and the shows folder under the
 * user's documents. Every file dialog is built the same way: SetUpFileDialog sets title and open
 * or save mode, StartIn picks the starting folder or file, and ChosenFile runs the dialog modally
 * and returns the first file chosen or nothing. present finds a parent for its box, maps icon and
 * buttons, and turns any other outcome into the last button of the set.
 */
#include "shell/PlatformQt.h"

#include "print/Preview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>

#include <QPrinter>
#include <QStandardPaths>

namespace lumora {

namespace {

constexpr const char* kShowFileFilter = "Lumora Offline Editor files (*.lmr)";

// An icon value outside the four named falls through to NoIcon.
QMessageBox::Icon BoxIcon(IUserInterface::Icon icon)
{
    switch (icon) {
    case IUserInterface::Icon::Warning: return QMessageBox::Warning;
    case IUserInterface::Icon::Error: return QMessageBox::Critical;
    case IUserInterface::Icon::Information: return QMessageBox::Information;
    case IUserInterface::Icon::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// ---- File dialogs

// Its title (the desktop's own when empty), and whether it saves (any name) or opens (an
// existing file).
void SetUpFileDialog(QFileDialog& dialog, const QString& title, bool save)
{
    // An empty title leaves the dialog's own default title.
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only files that exist; saving accepts a new name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
}

// Starts in folder when that is one; a file's path in a folder that exists starts there
// with the file's name filled in.
void StartIn(QFileDialog& dialog, const QString& folder)
{
    // A path that is a folder starts there; a path whose folder exists, such as "Shows/a.lmr" with
    // "Shows" present, starts in "Shows" with "a.lmr" filled in; an empty path or a missing folder
    // leaves the dialog's default.
    if (const QFileInfo start(folder); !folder.isEmpty() && start.isDir()) {
        dialog.setDirectory(folder);
    } else if (!folder.isEmpty() && start.dir().exists()) {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
}

// The file chosen; nothing when the dialog was cancelled.
std::optional<QString> ChosenFile(QFileDialog& dialog)
{
    // A rejected dialog or an empty selection gives nothing; with several files only the first is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

IMessagePresenter::Reply TMessageBoxPresenter::present(IUserInterface::Icon icon, const QString& text, Buttons buttons)
{
    // The box is parented to the open modal window if there is one, else the active window, else
    // the presenter's own parent, so it comes up over what the user is working in.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent)
        parent = m_parent;

    QMessageBox box(BoxIcon(icon), QString::fromLatin1(kProgramTitle), text, QMessageBox::NoButton, parent);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    // Later is the Cancel button relabelled, so choosing it or pressing Escape replies Cancel.
    case Buttons::YesNoLater:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QString::fromLatin1(kButtonLater));
        box.button(QMessageBox::Cancel)->setIcon(QIcon()); // not the cancel cross: nothing is lost
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Reply::Yes;
    case QMessageBox::No: return Reply::No;
    case QMessageBox::Cancel: return Reply::Cancel;
    default: break;
    }
    // OK and any other result end up here and count as the set's last button: No for YesNo, Cancel
    // for both three-button sets, OK otherwise.
    if (buttons == Buttons::YesNo)
        return Reply::No;
    if (buttons == Buttons::YesNoCancel || buttons == Buttons::YesNoLater)
        return Reply::Cancel;
    return Reply::Ok;
}

TQtShellDialogs::TQtShellDialogs() = default;

// Hands out the printer ReportPrinter returns, the one the reports print with.
QPrinter& TQtShellDialogs::printer()
{
    return ReportPrinter();
}
TQtShellDialogs::~TQtShellDialogs() = default;

std::optional<QString> TQtShellDialogs::openShowFile(QWidget* parent, const QString& title, const QString& folder)
{
    QFileDialog dialog(parent);
    SetUpFileDialog(dialog, title, false);
    dialog.setNameFilter(QString::fromLatin1(kShowFileFilter));
    // A name typed without an extension gets .lmr added.
    dialog.setDefaultSuffix(QStringLiteral("lmr"));
    StartIn(dialog, folder);
    return ChosenFile(dialog);
}

std::optional<QString> TQtShellDialogs::saveShowFile(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent);
    SetUpFileDialog(dialog, QString(), true);
    dialog.setNameFilter(QString::fromLatin1(kShowFileFilter));
    dialog.setDefaultSuffix(QStringLiteral("lmr")); // applied before the overwrite question
    StartIn(dialog, folder);
    return ChosenFile(dialog);
}

std::optional<QString> TQtShellDialogs::openShowOrImage(QWidget* parent, const QString& title, const QString& folder)
{
    QFileDialog dialog(parent);
    SetUpFileDialog(dialog, title, false);
    // No default suffix is set, since the chosen file may be a show or an .img or .ima image.
    dialog.setNameFilters({QString::fromLatin1(kShowFileFilter), QStringLiteral("Diskette images (*.img *.ima)"),
                           QStringLiteral("All files (*)")});
    StartIn(dialog, folder);
    return ChosenFile(dialog);
}

namespace {

// Shared by openFile and saveFile: the caller supplies filter and extension, and unlike
// saveShowFile the save dialog never asks before replacing a file.
std::optional<QString> RunFileDialog(QWidget* parent, bool save, const QString& title, const QString& folder,
                                     const QString& filter, const QString& extension)
{
    QFileDialog dialog(parent);
    SetUpFileDialog(dialog, title, save);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true); // the caller asks
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(extension);
    StartIn(dialog, folder);
    return ChosenFile(dialog);
}

} // namespace

std::optional<QString> TQtShellDialogs::openFile(QWidget* parent, const QString& title, const QString& folder,
                                                 const QString& filter, const QString& extension)
{
    return RunFileDialog(parent, false, title, folder, filter, extension);
}

std::optional<QString> TQtShellDialogs::saveFile(QWidget* parent, const QString& title, const QString& folder,
                                                 const QString& filter, const QString& extension)
{
    return RunFileDialog(parent, true, title, folder, filter, extension);
}

void TQtShellDialogs::printerSetup(QWidget* parent)
{
    ReportPrinterSetup(parent);
}

QString TDocumentsShowsFolder::location() const
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents folder known the home folder is used; the result is "My Shows" inside it,
    // whether or not that folder exists yet.
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("My Shows"));
}

} // namespace lumora
