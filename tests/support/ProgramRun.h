#pragma once

// Runs a program as its own process, its standard streams from and to files, and gives
// its exit status, or -1 when it could not be run or did not exit. One implementation per
// platform (ProgramRunPosix.cpp, ProgramRunWindows.cpp).

#include "support/Environment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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

// This test program started again to run one test alone: a DISABLED_ one that plays the
// other process of a test (a writer that is killed, a second save). While this lives, the
// variable holds value and no shard is set, so the test runs whatever shard this run is.
class TTestAlone final {
public:
    TTestAlone(std::string test, const std::string& variable, const std::string& value)
        : m_test(std::move(test)), m_variable(variable, value)
    {
    }
    // Runs it (from any thread: it changes no variable) and gives its exit status.
    int run() const
    {
        return RunProgram(ThisProgram(), {"--gtest_filter=" + m_test, "--gtest_also_run_disabled_tests"},
                          std::string());
    }

private:
    std::string m_test;
    TScopedEnv m_variable;
    TScopedEnv m_shards{"GTEST_TOTAL_SHARDS", std::nullopt};
    TScopedEnv m_shard{"GTEST_SHARD_INDEX", std::nullopt};
};

// Windows has no limit on the size of a process's files.
#ifdef _WIN32
inline constexpr bool kProgramFileLimits = false;
#else
inline constexpr bool kProgramFileLimits = true;
#endif

} // namespace lumora::test
