// Waiting for another save of the same file; the platform's side of the lock is in
// SaveLockPosix.cpp and SaveLockWindows.cpp.

#include "store/SaveLock.h"

#include "store/Utf8Path.h"

#include <thread>
#include <utility>

namespace lumora {

namespace {

// How often a waiting save looks again (and keeps the editor's status panel alive).
constexpr std::chrono::milliseconds kLockPoll{50};

} // namespace

std::string SaveWaitingText(const std::string& path)
{
    return "Waiting for another save of " + PathUtf8(Utf8Path(path).filename()) + " to finish...";
}

TSaveLock::TSaveLock(TSaveLock&& other) noexcept
    : m_handle(std::exchange(other.m_handle, kNone)), m_lockPath(std::move(other.m_lockPath))
{
}

TSaveLock& TSaveLock::operator=(TSaveLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_handle = std::exchange(other.m_handle, kNone);
        m_lockPath = std::move(other.m_lockPath);
    }
    return *this;
}

TSaveLock LockForSave(const std::string& path, IUserInterface& ui, std::chrono::milliseconds patience)
{
    using Clock = std::chrono::steady_clock;
    TSaveLock lock;
    TSaveLock::TTry got = lock.tryLock(path);
    if (got != TSaveLock::TTry::Busy)
        return lock;

    const std::string waiting = SaveWaitingText(path);
    ui.notice(waiting);
    const auto giveUpAt = Clock::now() + patience;
    while (got == TSaveLock::TTry::Busy && Clock::now() < giveUpAt) {
        ui.showStatus(waiting);
        std::this_thread::sleep_for(kLockPoll);
        got = lock.tryLock(path);
    }
    ui.hideStatus();
    if (got == TSaveLock::TTry::Busy) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(patience).count();
        throw ESaveBusy("another save of it was still running after " +
                        (seconds >= 1 ? std::to_string(seconds) + (seconds == 1 ? " second" : " seconds")
                                      : std::to_string(patience.count()) + " ms"));
    }
    return lock;
}

} // namespace lumora
