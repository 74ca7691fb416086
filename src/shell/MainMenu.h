#pragma once

// The main window: menus, toolbar and large buttons that open the editing screens, the
// file, diskette, reset, print and help commands, the title and the status panel.

#include "disk/DirectDisk.h"
#include "document/ShowDocument.h"
#include "shell/Platform.h"
#include "shell/QtUserInterface.h"
#include "shell/RecentShows.h"
#include "shell/WindowRegistry.h"
#include "show/EditorState.h"
#include "show/ShowPlace.h"
#include "widgets/Theme.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QToolBar;

namespace lumora {

class TCueDialogs;
class TfmAbout;
class TfmDskOpt;
class TfmNotes;
struct TRecoverySnapshot;

// ---- Texts the main window shows (the core's own messages live with the core)

inline constexpr const char* kTitlePrefix = "Lumora Offline Editor - ";
inline constexpr const char* kTitleUntitled = "Untitled";
inline constexpr const char* kMsgLoadingEditor = "Loading Editor - Please Wait . . .";
inline constexpr const char* kMsgLoadingTrack = "Loading Track Screen - Please Wait ...";
inline constexpr const char* kImportDialogTitle = "Choose File to Import From";
inline constexpr const char* kImportOptionsCaption = "Choose Item(s) to Import";
inline constexpr int kTitleNameField = 60; // characters of the file name the title shows
// The File menu's commands beyond the console's own (Compare With... is kCompareWithMenu).
inline constexpr const char* kMenuImportAscii = "Import &USITT ASCII...";
inline constexpr const char* kMenuExportAscii = "Ex&port USITT ASCII...";
inline constexpr const char* kMenuImportCueSheet = "Import Cue &List...";
inline constexpr const char* kMenuExportCueSheet = "Expor&t Cue List...";
inline constexpr const char* kMenuMergeFromShow = "&Merge From Show...";
inline constexpr const char* kMenuOpenBackup = "Open &Backup...";
// View > Colour Theme (MainTheme.cpp).
inline constexpr const char* kMenuColourTheme = "Co&lour Theme";
inline constexpr const char* kMenuThemeDesktop = "&Follow the Desktop";
inline constexpr const char* kMenuThemeLight = "&Light";
inline constexpr const char* kMenuThemeDark = "&Dark";
inline constexpr const char* kMsgCloseEditingFirst =
    "Close the editing window first: Undo and Redo of the show work from the main window.";

// "Lumora Offline Editor - " + the file's name, or "Untitled"; a name longer than the
// field is cut and ends in "...". It ends in Qt's "[*]": while the show holds unsaved
// changes the window is marked modified and the title shows an asterisk there.
QString MainWindowTitle(const std::string& fileName);

// The theme chosen in View > Colour Theme at an earlier run (none kept: the desktop's).
TThemeChoice ThemeChoiceForRun(const QSettings* settings);

class TfmMain final : public QMainWindow {
    Q_OBJECT

public:
    // The main window's creation: the show (reset to an empty show), the globals, the
    // shows folder. services must outlive the window.
    TfmMain(const TShellServices& services, TWindowRegistry windows, QWidget* parent = nullptr);
    ~TfmMain() override;

    // ---- Program start
    // Every window a command may show, made now (hidden) rather than on first use.
    void createWindows();
    void startupFinished(); // hides the status panel

    // ---- Shared with the windows
    TShowDocument& document() { return *m_document; }
    TEditorState& state() { return m_document->state(); }
    TQtUserInterface& ui() { return *m_ui; }
    TDirDisk& disk() { return *m_disk; }
    const TShellServices& services() const { return m_services; }
    QString showsFolder() const { return m_showsFolder; }

    // ---- Title and status panel
    // The current file name becomes name, the title follows it, the show counts as saved.
    void ChangeFileName(const std::string& name);
    QLabel* statusPanel() const { return m_statusPanel; }

    // ---- The windows it opens (made on first use if start-up has not made them)
    TfmNotes& notesWindow();
    TfmAbout& aboutBox();
    TfmDskOpt& showOptions();
    QDialog* screen(TScreen which);
    QDialog* report(TReport which);
    QDialog* viewWindow(TView which);

    // ---- Commands (also reached through the menus, toolbar and buttons)
    void fileNew();
    void fileOpen();
    // Open without the dialog (a show named on the command line): the same checks,
    // messages and title; an error reaches the user through the general error handler.
    void openShowFile(const QString& path);
    // A QV type file the editor was started on (.qvt): the QV Type window opens with the
    // file imported into its current type, as its File > Import does; the show changes only
    // when the window's changes are kept.
    void openQvTypeFile(const QString& path);
    void fileImport();
    void fileSave();
    void fileSaveAs();
    // File > Open Backup...: the backups by show; the one chosen opens untitled, with
    // Save As starting at its show.
    void fileOpenBackup();
    // A show recovered after a crash: untitled and changed; Save As offers its old name.
    void openRecoveredShow(const TRecoverySnapshot& snapshot);
    void readShowDisk();
    void writeShowDisk();
    void reset(TReset what);
    // Opens a screen; family screens then follow the navigation codes they close with
    // unless followNavigation is false (the View menu's QV Action and QV Position).
    void viewScreen(TScreen which, bool followNavigation = true);
    // Opens a screen at a place of the show (a Check Show finding's object, a cell of the
    // Show Overview); then as viewScreen.
    void viewScreenAt(TScreen which, const TShowPlace& place);
    // True while an editing screen is open: it holds the main window until it closes.
    bool editing() const { return m_editing; }
    void viewNotes();
    // A window of its own (View > Show Overview...): shown and brought to the front.
    void showView(TView which);
    void printReport(TReport which);
    void printerSetup();
    void helpContents();
    void helpAbout();
    // Tools > Check Show... and File > Compare With... (MainTools.cpp)
    void checkShow();
    void compareWith();
    // Edit menu (MainEdit.cpp): the show's history. Refused while an editing window is open.
    void editUndo();
    void editRedo();
    void editHistory();
    void goToStep(std::size_t position);
    // File > Merge From Show... (merge/MainMerge.cpp)
    void mergeFromShow();
    // File menu: a show from the recent list, as File > Open opens it; a file that is gone
    // is reported and taken off the list.
    void openRecentShow(const QString& path);
    // View > Colour Theme: the theme from now on, kept for the next start.
    void chooseTheme(TThemeChoice choice);
    // File > Diskette Drive...: chooses drive A and keeps the choice.
    void chooseDisketteDrive();
    // Drive A from now on: the device or image file at path.
    void useDriveA(const std::string& path);
    const TRecentShows& recentShows() const { return m_recent; }

signals:
    // Reset Cues and Reset All: the cue editor clears its display.
    void cuesReset();
    // Reset Effects and Reset All: the effect screen goes back to "Effect # 1".
    void effectsReset();
    // The show holds no unsaved changes any more: it was saved, or New or Open replaced it.
    void showSettled();
    // The show's history moved or gained a step (a kept edit, an undo, a merge, a new show):
    // the windows that picture the show draw it again. Once per move.
    void historyMoved();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadShow(const std::string& name); // the size check, the load, the title
    void buildMenus();
    void buildToolBar();
    void buildButtons(QWidget* central);
    QAction* addAction(QMenu* menu, const char* objectName, const QString& text, std::function<void()> command,
                       const QKeySequence& shortcut = {});
    QAction* toolAction(const char* objectName, const char* icon, const QString& hint, std::function<void()> command);
    QPushButton* bigButton(QWidget* parent, const char* objectName, const QString& text, int column, int row,
                           std::function<void()> command);
    void command(const std::function<void()>& work);
    void enableScreen(QObject* control, TScreen which);
    int openScreenOnce(TScreen which);
    bool queryClose();
    void startSaveAsAt(const std::string& showPath); // where Save As of an untitled copy of it starts
    void settled();    // after a save, New or Open: the recent list and the recovery guard hear of it
    void closeViews(); // the windows of their own close with the main window (MainViews.cpp)
    void buildEditMenu();
    void updateEditMenu(); // the Undo and Redo items name their steps
    bool refuseWhileEditing();
    void buildDesktopItems(); // recent shows, the drive choice and its status bar field
    void buildThemeMenu(QMenu* view);
    void rememberShow(const std::string& name);
    void updateRecentMenu();
    void storeRecentShows(); // the menu follows, and the settings keep the list

    TShellServices m_services;
    TWindowRegistry m_registry;
    std::unique_ptr<TQtUserInterface> m_ui;
    std::unique_ptr<TShowDocument> m_document;
    std::uint64_t m_historyMoves = 0; // the history's moves as last told to the windows
    std::unique_ptr<TDirDisk> m_disk;
    std::unique_ptr<TCueDialogs> m_dialogs;
    std::unique_ptr<TShellContext> m_context;
    QString m_showsFolder; // empty when it could not be made: the dialogs start where they like
    QString m_saveAsStart; // a recovered show's old file, where Save As starts

    QToolBar* m_toolBar = nullptr;
    QLabel* m_statusPanel = nullptr;
    TfmNotes* m_notes = nullptr;
    TfmAbout* m_about = nullptr;
    TfmDskOpt* m_showOptions = nullptr;
    std::array<QDialog*, kScreenCount> m_screens{};
    std::array<QDialog*, kReportCount> m_reports{};
    TRecentShows m_recent;
    std::vector<QAction*> m_recentActions;
    QAction* m_recentSeparator = nullptr;
    QLabel* m_driveALabel = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    bool m_editing = false; // an editing screen's exec() is running
    // Last, so they go first: they read the show (MainViews.cpp).
    std::array<std::unique_ptr<QDialog>, kViewCount> m_views;
};

} // namespace lumora
