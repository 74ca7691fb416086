#include "cli/Cli.h"

#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    // Beyond a file-size limit (ulimit -f) a write then fails with "File too large", and the
    // safe save removes its temporary file, instead of the program being killed mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader that stops early (| head -1) makes a write fail with "Broken pipe" rather
    // than end the program unseen: the command then says so and exits with a status of
    // its own (the output file it saved first stays saved).
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return lumora::cli::RunCli(args, std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
