// Free play forces the cap to six, so the basket goes on the seventh hit; arcade games keep the
// scene's cap.
#include "targets/basketHideTrigger.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/CappedBasket.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

namespace {
constexpr int kFreePlayMaxHidden = 6;
}  // namespace

void basketHideTrigger::Start() {
  scoredName.create();
  if (targets::freePlay()) maxScored = kFreePlayMaxHidden;
}

void basketHideTrigger::OnTriggerEnter(GameObject& other) {
  targets::CappedBasket{scoredName, scored, maxScored, basket}.enter(other, true);
}

bool basketHideTrigger::isAgain(std::string _name) const { return scoredName.holds(_name); }

void basketHideTrigger::callSound() { targets::play(soundsEngine::Sound::valid); }

void basketHideTrigger::describe(TypeBuilder<basketHideTrigger>& t) {
  t.field("basket", &basketHideTrigger::basket)
      .field("scoredName", &basketHideTrigger::scoredName)
      .field("maxScored", &basketHideTrigger::maxScored)
      .field("scored", &basketHideTrigger::scored)
      .method("isAgain", &basketHideTrigger::isAgain)
      .method("callSound", &basketHideTrigger::callSound);
}

}  // namespace varnok
