// Rest is tested on every physics step of the overlap, so a ball rolling through never counts;
// an object that leaves and settles again counts again.
#include "targets/stayValidTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/StayCount.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

// The mode is read once here, so a later change of mode does not reach this zone.
void stayValidTrigger::Start() {
  myList.create();
  isEnjoy = targets::freePlay();
}

// The name is counted before any removal is asked for, so an object cleared away in free play has
// still had its turn at scoring.
void stayValidTrigger::OnTriggerStay(GameObject& other) {
  if (!targets::atRest(other)) return;
  addScore(other.name());
  if (isEnjoy && needDestroy) targets::destroyAfter(other, targets::kRestingDestroyDelay);
}

void stayValidTrigger::OnTriggerExit(GameObject& other) { removeScore(other.name()); }

// The result of countStaying is dropped because this zone keeps no total and no cap, unlike
// stay2ValidTrigger, which needs it to raise scored.
void stayValidTrigger::addScore(std::string name) { targets::countStaying(myList, name); }

// The same list that addScore fills decides what can be taken back, so both must be given the same
// name for an object.
void stayValidTrigger::removeScore(std::string name) {
  targets::takeBackLeaving(myList, name, soundInValid);
}

void stayValidTrigger::callSoundValid() { targets::play(soundsEngine::Sound::valid); }

void stayValidTrigger::callSoundInValid() { targets::play(soundInValid); }

void stayValidTrigger::describe(TypeBuilder<stayValidTrigger>& t) {
  t.field("soundInValid", &stayValidTrigger::soundInValid)
      .field("myList", &stayValidTrigger::myList)
      .field("isEnjoy", &stayValidTrigger::isEnjoy)
      .field("needDestroy", &stayValidTrigger::needDestroy)
      .method("addScore", &stayValidTrigger::addScore)
      .method("removeScore", &stayValidTrigger::removeScore)
      .method("callSoundValid", &stayValidTrigger::callSoundValid)
      .method("callSoundInValid", &stayValidTrigger::callSoundInValid);
}

}  // namespace varnok
