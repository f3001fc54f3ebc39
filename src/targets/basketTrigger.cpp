// No name prefix is tested: a ball bouncing out and falling back in counts once, and its second
// entry only asks again for its removal.
#include "targets/basketTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void basketTrigger::Start() { scoredName.create(); }

void basketTrigger::OnTriggerEnter(GameObject& other) {
  const std::string& name = other.name();
  if (!isAgain(name) && scoredName.exists()) {
    scoredName.add(name);
    targets::addHit(&other);
    callSound();
  }
  targets::destroyAfter(other, destroyTime);
}

bool basketTrigger::isAgain(std::string _name) const { return scoredName.holds(_name); }

void basketTrigger::callSound() { targets::play(soundsEngine::Sound::valid); }

void basketTrigger::describe(TypeBuilder<basketTrigger>& t) {
  t.field("scoredName", &basketTrigger::scoredName)
      .field("destroyTime", &basketTrigger::destroyTime)
      .method("isAgain", &basketTrigger::isAgain)
      .method("callSound", &basketTrigger::callSound);
}

}  // namespace varnok
