// Which button a press at a canvas point reaches: the topmost control under it, unless an
// open modal panel lies above. Drawing order is hierarchy order, later on top.
#pragma once

#include "platform/engine/Math.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/Button.hpp"

namespace varnok {

// The button the topmost control under `point` belongs to, or nullptr when that control
// is no button or a modal panel covers the point's controls. It may be disabled.
Button* buttonAt(World& world, Vec2 point);

// True when an open modal panel is drawn above `button` (and the button is not inside it).
bool blockedByModal(World& world, const Button& button);

// Routes pointer presses to buttons: a button fires when the pointer goes down and comes
// back up on it, as a tap does.
class PointerRouter : public WorldSystem {
 public:
  void onInput(World& world) override;

 private:
  Handle<Button> pressed_;
};

}  // namespace varnok
