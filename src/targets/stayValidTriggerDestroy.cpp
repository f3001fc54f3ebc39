// Once the object is gone inside the zone no leave follows, so its hit stays counted for good.
// Objects in motion are ignored.
#include "targets/stayValidTriggerDestroy.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/StayCount.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

// Start creates the name list that counting and taking back share; no game mode is read, since
// removal applies in all of them. An object at rest is counted and marked for removal in the same
// step, while leaving the zone undoes the count through removeScore.
void stayValidTriggerDestroy::Start() { myList.create(); }

// The step repeats while the object rests: the name list keeps the count to one, but the removal
// is requested each time.
void stayValidTriggerDestroy::OnTriggerStay(GameObject& other) {
  if (!targets::atRest(other)) return;
  addScore(other.name());
  targets::destroyAfter(other, targets::kRestingDestroyDelay);
}

void stayValidTriggerDestroy::OnTriggerExit(GameObject& other) { removeScore(other.name()); }

void stayValidTriggerDestroy::addScore(std::string name) { targets::countStaying(myList, name); }

// Leaving before the delay ends takes back the hit but does not cancel the removal, so the object
// still goes. The name is the only key, so it must not change between settling and leaving.
void stayValidTriggerDestroy::removeScore(std::string name) {
  targets::takeBackLeaving(myList, name, soundInValid);
}

void stayValidTriggerDestroy::callSoundValid() { targets::play(soundsEngine::Sound::valid); }

void stayValidTriggerDestroy::callSoundInValid() { targets::play(soundInValid); }

void stayValidTriggerDestroy::describe(TypeBuilder<stayValidTriggerDestroy>& t) {
  t.field("soundInValid", &stayValidTriggerDestroy::soundInValid)
      .field("myList", &stayValidTriggerDestroy::myList)
      .method("addScore", &stayValidTriggerDestroy::addScore)
      .method("removeScore", &stayValidTriggerDestroy::removeScore)
      .method("callSoundValid", &stayValidTriggerDestroy::callSoundValid)
      .method("callSoundInValid", &stayValidTriggerDestroy::callSoundInValid);
}

}  // namespace varnok
