// Counting on entry without de-duplication; the removal of the entering object does not depend
// on whether it counted.
#include "targets/validScoreTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void validScoreTrigger::OnTriggerEnter(GameObject& other) {
  if (targets::hasPrefix(other.name(), scoreText)) {
    targets::addHit(&other);
    if (playSound) targets::play(soundsEngine::Sound::valid);
  }
  if (canDestroy) targets::destroyAfter(other, destroyTime);
}

void validScoreTrigger::describe(TypeBuilder<validScoreTrigger>& t) {
  t.field("scoreText", &validScoreTrigger::scoreText)
      .field("canDestroy", &validScoreTrigger::canDestroy)
      .field("playSound", &validScoreTrigger::playSound)
      .field("destroyTime", &validScoreTrigger::destroyTime);
}

}  // namespace varnok
