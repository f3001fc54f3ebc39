// The shared rules of the targets, kept in one place so that each target component states only
// what it counts and when.
#include "targets/TargetRules.hpp"

#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok::targets {

// Gives the targets helpers that keep no state of their own: name tests, changes to the static
// scoreboard score, sounds through the player's static handle, removal through the object's own
// world, and a rest test that relies on the body search.
bool hasPrefix(const std::string& name, const std::string& prefix) {
  // A name shorter than the prefix simply differs: "BAL" is no ball.
  return name.compare(0, prefix.size(), prefix) == 0;
}

bool isBall(const GameObject& object) { return hasPrefix(object.name(), kBallPrefix); }

bool freePlay() { return utilityEngine::enjoyMode; }

void addHit() { ++scoreBoardEngine::score; }

// Does not stop at zero, so callers first check that the hit was counted, as takeBackLeaving does.
void takeHitBack() { --scoreBoardEngine::score; }

void play(soundsEngine::Sound sound) {
  if (soundsEngine* sounds = soundsEngine::instance.get()) sounds->PlaySound(sound);
}

void destroyAfter(GameObject& object, double seconds) { object.world().destroy(&object, seconds); }

void destroyAfter(GameObject* object, double seconds) {
  if (object) destroyAfter(*object, seconds);
}

Rigidbody* bodyOf(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent())
    if (auto* body = t->gameObject().getComponent<Rigidbody>()) return body;
  return nullptr;
}

bool atRest(GameObject& object) {
  Rigidbody* body = bodyOf(object);
  if (!body) return false;
  Vec3 v = body->velocity();
  // The limit equals a speed of 0.00001; at 0.00002 the square is 4e-10, which still counts as
  // moving.
  return Vec3::dot(v, v) < 1e-10f;
}

}  // namespace varnok::targets
