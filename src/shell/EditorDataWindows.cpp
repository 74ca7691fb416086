// The editor's data folder and its lock checks on Windows: %LOCALAPPDATA%\Lumora Offline
// Editor, the folder lumora-cli keeps its backups in; a process handle's exit code; the
// file attributes.

#include "shell/EditorData.h"

#include "store/Backups.h"

#include <QDir>

#include <windows.h>

namespace lumora {

QString EditorDataLocation()
{
    // As lumora-cli finds it (LOCALAPPDATA), so that both keep one set of backups; Qt's
    // own answer is the same folder, asked of the shell instead of the environment.
    return QDir::fromNativeSeparators(QString::fromStdString(EditorDataFolder())); // UTF-8
}

bool ProcessMayRun(qint64 pid)
{
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return ::GetLastError() == ERROR_ACCESS_DENIED; // it runs, as someone else
    DWORD code = 0;
    const bool running = !::GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

bool NoRegularFileAt(const QString& path)
{
    const DWORD attributes = ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0;
}

} // namespace lumora
