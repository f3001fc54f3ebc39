// The game runs with SDL's offscreen video driver and the dummy audio driver, so no display or
// sound device is needed; its output goes to a log in the shot's folder.
#include "GameShot.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <vector>

extern char** environ;

namespace varnok::pictures {

std::filesystem::path shotFile(const ShotRequest& request) { return request.workDir / "shot.png"; }

namespace {

std::filesystem::path writeScript(const ShotRequest& request) {
  std::filesystem::path script = request.workDir / "shot.script";
  std::ofstream out(script);
  // The practice game starts from the menu as a player's would; the run lasts well past the
  // picture, which ends it.
  out << "wait 0.5\n"
      << "call navigationEngine.actionStartPracticeGame " << request.catalogueIndex << "\n"
      << "wait " << request.settleSeconds + 30 << "\n";
  return script;
}

}  // namespace

pid_t startShot(const ShotRequest& request, std::string& why) {
  std::filesystem::path script = writeScript(request);
  std::string after = std::to_string(0.5 + request.settleSeconds);
  std::vector<std::string> args = {request.executable,
                                   "--data-dir",
                                   (request.workDir / "data").string(),
                                   "--assets",
                                   request.assets.string(),
                                   "--script",
                                   script.string(),
                                   "--screenshot",
                                   shotFile(request).string(),
                                   "--after",
                                   after};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string log = (request.workDir / "game.log").string();
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  int failed =
      posix_spawn(&pid, request.executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    why = "cannot start " + request.executable + ": " + std::strerror(failed);
    return -1;
  }
  return pid;
}

}  // namespace varnok::pictures
