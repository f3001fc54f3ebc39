// varnok-practice-pictures: renders the picture of every catalogue game that the practice
// browser shows, from the game's own scene, into assets/art/games/game-01.png to game-90.png.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "GameShot.hpp"
#include "PictureCrop.hpp"

using namespace varnok::pictures;

namespace {

// Parses the options, then loops over the chosen catalogue indices, keeping up to --jobs game
// processes alive at once. Each started process is stored in a map from its pid to its
// ShotRequest, and that map is the link between starting and finishing. finishOne reaps whichever
// child ends first, looks up its request and passes the screenshot to cropToPicture. Failures come
// back as text, with an empty string for success, and report turns them into a count that decides
// the exit status.
constexpr int kGameCount = 90;

const char* kUsage =
    "usage: varnok-practice-pictures [--game PATH] [--assets DIR] [--out DIR] [--jobs N]\n"
    "                                [--side PIXELS] [--only INDEX]...\n"
    "  Starts each catalogue game (index 0..89) in an off-screen window, takes a screenshot and\n"
    "  keeps a square of it as DIR/game-NN.png (NN = index + 1; default DIR assets/art/games).\n";

// out has no default here because it depends on assets; parse fills it in once every flag has been
// read.
struct Options {
  std::string game = VARNOK_EXECUTABLE;
  std::filesystem::path assets = std::filesystem::path(VARNOK_SOURCE_DIR) / "assets";
  std::filesystem::path out;
  int jobs = 4;
  int side = 256;
  std::vector<int> only;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // Moves i on to the value as well, so the loop's next step lands on the following flag.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
      return argv[++i];
    };
    if (flag == "--game") o.game = value();
    else if (flag == "--assets") o.assets = value();
    else if (flag == "--out") o.out = value();
    else if (flag == "--jobs") o.jobs = std::stoi(value());
    else if (flag == "--side") o.side = std::stoi(value());
    else if (flag == "--only") o.only.push_back(std::stoi(value()));
    else throw std::invalid_argument("unknown argument " + flag);
  }
  // Done after the loop, so --assets counts wherever it stands: --assets /a alone gives
  // /a/art/games.
  if (o.out.empty()) o.out = o.assets / "art/games";
  if (o.jobs < 1 || o.side < 16) throw std::invalid_argument("--jobs must be 1 or more and --side 16 or more");
  for (int index : o.only)
    if (index < 0 || index >= kGameCount) throw std::invalid_argument("--only takes a catalogue index, 0 to 89");
  if (o.only.empty())
    for (int index = 0; index < kGameCount; ++index) o.only.push_back(index);
  return o;
}

// File names count from 1: index 0 gives game-01.png and index 89 gives game-90.png.
std::string pictureName(int index) {
  char name[24];
  std::snprintf(name, sizeof name, "game-%02d.png", index + 1);
  return name;
}

// Waits for one running shot and turns its screenshot into the picture; "" when it worked.
std::string finishOne(std::map<pid_t, ShotRequest>& running, const Options& o) {
  int status = 0;
  // Takes any child that has ended, not the oldest. The status is not looked at; whether the
  // screenshot exists decides the outcome.
  pid_t pid = waitpid(-1, &status, 0);
  auto it = running.find(pid);
  if (it == running.end()) return "lost track of a game process";
  // Copied, because the erase on the next line destroys the map's own request.
  ShotRequest request = it->second;
  running.erase(it);
  std::string failure;
  if (!std::filesystem::exists(shotFile(request)))
    failure = "game " + std::to_string(request.catalogueIndex) + " wrote no screenshot; see " +
              (request.workDir / "game.log").string();
  else
    failure = cropToPicture(shotFile(request), o.out / pictureName(request.catalogueIndex), o.side);
  // After a failure the directory stays, since the message may point to the game.log in it.
  if (failure.empty()) std::filesystem::remove_all(request.workDir);
  return failure;
}

// Prints a failure; 1 when there was one.
int report(const std::string& failure) {
  if (failure.empty()) return 0;
  std::cerr << failure << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    o = parse(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "varnok-practice-pictures: " << e.what() << "\n" << kUsage;
    return 2;
  }
  // The last argument 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::filesystem::create_directories(o.out);
  std::filesystem::path work = std::filesystem::temp_directory_path() / ("varnok-pictures-" + std::to_string(getpid()));
  std::map<pid_t, ShotRequest> running;
  int failures = 0;
  for (int index : o.only) {
    // Frees a slot before the next start: with 4 jobs, the fifth game waits until one of the first
    // four ends.
    while (static_cast<int>(running.size()) >= o.jobs) {
      failures += report(finishOne(running, o));
    }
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
  // The loop above stops once the last game has started, so up to --jobs games still have to be
  // collected here.
  while (!running.empty()) {
    failures += report(finishOne(running, o));
  }
  if (failures == 0) std::filesystem::remove_all(work);
  std::cout << o.only.size() - static_cast<size_t>(failures) << " pictures in " << o.out.string() << ", " << failures
            << " failed\n";
  return failures == 0 ? 0 : 1;
}
