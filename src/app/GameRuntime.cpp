// Start-up of the game's platform in a fixed order; each step that can fail says which.
// Nothing here depends on the working directory.
#include "app/GameRuntime.hpp"

#include <unistd.h>

#include "app/DumpSections.hpp"
#include "app/GameSettingChecks.hpp"
#include "app/RegisterTypes.hpp"
#include "platform/Services.hpp"
#include "play/SceneDressing.hpp"
#include "platform/base/DataDir.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/gameservices/LocalGameServices.hpp"
#include "services/ServiceBackends.hpp"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace varnok {

// Goes by the link to the running executable, so a start through a symlink still finds the real
// place. For /opt/v/bin/varnok and "assets" it tries /opt/v/bin/assets, then
// /opt/v/share/varnok/assets. The path is empty when the link cannot be read or neither is a
// directory.
std::filesystem::path findInstallDir(const char* subdir) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::filesystem::path dir = exe.parent_path();
  for (const auto& candidate : {dir / subdir, dir.parent_path() / "share" / "varnok" / subdir})
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  return {};
}

GameRuntime::GameRuntime(const LaunchOptions& options) {
  if (options.assetsDir) {
    assetsDir_ = *options.assetsDir;
  } else {
    assetsDir_ = findInstallDir("assets");
  }
  if (assetsDir_.empty() || !std::filesystem::is_directory(assetsDir_ / "scenes"))
    throw StartupError("no assets found (looked beside the executable); give --assets DIR");

  // A config directory next to the given assets wins over the installed one: --assets /src/assets
  // reads /src/config if that exists.
  std::filesystem::path configDir = findInstallDir("config");
  if (options.assetsDir && std::filesystem::exists(assetsDir_.parent_path() / "config"))
    configDir = assetsDir_.parent_path() / "config";
  config_ = Config::fromFile(configDir / "varnok.conf");
  std::error_code missing;
  if (std::optional<std::filesystem::path> own = userConfigFile();
      own && std::filesystem::exists(*own, missing))
    config_.overlay(Config::fromFile(*own));
  // Applied after both files, and --service-uri after it, so the command line has the last word.
  // The checks come at the end to cover values from all of these sources.
  config_.applyEnvironment(environ);
  if (options.serviceUri) config_.set("service_uri", *options.serviceUri);
  config_.dropBadValues(gameSettingChecks());

  try {
    dataDir_ = resolveDataDir(options.dataDir);
    stateDir_ = resolveStateDir(options.dataDir);
  } catch (const std::exception& e) {
    throw StartupError(e.what());
  }
  openDebugLogFile(stateDir_ / "debug.log");
  prefs_ = std::make_unique<PreferenceStore>(dataDir_ / "prefs.json");

  if (options.headless) {
    links_ = std::make_unique<RecordingLinkOpener>();
  } else {
    links_ = makeSystemLinkOpener();
  }

  // Services gets plain pointers to members of this object; the destructor sets them back to null.
  Services& s = Services::get();
  s.prefs = prefs_.get();
  s.links = links_.get();
  s.config = &config_;
  s.dataDir = dataDir_;
  LocaleInfo locale = localeFromEnvironment(environ);
  s.device = {loadOrCreateDeviceId(dataDir_), locale.languageName, locale.languageCode,
              locale.region, appVersion()};
  // Audio stays on the recording null backend unless a front end installs a real one.
  installLocalServiceBackends(dataDir_, stateDir_, config_);
  saver_.watch(*prefs_);
  // Null when the installed client is of another type, hence the tests before each use.
  gameServicesStore_ = dynamic_cast<LocalGameServices*>(&GameServicesClient::current());
  if (gameServicesStore_) saver_.watch(*gameServicesStore_);

  // Must come before the first scene load, since scene files can name only registered types.
  registerAllTypes();
  registerDumpSections();
  WorldSettings settings;
  settings.timeScale = config_.getDouble("time_scale", 2.0);
  world_ = std::make_unique<World>(settings);
  scenes_ = std::make_unique<SceneLibrary>(assetsDir_);
  world_->setSceneSource(scenes_.get());
  world_->addSystem(&pointer_);
  world_->system<SceneDressing>();
  world_->addSystem(&saver_);
}

GameRuntime::~GameRuntime() {
  // The world holds pointers to scenes_, pointer_ and saver_. Left to the reverse order of
  // members, all three would be destroyed before it.
  world_.reset();
  // What the last frames changed is written before the stores go (the preferences with the saver).
  if (gameServicesStore_) saver_.forget(*gameServicesStore_);
  // Comes after the saver has let go of the game services store, which is the installed client
  // itself.
  removeServiceBackends();
  Services& s = Services::get();
  s.prefs = nullptr;
  s.links = nullptr;
  s.config = nullptr;
  closeDebugLogFile();
}

void GameRuntime::start() {
  if (!world_->loadSceneNow(0))
    throw StartupError("the start-up scene: " + world_->lastSceneError());
}

}  // namespace varnok
