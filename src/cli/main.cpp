#include "cli/Cli.h"
#include "cli/CliProcess.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    lumora::cli::PrepareProcess();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args = lumora::cli::ProgramArguments(argc, argv);
    return lumora::cli::RunCli(args, std::cin, std::cout, std::cerr, lumora::cli::StandardErrorIsTerminal());
}
