// Objects that only pass through are left alone; rest is judged as in the counting zones.
// The removal request repeats while the object rests, which is harmless.
#include "targets/stayInvalidTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void stayInvalidTrigger::OnTriggerStay(GameObject& other) {
  if (targets::atRest(other)) targets::destroyAfter(other, kDestroyDelay);
}

}  // namespace varnok
