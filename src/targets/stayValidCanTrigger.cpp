// The cap is tested again on every step an object rests, so the basket goes as soon as enough
// objects lie in the zone together.
#include "targets/stayValidCanTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/StayCount.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

// `scored` follows the objects now lying in the zone: addScore raises it, removeScore lowers it,
// and OnTriggerStay compares it with the cap. Free play replaces the scene's cap with 9, so ten
// objects must lie there together; other games keep the scene's value.
void stayValidCanTrigger::Start() {
  myList.create();
  isEnjoy = targets::freePlay();
  if (isEnjoy) maxScored = kFreePlayMaxScored;
}

void stayValidCanTrigger::OnTriggerStay(GameObject& other) {
  if (!targets::atRest(other)) return;
  addScore(other.name());
  if (isEnjoy && needDestroy) targets::destroyAfter(other, targets::kRestingDestroyDelay);
  // Tested after addScore, so the object that has just settled is included. It stands outside the
  // new-count check and repeats while something rests; with a cap of 9, a count of 10 asks for
  // removal and 9 does not.
  if (scored > maxScored) targets::destroyAfter(basket.get(), targets::kRestingBasketDelay);
}

void stayValidCanTrigger::OnTriggerExit(GameObject& other) { removeScore(other.name()); }

// Raises `scored` for new counts only; otherwise one resting object would pass the cap by itself
// within a few steps.
void stayValidCanTrigger::addScore(std::string name) {
  if (targets::countStaying(myList, name)) ++scored;
}

// Lowers `scored` only when a counted hit was really taken back, so an object that rolled through
// without resting changes nothing. A basket removal already requested is not withdrawn.
void stayValidCanTrigger::removeScore(std::string name) {
  if (targets::takeBackLeaving(myList, name, soundInValid)) --scored;
}

void stayValidCanTrigger::callSoundValid() { targets::play(soundsEngine::Sound::valid); }

void stayValidCanTrigger::callSoundInValid() { targets::play(soundInValid); }

void stayValidCanTrigger::describe(TypeBuilder<stayValidCanTrigger>& t) {
  t.field("soundInValid", &stayValidCanTrigger::soundInValid)
      .field("myList", &stayValidCanTrigger::myList)
      .field("isEnjoy", &stayValidCanTrigger::isEnjoy)
      .field("needDestroy", &stayValidCanTrigger::needDestroy)
      .field("basket", &stayValidCanTrigger::basket)
      .field("maxScored", &stayValidCanTrigger::maxScored)
      .field("scored", &stayValidCanTrigger::scored)
      .method("addScore", &stayValidCanTrigger::addScore)
      .method("removeScore", &stayValidCanTrigger::removeScore)
      .method("callSoundValid", &stayValidCanTrigger::callSoundValid)
      .method("callSoundInValid", &stayValidCanTrigger::callSoundInValid);
}

}  // namespace varnok
