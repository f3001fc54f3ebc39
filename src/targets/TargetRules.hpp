// What every target shares: objects are told apart by the start of their names, a hit is one
// step of the scoreboard's hit counter, and spent objects are removed after a delay.
#pragma once

#include <string>

#include "sound/soundsEngine.hpp"

namespace varnok {

class GameObject;
class Rigidbody;

namespace targets {

// Balls are named "BALL_" and their throw count when they are placed.
inline constexpr const char* kBallPrefix = "BALL_";

// An empty prefix matches every name.
bool hasPrefix(const std::string& name, const std::string& prefix);
bool isBall(const GameObject& object);

// Practice, duel and event games; arcade cups play with it clear.
bool freePlay();

// One hit more, or one hit taken back, on the scoreboard. Given the object that counted (the
// ball, a knocked-down target), the hit is also shown there: sparks, a glow and a "+1".
void addHit(const GameObject* at = nullptr);
void takeHitBack();

// A ball thrown: remembers the hit count it left at, so that its landing tells a miss.
void noteThrow(const GameObject& ball);
// A ball has come down on the floor or fallen off: a miss when nothing counted since its throw.
void landed(const GameObject& ball);

// Through the game's sound player; nothing when there is none or the sound is `none`.
void play(soundsEngine::Sound sound);

// Delayed destruction on the game clock; a second request for the same object is harmless.
void destroyAfter(GameObject& object, double seconds);
void destroyAfter(GameObject* object, double seconds);

// The body that moves the object: its own, or that of the nearest parent with one.
Rigidbody* bodyOf(GameObject& object);
// Lying still: the squared speed is below 1e-10. An object without a body never is.
bool atRest(GameObject& object);

}  // namespace targets
}  // namespace varnok
