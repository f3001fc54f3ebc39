// The swap waits half a second so that the ball can settle; a second ball that enters within
// that time still counts, and each hit starts its own swap.
#include "targets/basketTriggerCover.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

namespace {
void show(const ObjectRef& ref, bool visible) {
  // An empty reference is skipped, so the remaining covers of a swap still change.
  if (GameObject* o = ref.get()) o->setActive(visible);
}
}  // namespace

void basketTriggerCover::Start() {
  scoredName.create();
  // Only this basket's closed cover is hidden here; the other three keep the state they already
  // have.
  show(coverMineDown, false);
}

void basketTriggerCover::OnTriggerEnter(GameObject& other) {
  const std::string& name = other.name();
  // Before Start has made the list, isAgain answers false for every name, so exists() is what
  // keeps early arrivals from counting.
  if (!isAgain(name) && scoredName.exists()) {
    scoredName.add(name);
    targets::addHit(&other);
    callSound();
    startSequence(swapCovers());
  }
  // Stands outside the test, so repeated and uncounted objects are removed too.
  targets::destroyAfter(other, kDestroyDelay);
}

// The covers are set to fixed states, not toggled, so two hits 0.2 seconds apart run two swaps and
// the second leaves the same result.
Task basketTriggerCover::swapCovers() {
  co_await wait(kSwapDelay);
  coverMineManager();
  coverOtherManager();
}

bool basketTriggerCover::isAgain(std::string _name) const { return scoredName.holds(_name); }

void basketTriggerCover::callSound() { targets::play(soundsEngine::Sound::valid); }

// The same swap as swapCovers but at once, without the delay.
void basketTriggerCover::coverManager() {
  coverMineManager();
  coverOtherManager();
}

void basketTriggerCover::coverMineManager() {
  show(coverMineDown, true);
  show(coverMineUp, false);
}

// Mirrors coverMineManager: there the closed cover is shown, here the open one.
void basketTriggerCover::coverOtherManager() {
  show(coverOther1Down, false);
  show(coverOther1Up, true);
}

void basketTriggerCover::describe(TypeBuilder<basketTriggerCover>& t) {
  t.field("scoredName", &basketTriggerCover::scoredName)
      .field("coverMineUp", &basketTriggerCover::coverMineUp)
      .field("coverMineDown", &basketTriggerCover::coverMineDown)
      .field("coverOther1Up", &basketTriggerCover::coverOther1Up)
      .field("coverOther1Down", &basketTriggerCover::coverOther1Down)
      .method("isAgain", &basketTriggerCover::isAgain)
      .method("callSound", &basketTriggerCover::callSound)
      .method("coverManager", &basketTriggerCover::coverManager)
      .method("coverMineManager", &basketTriggerCover::coverMineManager)
      .method("coverOtherManager", &basketTriggerCover::coverOtherManager);
}

}  // namespace varnok
