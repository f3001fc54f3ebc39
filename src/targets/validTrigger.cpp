// Counting on entry without de-duplication: an object that enters twice counts twice, which is
// what scenes with one-way volumes want.
#include "targets/validTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void validTrigger::OnTriggerEnter(GameObject& other) {
  if (targets::hasPrefix(other.name(), scoreText)) targets::addHit(&other);
  if (canDestroy) targets::destroyAfter(other, destroyTime);
}

void validTrigger::describe(TypeBuilder<validTrigger>& t) {
  t.field("scoreText", &validTrigger::scoreText)
      .field("canDestroy", &validTrigger::canDestroy)
      .field("destroyTime", &validTrigger::destroyTime);
}

}  // namespace varnok
