#pragma once

// What can be drive A on this machine: the removable drives the system lists (on Linux the
// removable block devices under /sys/block, on Windows the drive letters of removable
// drives), and 1.44 MB diskette image files. The listing is one file per platform
// (RemovableDrivesPosix.cpp, RemovableDrivesWindows.cpp).

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

struct TRemovableDrive {
    std::string name;        // the system's name, "sdb" ("A:" on Windows)
    std::string device;      // what opens it, "/dev/sdb" ("\\.\A:" on Windows)
    std::string model;       // vendor and model as the drive reports them, "TEAC USB floppy"; may be empty
    std::uint64_t bytes = 0; // size of the medium; 0 when no disk is in the drive
};

// The removable disks, by name (CD and DVD drives left out: they cannot hold a diskette).
// On Linux those under sysfsRoot/block, where a folder that cannot be read gives an empty
// list; Windows asks the system and has no use for sysfsRoot.
std::vector<TRemovableDrive> ListRemovableDrives(const std::string& sysfsRoot = "/sys");

// Whether path names a drive rather than an image file: "/dev/..." on Linux; on Windows a
// device path ("\\.\A:") or a drive letter alone ("A:").
bool IsDrivePath(const std::string& path);

// "1.44 MB", "250.0 MB", "8.0 GB", or "no disk" for 0 bytes.
std::string MediumSizeText(std::uint64_t bytes);

// How drive A is named to the user: "/dev/sdb (TEAC USB floppy)" for a listed drive with a
// model, the file's name for an image ("tour.img"), else the path itself.
std::string DriveADescription(const std::string& path, const std::string& sysfsRoot = "/sys");

// Writes a blank diskette image (1,474,560 zero bytes) through the safe save: an existing
// file of that name is replaced only once the new one is complete. False with *why set to
// the system's reason when it could not be written.
bool CreateBlankDisketteImage(const std::string& path, std::string* why = nullptr);

} // namespace lumora
