// Spawning varnok-server without the caller's VARNOK_* variables, so only the run's settings count.
#include "ServerProcess.hpp"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CpuPinning.hpp"

// Starts the server as a child process with its stderr on a pipe, and follows that pipe until the
// child exits. The constructor reads it on the calling thread until the port is known, then hands
// it to a background thread that keeps the newest text. That thread and logTail share the text
// under logMutex_. The destructor signals and reaps the child before joining the thread, because
// the thread's read loop ends when the pipe does.
extern char** environ;

namespace varnok::serverbench {

ServerProcess::ServerProcess(const std::string& config, const std::string& database,
                             const std::vector<int>& cores, const std::string& executable) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> args{executable.empty() ? VARNOK_SERVER_EXECUTABLE : executable,
                                "--config", config, "--db", database};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 7) != "VARNOK_") env.push_back(*e);
  env.push_back(nullptr);
  // The child inherits the affinity of the thread that spawns it.
  std::vector<int> ownCores = currentCores();
  pinThisThread(cores);
  int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), env.data());
  if (!cores.empty()) pinThisThread(ownCores);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  log_ = fds[0];
  if (rc != 0) {
    pid_ = 0;
    throw std::runtime_error("cannot start " + args[0]);
  }
  port_ = readPort();
  drainer_ = std::thread([this] { drainLog(); });
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  if (drainer_.joinable()) drainer_.join();  // the log ends with the process
  if (log_ >= 0) ::close(log_);
}

std::string ServerProcess::logTail() {
  std::lock_guard lock(logMutex_);
  return logText_;
}

void ServerProcess::drainLog() {
  constexpr std::size_t kKept = 64 * 1024;
  char buffer[4096];
  for (ssize_t n; (n = ::read(log_, buffer, sizeof buffer)) > 0;) {
    std::lock_guard lock(logMutex_);
    logText_.append(buffer, static_cast<std::size_t>(n));
    // Trimming waits for more than 128 KiB and then keeps the last 64 KiB, so the kept bytes are
    // not shifted on every read.
    if (logText_.size() > 2 * kKept) logText_.erase(0, logText_.size() - kKept);
  }
}

int ServerProcess::readPort() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const std::string marker = "serving http://127.0.0.1:";
  std::string output;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{log_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    ssize_t n = ::read(log_, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
    if (std::size_t at = output.find(marker);
        at != std::string::npos && output.find('\n', at) != std::string::npos) {
      logText_ = output;
      return std::stoi(output.substr(at + marker.size()));
    }
  }
  throw std::runtime_error("varnok-server did not start: " + output);
}

}  // namespace varnok::serverbench
