#pragma once

// The names of the files a safe save makes beside its target, the same on every platform:
// which name a save gives its temporary file and its lock, and which names in a folder are
// such temporary files. The platform files (SafeFile*.cpp, SaveLock*.cpp) make, lock and
// remove them.

#include <cstdint>
#include <ctime>
#include <string>

namespace lumora {

// The part of the target's name its temporary files carry: at most 64 bytes, never cut
// inside a UTF-8 character.
std::string TempNamePart(const std::string& name);

// ".NAME~XXXXXXXXXXXXXXXX.tmp" for a target named name, with a random number.
std::string TempFileName(const std::string& name);

// ".NAME.lock": the save lock of a target named name (SaveLock.h). No temporary file has
// such a name, so no clean-up ever takes it for one.
std::string LockFileName(const std::string& name);

// Which writer's temporary file a name in the target's folder is, if any (an empty
// target name: of any target). Locked: this version's, held by its writer while it
// writes. Unlocked: an earlier version's (".NAME.XXXXXXXXXXXXXXXX.tmp"), never held.
enum class TTempKind { None, Locked, Unlocked };
TTempKind TempKindOf(const std::string& file, const std::string& targetName);

// Whether a temporary file that its writer no longer holds is left behind: an empty file
// of this version may be between its creation and its lock for a minute; an earlier
// version's writer held no lock at all, and none of its saves took an hour.
bool TempFileLeftBehind(TTempKind kind, std::uint64_t size, std::time_t ageSeconds);

} // namespace lumora
