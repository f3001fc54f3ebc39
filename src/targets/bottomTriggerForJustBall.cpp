// Only the prefix decides; the volume never counts.
// Knocked-down targets that do not match stay where they fell.
#include "targets/bottomTriggerForJustBall.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void bottomTriggerForJustBall::OnTriggerEnter(GameObject& other) {
  if (!targets::hasPrefix(other.name(), objPrefix)) return;
  if (targets::isBall(other)) targets::landed(other);
  targets::destroyAfter(other, kDestroyDelay);
}

void bottomTriggerForJustBall::describe(TypeBuilder<bottomTriggerForJustBall>& t) {
  t.field("objPrefix", &bottomTriggerForJustBall::objPrefix);
}

}  // namespace varnok
