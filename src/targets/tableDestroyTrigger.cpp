// Free play is sampled on the first frame; only balls are removed.
// Nothing is counted here.
#include "targets/tableDestroyTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void tableDestroyTrigger::Start() {
  if (targets::freePlay()) isEnjoy = true;
}

void tableDestroyTrigger::OnTriggerEnter(GameObject& other) {
  if (isEnjoy && targets::isBall(other)) targets::destroyAfter(other, kDestroyDelay);
}

void tableDestroyTrigger::describe(TypeBuilder<tableDestroyTrigger>& t) {
  t.field("isEnjoy", &tableDestroyTrigger::isEnjoy);
}

}  // namespace varnok
