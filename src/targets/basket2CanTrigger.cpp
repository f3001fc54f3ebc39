// Arcade games force the cap to zero, so the first hit takes the basket away; free play keeps
// the scene's cap.
#include "targets/basket2CanTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/CappedBasket.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void basket2CanTrigger::Start() {
  scoredName.create();
  if (!targets::freePlay()) maxScored = 0;
}

void basket2CanTrigger::OnTriggerEnter(GameObject& other) {
  targets::CappedBasket{scoredName, scored, maxScored, basket}.enter(other, true);
}

bool basket2CanTrigger::isAgain(std::string _name) const { return scoredName.holds(_name); }

void basket2CanTrigger::callSound() { targets::play(soundsEngine::Sound::valid); }

void basket2CanTrigger::describe(TypeBuilder<basket2CanTrigger>& t) {
  t.field("basket", &basket2CanTrigger::basket)
      .field("scoredName", &basket2CanTrigger::scoredName)
      .field("maxScored", &basket2CanTrigger::maxScored)
      .field("scored", &basket2CanTrigger::scored)
      .method("isAgain", &basket2CanTrigger::isAgain)
      .method("callSound", &basket2CanTrigger::callSound);
}

}  // namespace varnok
