// Keeps what native libraries print to stderr out of sight while they probe for devices (ALSA's
// "cannot find card" lines, a display library's complaints): stderr points at /dev/null for the
// object's lifetime and is put back after. Whatever the game then has to say about the probe, it
// says in one line of its own.
#pragma once

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace varnok {

class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || devNull < 0 || ::dup2(devNull, STDERR_FILENO) < 0) restore();
    if (devNull >= 0) ::close(devNull);
  }
  ~QuietStderr() { restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};

}  // namespace varnok
