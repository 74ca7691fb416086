#pragma once

// Where the editor keeps its own data, and the backups of earlier versions of shows.
//
// The backups of one show live in a folder of their own, keyed by the show's full path:
// <backups>/<NAME>-<16 hex digits>/ (NAME: the show file's name without ".lmr"; the
// digits: a hash of the full path, which the folder's "show-path.txt" holds as it
// stands), so shows of one name in two folders keep their own backups. Each backup is
// <NAME>-YYYYMMDD-HHMMSS-NNNNNN[-WHY].lmr: the local time it was made, then a number
// that grows with every backup of that show. The number orders them (a burst of saves
// within one second cannot tie), and the newest ten of each show are kept. WHY is a
// word for a backup of unsaved changes a command discarded ("new" for File > New);
// none for the file a save replaced. Untitled shows share one folder, "Untitled-...".
//
// Folders of earlier versions, <backups>/<NAME>/ holding <NAME>-YYYYMMDD-HHMMSS[-N].lmr
// and keyed by the name alone, are listed as they are and never added to or pruned.

#include "show/EditorState.h"
#include "store/SafeFile.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumora {

// The editor's data folder is <XDG data home>/<kEditorDataFolderName>, as the desktop
// libraries place an application's local data (the application is named
// "Lumora Offline Editor", no organisation).
inline constexpr const char* kEditorDataFolderName = "Lumora Offline Editor";
inline constexpr const char* kBackupsFolderName = "backups";
inline constexpr const char* kBackupShowPathFile = "show-path.txt";
inline constexpr const char* kUntitledBackupName = "Untitled";
inline constexpr int kBackupsKept = 10;

// Where the platform keeps a program's local data, then the editor's folder name: on Linux
// $XDG_DATA_HOME (when set and not empty), else $HOME/.local/share, the folder the editor
// finds; on Windows %LOCALAPPDATA%. getEnv reads the environment (tests give their own).
// One implementation per platform (DataFolderPosix.cpp, DataFolderWindows.cpp).
std::string EditorDataFolder(const std::function<const char*(const char*)>& getEnv = {});
// EditorDataFolder()/backups.
std::string DefaultBackupsFolder();

// ---- Whose backup, and why

// Why a backup was kept: a save replaced the file (in the editor or by lumora-cli), or a
// command discarded the unsaved changes of the show.
enum class TBackupReason { Save, CommandLine, New, Open, ReadShowDisk, ImportAscii, Exit };
// "replaced by Save", "replaced by lumora-cli", "discarded by New", "discarded by Open",
// "discarded by Read Show Disk", "discarded by Import USITT ASCII", "discarded by Exit".
std::string BackupReasonText(TBackupReason reason);

// The name a show's backups are filed under: the file name without its folder and
// without a final ".lmr" (any case); "Untitled" for an untitled show (an empty path).
std::string BackupShowName(const std::string& showPath);
// The show's key: its full path (absolute, with links resolved); empty for untitled.
std::string BackupShowKey(const std::string& showPath);

// ---- Keeping

// Keeps the file at showPath as a backup under backupsRoot before it is replaced, then
// removes the oldest backups of that show beyond `keep`. Nothing is kept (and true is
// returned) when there is no file at showPath, or when the newest backup of that show
// already holds exactly these bytes (a save that failed and is tried again must not
// fill the folder with copies of one version and push the older ones out). False, with
// *why, when the backup cannot be written: the caller must then not replace the file.
// When keep is 0 nothing is removed.
bool BackUpShowFile(const std::string& showPath, const std::string& backupsRoot, std::time_t now,
                    std::string* why = nullptr, int keep = kBackupsKept, const TFileFaults* faults = nullptr,
                    TBackupReason reason = TBackupReason::Save);

// Keeps a show's unsaved content (the bytes Save would write) as a backup of the show at
// showPath (empty: an untitled show) before a command discards it. Nothing is kept when
// the newest backup or the show file itself already holds these bytes. *kept gets the
// backup's path (empty when nothing had to be kept). False with *why when it cannot be
// written.
bool KeepUnsavedShow(std::span<const std::uint8_t> bytes, const std::string& showPath, const std::string& backupsRoot,
                     std::time_t now, TBackupReason reason, std::string* why = nullptr, std::string* kept = nullptr,
                     int keep = kBackupsKept);

// ---- Listing and pruning

// The backups of the show at showPath, oldest first (full paths).
std::vector<std::string> ListShowBackups(const std::string& backupsRoot, const std::string& showPath);
// Every backup filed under a show name, of shows in any folder and of earlier versions,
// oldest first by the time in their names.
std::vector<std::string> ListBackups(const std::string& backupsRoot, const std::string& showName);
// Removes the oldest backups of the show at showPath beyond `keep`.
void PruneBackups(const std::string& backupsRoot, const std::string& showPath, int keep = kBackupsKept);

struct TBackupInfo {
    std::string path;
    std::string made;   // "2026-03-04 05:06:07", the local time in its name
    std::string reason; // BackupReasonText
};

struct TShowBackups {
    std::string showPath;             // the show's full path; empty for untitled shows and unrecorded ones
    std::string showName;             // the name its backups are filed under
    bool recorded = true;             // false: a folder of an earlier version, keyed by the name alone
    std::vector<TBackupInfo> backups; // newest first
};

// Every show that has backups: the shows of this version by their full paths, then the
// folders of earlier versions, each by name.
std::vector<TShowBackups> ListAllBackups(const std::string& backupsRoot);

// The show a backup file belongs to (its folder's recorded path); empty when the file
// is not in a folder of this version or the show was untitled.
std::string BackupOwner(const std::string& backupPath);

// ---- Saving with a backup

// The file to be replaced could not be kept as a backup: nothing was saved. what() is
// the reason.
class EBackupFailed final : public std::runtime_error {
public:
    explicit EBackupFailed(const std::string& why) : std::runtime_error(why) {}
};

// Save with its backup, in the one order that never loses a version: the file being
// replaced is kept under backupsRoot (EBackupFailed when it cannot be, and nothing is
// written), then the show is saved by SaveShowFile (its ELumoraError passes through, the
// backups stay as they are), and only once the show is saved are the oldest backups
// beyond `keep` removed. An empty backupsRoot saves without a backup. All of it holds the
// show's save lock (SaveLock.h), so that two saves at once each keep the file the other
// replaced: ESaveBusy when another save keeps it too long, and nothing is written.
void SaveShowWithBackup(TEditorState& state, const std::string& path, const std::string& backupsRoot, std::time_t now,
                        int keep = kBackupsKept, const TFileFaults* faults = nullptr,
                        TBackupReason reason = TBackupReason::Save);

} // namespace lumora
