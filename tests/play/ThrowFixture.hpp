// A small game scene for the thrower and reload tests: the menu fixture's long-lived players, real
// physics, the real ball prefab, fresh scoreboard counters and play flags, and a scripted finger.
#pragma once

#include <string>
#include <vector>

#include "flow/menu/MenuFixture.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "play/gameEndEngine.hpp"
#include "play/playEngine.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok::throwtest {

inline void resetPlayStatics() {
  scoreBoardEngine::resetStatics();
  gameEndEngine::resetStatics();
  playEngine::resetStatics();
}

class ThrowTest : public menutest::MenuTest {
 protected:
  static constexpr Vec3 kStartPoint{0, 1.2f, 4};
  static constexpr Vec2 kFinger{540, 300};  // where the scripted drags start

  ThrowTest() : library(VARNOK_SOURCE_DIR "/assets") {
    resetPlayStatics();
    startPlayers();
  }
  ~ThrowTest() override { resetPlayStatics(); }

  // The thrower of a game with `throws` throws, hanging its balls at kStartPoint.
  playEngine& makeThrower(ThrowStyle style = ThrowStyle::normal, int throws = 5) {
    scoreBoardEngine::maxShootCount = throws;
    GameObject* start = object("StartPoint");
    start->transform().setPosition(kStartPoint);
    auto* thrower = object("Thrower")->addComponent<playEngine>();
    thrower->objectTemplate = library.prefabTemplate(*world, "prefabs/ball.json");
    thrower->startPosition = start;
    thrower->throwing = style;
    return *thrower;
  }

  // The end screen's pause, on an object that never runs its referee.
  gameEndEngine& makePause() {
    pauseOwner = object("GameEnd", nullptr, false);
    return *pauseOwner->addComponent<gameEndEngine>();
  }

  // Runs frames until the game clock has gone `seconds` further.
  void gameSeconds(double seconds) {
    double until = world->time() + seconds;
    while (world->time() < until - 1e-9) frame();
  }
  // Frames until the condition holds; false when `limitSeconds` of game time went by first.
  bool gameSecondsUntil(const std::function<bool()>& condition, double limitSeconds) {
    double until = world->time() + limitSeconds;
    while (!condition()) {
      if (world->time() > until) return false;
      frame();
    }
    return true;
  }
  bool ballReady(const playEngine& thrower, double limitSeconds = 10) {
    return gameSecondsUntil([&] { return thrower.gameStatus == GAME_STATUS::PLAYING; },
                            limitSeconds);
  }

  void press(Vec2 at) { world->input().queue({PointerEvent::Kind::Down, at}); }
  void release(Vec2 at) { world->input().queue({PointerEvent::Kind::Up, at}); }
  // A finger put down, moved over a few frames and lifted by `delta` pixels; the frames run.
  void drag(Vec2 delta, Vec2 from = kFinger) {
    press(from);
    for (float part : {0.25f, 0.5f, 0.75f})
      world->input().queue({PointerEvent::Kind::Move, from + delta * part});
    release(from + delta);
    runQueuedInput();
  }
  void runQueuedInput() {
    while (world->input().hasQueuedEvents()) frame();
  }

  std::vector<std::string> ballNames() const {
    std::vector<std::string> names;
    world->visitAll([&](GameObject& o) {
      if (o.name().rfind("BALL_", 0) == 0 && !o.isPendingDestroy()) names.push_back(o.name());
    });
    return names;
  }
  static Rigidbody& body(const ObjectRef& o) { return *o->getComponent<Rigidbody>(); }

  SceneLibrary library;
  GameObject* pauseOwner = nullptr;
};

}  // namespace varnok::throwtest
