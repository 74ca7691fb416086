#pragma once

// Where the editor keeps its own data, and what the recovery folder's locks ask of the
// system: the platform's side of crash recovery. One implementation per platform
// (EditorDataPosix.cpp, EditorDataWindows.cpp).

#include <QString>
#include <QtGlobal>

namespace lumora {

// The editor's data folder: where the desktop keeps a program's local data, the same
// folder lumora-cli finds its backups in.
QString EditorDataLocation();

// Whether the process pid may still run on this machine: true when it runs, and when the
// system will not say (another user's process). False only when no such process runs.
bool ProcessMayRun(qint64 pid);

// True when something other than a regular file is at path (a folder, a link, a FIFO): no
// lock can be there, and reading it as one could wait forever.
bool NoRegularFileAt(const QString& path);

} // namespace lumora
