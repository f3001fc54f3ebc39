// Each box counts once towards the leaving total, however often it goes in and out; the one hit
// is given when the total is reached and never again in the same game.
#include "targets/validNoStayTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void validNoStayTrigger::Start() {
  myList.create();
  isEnjoy = targets::freePlay();
}

void validNoStayTrigger::OnTriggerEnter(GameObject& other) {
  if (isEnjoy && targets::isBall(other)) targets::destroyAfter(other, kBallDestroyDelay);
}

void validNoStayTrigger::OnTriggerExit(GameObject& other) {
  const std::string& name = other.name();
  if (!myList.exists() || myList.holds(name) || !targets::hasPrefix(name, startPrefix)) return;
  myList.add(name);
  --constBox;
  if (constBox <= 0 && canScore) {
    canScore = false;
    targets::addHit(&other);
    targets::play(soundsEngine::Sound::valid);
  }
}

void validNoStayTrigger::describe(TypeBuilder<validNoStayTrigger>& t) {
  t.field("myList", &validNoStayTrigger::myList)
      .field("isEnjoy", &validNoStayTrigger::isEnjoy)
      .field("canScore", &validNoStayTrigger::canScore)
      .field("constBox", &validNoStayTrigger::constBox);
}

}  // namespace varnok
