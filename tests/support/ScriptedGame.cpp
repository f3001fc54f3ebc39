// posix_spawn with two pipes: the script goes in through one, the dump lines come back through
// the other; stderr goes to a file so a failing test can show it whole.
#include "support/ScriptedGame.hpp"

#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace varnok::testsupport {

namespace {

// Far beyond any healthy step (a request ends by its time-out); it only stops a hung game from
// hanging the test as well.
constexpr int kGuardMs = 120'000;

std::vector<std::string> environmentWith(const std::vector<std::string>& settings) {
  std::vector<std::string> out;
  auto overridden = [&](const std::string& entry) {
    for (const std::string& s : settings)
      if (entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) out.emplace_back(*e);
  out.insert(out.end(), settings.begin(), settings.end());
  return out;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ScriptedGame::ScriptedGame(const platformtest::TempDir& data,
                           const std::vector<std::string>& settings,
                           const std::vector<std::string>& arguments) {
  // A game that died must fail the test that writes to it, not end the whole test program.
  ::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> argv = {VARNOK_EXECUTABLE, "--headless",        "--script", "-",
                                   "--data-dir",      data.path().string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> settingsWithLocale = {"LC_ALL=en_US.UTF-8"};
  settingsWithLocale.insert(settingsWithLocale.end(), settings.begin(), settings.end());
  std::vector<std::string> env = environmentWith(settingsWithLocale);

  int script[2], output[2];
  if (::pipe2(script, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
    throw std::runtime_error("scripted game: no pipes");
  std::string errorFile = (scratch_ / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, script[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> args = pointersTo(argv);
  std::vector<char*> envp = pointersTo(env);
  int spawned = ::posix_spawn(&child_, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(script[0]);
  ::close(output[1]);
  toGame_ = script[1];
  fromGame_ = output[0];
  if (spawned != 0) {
    child_ = -1;
    throw std::runtime_error(std::string("scripted game: cannot start the game: ") +
                             std::strerror(spawned));
  }
}

ScriptedGame::~ScriptedGame() {
  finish();
  if (fromGame_ >= 0) ::close(fromGame_);
}

nlohmann::json ScriptedGame::dumpAfter(const std::string& lines) {
  std::string text = lines;
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += "dump\n";
  for (size_t sent = 0; sent < text.size();) {
    ssize_t n = ::write(toGame_, text.data() + sent, text.size() - sent);
    if (n <= 0) return nullptr;
    sent += static_cast<size_t>(n);
  }
  std::string line = nextLine();
  if (line.empty()) {
    // Hung or gone: stop it, so that finishing does not wait on it too.
    ::kill(child_, SIGKILL);
    return nullptr;
  }
  return nlohmann::json::parse(line, nullptr, false);
}

std::string ScriptedGame::nextLine() {
  for (;;) {
    if (size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd ready{fromGame_, POLLIN, 0};
    if (::poll(&ready, 1, kGuardMs) <= 0) return "";
    char buffer[65536];
    ssize_t n = ::read(fromGame_, buffer, sizeof buffer);
    if (n <= 0) return "";
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

int ScriptedGame::finish() {
  if (child_ < 0) return status_;
  if (toGame_ >= 0) {
    ::close(toGame_);
    toGame_ = -1;
  }
  // Whatever the game still prints is of no interest; reading it keeps it from blocking.
  char buffer[65536];
  while (::read(fromGame_, buffer, sizeof buffer) > 0) {
  }
  int raw = 0;
  ::waitpid(child_, &raw, 0);
  child_ = -1;
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return status_;
}

void ScriptedGame::sendSignal(int signal) {
  if (child_ >= 0) ::kill(child_, signal);
}

std::string ScriptedGame::errors() const { return platformtest::readFile(scratch_ / "stderr.txt"); }

}  // namespace varnok::testsupport
