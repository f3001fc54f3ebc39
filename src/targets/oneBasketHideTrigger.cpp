// No list and no name test: the one hit is taken by whatever enters first, even before the
// component's first frame.
#include "targets/oneBasketHideTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void oneBasketHideTrigger::OnTriggerEnter(GameObject& other) {
  if (isScored) return;
  isScored = true;
  targets::addHit(&other);
  targets::play(soundsEngine::Sound::valid);
  targets::destroyAfter(basket.get(), kRemovalDelay);
  targets::destroyAfter(other, kRemovalDelay);
}

void oneBasketHideTrigger::describe(TypeBuilder<oneBasketHideTrigger>& t) {
  t.field("basket", &oneBasketHideTrigger::basket)
      .field("isScored", &oneBasketHideTrigger::isScored);
}

}  // namespace varnok
