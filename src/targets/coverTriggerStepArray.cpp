// The step is reduced once, on the first frame; covers that something else shows again are
// hidden at the next step.
#include "targets/coverTriggerStepArray.hpp"

#include "play/scoreBoardEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "targets/StepWatch.hpp"

namespace varnok {

void coverTriggerStepArray::Start() {
  step -= 1;
  realoadScore = step;
  openCover();
}

void coverTriggerStepArray::Update() {
  if (targets::stepPassed(scoreBoardEngine::score, realoadScore, step)) openCover();
}

void coverTriggerStepArray::openCover() {
  for (const ObjectRef& ref : covers)
    if (GameObject* c = ref.get()) c->setActive(false);
}

void coverTriggerStepArray::describe(TypeBuilder<coverTriggerStepArray>& t) {
  t.field("covers", &coverTriggerStepArray::covers)
      .field("step", &coverTriggerStepArray::step)
      .field("realoadScore", &coverTriggerStepArray::realoadScore)
      .method("openCover", &coverTriggerStepArray::openCover);
}

}  // namespace varnok
