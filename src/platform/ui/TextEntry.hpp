// Typing into input fields: a press on a field gives it the keyboard, typed text goes to its
// end (its character limit applies), backspace takes off one whole character, Enter lets go.
#pragma once

#include <string>

#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class World;

// The input field a press at `point` lands on: the topmost control there, when it is an input
// field (or inside one) and no open modal panel lies above it; else nullptr.
InputField* inputFieldAt(World& world, Vec2 point);

class TextEntry {
 public:
  // A press anywhere: focuses the field under it, or drops the focus. True when a field has it.
  bool press(World& world, Vec2 point);
  void type(const std::string& utf8);
  void backspace();
  void finish() { focused_ = nullptr; }

  // The field taking typing, or nullptr once it has gone or been hidden.
  InputField* focused() const;

 private:
  Handle<InputField> focused_;
};

}  // namespace varnok
