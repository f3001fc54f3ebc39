// Drags are read every frame and balls are placed on physics steps, so a placement never lands
// between a step's bodies and its triggers; every wait runs on the scaled game clock.
#include "play/playEngine.hpp"

#include <algorithm>
#include <string>

#include "flow/utilityEngine.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "play/gameEndEngine.hpp"
#include "play/scoreBoardEngine.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

const std::array<std::pair<ThrowStyle, const char*>, 7>& EnumNames<ThrowStyle>::list() {
  static const std::array<std::pair<ThrowStyle, const char*>, 7> names{{
      {ThrowStyle::normal, "normal"},
      {ThrowStyle::land, "land"},
      {ThrowStyle::direct, "direct"},
      {ThrowStyle::basket, "basket"},
      {ThrowStyle::directStay, "directStay"},
      {ThrowStyle::pinpon, "pinpon"},
      {ThrowStyle::directHole, "directHole"},
  }};
  return names;
}

const std::array<std::pair<GAME_STATUS, const char*>, 6>& EnumNames<GAME_STATUS>::list() {
  static const std::array<std::pair<GAME_STATUS, const char*>, 6> names{{
      {GAME_STATUS::START, "START"},
      {GAME_STATUS::PLAYING, "PLAYING"},
      {GAME_STATUS::WAITING, "WAITING"},
      {GAME_STATUS::PAUSE, "PAUSE"},
      {GAME_STATUS::AGAINSHOT, "AGAINSHOT"},
      {GAME_STATUS::GAMEOVER, "GAMEOVER"},
  }};
  return names;
}

void playEngine::Start() {
  // A request left over from the scene before must not place a ball before this game starts.
  allowAgainShoot = false;
  setMaxY();
  startSequence(iStartGame());
}

void playEngine::setMaxY() {
  if (throwing == ThrowStyle::basket) maxY = kBasketMaxY;
}

Task playEngine::iStartGame() {
  // Arcade games wait out the level indicator, duel and event games their countdown.
  bool heldByIntroduction = !utilityEngine::enjoyMode || utilityEngine::isMultiplayerMode;
  co_await wait(heldByIntroduction ? kArcadeStartDelay : kPracticeStartDelay);
  startGame();
}

void playEngine::startGame() {
  gameStatus = GAME_STATUS::START;
  allowAgainShoot = true;
}

void playEngine::FixedUpdate() {
  if (!allowAgainShoot) return;
  allowAgainShoot = false;
  prepareGame();
}

void playEngine::prepareGame() {
  if (gameStatus != GAME_STATUS::START && gameStatus != GAME_STATUS::WAITING) return;
  GameObject* pattern = objectTemplate.get();
  if (!pattern) {
    debugLog("playEngine on " + gameObject().name() + ": no ball template, no ball placed");
    return;
  }
  GameObject* start = startPosition.get();
  if (!start)
    debugLog("playEngine on " + gameObject().name() +
             ": no start point, the ball hangs at the origin");
  Vec3 at = start ? start->transform().position() : Vec3{};
  // Placed where it hangs from the start, so the body never sweeps there from the origin.
  GameObject* placed = world().instantiate(*pattern, at, Quat::euler(ballStartVector));
  placed->setName("BALL_" + std::to_string(scoreBoardEngine::shootedCount));
  if (auto* body = placed->getComponent<Rigidbody>()) body->setKinematic(true);
  ball = placed;
  gameStatus = GAME_STATUS::PLAYING;
}

bool playEngine::playRuns() const {
  return gameStatus == GAME_STATUS::PLAYING && !gameEndEngine::paused && !gameEndEngine::isGameOver;
}

void playEngine::Update() {
  // While play is held the finger is not followed at all: a press then is not recorded, and a
  // release then leaves a recorded press standing, so the drag under way still throws once the
  // ball is ready.
  Effects& effects = world().system<Effects>();
  effects.setPull({});
  if (!playRuns()) return;
  Input& input = world().input();
  if (input.pointerDown()) mouseDown();
  if (input.pointerUp()) mouseUp();
  if (!canTouch && ball.get()) effects.setPull(currentPull());
}

// What the drag under way would give: its direction on the screen and its share of the strongest
// throw. Only shown, so the player still finds the throw; never the path the ball would take.
Pull playEngine::currentPull() const {
  Vec2 p = world().input().pointerPosition();
  Vec2 from{touchStartPosition.x, touchStartPosition.y};
  float strength = maxY > 0 ? std::clamp((p.y - from.y) / maxY, 0.0f, 1.0f) : 0.0f;
  return {true, from, p, strength};
}

void playEngine::mouseDown() {
  if (!canTouch) return;
  canTouch = false;
  Vec2 p = world().input().pointerPosition();
  touchStartPosition = {p.x, p.y, 0};
}

// Measured from the last recorded press even when this drag's own press was not recorded (it
// came in the second before the ball was ready): the player's finger still made the drag.
void playEngine::mouseUp() {
  canTouch = true;
  Vec2 p = world().input().pointerPosition();
  Vec3 delta = Vec3{p.x, p.y, 0} - touchStartPosition;
  if (!(delta.length() > minMagnitude && delta.y > minY)) return;
  addBallForce(delta);
}

void playEngine::addBallForce(Vec3 delta) {
  gameStatus = GAME_STATUS::WAITING;
  GameObject* thrown = ball.get();
  if (!thrown) {
    // The ready ball was removed before it was thrown: nothing is counted, a fresh one hangs
    // at the next step instead of leaving the game without a ball.
    allowAgainShoot = true;
    return;
  }
  launch(*thrown, delta);
  scoreBoardEngine::shootedCount += 1;
  callThrowSound();
  if (scoreBoardEngine::shootedCount < scoreBoardEngine::maxShootCount)
    invokeOperation(kNextBallDelay, "setAllowAgainShoot");
  else gameStatus = GAME_STATUS::GAMEOVER;
}

void playEngine::launch(GameObject& thrown, Vec3 delta) {
  auto* body = thrown.getComponent<Rigidbody>();
  if (!body) {
    debugLog("playEngine: ball " + thrown.name() + " has no rigidbody and stays where it is");
    return;
  }
  body->setKinematic(false);
  body->addForce(getShootVector(delta), ForceMode::Impulse);
  targets::noteThrow(thrown);
  if (shootRotate) body->addTorque({-kSpin, 0, 0}, ForceMode::Force);
}

// Only the far side of each part is limited: a leftward drag counts at its full length.
Vec3 playEngine::getShootVector(Vec3 delta) const {
  float dx = std::min(delta.x, maxX);
  float dy = std::min(delta.y, maxY);
  float side = dx * (noSide ? -0.01f : -0.02f);
  switch (throwing) {
    case ThrowStyle::normal: return {side, dy * 0.015f, -16};
    case ThrowStyle::land: return {side, dy * 0.01f, -4 - dy * 0.01f};
    case ThrowStyle::direct: return {side, 0, dy * -0.018f};
    case ThrowStyle::basket: return {side, 0, dy * -0.03f};
    case ThrowStyle::directStay: return {side, 0, dy * -0.018f};
    case ThrowStyle::pinpon: return {dx * -0.005f, 0, dy * -0.01f};
    case ThrowStyle::directHole: return {side, 0, dy * -0.01f};
  }
  return {};
}

void playEngine::setAllowAgainShoot() { allowAgainShoot = true; }

void playEngine::callThrowSound() {
  if (soundsEngine* sounds = soundsEngine::instance.get()) sounds->PlaySound(throwSound);
}

void playEngine::describe(TypeBuilder<playEngine>& t) {
  t.field("objectTemplate", &playEngine::objectTemplate)
      .field("startPosition", &playEngine::startPosition)
      .field("ball", &playEngine::ball)
      .field("throwSound", &playEngine::throwSound)
      .field("shootRotate", &playEngine::shootRotate)
      .field("noSide", &playEngine::noSide)
      .field("throwing", &playEngine::throwing)
      .field("ballStartVector", &playEngine::ballStartVector)
      .field("gameStatus", &playEngine::gameStatus)
      .field("canTouch", &playEngine::canTouch)
      .field("touchStartPosition", &playEngine::touchStartPosition)
      .field("maxY", &playEngine::maxY)
      .method("setMaxY", &playEngine::setMaxY)
      .method("startGame", &playEngine::startGame)
      .method("prepareGame", &playEngine::prepareGame)
      .method("mouseDown", &playEngine::mouseDown)
      .method("mouseUp", &playEngine::mouseUp)
      .method("setAllowAgainShoot", &playEngine::setAllowAgainShoot)
      .method("callThrowSound", &playEngine::callThrowSound);
}

}  // namespace varnok
