#pragma once

// File names are UTF-8 everywhere in the program. std::filesystem takes a narrow string in
// the system's own encoding, which on Windows is a code page that cannot hold every name,
// so names cross into and out of std::filesystem through these two (on Linux they change
// no byte, whatever bytes the name holds).

#include <filesystem>
#include <string>
#include <string_view>

namespace lumora {

inline std::filesystem::path Utf8Path(std::string_view name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

inline std::string PathUtf8(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

} // namespace lumora
