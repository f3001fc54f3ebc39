// Balls are known by their name prefix alone.
// Nothing is counted here.
#include "targets/passDestroyTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void passDestroyTrigger::OnTriggerEnter(GameObject& other) {
  if (targets::isBall(other)) targets::destroyAfter(other, destroyTime);
}

void passDestroyTrigger::describe(TypeBuilder<passDestroyTrigger>& t) {
  t.field("destroyTime", &passDestroyTrigger::destroyTime);
}

}  // namespace varnok
