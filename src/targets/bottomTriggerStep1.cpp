// With a step of s the counted names are forgotten when the hits reach s, 2s, 3s and so on;
// everything that enters is removed a second later, counted or not.
#include "targets/bottomTriggerStep1.hpp"

#include "play/scoreBoardEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "targets/StepWatch.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void bottomTriggerStep1::Start() {
  scoredName.create();
  realoadScore = targets::firstThreshold(step);
  reloadArray();
}

void bottomTriggerStep1::Update() {
  if (targets::stepPassed(scoreBoardEngine::score, realoadScore, step)) reloadArray();
}

void bottomTriggerStep1::OnTriggerEnter(GameObject& other) {
  const std::string& name = other.name();
  if (canScore && targets::hasPrefix(name, scoreText) && !isAgain(name) && scoredName.exists()) {
    scoredName.add(name);
    targets::addHit();
    if (playSound) targets::play(soundsEngine::Sound::valid);
  }
  targets::destroyAfter(other, kDestroyDelay);
}

bool bottomTriggerStep1::isAgain(std::string _name) const { return scoredName.holds(_name); }

void bottomTriggerStep1::reloadArray() { scoredName.clear(); }

void bottomTriggerStep1::describe(TypeBuilder<bottomTriggerStep1>& t) {
  t.field("scoreText", &bottomTriggerStep1::scoreText)
      .field("scoredName", &bottomTriggerStep1::scoredName)
      .field("playSound", &bottomTriggerStep1::playSound)
      .field("canScore", &bottomTriggerStep1::canScore)
      .field("step", &bottomTriggerStep1::step)
      .field("realoadScore", &bottomTriggerStep1::realoadScore)
      .method("isAgain", &bottomTriggerStep1::isAgain)
      .method("reloadArray", &bottomTriggerStep1::reloadArray);
}

}  // namespace varnok
