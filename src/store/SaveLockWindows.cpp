// The save lock on Windows: ".NAME.lock" beside the file, opened without sharing and
// deleted when its handle closes. Sharing is decided where the file lies (the server of a
// network share, the Wine server), so two computers saving one show on a share meet here
// too; and the system closes the handle of a holder that is killed.

#include "store/SaveLock.h"

#include "store/SafeFile.h"
#include "store/TempFileNames.h"
#include "store/Utf8Path.h"
#include "store/WindowsText.h"

#include <filesystem>

namespace lumora {

TSaveLock::TTry TSaveLock::tryLock(const std::string& path, std::string* why)
{
    release();
    // No file (a device), or a name Windows refuses ("a:b.lmr" without a drive A, a stream
    // such as "act1.lmr:old", which would make the lock a stream of another file): no lock,
    // and the save refuses it with its reason.
    if (IsDevicePath(path) || WindowsNameProblem(path) || MissingDrive(path))
        return TTry::Unlockable;
    const auto target = SaveTarget(path, why);
    if (!target)
        return TTry::Unlockable;
    const std::filesystem::path file = Utf8Path(*target);
    const std::wstring lockPath = (file.parent_path() / Utf8Path(LockFileName(PathUtf8(file.filename())))).wstring();

    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const HANDLE lock = ::CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                          OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (lock != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<std::intptr_t>(lock);
            m_lockPath = Utf8(lockPath);
            return TTry::Held;
        }
        error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return TTry::Busy;
        if (error != ERROR_ACCESS_DENIED)
            break;
        // Denied: a lock file whose last holder is closing it (its deletion is pending), or
        // a folder that lets no file be made. The first is there (or denies even a look).
        if (::GetFileAttributesW(lockPath.c_str()) != INVALID_FILE_ATTRIBUTES ||
            ::GetLastError() == ERROR_ACCESS_DENIED)
            return TTry::Busy;
    }
    if (why)
        *why = WindowsReason(error);
    return TTry::Unlockable;
}

void TSaveLock::release()
{
    if (!held())
        return;
    ::CloseHandle(reinterpret_cast<HANDLE>(m_handle)); // deletes the lock file
    m_handle = kNone;
    m_lockPath.clear();
}

} // namespace lumora
