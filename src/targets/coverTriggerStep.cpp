// The watch only moves forward: hits taken back delay the next step but never repeat one, and
// the cover is never shown again from here.
#include "targets/coverTriggerStep.hpp"

#include "play/scoreBoardEngine.hpp"
#include "platform/engine/GameObject.hpp"

namespace varnok {

void coverTriggerStep::Start() {
  realoadScore = step - 1;
  additional = 0;
}

void coverTriggerStep::Update() {
  if (scoreBoardEngine::score <= realoadScore + additional) return;
  realoadScore += step;
  additional = 1;
  openCover();
}

void coverTriggerStep::openCover() {
  if (GameObject* c = cover.get()) c->setActive(false);
}

void coverTriggerStep::describe(TypeBuilder<coverTriggerStep>& t) {
  t.field("cover", &coverTriggerStep::cover)
      .field("step", &coverTriggerStep::step)
      .field("realoadScore", &coverTriggerStep::realoadScore)
      .field("additional", &coverTriggerStep::additional)
      .method("openCover", &coverTriggerStep::openCover);
}

}  // namespace varnok
