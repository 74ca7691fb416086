#pragma once

// One save of a file at a time. A save that keeps the file it replaces as a backup must
// replace exactly the file it kept: if another save put its file in place between the two,
// that version would be gone without a backup. So every save of a show holds the show's
// save lock from before it looks at the file on disk until its own file has the name.
//
// The lock is a file of its own beside the file it guards, ".NAME.lock" (NAME as the
// temporary files carry it, TempFileNames.h), next to what a link names, so two names of
// one file share it. Only saves open it: a reader of the show never waits for it.
// One implementation per platform: on POSIX an flock on it, removed by its holder when it
// is done (one a killed holder left is taken over, since the kernel dropped the lock); on
// Windows the file opened without sharing and deleted when closed, which works on network
// shares too and ends with the holder however it ends (SaveLockPosix.cpp,
// SaveLockWindows.cpp).

#include "show/UserInterface.h"

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace lumora {

// How long a save waits for another save of the same file before it gives up.
inline constexpr std::chrono::milliseconds kSaveLockPatience{30'000};

// "Waiting for another save of NAME to finish..." (NAME: the file's name without its folder).
std::string SaveWaitingText(const std::string& path);

// Another save of the file still held its lock when this one gave up: nothing was written.
// what() says so ("another save of it was still running after 30 seconds").
class ESaveBusy final : public std::runtime_error {
public:
    explicit ESaveBusy(const std::string& why) : std::runtime_error(why) {}
};

class TSaveLock final {
public:
    enum class TTry {
        Held,      // this save holds it
        Busy,      // another save holds it
        Unlockable // no lock can be made there (a read-only folder, a file system without
                   // locks): the save goes on without one and meets the folder's own refusal
    };

    TSaveLock() = default;
    ~TSaveLock() { release(); }
    TSaveLock(TSaveLock&& other) noexcept;
    TSaveLock& operator=(TSaveLock&& other) noexcept;
    TSaveLock(const TSaveLock&) = delete;
    TSaveLock& operator=(const TSaveLock&) = delete;

    // One try at the lock of a save of path, without waiting. *why gets the system's reason
    // when it is Unlockable.
    TTry tryLock(const std::string& path, std::string* why = nullptr);
    bool held() const { return m_handle != kNone; }
    // Lets the next save of the file go; nothing when none is held.
    void release();

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t m_handle = kNone; // the descriptor (POSIX) or handle (Windows) of the lock file
    std::string m_lockPath;
};

// The save lock of path: at once when no other save of it runs, else once that save has
// finished. While it waits, the status panel says so (and a notice once, for the status bar
// or the terminal); still held by another after `patience`, ESaveBusy and nothing is
// written. A lock that cannot be made there at all is not held and the save goes on.
TSaveLock LockForSave(const std::string& path, IUserInterface& ui,
                      std::chrono::milliseconds patience = kSaveLockPatience);

} // namespace lumora
