// Loading the program's modules on Windows (LoadLibraryW).

#include "cli/ModuleLoader.h"

#include "store/Utf8Path.h"
#include "store/WindowsText.h"

#include <filesystem>

namespace lumora::cli {

std::string ModuleFileName(std::string_view stem)
{
    return std::string(stem) + ".dll";
}

std::string ProgramFolder()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return PathUtf8(std::filesystem::path(name).parent_path());
}

void* LoadModuleFunction(const std::string& path, const char* symbol, std::string* why, bool* loaded)
{
    // Only the named file, and the modules it needs from its own folder or the system's:
    // never one of the same name from the current folder or the PATH. Never freed.
    const HMODULE module =
        ::LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    *loaded = module != nullptr;
    if (module == nullptr) {
        *why = WindowsReason(::GetLastError());
        return nullptr;
    }
    return reinterpret_cast<void*>(::GetProcAddress(module, symbol));
}

} // namespace lumora::cli
