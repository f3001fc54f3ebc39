// Only the name counted last is remembered, so one ball can count again once another has
// counted in between; free play lets the goal survive nine hits.
#include "targets/validGoalScoreTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

// Free play replaces whatever cap the scene set. In other modes the field stands, and its default
// of 0 lets the first hit remove the goal if canDestroyGoal is set.
void validGoalScoreTrigger::Start() {
  if (targets::freePlay()) maxScored = kFreePlayMaxScored;
}

void validGoalScoreTrigger::OnTriggerEnter(GameObject& other) {
  // Entries named A, A, B, A give three hits, since only the second A matches the name counted
  // just before.
  if (targets::hasPrefix(other.name(), scoreText) && other.name() != lastScoreText) countHit(other);
  if (canDestroy) targets::destroyAfter(other, destroyTime);
}

void validGoalScoreTrigger::countHit(GameObject& other) {
  lastScoreText = other.name();
  targets::addHit(&other);
  ++scored;
  // An object without a body still scores; there is just no motion to stop.
  if (Rigidbody* body = targets::bodyOf(other)) {
    body->setVelocity({});
    body->setAngularVelocity({});
  }
  if (playSound) targets::play(soundsEngine::Sound::valid);
  // scored already includes this hit, so with a cap of 9 the ninth leaves the goal standing (9 > 9
  // is false) and the tenth removes it.
  if (canDestroyGoal && scored > maxScored) targets::destroyAfter(goal.get(), destroyTime);
}

void validGoalScoreTrigger::describe(TypeBuilder<validGoalScoreTrigger>& t) {
  t.field("goal", &validGoalScoreTrigger::goal)
      .field("scoreText", &validGoalScoreTrigger::scoreText)
      .field("maxScored", &validGoalScoreTrigger::maxScored)
      .field("scored", &validGoalScoreTrigger::scored)
      .field("lastScoreText", &validGoalScoreTrigger::lastScoreText)
      .field("playSound", &validGoalScoreTrigger::playSound)
      .field("canDestroy", &validGoalScoreTrigger::canDestroy)
      .field("canDestroyGoal", &validGoalScoreTrigger::canDestroyGoal)
      .field("destroyTime", &validGoalScoreTrigger::destroyTime);
}

}  // namespace varnok
