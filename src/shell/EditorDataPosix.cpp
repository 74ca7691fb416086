// The editor's data folder and its lock checks on Linux: the XDG data home, kill(pid, 0)
// and lstat.

#include "shell/EditorData.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>

namespace lumora {

QString EditorDataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

bool ProcessMayRun(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool NoRegularFileAt(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

} // namespace lumora
