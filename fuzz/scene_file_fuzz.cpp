// Scene files as a damaged asset or a careless edit might leave them, through the real loader with
// every component of the game registered and the game's own prefabs to include. A refused file
// leaves the current scene as it was and says why; a loaded one runs its first frames.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.hpp"
#include "FuzzGame.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/World.hpp"

namespace {

using namespace varnok;
namespace fs = std::filesystem;

constexpr int kFallbackIndex = 50;
constexpr int kFramesAfterLoad = 3;

// An assets folder whose scenes/ holds the file under test at its build index and an empty
// scene at every other one (so one scene library, with its prefab templates, serves every
// run); everything else is the game's.
struct FuzzAssets {
  fs::path root = fuzz::scratchFolder("scenes");
  fs::path assets = root / "assets";

  FuzzAssets() {
    fs::path real = fs::path(VARNOK_SOURCE_DIR) / "assets";
    fs::create_directories(assets / "scenes");
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    fs::create_directory_symlink(fs::path(VARNOK_SOURCE_DIR) / "config", root / "config");
    for (int index = 0; index < World::kSceneCount; ++index) std::ofstream(file(index)) << "{}";
  }

  fs::path file(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "%02d-fuzz.json", index);
    return assets / "scenes" / name;
  }

  // The build index the file claims, when it is one, so the game's own scenes load as themselves.
  static int indexOf(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("scene") && j["scene"].is_number_integer()) {
      auto n = j["scene"].get<long long>();
      if (n >= 0 && n < World::kSceneCount) return static_cast<int>(n);
    }
    return kFallbackIndex;
  }

  int write(const std::string& text) {
    int index = indexOf(text);
    std::ofstream(file(index), std::ios::binary) << text;
    return index;
  }

  void clear(int index) { std::ofstream(file(index)) << "{}"; }
};

struct Harness {
  FuzzAssets files;
  std::unique_ptr<GameRuntime> game = fuzz::headlessGame(files.root, files.assets);
};

std::vector<Transform*> roots(World& world) { return world.rootTransforms(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed: the game's function-local statics (the audio backend among them) are made
  // during the runs, after the harness, so they would be gone before it at exit.
  static Harness& harness = *new Harness;
  World& world = harness.game->world();
  int index = harness.files.write(std::string(reinterpret_cast<const char*>(data), size));

  std::vector<Transform*> before = roots(world);
  if (!world.loadSceneNow(index)) {
    FUZZ_CHECK(!world.lastSceneError().empty(), "a refused scene gives no reason");
    FUZZ_CHECK(roots(world) == before, "a refused scene changed the current one");
  } else {
    for (int i = 0; i < kFramesAfterLoad; ++i) world.runFrame(1.0 / 60);
  }
  harness.files.clear(index);
  return 0;
}
