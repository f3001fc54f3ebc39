// Free play is read on the first frame and replaces the delay; arcade games keep the scene's.
// Objects that do not match the prefix are left alone.
#include "targets/bottomTriggerForJustBallPractice.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void bottomTriggerForJustBallPractice::Start() {
  if (targets::freePlay()) destroyTime = kFreePlayDestroyTime;
}

void bottomTriggerForJustBallPractice::OnTriggerEnter(GameObject& other) {
  if (targets::hasPrefix(other.name(), objPrefix)) targets::destroyAfter(other, destroyTime);
}

void bottomTriggerForJustBallPractice::describe(TypeBuilder<bottomTriggerForJustBallPractice>& t) {
  t.field("objPrefix", &bottomTriggerForJustBallPractice::objPrefix)
      .field("destroyTime", &bottomTriggerForJustBallPractice::destroyTime);
}

}  // namespace varnok
