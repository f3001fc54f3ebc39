// The clock's ticks: each value shown adds one to the run's time; a game that runs out of time
// takes the tick of the value past zero back, so it adds exactly `startTime` ticks.
#include "play/timeTimer.hpp"

#include "flow/DuelRunState.hpp"
#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "play/gameEndEngine.hpp"

namespace varnok {

void timeTimer::Start() {
  if (utilityEngine::isMultiplayerMode) {
    startSequence(timerAnimation());
    return;
  }
  if (GameObject* panel = panelTimer.get()) panel->setActive(false);
  removeComponent();
}

Task timeTimer::timerAnimation() {
  showTime(startTime);
  co_await wait(kCountdownSeconds);
  bool endedByThrows = false;
  for (int i = startTime; i >= 0; --i) {
    showTime(i);
    DuelRunState::multiTime += 1;
    if (gameEndEngine::isGameOver) {
      endedByThrows = true;
      break;
    }
    co_await wait(kTickSeconds);
  }
  if (!endedByThrows && !gameEndEngine::isGameOver) {
    DuelRunState::multiTime -= 1;
    gameEndEngine::isTimeOver = true;
  }
  removeComponent();
}

void timeTimer::showTime(int value) {
  if (Label* label = timeText.get()) label->text = std::to_string(value);
}

// The clock does no more in this scene; a disabled component is never called again.
void timeTimer::removeComponent() { setEnabled(false); }

void timeTimer::describe(TypeBuilder<timeTimer>& t) {
  t.field("panelTimer", &timeTimer::panelTimer)
      .field("timeText", &timeTimer::timeText)
      .field("startTime", &timeTimer::startTime);
}

}  // namespace varnok
