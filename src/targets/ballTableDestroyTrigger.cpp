// Balls are known by their name prefix alone.
// Nothing is counted here.
#include "targets/ballTableDestroyTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void ballTableDestroyTrigger::OnTriggerEnter(GameObject& other) {
  if (targets::isBall(other)) targets::destroyAfter(other, kDestroyDelay);
}

}  // namespace varnok
