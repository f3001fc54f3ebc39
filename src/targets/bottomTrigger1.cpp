// A can that bounces into the catcher twice counts once; what does not count is removed all the
// same, one second after it entered.
#include "targets/bottomTrigger1.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void bottomTrigger1::Start() { scoredName.create(); }

void bottomTrigger1::OnTriggerEnter(GameObject& other) {
  const std::string& name = other.name();
  if (canScore && targets::hasPrefix(name, scoreText) && !isAgain(name) && scoredName.exists()) {
    scoredName.add(name);
    targets::addHit();
    if (playSound) targets::play(soundsEngine::Sound::valid);
  }
  targets::destroyAfter(other, kDestroyDelay);
}

bool bottomTrigger1::isAgain(std::string _name) const { return scoredName.holds(_name); }

void bottomTrigger1::describe(TypeBuilder<bottomTrigger1>& t) {
  t.field("scoreText", &bottomTrigger1::scoreText)
      .field("scoredName", &bottomTrigger1::scoredName)
      .field("playSound", &bottomTrigger1::playSound)
      .field("canScore", &bottomTrigger1::canScore)
      .method("isAgain", &bottomTrigger1::isAgain);
}

}  // namespace varnok
