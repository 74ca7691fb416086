#pragma once

// Whole-file reads and the safe save: the new content goes to a temporary file in the
// target's folder, is flushed to disk and then renamed over the target, so a failure
// at any step leaves the old file exactly as it was.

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
};

// Writes data as the file's whole new content. On failure returns false, sets *why
// to the system's reason, removes the temporary file and leaves the target untouched.
// A symbolic link is followed, so the file it names is replaced and the link stays.
// Anything that exists and is not a regular file is refused.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data, std::string* why = nullptr,
                         const TFileFaults* faults = nullptr);

// Opens a file to read it, without ever waiting: a FIFO, a device or a socket would block
// or never end, so only a regular file is accepted. Gives the open descriptor (blocking
// again, close-on-exec), or -1 with *why saying what is wrong ("a FIFO, not a regular
// file", or the system's reason).
int OpenInputFile(const std::string& path, std::string* why = nullptr);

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
