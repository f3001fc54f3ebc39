// The play flags and the pause of the level end screen. Pausing stops the scaled game clock,
// so physics, every timed wait and every delayed call freeze until play continues.
#include "play/gameEndEngine.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

namespace {

void setShown(const ObjectRef& ref, bool shown) {
  if (GameObject* object = ref.get()) object->setActive(shown);
}

}  // namespace

void gameEndEngine::actionPause() {
  paused = true;
  setShown(btnPlay, true);
  setShown(btnPause, false);
  // A second pause would save the stopped clock, and continue could then never restart it.
  if (world().timeScale() > 0) timeScale = static_cast<float>(world().timeScale());
  world().setTimeScale(0);
}

void gameEndEngine::actionContinue() {
  paused = false;
  setShown(btnPlay, false);
  setShown(btnPause, true);
  world().setTimeScale(timeScale);
}

void gameEndEngine::describe(TypeBuilder<gameEndEngine>& t) {
  t.staticField("isGameOver", &isGameOver)
      .staticField("isTimeOver", &isTimeOver)
      .staticField("paused", &paused)
      .field("btnPlay", &gameEndEngine::btnPlay)
      .field("btnPause", &gameEndEngine::btnPause)
      .field("timeScale", &gameEndEngine::timeScale)
      .method("actionPause", &gameEndEngine::actionPause)
      .method("actionContinue", &gameEndEngine::actionContinue);
}

}  // namespace varnok
