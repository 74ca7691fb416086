#pragma once

// Private scratch folders: a fresh folder that only this user can enter, for files that
// must not be planted or raced for by another program. One implementation per platform
// (TempFolderPosix.cpp, TempFolderWindows.cpp).

#include <optional>
#include <string>

namespace lumora {

// The system's temporary folder: $TMPDIR when it is an absolute path, else /tmp (POSIX);
// the user's own temporary folder, %TEMP% (Windows).
std::string SystemTempFolder();

// Creates a new folder in base, named prefix and random characters, that only this user
// can enter (mode 0700 on POSIX). Its path; nothing with the system's reason in *why.
std::optional<std::string> MakePrivateFolder(const std::string& base, const std::string& prefix,
                                             std::string* why = nullptr);

} // namespace lumora
