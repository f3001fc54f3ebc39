// The X server the window tests draw on: one Xvfb per test process, started on first use and
// stopped when the process ends (or dies: the server is told to follow its parent).
//
// xvfb-run is not used. Under load it fails in two ways: its search for a free display number
// gives up after ten collisions with servers starting at the same moment (exit 1), and its
// clean-up is cut short when Xvfb resets after its last client has gone and signals the script
// again, which then exits 5 and leaves that Xvfb running. Here the server picks a free number
// itself and reports it on a pipe (-displayfd), and it never resets (-noreset).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace varnok::windowtest {

class VirtualDisplay {
 public:
  // The process's display, started the first time it is asked for.
  static VirtualDisplay& shared() {
    static VirtualDisplay display;
    return display;
  }

  // Whether Xvfb is installed at all; without it the tests fall back to SDL's offscreen driver.
  static bool installed() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

  bool running() const { return !name_.empty(); }
  // ":N", or "" when the server could not be started (why() says what happened).
  const std::string& name() const { return name_; }
  const std::string& why() const { return why_; }

  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

 private:
  static constexpr int kStartMilliseconds = 30000;  // a loaded machine starts Xvfb slowly

  VirtualDisplay() {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
      why_ = "no pipe for Xvfb";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) runServer(ready[1]);
    ::close(ready[1]);
    if (pid_ < 0) {
      why_ = "Xvfb could not be started";
    } else {
      readDisplayNumber(ready[0]);
    }
    ::close(ready[0]);
  }

  // In the child: Xvfb on a free display, writing its number to `fd` once it takes clients.
  [[noreturn]] static void runServer(int fd) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
    }
    int inherited = ::dup(fd);  // without close-on-exec, so that the server keeps it
    std::string fdText = std::to_string(inherited);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }

  void readDisplayNumber(int fd) {
    std::string text;
    pollfd waiting{fd, POLLIN, 0};
    while (text.find('\n') == std::string::npos && ::poll(&waiting, 1, kStartMilliseconds) > 0) {
      char chunk[16];
      ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got <= 0) break;
      text.append(chunk, static_cast<size_t>(got));
    }
    if (text.empty() || text.find_first_not_of("0123456789\n") != std::string::npos) {
      why_ = "Xvfb did not report a display (it may have failed to start)";
      return;
    }
    name_ = ":" + text.substr(0, text.find('\n'));
  }

  pid_t pid_ = -1;
  std::string name_;
  std::string why_;
};

}  // namespace varnok::windowtest
