// The primary pointer as the game reads it: pressed or released this frame, held, and where.
// Events queue up and each frame takes one, so a press and its release never share a frame.
#pragma once

#include <deque>

#include "platform/engine/Math.hpp"

namespace varnok {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  Vec2 position;  // reference-canvas pixels, origin bottom left, y up
};

class Input {
 public:
  void queue(PointerEvent event) { events_.push_back(event); }
  bool hasQueuedEvents() const { return !events_.empty(); }

  // Called by the world at the start of each frame.
  void beginFrame() {
    down_ = up_ = false;
    if (events_.empty()) return;
    PointerEvent e = events_.front();
    events_.pop_front();
    position_ = e.position;
    if (e.kind == PointerEvent::Kind::Down) {
      down_ = held_ = true;
    } else if (e.kind == PointerEvent::Kind::Up) {
      up_ = true;
      held_ = false;
    }
  }

  bool pointerDown() const { return down_; }
  bool pointerUp() const { return up_; }
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return position_; }

 private:
  std::deque<PointerEvent> events_;
  Vec2 position_;
  bool down_ = false, up_ = false, held_ = false;
};

}  // namespace varnok
