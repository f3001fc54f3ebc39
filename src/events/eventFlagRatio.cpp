// Drawn from the event on display of the event run state. Without points on either side the
// bar is hidden rather than split by zero.
#include "events/eventFlagRatio.hpp"

#include <string>

#include "events/WSEvent.hpp"
#include "flow/ScreenHelpers.hpp"

namespace varnok {

void eventFlagRatio::Start() {
  if (started_) return;
  started_ = true;
  if (Label* winner = textWinner.get()) tempWinnerColor = winner->color;
}

void eventFlagRatio::setUI(int gameType) {
  // The leaderboard may ask before this component's first frame: the editor colour comes first.
  Start();
  if (gameType != WSEvent::kTeamEvent) {
    if (Label* winner = textWinner.get()) winner->color = tempWinnerColor;
    screen::setShown(gFlag, false);
    return;
  }
  const EventModel& m = WSEvent::getCurrentModel();
  long long total = static_cast<long long>(m.eventFlagScore1) + m.eventFlagScore2;
  if (total == 0) {
    screen::setShown(gFlag, false);
    return;
  }
  screen::setText(textFlag1, std::to_string(m.eventFlagScore1));
  screen::setText(textFlag2, std::to_string(m.eventFlagScore2));
  if (Image* bar = imageFlag2.get())
    bar->setFillAmount(static_cast<float>(static_cast<double>(m.eventFlagScore2) / total));
  screen::setShown(gFlag, true);
  setWinnerColor(m.eventFlagWin);
}

void eventFlagRatio::setWinnerColor(int winner) {
  Label* label = textWinner.get();
  if (!label) return;
  Label* team = winner == 1 ? textFlag1.get() : winner == 2 ? textFlag2.get() : nullptr;
  label->color = team ? team->color : tempWinnerColor;
}

void eventFlagRatio::describe(TypeBuilder<eventFlagRatio>& t) {
  t.field("gFlag", &eventFlagRatio::gFlag)
      .field("imageFlag2", &eventFlagRatio::imageFlag2)
      .field("textFlag1", &eventFlagRatio::textFlag1)
      .field("textFlag2", &eventFlagRatio::textFlag2)
      .field("textWinner", &eventFlagRatio::textWinner)
      .field("tempWinnerColor", &eventFlagRatio::tempWinnerColor)
      .method("setUI", &eventFlagRatio::setUI);
}

}  // namespace varnok
