// lumora-cli's process on POSIX.

#include "cli/CliProcess.h"

#include <csignal>
#include <unistd.h>

namespace lumora::cli {

void PrepareProcess()
{
    // Beyond a file-size limit (ulimit -f) a write then fails with "File too large", and the
    // safe save removes its temporary file, instead of the program being killed mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader that stops early (| head -1) makes a write fail with "Broken pipe" rather
    // than end the program unseen: the command then says so and exits with a status of
    // its own (the output file it saved first stays saved).
    std::signal(SIGPIPE, SIG_IGN);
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
