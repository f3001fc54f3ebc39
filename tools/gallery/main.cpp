// varnok-gallery: the screen gallery's helpers.
//   varnok-gallery seed --port P --device-id FILE [--config FILE]   fill a fresh varnok-server
//   varnok-gallery check DIR                                       the readability check of every shot in DIR
//   varnok-gallery sheet OUT.png SHOT.png...                        a contact sheet
// The salt comes from VARNOK_REQUEST_SALT, else from request_salt in the settings file.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ContactSheet.hpp"
#include "ReadabilityCheck.hpp"
#include "ServerSeed.hpp"
#include "ShotFiles.hpp"

namespace fs = std::filesystem;
using namespace varnok::gallery;

namespace {

constexpr const char* kUsage =
    "usage: varnok-gallery seed --port P --device-id FILE [--config FILE]\n"
    "       varnok-gallery check DIR\n"
    "       varnok-gallery sheet OUT.png SHOT.png...\n";

std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::string saltFrom(const fs::path& config) {
  if (const char* env = std::getenv("VARNOK_REQUEST_SALT"); env && *env) return env;
  std::ifstream in(config);
  for (std::string line; std::getline(in, line);) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || line.rfind("request_salt", 0) != 0) continue;
    std::string value = line.substr(eq + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t\r") + 1);
    return value;
  }
  return "";
}

int seed(const std::vector<std::string>& args) {
  SeedTarget target;
  fs::path deviceId, config = fs::path(VARNOK_SOURCE_DIR) / "config/varnok.conf";
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--port") target.port = std::atoi(args[i + 1].c_str());
    else if (args[i] == "--device-id") deviceId = args[i + 1];
    else if (args[i] == "--config") config = args[i + 1];
    else {
      std::cerr << kUsage;
      return 2;
    }
  }
  target.myUuid = firstLine(deviceId);
  target.salt = saltFrom(config);
  if (target.port <= 0 || target.myUuid.empty() || target.salt.empty()) {
    std::cerr << "seed: needs --port, a readable --device-id file and a request salt\n" << kUsage;
    return 2;
  }
  return seedServer(target, std::cerr) ? 0 : 1;
}

bool isShot(const fs::path& p) {
  std::string name = p.filename().string();
  return p.extension() == ".png" && name.find(".backdrop.") == std::string::npos &&
         name.find(".text.") == std::string::npos && fs::exists(besideShot(p, ".ui.json"));
}

int check(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << kUsage;
    return 2;
  }
  std::vector<fs::path> shots;
  fs::path dir = args[0];
  for (const auto& entry : fs::directory_iterator{dir})
    if (isShot(entry.path())) shots.push_back(entry.path());
  std::sort(shots.begin(), shots.end());
  if (shots.empty()) {
    std::cerr << "check: no screenshots with an interface tree in " << args[0] << '\n';
    return 2;
  }
  std::vector<Finding> all;
  for (const fs::path& png : shots) {
    ShotLayers layers;
    std::string why;
    if (!loadShot(png, layers, why)) all.push_back({png.stem().string(), "", "unreadable", why});
    else for (Finding& f : checkShot(png.stem().string(), layers)) all.push_back(std::move(f));
  }
  std::ofstream report(dir / "findings.txt");
  std::map<std::string, int> byRule;
  for (const Finding& f : all) {
    std::cout << describe(f) << '\n';
    report << describe(f) << '\n';
    ++byRule[f.rule];
  }
  std::cout << "check: " << shots.size() << " screenshots, " << all.size() << " findings";
  for (const auto& [rule, count] : byRule) std::cout << (rule == byRule.begin()->first ? ": " : ", ") << count << ' ' << rule;
  std::cout << " (list in " << (dir / "findings.txt").string() << ")\n";
  return all.empty() ? 0 : 1;
}

int sheet(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    std::cerr << kUsage;
    return 2;
  }
  std::vector<fs::path> shots(args.begin() + 1, args.end());
  std::string why;
  if (!writeContactSheet(shots, args[0], SheetLayout{}, why)) {
    std::cerr << "sheet: " << why << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  std::string command = args[0];
  args.erase(args.begin());
  if (command == "seed") return seed(args);
  if (command == "check") return check(args);
  if (command == "sheet") return sheet(args);
  std::cerr << "varnok-gallery: unknown command \"" << command << "\"\n" << kUsage;
  return 2;
}
