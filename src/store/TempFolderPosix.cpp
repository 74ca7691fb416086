// Private scratch folders on POSIX.

#include "store/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdlib.h>

namespace lumora {

std::string SystemTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is ignored, so the result is always an absolute path.
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

std::optional<std::string> MakePrivateFolder(const std::string& base, const std::string& prefix, std::string* why)
{
    std::string pattern = base + "/" + prefix + "XXXXXX";
    // mkdtemp replaces the six X characters in place and creates the folder with mode 0700.
    if (::mkdtemp(pattern.data()) == nullptr) {
        if (why)
            *why = std::strerror(errno);
        return std::nullopt;
    }
    return pattern;
}

} // namespace lumora
