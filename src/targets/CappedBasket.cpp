// Counting into a capped basket: name, hit, the basket's own count, the valid sound, in that
// order, then the removals.
#include "targets/CappedBasket.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok::targets {

void CappedBasket::enter(GameObject& other, bool mayCount) {
  double ballDelay = kBallInBasketDelay;
  const std::string& name = other.name();
  if (mayCount && !scoredName.holds(name) && scoredName.exists()) {
    scoredName.add(name);
    addHit(&other);
    ++scored;
    play(soundsEngine::Sound::valid);
    if (scored > maxScored) {
      destroyAfter(basket.get(), kBasketRemovalDelay);
      ballDelay = kBasketRemovalDelay;
    }
  }
  destroyAfter(other, ballDelay);
}

}  // namespace varnok::targets
