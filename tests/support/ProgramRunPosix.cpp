/*
 * Runs the program in a forked child: the child opens the three stream files (the null device for
 * an empty name), puts them on descriptors 0, 1 and 2, sets the optional file size limit and
 * replaces itself with the program through execv. The parent waits for that child and gives its
 * exit status. A failed fork or wait gives -1, and so does a child ended by a signal. ThisProgram
 * reads the link /proc/self/exe, and gives an empty string when that fails.
 */
#include "support/ProgramRun.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumora::test {

int RunProgram(const std::string& program, const std::vector<std::string>& args, const TProgramStreams& streams,
               std::optional<std::uint64_t> fileLimit)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto open = [](const std::string& name, int flags) {
            // The mode 0600 only matters when O_CREAT makes a new file; the input is opened
            // without it, so a missing input file fails.
            return ::open(name.empty() ? "/dev/null" : name.c_str(), flags, 0600);
        };
        const int in = open(streams.in, O_RDONLY);
        const int out = open(streams.out, O_WRONLY | O_CREAT | O_TRUNC);
        const int err = open(streams.err, O_WRONLY | O_CREAT | O_TRUNC);
        // 127 is a normal exit, so the parent gives 127 here, not -1.
        if (in < 0 || out < 0 || err < 0)
            ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (fileLimit) {
            // An ignored SIGXFSZ stays ignored across execv, so a write past the limit fails with
            // EFBIG instead of killing the program.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit alike, so the program cannot raise it again.
            const rlimit limit{static_cast<rlim_t>(*fileLimit), static_cast<rlim_t>(*fileLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // argv[0] is the program's path itself; execv needs the list to end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    // A child killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ThisProgram()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

} // namespace lumora::test
