// Where the editor keeps its own data on Windows: the user's local application data,
// %LOCALAPPDATA%\Lumora Offline Editor, as Windows programs keep theirs.

#include "store/Backups.h"

#include "store/Utf8Path.h"
#include "store/WindowsText.h"

namespace lumora {

std::string EditorDataFolder(const std::function<const char*(const char*)>& getEnv)
{
    auto env = [&](const char* name) -> std::string {
        if (getEnv) {
            const char* value = getEnv(name);
            return value ? std::string(value) : std::string();
        }
        return EnvironmentValue(name);
    };
    std::string base = env("LOCALAPPDATA");
    if (base.empty()) {
        const std::string profile = env("USERPROFILE");
        base = PathUtf8(Utf8Path(profile.empty() ? std::string("C:\\") : profile) / "AppData" / "Local");
    }
    return PathUtf8(Utf8Path(base) / kEditorDataFolderName);
}

} // namespace lumora
