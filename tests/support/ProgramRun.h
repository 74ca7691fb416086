#pragma once

// Runs a program as its own process, its standard streams from and to files, and gives
// its exit status, or -1 when it could not be run or did not exit. One implementation per
// platform (ProgramRunPosix.cpp, ProgramRunWindows.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumora::test {

// Files by name (UTF-8); an empty name is the null device.
struct TProgramStreams {
    std::string in;
    std::string out;
    std::string err;
};

// With fileLimit, no file of the program grows past that many bytes (as on a full disk:
// writes fail with EFBIG). Only where kProgramFileLimits.
int RunProgram(const std::string& program, const std::vector<std::string>& args, const TProgramStreams& streams,
               std::optional<std::uint64_t> fileLimit = std::nullopt);

// No input, standard output thrown away, standard error in errFile.
inline int RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& errFile,
                      std::optional<std::uint64_t> fileLimit = std::nullopt)
{
    return RunProgram(program, args, TProgramStreams{{}, {}, errFile}, fileLimit);
}

// The file of the program that is running (a test program starting itself again).
std::string ThisProgram();

// Windows has no limit on the size of a process's files.
#ifdef _WIN32
inline constexpr bool kProgramFileLimits = false;
#else
inline constexpr bool kProgramFileLimits = true;
#endif

} // namespace lumora::test
