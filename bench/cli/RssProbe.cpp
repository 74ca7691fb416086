// rss_probe PROGRAM [ARGS...]: runs the program (its standard output to /dev/null) and
// prints the most memory it held, its peak resident set in KiB, on standard output; exits 0
// when the program did. The memory benchmark starts programs through this small process: a
// new process begins as a copy of the one that starts it and its peak counts that copy,
// and the benchmark itself holds more than the programs it measures. This one holds little.

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], &quiet, nullptr, argv + 1, environ) != 0)
        return 2;
    int status = 0;
    struct rusage usage {};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
