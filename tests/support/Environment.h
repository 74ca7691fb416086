#pragma once

// Environment variables for tests, set for this process and the programs it starts, and
// put back as they were when a TScopedEnv ends.

#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace lumora::test {

// The variable that names the folder where programs keep their own data: the editor's
// folder is inside it.
#ifdef _WIN32
inline constexpr const char kDataHomeVariable[] = "LOCALAPPDATA";
#else
inline constexpr const char kDataHomeVariable[] = "XDG_DATA_HOME";
#endif

inline std::optional<std::string> GetEnv(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Sets the variable, or removes it for nothing.
inline void SetEnv(const std::string& name, const std::optional<std::string>& value)
{
#ifdef _WIN32
    // Both the C library's copy and the system's (which the program's wide calls read).
    ::_putenv_s(name.c_str(), value ? value->c_str() : "");
    const auto wide = [](const std::string& text) {
        std::wstring w(text.size() + 1, L'\0');
        const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, w.data(), static_cast<int>(w.size()));
        w.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
        return w;
    };
    ::SetEnvironmentVariableW(wide(name).c_str(), value ? wide(*value).c_str() : nullptr);
#else
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
#endif
}

class TScopedEnv final {
public:
    TScopedEnv(std::string name, const std::optional<std::string>& value)
        : m_name(std::move(name)), m_old(GetEnv(m_name))
    {
        SetEnv(m_name, value);
    }
    ~TScopedEnv() { SetEnv(m_name, m_old); }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace lumora::test
