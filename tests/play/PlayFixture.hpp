// A small game scene for the scoreboard, end screen, countdown and clock tests: the menu fixture's
// long-lived players, recorded game-service reports, fresh counters and flags, and a game clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/menu/MenuFixture.hpp"
#include "platform/gameservices/GameServicesClient.hpp"
#include "play/gameEndEngine.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok::playtest {

inline void resetPlayCore() {
  scoreBoardEngine::resetStatics();
  gameEndEngine::resetStatics();
}

class PlayTest : public menutest::MenuTest {
 protected:
  // Real seconds per frame: 0.05 s of game time at the project's time scale of 2.
  static constexpr double kPlayFrame = 0.025;

  PlayTest() {
    resetPlayCore();
    auto client = std::make_unique<NullGameServices>();
    services = client.get();
    previousClient_ = GameServicesClient::install(std::move(client));
    startPlayers();
  }
  ~PlayTest() override {
    GameServicesClient::install(std::move(previousClient_));
    resetPlayCore();
  }

  void playFrame(int count = 1) {
    for (int i = 0; i < count; ++i) world->runFrame(kPlayFrame);
  }
  // Runs frames until the game clock has gone `seconds` further.
  void gameSeconds(double seconds) {
    double until = world->time() + seconds;
    while (world->time() < until - 1e-9) playFrame();
  }
  // Game seconds until the condition held, or -1 when `limit` seconds went by first.
  double secondsUntil(const std::function<bool()>& condition, double limit = 30) {
    double from = world->time();
    while (!condition()) {
      if (world->time() - from > limit) return -1;
      playFrame();
    }
    return world->time() - from;
  }

  static bool shown(const ObjectRef& ref) { return ref.get() && ref->activeInHierarchy(); }
  static bool shown(GameObject* o) { return o && o->activeInHierarchy(); }

  // A hit or a throw as the targets and the thrower count them.
  static void hit(int n = 1) { scoreBoardEngine::score += n; }
  static void takeBack() { scoreBoardEngine::score -= 1; }
  static void throwBall(int n = 1) { scoreBoardEngine::shootedCount += n; }

  NullGameServices* services = nullptr;

 private:
  std::unique_ptr<GameServicesClient> previousClient_;
};

}  // namespace varnok::playtest
