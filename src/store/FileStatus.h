#pragma once

// What a name in the file system is, the local time, and removing a file: the small
// questions the backups, the diskette and the command-line companion ask of the system.
// One implementation per platform (FileStatusPosix.cpp, FileStatusWindows.cpp).

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace lumora {

enum class TFileKind {
    Regular,
    Folder,
    BlockDevice, // a disk or diskette drive as a whole ("/dev/fd0", "\\.\A:")
    Other,       // a FIFO, a character device, a socket
};

struct TFileStatus {
    TFileKind kind = TFileKind::Other;
    std::uint64_t size = 0; // a regular file's length in bytes
};

// What path names, links followed. Nothing when it cannot be looked at: *why then holds
// the system's reason, and *missing is true when nothing is there by that name.
std::optional<TFileStatus> StatusOf(const std::string& path, std::string* why = nullptr, bool* missing = nullptr);

// True when anything at all is there by that name, a link that leads nowhere too.
bool EntryExists(const std::string& path);

// Removes one file (a link itself, not what it leads to); false with *why when it could not.
bool RemoveFile(const std::string& path, std::string* why = nullptr);

// The one name of a file however it is written: absolute, with "." and ".." gone and the
// links of its existing part followed (on Windows also the case and the drive letter as
// the disk has them, so "c:/shows/act1.lmr" and "C:\Shows\ACT1.lmr" are one name). A
// part that does not exist yet stays as written.
std::string FullPath(const std::string& path);

// The calendar time of `when` in the user's time zone.
std::tm LocalTime(std::time_t when);

} // namespace lumora
