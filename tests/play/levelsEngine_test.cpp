// The level indicator from its prefab, through the real loader: an arcade game blinks its mark
// four times, holds it with the level sound and drops it at six seconds; free play never shows it.
#include "play/levelsEngine.hpp"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "flow/menu/MenuFixture.hpp"
#include "platform/engine/SceneLibrary.hpp"

#if __has_include("play/gameEndEngine.hpp")
#include "play/gameEndEngine.hpp"
#define VARNOK_HAS_PLAY_FLAGS 1
#endif

namespace varnok::menutest {
namespace {

class LevelIndicator : public MenuTest {
 protected:
  LevelIndicator() {
    std::filesystem::create_directories(dir / "assets/scenes");
    std::filesystem::create_directories(dir / "assets/prefabs");
    std::filesystem::copy_file(VARNOK_SOURCE_DIR "/assets/prefabs/level-indicator.json",
                               dir / "assets/prefabs/level-indicator.json");
    platformtest::writeFile(
        dir / "assets/scenes/05-game.json",
        R"({"scene": 5, "title": "a game", "include": ["prefabs/level-indicator.json"]})");
    library = std::make_unique<SceneLibrary>(dir / "assets");
    world->setSceneSource(library.get());
    startPlayers();
  }

  // Opens the game scene and records, frame by frame (0.05 s of game time each), every change
  // of the indicators and the panel, with the game time since the scene opened.
  std::vector<std::pair<double, std::string>> playFor(double seconds) {
    EXPECT_TRUE(world->loadSceneNow(5)) << world->lastSceneError();
    double opened = world->time();
    std::vector<std::pair<double, std::string>> changes;
    std::string last = "not opened";
    while (world->time() - opened < seconds) {
      world->runFrame(0.025);
      std::string now;
      if (world->find("PanelLevels")) {
        now = "panel";
        for (int i = 1; i <= 10; ++i)
          if (world->find("PanelLevels/Level" + std::to_string(i))) now += " " + std::to_string(i);
      }
      for (const std::string& sound : PlayedSounds::get().take()) now += " +" + sound;
      if (now != last) changes.push_back({world->time() - opened, now});
      last = now;
    }
    return changes;
  }

  // Destroyed, not only hidden.
  bool panelExists() const {
    bool found = false;
    world->visitAll([&](GameObject& o) { found = found || o.name() == "PanelLevels"; });
    return found;
  }

  std::unique_ptr<SceneLibrary> library;
};

TEST_F(LevelIndicator, TheFifthGameOfACupBlinksItsMarkFourTimesThenHoldsItWithTheLevelSound) {
  run->startGame();
  for (int i = 0; i < 4; ++i) run->nextGame();
  auto changes = playFor(6.5);
  const std::vector<std::pair<double, std::string>> expected = {
      {0.05, "panel 5"},        {0.55, "panel"},   {1.05, "panel 5"}, {1.55, "panel"},
      {2.05, "panel 5"},        {2.55, "panel"},   {3.05, "panel 5"}, {3.55, "panel"},
      {4.05, "panel 5 +level"}, {4.10, "panel 5"}, {6.05, ""}};
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(changes[i].first, expected[i].first, 1e-6) << i;
    EXPECT_EQ(changes[i].second, expected[i].second) << i;
  }
  EXPECT_FALSE(panelExists());
}

TEST_F(LevelIndicator, FreePlayGamesRemoveTheIndicatorAtOnceAndNeverHoldPlay) {
  struct Case {
    const char* mode;
    bool (*start)(utilityEngine&);
  };
  const Case cases[] = {
      {"practice", [](utilityEngine& u) { return u.startPracticeGame(4); }},
      {"duel", [](utilityEngine& u) { return u.startMultiGame(57, "Bob", 3, 0, "0"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(c.start(*run));
#ifdef VARNOK_HAS_PLAY_FLAGS
    gameEndEngine::paused = true;  // left set by the loading overlay of the scene before
#endif
    auto changes = playFor(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, "") << "never shown, no sound";
    EXPECT_FALSE(panelExists());
#ifdef VARNOK_HAS_PLAY_FLAGS
    EXPECT_FALSE(gameEndEngine::paused);
#endif
  }
}

#ifdef VARNOK_HAS_PLAY_FLAGS
TEST_F(LevelIndicator, AnArcadeGameHoldsPlayForTheSixSecondsOfTheIndicator) {
  run->startGame();
  EXPECT_TRUE(world->loadSceneNow(5)) << world->lastSceneError();
  double opened = world->time();
  world->runFrame(0.025);
  EXPECT_TRUE(gameEndEngine::paused);
  while (world->time() - opened < 5.9) world->runFrame(0.025);
  EXPECT_TRUE(gameEndEngine::paused);
  while (world->time() - opened < 6.1) world->runFrame(0.025);
  EXPECT_FALSE(gameEndEngine::paused);
}
#endif

}  // namespace
}  // namespace varnok::menutest
