// Opening a file to read it never waits, and only a regular file is read; two names of
// one file are told apart from two files.

#include "store/SafeFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace lumora {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
TEST(InputFileTest, OnlyRegularFilesAreOpenedAndNothingWaits)
{
    GTEST_SKIP() << "FIFOs and sockets are POSIX; Windows devices and reserved names are in WindowsFilesTest";
}
#else
TEST(InputFileTest, OnlyRegularFilesAreOpenedAndNothingWaits)
{
    test::TTempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader that waits for a writer is let go (with end of file): the test then fails
    // on the reason instead of hanging.
    std::atomic<bool> stop{false};
    std::thread release([&] {
        while (!stop) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const std::string socketPath = dir.file("socket");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct TCase {
        std::string path;
        std::string why;
    };
    for (const TCase& c :
         {TCase{fifo, "a FIFO, not a regular file"}, TCase{"/dev/zero", "a character device, not a regular file"},
          TCase{dir.path().string(), "Is a directory"}, TCase{socketPath, "No such device or address"},
          TCase{dir.file("missing"), "No such file or directory"}}) {
        std::string why;
        EXPECT_EQ(OpenInputFile(c.path, &why), -1) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        why.clear();
        EXPECT_FALSE(ReadFileHead(c.path, 100, &why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
    stop = true;
    release.join();
    ::close(sock);

    // A regular file, also through a link to it, is read as it is, blocking as usual.
    const std::string file = dir.file("show.lmr");
    std::ofstream(file) << "show";
    fs::create_symlink(file, dir.file("link.lmr"));
    const int fd = OpenInputFile(dir.file("link.lmr"));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ::close(fd);
    EXPECT_EQ(ReadFileHead(file, 100), (std::vector<std::uint8_t>{'s', 'h', 'o', 'w'}));
}
#endif

TEST(InputFileTest, SameFileComparesDeviceAndInodeNotNames)
{
    test::TTempDir dir;
    const std::string a = dir.file("a.lmr");
    const std::string b = dir.file("b.lmr");
    std::ofstream(a) << "same bytes";
    std::ofstream(b) << "same bytes";
    fs::create_hard_link(a, dir.file("hard.lmr"));
#ifndef _WIN32 // links need privileges on Windows
    fs::create_symlink(a, dir.file("soft.lmr"));
#endif
    fs::create_directories(dir.file("sub"));

    EXPECT_TRUE(SameFile(a, a));
    EXPECT_TRUE(SameFile(a, dir.file("hard.lmr")));
#ifndef _WIN32
    EXPECT_TRUE(SameFile(dir.file("soft.lmr"), a));
#endif
    EXPECT_TRUE(SameFile(a, dir.file("sub/../a.lmr")));
    EXPECT_FALSE(SameFile(a, b)); // equal content, two files
    EXPECT_FALSE(SameFile(a, dir.file("missing.lmr")));
    EXPECT_FALSE(SameFile(dir.file("missing.lmr"), dir.file("missing.lmr")));
}

} // namespace
} // namespace lumora
