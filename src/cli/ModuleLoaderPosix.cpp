// Loading the program's modules on POSIX (dlopen).

#include "cli/ModuleLoader.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace lumora::cli {

std::string ModuleFileName(std::string_view stem)
{
    return std::string(stem) + ".so";
}

std::string ProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        return {};
    return self.parent_path().string();
}

void* LoadModuleFunction(const std::string& path, const char* symbol, std::string* why, bool* loaded)
{
    // Never closed: a library that brought Qt in does not take it out again safely.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    *loaded = handle != nullptr;
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        *why = reason ? reason : "cannot be loaded";
        return nullptr;
    }
    return ::dlsym(handle, symbol);
}

} // namespace lumora::cli
