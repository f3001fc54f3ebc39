// A can that bounces into the catcher twice counts once; what does not count is removed all the
// same, five seconds after it entered.
#include "targets/bottomTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void bottomTrigger::Start() { scoredName.create(); }

void bottomTrigger::OnTriggerEnter(GameObject& other) {
  const std::string& name = other.name();
  if (canScore && targets::hasPrefix(name, scoreText) && !isAgain(name) && scoredName.exists()) {
    scoredName.add(name);
    targets::addHit(&other);
    if (playSound) targets::play(soundsEngine::Sound::valid);
  }
  targets::destroyAfter(other, destroyDelay());
}

bool bottomTrigger::isAgain(std::string _name) const { return scoredName.holds(_name); }

void bottomTrigger::describe(TypeBuilder<bottomTrigger>& t) {
  t.field("scoreText", &bottomTrigger::scoreText)
      .field("scoredName", &bottomTrigger::scoredName)
      .field("playSound", &bottomTrigger::playSound)
      .field("canScore", &bottomTrigger::canScore)
      .method("isAgain", &bottomTrigger::isAgain);
}

}  // namespace varnok
