// What can be drive A on Linux: the removable block devices the kernel lists under
// /sys/block. RemovableDrivesWindows.cpp is its Windows twin.

#include "disk/RemovableDrives.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace lumora {

namespace fs = std::filesystem;

namespace {

// The first line of a small sysfs file, without surrounding blanks; empty when missing.
std::string ReadAttribute(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    const auto first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = line.find_last_not_of(" \t\r\n");
    return line.substr(first, last - first + 1);
}

// SCSI peripheral type 5: a CD or DVD drive.
constexpr const char* kOpticalDriveType = "5";

} // namespace

std::vector<TRemovableDrive> ListRemovableDrives(const std::string& sysfsRoot)
{
    std::vector<TRemovableDrive> drives;
    std::error_code ec;
    fs::directory_iterator it(fs::path(sysfsRoot) / "block", ec);
    if (ec)
        return drives;
    for (const fs::directory_entry& entry : it) {
        const fs::path folder = entry.path();
        if (ReadAttribute(folder / "removable") != "1")
            continue;
        if (ReadAttribute(folder / "device" / "type") == kOpticalDriveType)
            continue;
        TRemovableDrive drive;
        drive.name = folder.filename().string();
        drive.device = "/dev/" + drive.name;
        const std::string vendor = ReadAttribute(folder / "device" / "vendor");
        const std::string model = ReadAttribute(folder / "device" / "model");
        drive.model = vendor.empty() ? model : model.empty() ? vendor : vendor + " " + model;
        // The kernel counts 512-byte sectors here whatever the drive's own sector size.
        const std::string sectors = ReadAttribute(folder / "size");
        try {
            drive.bytes = sectors.empty() ? 0 : std::stoull(sectors) * 512;
        } catch (const std::exception&) {
            drive.bytes = 0;
        }
        drives.push_back(std::move(drive));
    }
    std::sort(drives.begin(), drives.end(),
              [](const TRemovableDrive& a, const TRemovableDrive& b) { return a.name < b.name; });
    return drives;
}

bool IsDrivePath(const std::string& path)
{
    return path.rfind("/dev/", 0) == 0;
}

} // namespace lumora
