#pragma once

// Where the editor keeps its own data, and the backups of earlier versions of shows.
//
// Before a save replaces an existing show file, the file it replaces is kept as
// <backups>/<NAME>/<NAME>-YYYYMMDD-HHMMSS.lmr (NAME: the show file's name without
// ".lmr"; the time is local); the newest ten of each name are kept.

#include "show/EditorState.h"
#include "store/SafeFile.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumora {

// The editor's data folder is <XDG data home>/<kEditorDataFolderName>, as the desktop
// libraries place an application's local data (the application is named
// "Lumora Offline Editor", no organisation).
inline constexpr const char* kEditorDataFolderName = "Lumora Offline Editor";
inline constexpr const char* kBackupsFolderName = "backups";
inline constexpr int kBackupsKept = 10;

// Where the platform keeps a program's local data, then the editor's folder name: on Linux
// $XDG_DATA_HOME (when set and not empty), else $HOME/.local/share, the folder the editor
// finds; on Windows %LOCALAPPDATA%. getEnv reads the environment (tests give their own).
// One implementation per platform (DataFolderPosix.cpp, DataFolderWindows.cpp).
std::string EditorDataFolder(const std::function<const char*(const char*)>& getEnv = {});
// EditorDataFolder()/backups.
std::string DefaultBackupsFolder();

// The name a show's backups are filed under: the file name without its folder and
// without a final ".lmr" (any case).
std::string BackupShowName(const std::string& showPath);

// Keeps the file at showPath as a backup under backupsRoot before it is replaced, then
// removes the oldest backups of that name beyond `keep`. Nothing is kept (and true is
// returned) when there is no file at showPath, or when the newest backup of that name
// already holds exactly these bytes (a save that failed and is tried again must not
// fill the folder with copies of one version and push the older ones out). False, with
// *why, when the backup cannot be written: the caller must then not replace the file.
// When keep is 0 nothing is removed.
bool BackUpShowFile(const std::string& showPath, const std::string& backupsRoot, std::time_t now,
                    std::string* why = nullptr, int keep = kBackupsKept, const TFileFaults* faults = nullptr);

// The backups of one show name, oldest first (full paths).
std::vector<std::string> ListBackups(const std::string& backupsRoot, const std::string& showName);

// Removes the oldest backups of a show name beyond `keep`.
void PruneBackups(const std::string& backupsRoot, const std::string& showName, int keep = kBackupsKept);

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
// beyond `keep` removed. An empty backupsRoot saves without a backup.
void SaveShowWithBackup(TEditorState& state, const std::string& path, const std::string& backupsRoot, std::time_t now,
                        int keep = kBackupsKept, const TFileFaults* faults = nullptr);

} // namespace lumora
