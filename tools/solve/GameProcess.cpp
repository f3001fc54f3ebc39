// Spawning the game with three pipes, fed and drained together with poll() so that neither side
// can block the other however much the game prints.
#include "GameProcess.hpp"

#include "SolutionScript.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

// Runs the game once per script and collects what it prints. run calls runOnce and tries again
// when that throws. runOnce prepares a data directory, spawns the game with its three standard
// streams on pipes, lets exchange feed the script and gather both outputs, then reaps the process
// and parses its stdout line by line. The order matters: the parent gives up the child's pipe ends
// before exchange, and waits for the child only after both outputs have ended. This declaration
// gives the child the parent's environment.
extern char** environ;

namespace varnok::solve {

namespace {

// Holds two plain descriptors and has no destructor, so whoever makes a Pipe closes both ends by
// hand.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    // O_CLOEXEC keeps the child from inheriting the original descriptors. Were it to hold the
    // write end of its own stdin, it would never see the end of the script. The copies made by
    // dup2 do not carry the flag and stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    read = fds[0];
    write = fds[1];
  }
};

std::filesystem::path makeDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "varnok-solve-XXXXXX").string();
  // mkdtemp replaces the XXXXXX inside the string itself, so `pattern` is the real directory name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  return pattern;
}

// Moves all of `input` into `in` while collecting `out` and `err`, so no side can block the other.
void exchange(int in, int out, int err, const std::string& input, std::string& outText,
              std::string& errText) {
  size_t written = 0;
  std::array<pollfd, 3> fds{pollfd{in, POLLOUT, 0}, pollfd{out, POLLIN, 0}, pollfd{err, POLLIN, 0}};
  // With nothing to write, closing at once gives the game an immediate end of file.
  if (input.empty()) {
    close(in);
    // poll skips entries with a negative descriptor, so -1 marks a stream as finished throughout
    // this function.
    fds[0].fd = -1;
  }
  char buffer[65536];
  // Goes on until both outputs have ended, whether or not the whole script was taken.
  while (fds[1].fd >= 0 || fds[2].fd >= 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    if (fds[0].fd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = (fds[0].revents & POLLOUT)
                      ? ::write(in, input.data() + written, input.size() - written)
                      : -1;
      if (n > 0) written += static_cast<size_t>(n);
      if (n <= 0 || written == input.size()) {
        // This close is what tells the game that the script is over.
        close(in);
        fds[0].fd = -1;
      }
    }
    for (int i = 1; i < 3; ++i) {
      // POLLHUP alone still leads to a read: the end of a stream is recognised by read returning
      // 0, after any remaining data.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 1 ? outText : errText).append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  // Reached with the input still open when the game closed both outputs before taking the whole
  // script.
  if (fds[0].fd >= 0) close(in);
}

}  // namespace

RunResult GameProcess::run(const std::string& script) const {
  std::string failure;
  // Only an exception leads to the second attempt; a game that ran and exited with an error is
  // returned as it is.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      return runOnce(script);
    } catch (const std::exception& e) {
      failure = e.what();
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
  RunResult result;
  result.errors = "the game could not be run: " + failure + "\n";
  return result;
}

RunResult GameProcess::runOnce(const std::string& script) const {
  std::filesystem::path dataDir = makeDataDir();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // game starts.
  if (std::string store = SolutionScript::storeOf(script); !store.empty())
    std::ofstream(dataDir / "prefs.json") << store;
  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);
  // argv holds bare pointers, so this string has to outlive the posix_spawn call.
  std::string dataArg = dataDir.string();
  std::vector<char*> argv{const_cast<char*>(executable_.c_str()), const_cast<char*>("--headless"),
                          const_cast<char*>("--data-dir"),        dataArg.data(),
                          const_cast<char*>("--script"),          const_cast<char*>("-")};
  for (const std::string& extra : extraArguments_) argv.push_back(const_cast<char*>(extra.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, executable_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // If the parent kept its copies of the write ends, the outputs would never reach end of file and
  // exchange would not return.
  close(in.read);
  close(out.write);
  close(err.write);
  // posix_spawn returns the error number itself instead of setting errno.
  if (spawned != 0) {
    close(in.write);
    close(out.read);
    close(err.read);
    std::filesystem::remove_all(dataDir);
    throw std::system_error(spawned, std::generic_category(), "cannot start " + executable_);
  }

  std::string outText;
  RunResult result;
  exchange(in.write, out.read, err.read, script, outText, result.errors);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A death by signal is reported the way shells do it: SIGSEGV, signal 11 on Linux, becomes 139.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::filesystem::remove_all(dataDir);

  std::istringstream lines(outText);
  for (std::string line; std::getline(lines, line);) {
    // With exceptions turned off, a line that is not JSON yields a discarded value and is skipped,
    // so other output may be mixed in with the dumps.
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded()) result.dumps.push_back(std::move(parsed));
  }
  return result;
}

}  // namespace varnok::solve
