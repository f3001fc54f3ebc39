// A file may include files of its own floor and of the floors it stands on, down to the bottom;
// folders that share a floor are peers and may include each other. Two stacks share the bottom
// floor: the game's and the server's. Tests, benchmarks, fuzz targets and tools stand above every
// floor and are not read. Change this table and the picture in docs/architecture.md together.
#include "IncludeFloors.hpp"

#include <algorithm>
#include <fstream>
#include <regex>
#include <system_error>

namespace varnok::layering {

namespace fs = std::filesystem;

const std::vector<Floor>& floors() {
  static const std::vector<Floor> kFloors = {
      // What the game and its server compute alike (varnok_net) and the command line (varnok_cli).
      {"shared pieces",
       "",
       {"src/platform/net/FormEncoding.", "src/platform/net/Md5.",
        "src/platform/net/RequestSignature.", "src/platform/net/Utf8.", "src/platform/settings/",
        "src/platform/cli/"}},
      // The game, bottom up.
      {"engine and device", "shared pieces", {"src/platform/"}},
      {"game services", "engine and device", {"src/services/"}},
      {"menus", "game services", {"src/flow/", "src/localisation/", "src/sound/"}},
      {"games", "menus", {"src/play/", "src/targets/", "src/progress/"}},
      {"online frame", "games", {"src/online/"}},
      {"duels", "online frame", {"src/duels/"}},
      {"online screens", "duels", {"src/social/", "src/notifications/", "src/events/"}},
      {"front ends", "online screens", {"src/app/"}},
      // The server, bottom up along a request's way back: storage, endpoints, dispatcher, HTTP.
      {"server records",
       "shared pieces",
       {"server/rules/", "server/settings/", "server/storage/", "server/ServerLog.",
        "server/ServiceNotify."}},
      {"server request frame", "server records", {"server/frame/"}},
      {"server endpoints", "server request frame", {"server/endpoints/"}},
      {"server dispatcher", "server endpoints", {"server/frame/Dispatcher."}},
      {"server HTTP", "server dispatcher", {"server/http/"}},
      {"server program", "server HTTP", {"server/main.cpp"}},
  };
  return kFloors;
}

namespace {

// What a file is built into. The window executable's entry links the desktop front end; the
// web/ folders build only into the browser page, which also runs the desktop/ renderer and sound
// as they are; everything else builds into the headless game or the server.
enum class BuiltInto { headless, window, browser };

BuiltInto builtInto(const std::string& path) {
  if (path.find("/web/") != std::string::npos) return BuiltInto::browser;
  if (path.find("/desktop/") != std::string::npos || path == "src/app/main.cpp")
    return BuiltInto::window;
  return BuiltInto::headless;
}

bool mayUseBuild(BuiltInto from, BuiltInto to) {
  return to == BuiltInto::headless || from == to ||
         (from == BuiltInto::browser && to == BuiltInto::window);
}

std::string buildFolderName(BuiltInto build) {
  return build == BuiltInto::browser ? "web/" : "desktop/";
}

std::string buildFileName(BuiltInto build) {
  switch (build) {
    case BuiltInto::headless: return "headless";
    case BuiltInto::window: return "desktop";
    case BuiltInto::browser: return "web";
  }
  return "";
}

const Floor* floorNamed(const std::string& name) {
  for (const Floor& floor : floors())
    if (floor.name == name) return &floor;
  return nullptr;
}

std::string relativeText(const fs::path& path, const fs::path& root) {
  return path.lexically_relative(root).generic_string();
}

bool isSource(const fs::path& path) {
  static const std::vector<std::string> kExtensions = {".cpp", ".hpp", ".h", ".cc", ".inl"};
  return std::find(kExtensions.begin(), kExtensions.end(), path.extension().string()) !=
         kExtensions.end();
}

// Where the compiler would find a quoted include: beside the file, then the include directories
// of its part of the tree (the server also sees src/ for the shared pieces).
std::optional<std::string> resolveInclude(const fs::path& root, const std::string& file,
                                          const std::string& include) {
  std::vector<fs::path> bases = {(root / file).parent_path()};
  if (file.rfind("server/", 0) == 0) bases.push_back(root / "server");
  bases.push_back(root / "src");
  for (const fs::path& base : bases) {
    fs::path candidate = (base / include).lexically_normal();
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return relativeText(candidate, root);
  }
  return std::nullopt;
}

std::vector<std::string> sourcesUnder(const fs::path& root, const std::string& top) {
  std::vector<std::string> files;
  std::error_code error;
  if (!fs::is_directory(root / top, error)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root / top))
    if (entry.is_regular_file() && isSource(entry.path()))
      files.push_back(relativeText(entry.path(), root));
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<BadInclude> judge(const std::string& file, const std::string& fromFloor, int line,
                                const std::string& include, const std::string& target) {
  std::optional<std::string> toFloor = floorOf(target);
  BadInclude bad{file, line, include, target, fromFloor, toFloor.value_or("no floor"), ""};
  if (!toFloor) {
    bad.why = "a file on floor \"" + fromFloor + "\" includes a file on no floor";
  } else if (!mayInclude(fromFloor, *toFloor)) {
    bad.why = "floor \"" + fromFloor + "\" may not include floor \"" + *toFloor + "\"";
  } else if (!mayUseBuild(builtInto(file), builtInto(target))) {
    bad.why = "a " + buildFileName(builtInto(file)) + " file on floor \"" + fromFloor +
              "\" includes a " + buildFolderName(builtInto(target)) + " file of floor \"" +
              *toFloor + "\"";
  } else {
    return std::nullopt;
  }
  return bad;
}

void checkFile(const fs::path& root, const std::string& file, std::vector<BadInclude>& out) {
  std::optional<std::string> fromFloor = floorOf(file);
  if (!fromFloor) {
    out.push_back({file, 0, "", "", "no floor", "",
                   "the file is on no floor; add its folder to the floor table"});
    return;
  }
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::ifstream in(root / file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    if (!std::regex_search(text, match, kInclude)) continue;
    std::string include = match[1];
    std::optional<std::string> target = resolveInclude(root, file, include);
    if (!target) continue;  // a system or generated header: not ours to place
    if (auto bad = judge(file, *fromFloor, line, include, *target)) out.push_back(*bad);
  }
}

}  // namespace

std::optional<std::string> floorOf(const std::string& relativePath) {
  const Floor* best = nullptr;
  size_t bestLength = 0;
  for (const Floor& floor : floors())
    for (const std::string& prefix : floor.prefixes)
      if (relativePath.rfind(prefix, 0) == 0 && prefix.size() > bestLength) {
        best = &floor;
        bestLength = prefix.size();
      }
  if (!best) return std::nullopt;
  return best->name;
}

bool mayInclude(const std::string& from, const std::string& to) {
  for (const Floor* floor = floorNamed(from); floor; floor = floorNamed(floor->standsOn))
    if (floor->name == to) return true;
  return false;
}

std::vector<BadInclude> findBadIncludes(const fs::path& root) {
  std::vector<std::string> files = sourcesUnder(root, "server");
  std::vector<std::string> game = sourcesUnder(root, "src");
  files.insert(files.end(), game.begin(), game.end());
  std::vector<BadInclude> found;
  for (const std::string& file : files) checkFile(root, file, found);
  return found;
}

std::string describe(const BadInclude& bad) {
  if (bad.include.empty()) return bad.file + ": " + bad.why;
  return bad.file + ":" + std::to_string(bad.line) + ": #include \"" + bad.include + "\" (" +
         bad.target + "): " + bad.why;
}

}  // namespace varnok::layering
