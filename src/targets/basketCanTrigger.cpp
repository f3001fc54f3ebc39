// The basket of the bouncing games: what counts must have touched a jump object before it
// dropped in; whatever enters is removed.
#include "targets/basketCanTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/CappedBasket.hpp"
#include "targets/TargetRules.hpp"
#include "targets/basketJumpObj.hpp"

namespace varnok {

namespace {
constexpr int kFreePlayMaxCans = 9;
}  // namespace

void basketCanTrigger::Start() {
  scoredName.create();
  if (targets::freePlay()) maxScored = kFreePlayMaxCans;
}

void basketCanTrigger::OnTriggerEnter(GameObject& other) {
  targets::CappedBasket{scoredName, scored, maxScored, basket}.enter(
      other, basketJumpObj::canScore(other.name()));
}

bool basketCanTrigger::isAgain(std::string _name) const { return scoredName.holds(_name); }

void basketCanTrigger::callSound() { targets::play(soundsEngine::Sound::valid); }

void basketCanTrigger::describe(TypeBuilder<basketCanTrigger>& t) {
  t.field("basket", &basketCanTrigger::basket)
      .field("scoredName", &basketCanTrigger::scoredName)
      .field("maxScored", &basketCanTrigger::maxScored)
      .field("scored", &basketCanTrigger::scored)
      .method("isAgain", &basketCanTrigger::isAgain)
      .method("callSound", &basketCanTrigger::callSound);
}

}  // namespace varnok
