// varnok-gallery: the screen gallery's helpers.
//   varnok-gallery seed --port P --device-id FILE [--config FILE]   fill a fresh varnok-server
//   varnok-gallery check DIR                                       the readability check of every
//   shot in DIR varnok-gallery sheet OUT.png SHOT.png...                        a contact sheet
// The salt comes from VARNOK_REQUEST_SALT, else from request_salt in the settings file.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ContactSheet.hpp"
#include "ReadabilityCheck.hpp"
#include "ServerSeed.hpp"
#include "ShotFiles.hpp"
#include "platform/cli/CommandLine.hpp"
#include "platform/settings/SettingsText.hpp"

namespace fs = std::filesystem;
using namespace varnok::gallery;

namespace {

// Runs one of three commands: seeding a server, checking a folder of shots, or building a contact
// sheet. main() declares the options, lets the parser fill its local variables and passes them to
// the command's function, whose return value is the exit status. 0 means success, 1 that the work
// failed or findings exist, and 2 that seed() or check() had nothing to work with. firstLine() and
// saltFrom() supply the two values seeding needs from files; firstLine() drops trailing spaces and
// carriage returns, and gives an empty string for an unreadable file.
std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::string saltFrom(const fs::path& config) {
  // A variable that is set but empty counts as not set, and the file is read instead.
  if (const char* env = std::getenv("VARNOK_REQUEST_SALT"); env && *env) return env;
  std::ifstream in(config, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string salt;
  for (const varnok::settings::SettingLine& entry :
       varnok::settings::parseSettingsText(text).entries)
    if (entry.key == "request_salt") salt = entry.value;
  return salt;
}

int seed(SeedTarget target, const fs::path& deviceId, const fs::path& config) {
  target.myUuid = firstLine(deviceId);
  target.salt = saltFrom(config);
  // Unreadable files show up here as empty strings, before a request is sent.
  if (target.myUuid.empty() || target.salt.empty()) {
    std::cerr << "seed: needs a readable --device-id file and a request salt\n";
    return 2;
  }
  return seedServer(target, std::cerr) ? 0 : 1;
}

// The layers "menu.backdrop.png" and "menu.text.png" are PNGs too and must not be checked as
// shots. Asking for the ".ui.json" also keeps out other pictures, such as a contact sheet saved in
// the same folder.
bool isShot(const fs::path& p) {
  std::string name = p.filename().string();
  return p.extension() == ".png" && name.find(".backdrop.") == std::string::npos &&
         name.find(".text.") == std::string::npos && fs::exists(besideShot(p, ".ui.json"));
}

int check(const fs::path& dir) {
  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator{dir})
    if (isShot(entry.path())) shots.push_back(entry.path());
  // A directory is listed in no fixed order; sorting keeps the findings in the same order from run
  // to run.
  std::sort(shots.begin(), shots.end());
  if (shots.empty()) {
    std::cerr << "check: no screenshots with an interface tree in " << dir.string() << '\n';
    return 2;
  }
  std::vector<Finding> all;
  for (const fs::path& png : shots) {
    ShotLayers layers;
    std::string why;
    // A shot that can't be loaded becomes a finding itself, so the others are still checked and
    // the exit status still tells of it.
    if (!loadShot(png, layers, why)) all.push_back({png.stem().string(), "", "unreadable", why});
    else
      for (Finding& f : checkShot(png.stem().string(), layers)) all.push_back(std::move(f));
  }
  std::ofstream report(dir / "findings.txt");
  std::map<std::string, int> byRule;
  for (const Finding& f : all) {
    std::cout << describe(f) << '\n';
    report << describe(f) << '\n';
    ++byRule[f.rule];
  }
  std::cout << "check: " << shots.size() << " screenshots, " << all.size() << " findings";
  for (const auto& [rule, count] : byRule)
    std::cout << (rule == byRule.begin()->first ? ": " : ", ") << count << ' ' << rule;
  std::cout << " (list in " << (dir / "findings.txt").string() << ")\n";
  return all.empty() ? 0 : 1;
}

int sheet(const fs::path& out, const std::vector<fs::path>& shots) {
  std::string why;
  if (!writeContactSheet(shots, out, SheetLayout{}, why)) {
    std::cerr << "sheet: " << why << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  varnok::cli::CommandLine line(
      "varnok-gallery", "The screen gallery's helpers: seeding a server, the readability check, "
                        "contact sheets.");
  CLI::App& app = line.app();
  // Exactly one command must be given, which is why the last line of main() can run the sheet
  // without asking.
  app.require_subcommand(1);
  SeedTarget target;
  // The default settings file lies in the source tree whose path was fixed at build time.
  fs::path deviceId, config = fs::path(VARNOK_SOURCE_DIR) / "config/varnok.conf", dir, out;
  std::vector<fs::path> shots;
  CLI::App* seedCommand = app.add_subcommand(
      "seed", "Fill a fresh varnok-server with players, duels, friends and events");
  seedCommand->add_option("--port", target.port, "The server's port")
      ->required()
      ->check(CLI::Range(1, 65535));
  seedCommand->add_option("--device-id", deviceId, "The gallery game's device-id file")
      ->required()
      ->check(CLI::ExistingFile);
  seedCommand
      ->add_option("--config", config,
                   "Settings file with the request salt (else VARNOK_REQUEST_SALT)")
      ->capture_default_str();
  CLI::App* checkCommand =
      app.add_subcommand("check", "The readability check of every shot in DIR");
  checkCommand->add_option("DIR", dir, "The gallery folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  CLI::App* sheetCommand = app.add_subcommand("sheet", "A contact sheet of the shots");
  sheetCommand->add_option("OUT", out, "The sheet to write (PNG)")->required();
  sheetCommand->add_option("SHOT", shots, "The shots, in order")->required();
  // A value here means the parser has settled the run already, so its status is returned and no
  // command starts.
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  if (*seedCommand) return seed(target, deviceId, config);
  if (*checkCommand) return check(dir);
  return sheet(out, shots);
}
