#pragma once

// What lumora-cli's main() asks of the system: the process made ready for the commands, its
// arguments as UTF-8, and whether standard error is a terminal. One implementation per
// platform (CliProcessPosix.cpp, CliProcessWindows.cpp).

#include <string>
#include <vector>

namespace lumora::cli {

// POSIX: beyond a file-size limit (ulimit -f) a write then fails with "File too large", and
// the safe save removes its temporary file, instead of the program being killed mid-write.
// Windows: the standard streams carry bytes as they are (no CR added before LF), and a
// console shows the program's UTF-8 text.
void PrepareProcess();

// The arguments after the program's name, as UTF-8 (Windows hands main() the code page's).
std::vector<std::string> ProgramArguments(int argc, char** argv);

bool StandardErrorIsTerminal();

} // namespace lumora::cli
