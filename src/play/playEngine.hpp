// The thrower of a game scene: places a ball at the start point, turns the player's upward drag
// into an impulse by the scene's throw style, counts the throw and places the next ball.
#pragma once

#include <array>
#include <utility>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/gfx/Effects.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

// How a scene throws: which parts of the drag lift the ball and which drive it forward.
enum class ThrowStyle : int { normal, land, direct, basket, directStay, pinpon, directHole };

// PAUSE and AGAINSHOT are never entered: the pause is the play flag of the end screen.
enum class GAME_STATUS : int { START, PLAYING, WAITING, PAUSE, AGAINSHOT, GAMEOVER };

class playEngine : public Component {
 public:
  // Screen pixels of the reference canvas.
  static constexpr float minMagnitude = 50;
  static constexpr float minY = 100;
  static constexpr float maxX = 500;
  static constexpr float kBasketMaxY = 600;
  static constexpr double kArcadeStartDelay = 6;
  static constexpr double kPracticeStartDelay = 2;
  static constexpr double kNextBallDelay = 1;
  static constexpr float kSpin = 1000;

  // Asks for a ball at the next physics step.
#define PLAYENGINE_STATICS(X) X(bool, allowAgainShoot, false)
  VARNOK_STATIC_STATE(PLAYENGINE_STATICS)

  ObjectRef objectTemplate;
  ObjectRef startPosition;
  ObjectRef ball;  // the ball placed last
  soundsEngine::Sound throwSound = soundsEngine::Sound::none;
  bool shootRotate = false;
  bool noSide = false;  // the weaker sideways factor
  ThrowStyle throwing = ThrowStyle::normal;
  Vec3 ballStartVector;  // Euler degrees given to each new ball
  GAME_STATUS gameStatus = GAME_STATUS::START;
  bool canTouch = true;  // false from a recorded press to the next release while play runs
  // The last recorded press; the origin until there is one. Every release is measured from it.
  Vec3 touchStartPosition;
  float maxY = 1000;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void setMaxY();
  void startGame();
  void prepareGame();
  void mouseDown();
  void mouseUp();
  Pull currentPull() const;
  void addBallForce(Vec3 delta);
  Vec3 getShootVector(Vec3 delta) const;
  void setAllowAgainShoot();
  void callThrowSound();

  static void describe(TypeBuilder<playEngine>& t);

 private:
  Task iStartGame();
  bool playRuns() const;
  void launch(GameObject& thrown, Vec3 delta);
};

template <>
struct EnumNames<ThrowStyle> {
  static const std::array<std::pair<ThrowStyle, const char*>, 7>& list();
};

template <>
struct EnumNames<GAME_STATUS> {
  static const std::array<std::pair<GAME_STATUS, const char*>, 6>& list();
};

}  // namespace varnok
