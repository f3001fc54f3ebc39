// The shared rules of the targets, kept in one place so that each target component states only
// what it counts and when.
#include "targets/TargetRules.hpp"

#include <map>

#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/Effects.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok::targets {

bool hasPrefix(const std::string& name, const std::string& prefix) {
  // A name shorter than the prefix is compared whole and fails: "BALL" does not match "BALL_".
  return name.compare(0, prefix.size(), prefix) == 0;
}

bool isBall(const GameObject& object) { return hasPrefix(object.name(), kBallPrefix); }

bool freePlay() { return utilityEngine::enjoyMode; }

namespace {

const Color kHitGold{1, 0.82f, 0.25f, 1};
const Color kMissGrey{0.75f, 0.75f, 0.78f, 1};
const Color kMissRed{0.95f, 0.3f, 0.28f, 1};

// Holds one entry per ball name, from noteThrow until landed erases it; a new throw under the same
// name overwrites the old count.
std::map<std::string, int>& scoreAtThrow() {
  static std::map<std::string, int> scores;
  return scores;
}

}  // namespace

void addHit(const GameObject* at) {
  ++scoreBoardEngine::score;
  // The score has already gone up here, so a hit without an object still counts and only its
  // effects are left out.
  if (!at) return;
  Effects& effects = at->world().system<Effects>();
  Vec3 where = at->transform().position();
  effects.burst(where + Vec3{0, 0.15f, 0}, kHitGold, 16, 3.2f);
  effects.glow(where, 1.2f);
  effects.mark(where + Vec3{0, 0.45f, 0}, "+1", kHitGold);
  // The hit that wins the game kicks the picture.
  if (scoreBoardEngine::target > 0 && scoreBoardEngine::score == scoreBoardEngine::target)
    effects.punch(0.7f);
}

void noteThrow(const GameObject& ball) { scoreAtThrow()[ball.name()] = scoreBoardEngine::score; }

void landed(const GameObject& ball) {
  auto& scores = scoreAtThrow();
  auto it = scores.find(ball.name());
  if (it == scores.end()) return;
  // The counter is shared, so a hit by any object since the throw clears this ball: thrown at 3
  // and landing at 4 is no miss, landing at 3 is one.
  bool missed = it->second == scoreBoardEngine::score;
  // Erased before the miss is shown, so a ball that touches down again finds no entry and is
  // judged once per throw.
  scores.erase(it);
  if (!missed) return;
  Effects& effects = ball.world().system<Effects>();
  Vec3 where = ball.transform().position();
  effects.burst(where, kMissGrey, 8, 1.4f);
  effects.mark(where + Vec3{0, 0.4f, 0}, "\u00d7", kMissRed);
}

void takeHitBack() { --scoreBoardEngine::score; }

void play(soundsEngine::Sound sound) {
  if (soundsEngine* sounds = soundsEngine::instance.get()) sounds->PlaySound(sound);
}

void destroyAfter(GameObject& object, double seconds) { object.world().destroy(&object, seconds); }

void destroyAfter(GameObject* object, double seconds) {
  // Lets callers pass an object reference's get() straight in, even when it yields null.
  if (object) destroyAfter(*object, seconds);
}

Rigidbody* bodyOf(GameObject& object) {
  // The walk starts at the object itself, so its own body wins over a parent's.
  for (Transform* t = &object.transform(); t; t = t->parent())
    if (auto* body = t->gameObject().getComponent<Rigidbody>()) return body;
  return nullptr;
}

bool atRest(GameObject& object) {
  Rigidbody* body = bodyOf(object);
  if (!body) return false;
  Vec3 v = body->velocity();
  // Comparing squares saves the root; the limit equals a speed of 0.00001. Spin is not looked at.
  return Vec3::dot(v, v) < 1e-10f;
}

}  // namespace varnok::targets
