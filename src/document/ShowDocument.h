#pragma once

// The show the editor works on, as one document: the show and its image (with the
// shared flags and texts around them), its file name, its changed flag, and every file
// command as one function. The main window keeps the menus and the dialogs and asks
// the document to do the work; the command-line companion and the tests drive it the
// same way.

#include "disk/DirectDisk.h"
#include "document/ShowHistory.h"
#include "show/EditorState.h"
#include "store/Backups.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lumora {

struct TRecoverySnapshot;

// ---- Texts of the file commands (the show file's and the diskette's own messages live
// with them)

inline constexpr const char* kMsgSaveNewShow = "Do you want to save this new show?";
inline constexpr const char* kMsgStartNew = "Are you sure you want to start a new project?";
inline constexpr const char* kMsgOpenNew = "Are you sure you want to open a new project?";
inline constexpr const char* kMsgUnsavedLost = "Any unsaved data will be lost.";
inline constexpr const char* kMsgImportDiskInto =
    "Are you sure you want to import data from a Show Disk into the existing project?";
inline constexpr const char* kMsgBackupFailed =
    "The show was not saved: the file it would replace could not be kept as a backup first.";
inline constexpr const char* kMsgUnsavedKept =
    "The unsaved changes were kept as a backup: File > Open Backup... brings them back.";
inline constexpr const char* kMsgUnsavedNotKept = "The unsaved changes could not be kept as a backup.";
// Below "Any unsaved data will be lost." when the changes will be kept first.
inline constexpr const char* kMsgUnsavedWillBeKept =
    "The changes will be kept as a backup first: File > Open Backup... brings them back.";
inline constexpr const char* kMsgDiscardAnyway = "Discard them anyway?";

// "The show was not saved: another save of it was still running after 30 seconds. Try
// again once it has finished." (busy: what ESaveBusy says).
std::string SaveBusyMessage(const std::string& busy);
// "The project <name> has changed! Do you want to save the changes?"
std::string ProjectChangedQuestion(const std::string& fileName);
// The characters after the last path separator.
std::string ExtractFileName(const std::string& path);

enum class TReset { Cues, Subs, Patches, Profiles, Effects, Macros, All };

// The name of the step each Reset command makes: "Reset Cues", ..., "Reset All".
std::string ResetStepName(TReset what);

// Whether a save keeps the file it replaces as a backup first.
enum class TBackup { Keep, None };

class TShowDocument final {
public:
    // A new, untitled show. Backups of replaced files go under backupsFolder (an empty
    // folder makes every save that keeps a backup fail: the old file is never lost).
    explicit TShowDocument(IUserInterface& ui, std::string backupsFolder = {});
    ~TShowDocument();

    TShowDocument(const TShowDocument&) = delete;
    TShowDocument& operator=(const TShowDocument&) = delete;

    // ---- What it holds
    TEditorState& state() { return *m_state; }
    TShow& show() { return m_state->show(); }
    IUserInterface& ui() { return m_state->ui(); }
    const std::string& fileName() const { return m_state->globals.fileName; }
    bool changed() const { return m_state->globals.showChanged != 0; }
    // A recovered show's old file name (empty otherwise): where Save As may start.
    const std::string& recoveredFrom() const { return m_recoveredFrom; }
    void setBackupsFolder(std::string folder) { m_backupsFolder = std::move(folder); }

    // Called whenever the file name is set (the title follows it).
    void setOnFileName(std::function<void()> listener) { m_onFileName = std::move(listener); }

    // The file name becomes name and the show counts as saved.
    void setFileName(const std::string& name);

    // ---- The questions before a command replaces the show (true: go on)
    // New (and an import as a new show): the question, then on Yes the unsaved changes
    // are kept as a backup (keepUnsaved) under the given reason. The question says so
    // below the console's words when there is a backups folder.
    bool askStartNew(TBackupReason reason = TBackupReason::New);
    bool askOpenOver();     // only when the show holds changes
    bool askReadDiskInto(); // only when the show has a name or changes
    // The close question when the show holds changes; Yes when there is nothing to ask.
    IUserInterface::Answer askSaveBeforeClose();

    // ---- Keeping discarded work
    // Before a command replaces or drops a changed show: the show as Save would write it
    // is kept as a backup of its file (untitled shows share one), and the status bar says
    // so. When it cannot be kept, asks whether to discard the changes anyway (false: No,
    // the command stops). True at once for an unchanged show, or without a backups folder.
    bool keepUnsaved(TBackupReason reason);
    // ---- File commands
    // File > New: an empty, untitled show without notes.
    void newShow();
    // File > Open: the size check (its box; false, nothing changed), the unsaved changes
    // kept (keepUnsaved; false when the user then stops), then every section and the
    // notes. Raises ELumoraError when the file cannot be read: nothing changed.
    bool open(const std::string& path);
    // File > Open Backup...: a backup opened as Open opens a show, but untitled, with the
    // show it belongs to as where Save As starts (recoveredFrom).
    bool openBackup(const std::string& backupPath);
    // A show recovered after a crash: untitled and changed.
    void openRecovered(const TRecoverySnapshot& snapshot);
    // File > Import: the sections whose presence flags the caller chose, never the notes,
    // the name or the loaded-from flags; the show counts as changed.
    void importFrom(const std::string& path);
    // File > Save to the current name (which must not be empty) and File > Save As.
    // Raises ELumoraError when nothing was saved; the show then still counts as changed.
    void save(TBackup backup = TBackup::Keep);
    void saveAs(const std::string& path, TBackup backup = TBackup::Keep);

    // ---- Diskette (the sections chosen in the presence flags beforehand)
    // Each shows its own failure box after the cursor is back; true on success. A read
    // keeps the unsaved changes first (keepUnsaved; false when the user then stops).
    bool readShowDisk(TDirDisk& disk);
    bool writeShowDisk(TDirDisk& disk);

    // ---- Reset menu: the kind's reset; the show counts as changed, its name stays.
    void reset(TReset what);

    // ---- History: every change that reaches the show is a step (TEditorState::changedBy
    // and the commands above); New, Open and a recovered show start a new history.
    const TShowHistory& history() const { return m_history; }
    // Called whenever the history moved or gained a step, or the changed flag may have
    // changed (the Edit menu and the title follow it).
    void setOnHistory(std::function<void()> listener) { m_onHistory = std::move(listener); }
    // Each raises ELumoraError when a step cannot be taken (the show is then as it was).
    void undo();
    void redo();
    void jumpTo(std::size_t position);
    // A change that reached the show some other way becomes a step of its own first.
    void catchUp();

private:
    // The lines below a question whose Yes drops the changes: "Any unsaved data will be
    // lost.", and that they are kept as a backup first when they will be.
    std::string lossLines() const;
    void saveInto(const std::string& path, TBackup backup);
    void record(std::string_view by);
    void startHistory();
    void historyMoved();

    std::unique_ptr<TEditorState> m_state;
    std::string m_backupsFolder;
    std::string m_recoveredFrom;
    std::function<void()> m_onFileName;
    std::function<void()> m_onHistory;
    TShowHistory m_history;
};

} // namespace lumora
