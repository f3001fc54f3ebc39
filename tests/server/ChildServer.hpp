// varnok-server as a child process: started with flags, its port read from its "serving" log
// line, stopped with SIGTERM or killed with SIGKILL. For the tests that need a real process.
#pragma once

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace varnok::servertest {

// Starts varnok-server with the flags and the pipe's write end `output` as its stderr (and, with
// `alsoStdout`, its stdout); `unused` is the pipe's other end, closed in the child. The test's own
// settings only: a VARNOK_* variable of the caller (a salt, a port) would override them.
inline pid_t spawnServer(const std::vector<std::string>& flags, int output, int unused,
                         bool alsoStdout) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  if (alsoStdout) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, unused);
  std::vector<std::string> args{VARNOK_SERVER_EXECUTABLE};
  args.insert(args.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 7) != "VARNOK_") env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

class ChildServer {
 public:
  explicit ChildServer(const std::vector<std::string>& flags) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = spawnServer(flags, fds[1], fds[0], false);
    ::close(fds[1]);
    log_ = fds[0];
    if (pid_ < 0) throw std::runtime_error("cannot start varnok-server");
    port_ = readPort();
  }
  ~ChildServer() {
    kill9();
    if (log_ >= 0) ::close(log_);
  }
  ChildServer(const ChildServer&) = delete;
  ChildServer& operator=(const ChildServer&) = delete;

  int port() const { return port_; }
  const std::string& output() const { return output_; }

  void kill9() { end(SIGKILL); }
  // Returns the exit status of a clean stop.
  int stop() { return end(SIGTERM); }

 private:
  int end(int signal) {
    if (pid_ <= 0) return status_;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

  // Reads the log until the line "serving http://HOST:PORT/..." (the sanitiser build starts
  // slowly).
  int readPort() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::string marker = "serving http://127.0.0.1:";
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{log_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = ::read(log_, buffer, sizeof buffer);
      if (n <= 0) break;
      output_.append(buffer, static_cast<std::size_t>(n));
      if (std::size_t at = output_.find(marker);
          at != std::string::npos && output_.find('\n', at) != std::string::npos)
        return std::stoi(output_.substr(at + marker.size()));
    }
    throw std::runtime_error("varnok-server did not start: " + output_);
  }

  pid_t pid_ = 0;
  int log_ = -1;
  int port_ = 0;
  int status_ = -1;
  std::string output_;
};

}  // namespace varnok::servertest
