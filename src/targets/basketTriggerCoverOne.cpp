// The cover is only ever shown here; taking it away again is left to the step covers of the
// scene.
#include "targets/basketTriggerCoverOne.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

// Counts an entering object the first time its name is seen, then shows the cover after a short
// wait that runs as a separate task, so the trigger handler does not block. The name list created
// here has to exist before anything can count; until then an entry is only scheduled for removal.
void basketTriggerCoverOne::Start() { scoredName.create(); }

void basketTriggerCoverOne::OnTriggerEnter(GameObject& other) {
  const std::string& name = other.name();
  if (!isAgain(name) && scoredName.exists()) {
    // Recorded first, so a later entry under the same name fails the isAgain test.
    scoredName.add(name);
    targets::addHit(&other);
    callSound();
    startSequence(closeCover());
  }
  targets::destroyAfter(other, kDestroyDelay);
}

Task basketTriggerCoverOne::closeCover() {
  // The cover is looked up after the wait, not before it.
  co_await wait(kCoverDelay);
  coverManager();
}

bool basketTriggerCoverOne::isAgain(std::string _name) const { return scoredName.holds(_name); }

void basketTriggerCoverOne::callSound() { targets::play(soundsEngine::Sound::valid); }

void basketTriggerCoverOne::coverManager() {
  if (GameObject* c = cover.get()) c->setActive(true);
}

void basketTriggerCoverOne::describe(TypeBuilder<basketTriggerCoverOne>& t) {
  t.field("scoredName", &basketTriggerCoverOne::scoredName)
      .field("cover", &basketTriggerCoverOne::cover)
      .method("isAgain", &basketTriggerCoverOne::isAgain)
      .method("callSound", &basketTriggerCoverOne::callSound)
      .method("coverManager", &basketTriggerCoverOne::coverManager);
}

}  // namespace varnok
