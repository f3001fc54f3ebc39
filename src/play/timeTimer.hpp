// The game clock of a duel or event game: counts down on a label, adds every tick to the run's
// time and declares time over at the end. Other games hide it and switch it off at once.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class timeTimer : public Component {
 public:
  static constexpr double kCountdownSeconds = 6;  // as long as the countdown and the first ball
  static constexpr double kTickSeconds = 2;

  ObjectRef panelTimer;
  Handle<Label> timeText;
  int startTime = 90;

  void Start() override;

  static void describe(TypeBuilder<timeTimer>& t);

 private:
  Task timerAnimation();
  void showTime(int value);
  void removeComponent();
};

}  // namespace varnok
