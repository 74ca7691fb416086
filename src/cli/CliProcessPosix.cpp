// lumora-cli's process on POSIX.

#include "cli/CliProcess.h"

#include <csignal>
#include <unistd.h>

namespace lumora::cli {

void PrepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace lumora::cli
