// Where the editor keeps its own data on Linux: the XDG data home.

#include "store/Backups.h"

#include "store/Utf8Path.h"

#include <cstdlib>

namespace lumora {

std::string EditorDataFolder(const std::function<const char*(const char*)>& getEnv)
{
    auto env = [&](const char* name) -> std::string {
        const char* value = getEnv ? getEnv(name) : std::getenv(name);
        return value ? std::string(value) : std::string();
    };
    // As the desktop libraries build it: XDG_DATA_HOME as it stands; else the home folder
    // (HOME, cleaned; the root folder without one) and ".local/share".
    std::string base = env("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = env("HOME");
        home = home.empty() ? std::string("/") : PathUtf8(Utf8Path(home).lexically_normal());
        while (home.size() > 1 && home.back() == '/')
            home.pop_back();
        base = home + "/.local/share";
    }
    return base + "/" + kEditorDataFolderName;
}

} // namespace lumora
