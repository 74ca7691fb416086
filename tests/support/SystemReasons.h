#pragma once

// The system's own words for a name that is not there, as the program passes them on: a
// missing file, and a missing folder on the way to one (the same words on POSIX).

#include <string>

#ifdef _WIN32
#include "store/WindowsText.h"
#else
#include <cerrno>
#include <cstring>
#endif

namespace lumora::test {

inline std::string NoSuchFileReason()
{
#ifdef _WIN32
    return WindowsReason(ERROR_FILE_NOT_FOUND);
#else
    return std::strerror(ENOENT);
#endif
}

inline std::string NoSuchFolderReason()
{
#ifdef _WIN32
    return WindowsReason(ERROR_PATH_NOT_FOUND);
#else
    return std::strerror(ENOENT);
#endif
}

} // namespace lumora::test
