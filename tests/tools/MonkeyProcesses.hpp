// The child processes of the monkey tests: varnok-monkey on one scene, and a varnok-server whose
// log goes to a file (a long random session can log more refusals than a pipe holds).
#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/TestSupport.hpp"

extern char** environ;

namespace varnok::monkeytest {

// Starts `args` with the caller's environment less its VARNOK_* settings, plus `settings`
// (VAR=value), its stdout and stderr into files.
inline pid_t spawnChild(std::vector<std::string> args, const std::vector<std::string>& settings,
                        const std::filesystem::path& out, const std::filesystem::path& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> owned(settings);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 7) != "VARNOK_") env.push_back(*e);
  for (std::string& s : owned) env.push_back(s.data());
  env.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
  return pid;
}

struct MonkeyRun {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string output;
  std::string errors;
};

inline MonkeyRun runMonkey(const std::vector<std::string>& flags,
                           const std::vector<std::string>& settings) {
  platformtest::TempDir scratch;
  std::vector<std::string> args{VARNOK_MONKEY_EXECUTABLE};
  args.insert(args.end(), flags.begin(), flags.end());
  pid_t pid = spawnChild(args, settings, scratch / "out.txt", scratch / "err.txt");
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  MonkeyRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.output = platformtest::readFile(scratch / "out.txt");
  run.errors = platformtest::readFile(scratch / "err.txt");
  return run;
}

// The game's own settings (its events among them), on a free port with a fresh database; commits
// wait for the disk less, as nothing here survives the test.
class LoggedServer {
 public:
  explicit LoggedServer(const std::string& salt) {
    pid_ = spawnChild({VARNOK_SERVER_EXECUTABLE, "--config",
                       std::string(VARNOK_SOURCE_DIR) + "/config/varnok.conf", "--port", "0",
                       "--db", (dir_ / "server.db").string()},
                      {"VARNOK_REQUEST_SALT=" + salt, "VARNOK_SERVER_SYNC=normal"},
                      dir_ / "out.txt", log());
    port_ = readPort();
  }
  ~LoggedServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  LoggedServer(const LoggedServer&) = delete;
  LoggedServer& operator=(const LoggedServer&) = delete;

  // Still serving: it neither crashed nor stopped.
  bool running() {
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
    return pid_ > 0;
  }
  std::string uri() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/webservice52.asmx/";
  }
  std::filesystem::path log() const { return dir_ / "server.log"; }

 private:
  // The sanitizer build starts slowly: up to 30 s for the line "serving http://127.0.0.1:PORT/".
  int readPort() {
    const std::string marker = "serving http://127.0.0.1:";
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
      std::string text = platformtest::readFile(log());
      size_t at = text.find(marker);
      if (at != std::string::npos && text.find('/', at + marker.size()) != std::string::npos)
        return std::stoi(text.substr(at + marker.size()));
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        break;
      }
    }
    throw std::runtime_error("varnok-server did not start: " + platformtest::readFile(log()));
  }

  platformtest::TempDir dir_;
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace varnok::monkeytest
