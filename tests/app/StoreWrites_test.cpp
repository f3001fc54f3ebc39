// The data directory's stores over one whole game from a fresh directory: each store that
// changed is written once, and a SIGTERM before the saver's moment still leaves every change.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameRuntime.hpp"
#include "app/ScriptRunner.hpp"
#include "platform/base/AtomicFile.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/base/TestSupport.hpp"
#include "support/ScriptedGame.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using platformtest::TempDir;

TEST(StoreWrites, AWholeGameFromAFreshDirectoryWritesEachChangedStoreOnce) {
  setDebugLogToStderr(false);
  TempDir data;
  LaunchOptions options;
  options.headless = true;
  options.assetsDir = (fs::path(VARNOK_SOURCE_DIR) / "assets").string();
  options.dataDir = data.path().string();
  const unsigned long before = atomicWritesBegun();
  {
    GameRuntime runtime(options);
    runtime.start();
    std::ostringstream dumps, errors;
    ScriptRunner runner(runtime.world(), runtime.prefs(), dumps, 60);
    std::ifstream line(fs::path(VARNOK_SOURCE_DIR) / "tools" / "solve" / "lines" /
                       "scene-05.script");
    ASSERT_EQ(runner.run(line, errors), 0) << errors.str();
    ASSERT_NE(dumps.str().find("\"win\""), std::string::npos) << "the stored line no longer wins";
  }
  setDebugLogToStderr(true);
  // The device id, the preferences (open count, sound, sign-in) and the game services (the
  // score and the achievement of the won game): three stores, one write each.
  EXPECT_EQ(atomicWritesBegun() - before, 3u);
  for (const char* store : {"device-id", "prefs.json", "gameservices.json"})
    EXPECT_TRUE(fs::exists(data / store)) << store;
  nlohmann::json prefs = nlohmann::json::parse(platformtest::readFile(data / "prefs.json"));
  EXPECT_EQ(prefs.value("GAMEOPENCOUNT", 0), 1);
  nlohmann::json reports =
      nlohmann::json::parse(platformtest::readFile(data / "gameservices.json"));
  EXPECT_FALSE(reports["leaderboards"].empty());
  EXPECT_FALSE(reports["achievements"].empty());
}

TEST(StoreWrites, SigtermBeforeTheChangesRestStillSavesThem) {
  TempDir data;
  testsupport::ScriptedGame game(data, {}, {});
  ASSERT_FALSE(game.dumpAfter("wait 0.5").is_null()) << game.errors();
  EXPECT_FALSE(fs::exists(data / "prefs.json")) << "the open count was written before it rested";
  game.sendSignal(SIGTERM);
  game.finish();
  ASSERT_TRUE(fs::exists(data / "prefs.json")) << game.errors();
  nlohmann::json prefs = nlohmann::json::parse(platformtest::readFile(data / "prefs.json"));
  EXPECT_EQ(prefs.value("GAMEOPENCOUNT", 0), 1);
}

}  // namespace
}  // namespace varnok
