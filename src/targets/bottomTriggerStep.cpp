// With a step of s the counted names are forgotten when the hits reach s, 2s, 3s and so on;
// everything that enters is removed, counted or not.
#include "targets/bottomTriggerStep.hpp"

#include "play/scoreBoardEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "targets/StepWatch.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void bottomTriggerStep::Start() {
  scoredName.create();
  realoadScore = targets::firstThreshold(step);
  reloadArray();
}

void bottomTriggerStep::Update() {
  if (targets::stepPassed(scoreBoardEngine::score, realoadScore, step)) reloadArray();
}

void bottomTriggerStep::OnTriggerEnter(GameObject& other) {
  const std::string& name = other.name();
  if (canScore && targets::hasPrefix(name, scoreText) && !isAgain(name) && scoredName.exists()) {
    scoredName.add(name);
    targets::addHit(&other);
    if (playSound) targets::play(soundsEngine::Sound::valid);
  }
  targets::destroyAfter(other, destroyDelay());
}

bool bottomTriggerStep::isAgain(std::string _name) const { return scoredName.holds(_name); }

void bottomTriggerStep::reloadArray() { scoredName.clear(); }

void bottomTriggerStep::describe(TypeBuilder<bottomTriggerStep>& t) {
  t.field("scoreText", &bottomTriggerStep::scoreText)
      .field("scoredName", &bottomTriggerStep::scoredName)
      .field("playSound", &bottomTriggerStep::playSound)
      .field("canScore", &bottomTriggerStep::canScore)
      .field("step", &bottomTriggerStep::step)
      .field("realoadScore", &bottomTriggerStep::realoadScore)
      .method("isAgain", &bottomTriggerStep::isAgain)
      .method("reloadArray", &bottomTriggerStep::reloadArray);
}

}  // namespace varnok
