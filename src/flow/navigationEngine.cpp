// Scene changes by build index through the current world, and store links from configuration.
// An action that has nothing to load (no world, no run) says so in the debug log and stays put.
#include "flow/navigationEngine.hpp"

#include "flow/DuelRunState.hpp"
#include "flow/utilityEngine.hpp"
#include "platform/Services.hpp"
#include "platform/base/Config.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

namespace {

void load(int index) {
  World* world = World::current();
  if (!world) {
    debugLog("scene " + std::to_string(index) + " not loaded: no world is running");
    return;
  }
  world->loadScene(index);
}

utilityEngine* runState(const char* action) {
  utilityEngine* u = utilityEngine::instance.get();
  if (!u)
    debugLog(std::string(action) + ": there is no run state (the start-up scene did not run)");
  return u;
}

// The game of the run that the cursor is on, unless there is no run to play.
void loadCurrentGame(const char* action) {
  utilityEngine* u = runState(action);
  if (!u) return;
  if (u->gameList.empty()) {
    debugLog(std::string(action) + ": the run has no games");
    return;
  }
  load(u->getCurrentGame().gameSceneNumber);
}

void openStoreLink(const char* key) {
  const Services& s = Services::get();
  std::string url = s.config ? s.config->get(key) : std::string();
  if (url.empty()) {
    debugLog(std::string("no store link: set ") + key + " in the configuration");
    return;
  }
  if (!s.links) {
    debugLog("no link opener: the store page is not opened");
    return;
  }
  s.links->open(url);
}

}  // namespace

void navigationEngine::describe(TypeBuilder<navigationEngine>& t) {
  t.action("actionStartNewGame", &actionStartNewGame)
      .action("actionStartPracticeGame", &actionStartPracticeGame)
      .action("actionStartMultiGame", &actionStartMultiGame)
      .action("actionNextGame", &actionNextGame)
      .action("actionPlayAgain", &actionPlayAgain)
      .action("actionGoHome", &actionGoHome)
      .action("actionGoWinner", &actionGoWinner)
      .action("actionGoMultiHome", &actionGoMultiHome)
      .action("actionGoMultiEnd", &actionGoMultiEnd)
      .action("actionGoLeaderboard", &actionGoLeaderboard)
      .action("actionGoMyGames", &actionGoMyGames)
      .action("actionGoMyEvent", &actionGoMyEvent)
      .action("actionGoEventEnd", &actionGoEventEnd)
      .action("actionReloadScene", &actionReloadScene)
      .action("actionRate", &actionRate)
      .action("actionMoreGames", &actionMoreGames);
}

// A run that could not be built (the builder said why) loads nothing: the player stays on the
// screen that asked, with the previous run untouched.
void navigationEngine::actionStartNewGame() {
  utilityEngine* u = runState("actionStartNewGame");
  if (u && u->startGame()) loadCurrentGame("actionStartNewGame");
}

void navigationEngine::actionStartPracticeGame(int rank) {
  utilityEngine* u = runState("actionStartPracticeGame");
  if (u && u->startPracticeGame(rank)) loadCurrentGame("actionStartPracticeGame");
}

void navigationEngine::actionStartMultiGame(int id, std::string username, int userChar, int cup,
                                            std::string scenes) {
  utilityEngine* u = runState("actionStartMultiGame");
  if (u && u->startMultiGame(id, std::move(username), userChar, cup, std::move(scenes)))
    loadCurrentGame("actionStartMultiGame");
}

void navigationEngine::actionNextGame() {
  utilityEngine* u = runState("actionNextGame");
  if (!u) return;
  if (!u->isLastGame()) {
    load(u->nextGame());
  } else if (!utilityEngine::isMultiplayerMode) {
    actionGoWinner();
  } else if (DuelRunState::id <= 0) {
    actionGoEventEnd();
  } else {
    actionGoMultiEnd();
  }
}

void navigationEngine::actionPlayAgain() { loadCurrentGame("actionPlayAgain"); }

void navigationEngine::actionGoHome() { load(kHome); }
void navigationEngine::actionGoWinner() { load(kWinner); }
void navigationEngine::actionGoMultiHome() { load(kMultiHome); }
void navigationEngine::actionGoMultiEnd() { load(kMultiEnd); }
void navigationEngine::actionGoLeaderboard() { load(kLeaderboard); }
void navigationEngine::actionGoMyGames() { load(kMyGames); }
void navigationEngine::actionGoMyEvent() { load(kMyEvent); }
void navigationEngine::actionGoEventEnd() { load(kEventEnd); }

void navigationEngine::actionReloadScene() {
  World* world = World::current();
  if (!world || world->sceneIndex() < 0) {
    debugLog("actionReloadScene: no scene is open");
    return;
  }
  // The start-up scene counts an opening each time it runs: it opens once per process.
  if (world->sceneIndex() == kStartup) {
    debugLog("actionReloadScene: the start-up scene is not opened again");
    return;
  }
  load(world->sceneIndex());
}

void navigationEngine::actionRate(bool /*direct*/) { openStoreLink("store_link_app"); }

void navigationEngine::actionMoreGames() { openStoreLink("store_link_more"); }

}  // namespace varnok
