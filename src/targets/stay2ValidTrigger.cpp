// `scored` only grows, so a target once removed stays removed even when the objects that
// passed its cap roll out again.
#include "targets/stay2ValidTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/StayCount.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

// In an arcade game the scene's cap is overwritten with 0, so the first counted object already
// passes it (1 > 0). In free play the scene's own value stays.
void stay2ValidTrigger::Start() {
  myList.create();
  isEnjoy = targets::freePlay();
  if (!isEnjoy) maxScored = 0;
}

// This runs again and again while the object overlaps, so addScore leans on myList to let a name
// through just once per stay.
void stay2ValidTrigger::OnTriggerStay(GameObject& other) {
  if (!targets::atRest(other)) return;
  addScore(other.name());
  if (isEnjoy && needDestroy) targets::destroyAfter(other, targets::kRestingDestroyDelay);
}

// Leaving takes back the hit for the name but does not touch scored, so the way to the cap is
// never undone.
void stay2ValidTrigger::OnTriggerExit(GameObject& other) { removeScore(other.name()); }

void stay2ValidTrigger::addScore(std::string name) {
  if (!targets::countStaying(myList, name)) return;
  ++scored;
  // The count is raised before the test, so a cap of 2 lets two objects rest and the third (3 > 2)
  // removes obj.
  if (scored > maxScored) targets::destroyAfter(obj.get(), targets::kRestingTargetDelay);
}

void stay2ValidTrigger::removeScore(std::string name) {
  targets::takeBackLeaving(myList, name, soundInValid);
}

void stay2ValidTrigger::callSoundValid() { targets::play(soundsEngine::Sound::valid); }

void stay2ValidTrigger::callSoundInValid() { targets::play(soundInValid); }

void stay2ValidTrigger::describe(TypeBuilder<stay2ValidTrigger>& t) {
  t.field("soundInValid", &stay2ValidTrigger::soundInValid)
      .field("myList", &stay2ValidTrigger::myList)
      .field("isEnjoy", &stay2ValidTrigger::isEnjoy)
      .field("needDestroy", &stay2ValidTrigger::needDestroy)
      .field("obj", &stay2ValidTrigger::obj)
      .field("maxScored", &stay2ValidTrigger::maxScored)
      .field("scored", &stay2ValidTrigger::scored)
      .method("addScore", &stay2ValidTrigger::addScore)
      .method("removeScore", &stay2ValidTrigger::removeScore)
      .method("callSoundValid", &stay2ValidTrigger::callSoundValid)
      .method("callSoundInValid", &stay2ValidTrigger::callSoundInValid);
}

}  // namespace varnok
