#pragma once

#include <filesystem>
#include <string>

namespace lumora::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TTempDir final {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // A name in the folder, as UTF-8.
    std::string file(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

inline std::string TTempDir::file(const std::string& name) const
{
    const std::u8string text = (m_path / std::u8string(name.begin(), name.end())).u8string();
    return std::string(text.begin(), text.end());
}

} // namespace lumora::test
