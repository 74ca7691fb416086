// What can be drive A on Windows: the drive letters of removable drives (a diskette drive,
// a USB floppy drive), each with the model its device reports and the size of the medium
// in it. RemovableDrivesPosix.cpp is its Linux twin.

#include "disk/RemovableDrives.h"

#include "disk/DirectDisk.h"
#include "store/WindowsText.h"

#include <winioctl.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace lumora {

namespace {

// A text of the device's descriptor at offset (0: none), without surrounding blanks.
std::string DescriptorText(const std::vector<char>& buffer, DWORD returned, DWORD offset)
{
    if (offset == 0 || offset >= returned)
        return {};
    std::string_view text(buffer.data() + offset, ::strnlen(buffer.data() + offset, returned - offset));
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The vendor and model the drive reports, and the size of its medium (0: none in it). The
// drive is opened for neither reading nor writing: nothing spins, nothing is locked.
void DescribeDrive(TRemovableDrive& drive)
{
    const HANDLE device = ::CreateFileW(Wide(drive.device).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return;
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    std::vector<char> buffer(1024);
    DWORD returned = 0;
    if (::DeviceIoControl(device, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, buffer.data(),
                          static_cast<DWORD>(buffer.size()), &returned, nullptr) &&
        returned >= sizeof(STORAGE_DEVICE_DESCRIPTOR)) {
        const auto* descriptor = reinterpret_cast<const STORAGE_DEVICE_DESCRIPTOR*>(buffer.data());
        const std::string vendor = DescriptorText(buffer, returned, descriptor->VendorIdOffset);
        const std::string model = DescriptorText(buffer, returned, descriptor->ProductIdOffset);
        drive.model = vendor.empty() ? model : model.empty() ? vendor : vendor + " " + model;
    }
    DISK_GEOMETRY geometry{};
    if (::DeviceIoControl(device, IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0, &geometry, sizeof geometry, &returned,
                          nullptr))
        drive.bytes = static_cast<std::uint64_t>(geometry.Cylinders.QuadPart) * geometry.TracksPerCylinder *
                      geometry.SectorsPerTrack * geometry.BytesPerSector;
    ::CloseHandle(device);
}

} // namespace

std::vector<TRemovableDrive> ListRemovableDrives(const std::string& /*sysfsRoot*/)
{
    std::vector<TRemovableDrive> drives;
    const DWORD letters = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if ((letters & (DWORD{1} << i)) == 0)
            continue;
        const char letter = static_cast<char>('A' + i);
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
        if (::GetDriveTypeW(root) != DRIVE_REMOVABLE) // CD and DVD drives are DRIVE_CDROM
            continue;
        TRemovableDrive drive;
        drive.name = std::string(1, letter) + ":";
        drive.device = DrivePathAsTyped(drive.name);
        DescribeDrive(drive);
        drives.push_back(std::move(drive));
    }
    return drives;
}

bool IsDrivePath(const std::string& path)
{
    return IsDevicePath(path) || DrivePathAsTyped(path) != path;
}

} // namespace lumora
