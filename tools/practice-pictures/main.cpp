// varnok-practice-pictures: renders the picture of every catalogue game that the practice
// browser shows, from the game's own scene, as game-01.png to game-90.png: into the build tree, or
// with --write into assets/art/games where the game reads them.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameShot.hpp"
#include "PictureCrop.hpp"
#include "platform/cli/CommandLine.hpp"

using namespace varnok::pictures;

namespace {

// Renders pictures by running several game processes at once. main starts a shot per index with
// startShot and records it in `running` under its process id; when --jobs of them are under way,
// finishOne waits for one to end, crops its screenshot and frees the slot. Each shot has a work
// folder of its own under one temporary folder. The number of failures decides the exit status and
// whether that temporary folder is kept.
constexpr int kGameCount = 90;

struct Options {
  std::string game = VARNOK_EXECUTABLE;
  std::filesystem::path assets = std::filesystem::path(VARNOK_SOURCE_DIR) / "assets";
  std::filesystem::path out = std::filesystem::path(VARNOK_BUILD_DIR) / "practice-pictures";
  bool write = false;  // into the assets' art/games, replacing the committed pictures
  int jobs = 4;
  int side = 256;
  // Catalogue indices, counted from 0; when none are given, parse fills in all of them.
  std::vector<int> only;
};

// The command line; the status to exit with when the program should not go on.
std::optional<int> parse(int argc, char** argv, Options& o) {
  varnok::cli::CommandLine line(
      "varnok-practice-pictures",
      "Starts each catalogue game (index 0..89) in an off-screen window, takes a screenshot "
      "and keeps a square of it as game-NN.png (NN = index + 1).");
  CLI::App& app = line.app();
  app.add_option("--game", o.game, "The game executable")->capture_default_str();
  app.add_option("--assets", o.assets, "The assets to shoot")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  // Kept in a variable so that --write can exclude it: both choose the output folder.
  auto* out = app.add_option("--out", o.out, "Folder for the pictures")->capture_default_str();
  app.add_flag("--write", o.write,
               "Write into the assets' art/games, replacing the committed pictures")
      ->excludes(out);
  app.add_option("--jobs", o.jobs, "Games shot at once")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  app.add_option("--side", o.side, "Side of each square picture, in pixels")
      ->check(CLI::Range(16, 4096))
      ->capture_default_str();
  app.add_option("--only", o.only, "Shoot only these catalogue indices")
      ->check(CLI::Range(0, kGameCount - 1));
  if (std::optional<int> status = line.parse(argc, argv)) return status;
  // Has to follow the parsing, because --assets may have moved the folder this path is built from.
  if (o.write) o.out = o.assets / "art/games";
  if (o.only.empty())
    for (int index = 0; index < kGameCount; ++index) o.only.push_back(index);
  return std::nullopt;
}

// Index 0 gives game-01.png and index 89 gives game-90.png; the two digits keep the names in order
// when sorted.
std::string pictureName(int index) {
  char name[24];
  std::snprintf(name, sizeof name, "game-%02d.png", index + 1);
  return name;
}

// Waits for one running shot and turns its screenshot into the picture; "" when it worked.
std::string finishOne(std::map<pid_t, ShotRequest>& running, const Options& o) {
  int status = 0;
  // Takes whichever child ends first, so one slow game does not hold back the slots of the others.
  pid_t pid = waitpid(-1, &status, 0);
  auto it = running.find(pid);
  if (it == running.end()) return "lost track of a game process";
  // Copied, because erasing the entry destroys the request that the rest of the function needs.
  ShotRequest request = it->second;
  running.erase(it);
  std::string failure;
  // Success is judged by the screenshot being there, not by the exit status of the game.
  if (!std::filesystem::exists(shotFile(request)))
    failure = "game " + std::to_string(request.catalogueIndex) + " wrote no screenshot; see " +
              (request.workDir / "game.log").string();
  else
    failure = cropToPicture(shotFile(request), o.out / pictureName(request.catalogueIndex), o.side);
  // After a failure the folder stays, so that the game.log named in the message can still be read.
  if (failure.empty()) std::filesystem::remove_all(request.workDir);
  return failure;
}

// Prints a failure; 1 when there was one.
int report(const std::string& failure) {
  // Returning 0 or 1 lets main add the results up as its count of failures.
  if (failure.empty()) return 0;
  std::cerr << failure << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (std::optional<int> status = parse(argc, argv, o)) return *status;
  // The last argument 0 leaves a driver already set in the environment alone. The games inherit
  // both variables, so they must be set before the first shot starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::filesystem::create_directories(o.out);
  std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("varnok-pictures-" + std::to_string(getpid()));
  std::map<pid_t, ShotRequest> running;
  int failures = 0;
  for (int index : o.only) {
    // With 4 jobs the fifth game starts only after one of the first four has been finished.
    while (static_cast<int>(running.size()) >= o.jobs) {
      failures += report(finishOne(running, o));
    }
    // settleSeconds is not given and keeps its default from ShotRequest.
    ShotRequest request{o.game, o.assets, work / std::to_string(index), index};
    std::filesystem::create_directories(request.workDir);
    std::string why;
    pid_t pid = startShot(request, why);
    if (pid < 0) {
      std::cerr << why << "\n";
      return 1;
    }
    running.emplace(pid, request);
  }
  // The loop above leaves the last games running, up to --jobs of them; they are collected here.
  while (!running.empty()) {
    failures += report(finishOne(running, o));
  }
  // Kept after any failure, since it holds the folders of the failed shots.
  if (failures == 0) std::filesystem::remove_all(work);
  // For example, 90 indices with 2 failures print 88 pictures and 2 failed.
  std::cout << o.only.size() - static_cast<size_t>(failures) << " pictures in " << o.out.string()
            << ", " << failures << " failed\n";
  return failures == 0 ? 0 : 1;
}
