#pragma once

// Lets a reader that opened one of these FIFOs and waits for a writer go on (with end of
// file), so a reader that blocks fails the test instead of hanging it.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32 // FIFOs are POSIX
#include <fcntl.h>
#include <unistd.h>

namespace lumora::test {

class TFifoReleaser final {
public:
    explicit TFifoReleaser(std::vector<std::string> paths)
        : m_thread([this, paths = std::move(paths)] {
              while (!m_stop) {
                  for (const std::string& path : paths) {
                      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0)
                          ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
              }
          })
    {
    }
    ~TFifoReleaser()
    {
        m_stop = true;
        m_thread.join();
    }
    TFifoReleaser(const TFifoReleaser&) = delete;
    TFifoReleaser& operator=(const TFifoReleaser&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace lumora::test
#endif
