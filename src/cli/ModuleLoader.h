#pragma once

// Loading a module of the program's own (a shared library beside it) and finding one of its
// functions. One implementation per platform (ModuleLoaderPosix.cpp, ModuleLoaderWindows.cpp).

#include <string>
#include <string_view>

namespace lumora::cli {

// The module's file name on this platform: "lumora-cli-pdf.so", "lumora-cli-pdf.dll".
std::string ModuleFileName(std::string_view stem);

// The folder the running program was started from; empty when the system does not say.
std::string ProgramFolder();

// Loads the module at path (kept loaded for the program's life) and gives the address of
// the function symbol. nullptr when either cannot be had: *why then holds the system's
// reason, and *loaded says whether the module itself was loaded.
void* LoadModuleFunction(const std::string& path, const char* symbol, std::string* why, bool* loaded);

} // namespace lumora::cli
