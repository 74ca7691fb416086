#pragma once

// Whole-file reads and the safe save: the new content goes to a temporary file in the
// target's folder, is flushed to disk and then renamed over the target, so a failure
// at any step leaves the old file exactly as it was.
//
// The temporary file is named ".NAME~XXXXXXXXXXXXXXXX.tmp" (NAME: the target's name, cut
// to its first 64 bytes, so that every name the file system takes can be saved), and
// its writer holds a lock on it until it is renamed or removed. A writer that is killed
// leaves it behind; the kernel drops the lock, and RemoveStaleTempFiles then knows it
// for one whose writer is gone.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumora {

// Lets a test make one step of a save fail, as a full disk or a failing medium would.
struct TFileFaults {
    // Called before each piece is written with the bytes written so far; true fails it.
    std::function<bool(std::size_t written)> failWrite;
    bool failFlush = false;
    bool failRename = false;
    // Called once the new content is on the disk, just before it is renamed into place: a
    // test stops a save there, so that another save meets it.
    std::function<void()> beforeRename = nullptr;
    // How long a save waits for another save of the same file (SaveLock.h); tests wait less.
    std::optional<std::chrono::milliseconds> lockPatience = std::nullopt;
};

// The file a save of path replaces: the name a chain of symbolic links ends at, made
// absolute. Its temporary files and its save lock lie beside it. Nothing, with *why, when
// a link cannot be followed.
std::optional<std::string> SaveTarget(const std::string& path, std::string* why = nullptr);

// Writes data as the file's whole new content. On failure returns false, sets *why
// to the system's reason, removes the temporary file and leaves the target untouched.
// A symbolic link is followed, so the file it names is replaced and the link stays.
// Anything that exists and is not a regular file is refused.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data, std::string* why = nullptr,
                         const TFileFaults* faults = nullptr);

// The same for a file that must not exist yet: when one of that name exists (or appears
// while it is written), nothing is replaced, false is returned and *exists is set.
bool WriteNewFileAtomically(const std::string& path, std::span<const std::uint8_t> data, std::string* why = nullptr,
                            bool* exists = nullptr, const TFileFaults* faults = nullptr);

// Why a save to path cannot even begin, before anything is read or kept: a name the
// system does not take for a file (on Windows a device name such as CON or COM1, a name
// with < > : " | ? *, a stream), or a file another program holds open so that it can be
// neither read nor replaced (on Windows, opened without sharing). Nothing when it may try.
std::optional<std::string> WhyNotSavable(const std::string& path);

// Removes the temporary files that safe saves of path left in its folder when their
// writer was killed: those whose lock can be taken. Never one that a running writer
// holds, nor an empty one made in the last minute (its writer may not have locked it
// yet). Temporary files of earlier versions of the program (".NAME.XXXXXXXXXXXXXXXX.tmp",
// written without a lock) go once they are an hour old. Gives how many were removed.
int RemoveStaleTempFiles(const std::string& path);
// The same for the temporary files of every name in a folder that only this program
// writes into (the backups of a show).
int RemoveStaleTempFilesIn(const std::string& folder);

// Opens a file to read it, without ever waiting: a FIFO, a device or a socket would block
// or never end, so only a regular file is accepted. Gives the open descriptor (blocking
// again, close-on-exec), or -1 with *why saying what is wrong ("a FIFO, not a regular
// file", or the system's reason).
int OpenInputFile(const std::string& path, std::string* why = nullptr);

// The whole of a regular file (opened by OpenInputFile), read piece by piece. Nothing when
// it cannot be opened or read (*why holds the reason), or when it holds more than maxBytes
// (then *tooLarge is set and nothing more is read).
std::optional<std::string> ReadInputFile(const std::string& path, std::size_t maxBytes, std::string* why = nullptr,
                                         bool* tooLarge = nullptr);

// True when the program's standard input is the regular file at path (under any name).
bool SameFileAsStandardInput(const std::string& path);

// True when both names lead (through links) to one and the same file: the same device
// and inode. False when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// Size of a file, or nothing when it cannot be read.
std::optional<std::uint64_t> FileSize(const std::string& path);

// Up to maxBytes from the start of a regular file (opened by OpenInputFile); nothing
// when it cannot be opened or read (then *why holds the reason).
std::optional<std::vector<std::uint8_t>> ReadFileHead(const std::string& path, std::size_t maxBytes,
                                                      std::string* why = nullptr);

// A regular file read from its start piece by piece, so that a reader needs room for one
// piece at a time rather than the whole file (opened as OpenInputFile opens it).
class TInputFile final {
public:
    TInputFile() = default;
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    // False, with *why saying what is wrong, when it cannot be opened (see OpenInputFile).
    bool open(const std::string& path, std::string* why = nullptr);
    // Its size in bytes when it was opened.
    std::uint64_t size() const { return m_size; }
    // Fills bytes from where the last read stopped: how many it read (fewer only at the
    // end of the file), or nothing when the read fails (*why holds the reason).
    std::optional<std::size_t> read(std::span<std::uint8_t> bytes, std::string* why = nullptr);

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

} // namespace lumora
