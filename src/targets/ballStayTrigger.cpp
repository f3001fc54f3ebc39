// The zone does not check which ball leaves: a second ball passing through while the first
// rests takes the first one's hit away when it goes out.
#include "targets/ballStayTrigger.hpp"

#include "play/scoreBoardEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void ballStayTrigger::OnTriggerEnter(GameObject& other) {
  if (!targets::isBall(other) || isScored) return;
  lastObj = &other;
  isScored = true;
  callSoundValid();
  targets::addHit(&other);
}

void ballStayTrigger::OnTriggerExit(GameObject& other) {
  if (!targets::isBall(other) || !isScored) return;
  lastObj = nullptr;
  isScored = false;
  callSoundInValid();
  targets::takeHitBack();
}

void ballStayTrigger::Update() {
  if (!targets::freePlay() || !isScored) return;
  int score = scoreBoardEngine::score;
  if (score <= 0 || score % kClearEvery != 0) return;
  GameObject* ball = lastObj.get();
  if (!ball) return;
  world().destroy(ball);
  isScored = false;
}

void ballStayTrigger::callSoundValid() { targets::play(soundsEngine::Sound::valid); }

void ballStayTrigger::callSoundInValid() { targets::play(soundsEngine::Sound::invalid); }

void ballStayTrigger::describe(TypeBuilder<ballStayTrigger>& t) {
  t.field("isScored", &ballStayTrigger::isScored)
      .field("lastObj", &ballStayTrigger::lastObj)
      .method("callSoundValid", &ballStayTrigger::callSoundValid)
      .method("callSoundInValid", &ballStayTrigger::callSoundInValid);
}

}  // namespace varnok
