/*
 * Turns drive sizes into text and names drive A for the user: an image file by its file name, a
 * listed drive with its model. Also writes a zero-filled blank diskette image through the atomic
 * save.
 */
#include "disk/RemovableDrives.h"

#include "disk/DirectDisk.h"
#include "store/FileStatus.h"
#include "store/SafeFile.h"
#include "store/Utf8Path.h"

#include <cstdio>

namespace lumora {

std::string MediumSizeText(std::uint64_t bytes)
{
    if (bytes == 0)
        return "no disk";
    // Without this case, 1,474,560 / 1e6 = 1.47 would print as "1.5 MB".
    if (bytes == kDisketteBytes)
        return "1.44 MB";
    char text[32];
    // 250,000,000 bytes gives "250.0 MB"; 8,000,000,000 gives "8.0 GB".
    if (bytes < 1'000'000'000)
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
    return text;
}

std::string DriveADescription(const std::string& path, const std::string& sysfsRoot)
{
    // A regular file is an image, so it is named without listing the drives.
    if (const auto st = StatusOf(path); st && st->kind == TFileKind::Regular)
        return PathUtf8(Utf8Path(path).filename());
    for (const TRemovableDrive& drive : ListRemovableDrives(sysfsRoot))
        if (drive.device == path)
            return drive.model.empty() ? path : path + " (" + drive.model + ")";
    return path;
}

bool CreateBlankDisketteImage(const std::string& path, std::string* why)
{
    const std::vector<std::uint8_t> blank(kDisketteBytes, 0);
    return WriteFileAtomically(path, blank, why);
}

} // namespace lumora
