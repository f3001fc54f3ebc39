// Everything a running game needs, set up in order: configuration, data directory, debug
// log, preferences, device facts, the world with its registered types and scene files.
// The headless runner and the desktop front end both start the game through it.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/LaunchOptions.hpp"
#include "platform/base/Config.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "platform/engine/StoreSaver.hpp"
#include "platform/engine/World.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/ui/HitTest.hpp"

namespace varnok {

class LocalGameServices;

// A start-up that cannot go on (no data directory, no assets); main prints it and exits 1.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameRuntime {
 public:
  explicit GameRuntime(const LaunchOptions& options);
  ~GameRuntime();

  // Opens the start-up scene, the entry point of every run.
  void start();

  World& world() { return *world_; }
  SceneLibrary& scenes() { return *scenes_; }
  PreferenceStore& prefs() { return *prefs_; }
  const Config& config() const { return config_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& stateDir() const { return stateDir_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

 private:
  Config config_;
  std::filesystem::path dataDir_;
  std::filesystem::path stateDir_;  // the debug log and the analytics record
  std::filesystem::path assetsDir_;
  std::unique_ptr<PreferenceStore> prefs_;
  LocalGameServices* gameServicesStore_ = nullptr;  // the local stand-in, when installed
  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneLibrary> scenes_;
  PointerRouter pointer_;
  StoreSaver saver_;  // after the stores it writes: it goes first, saving what is left
};

// assets/ and config/ beside the executable (build tree), or in ../share/varnok (install).
std::filesystem::path findInstallDir(const char* subdir);

}  // namespace varnok
