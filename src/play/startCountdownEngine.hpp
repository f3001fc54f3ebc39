// The picture countdown before the first ball of a duel or event game: it holds play while it
// runs and hides the pause buttons for the whole game. Other games drop it at once.
#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class startCountdownEngine : public Component {
 public:
  static constexpr double kLeadSeconds = 1;
  static constexpr double kGapSeconds = 0.5;
  static constexpr double kPictureSeconds = 1;

  ObjectRef panelCountdown;
  ObjectRef buttonPlay, buttonPause;
  std::vector<ObjectRef> images;  // shown one at a time, in order

  void Start() override;
  void hideTopButtons();
  void HideAllImages();

  static void describe(TypeBuilder<startCountdownEngine>& t);

 private:
  Task countdownAnimation();
};

}  // namespace varnok
