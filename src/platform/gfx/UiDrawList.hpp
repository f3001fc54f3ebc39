// What the interface looks like this frame, as a list of canvas rectangles, pictures and texts
// in drawing order (later on top). The renderer draws it; tests read it without a screen.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/gfx/UiMotion.hpp"
#include "platform/ui/RectTransform.hpp"

namespace varnok {

class World;
class GameObject;
class Button;
class InputField;

struct UiItem {
  enum class Kind { Picture, Text, Caret };
  Kind kind = Kind::Picture;
  Rect rect;                // canvas pixels, origin bottom left
  Color color{1, 1, 1, 1};  // tint of the picture or colour of the text
  std::string sprite;       // art name; empty for a plain rectangle
  float fill = 1;           // share of the picture shown, from the left
  std::string text;
  float fontSize = 48;  // canvas pixels
  std::string align = "center";
  const GameObject* object = nullptr;  // whose control this is drawn for
  float zoom = 1;  // drawn this much larger about `zoomCentre` (rasterised at `rect`)
  Vec2 zoomCentre;
};

// What the pointer and the keyboard are doing to the controls.
struct UiState {
  const Button* pressed = nullptr;      // held down and not yet released
  const InputField* focused = nullptr;  // takes typing
  bool caretOn = true;                  // the caret blinks
  UiMotion* motion = nullptr;           // how things move in; none: drawn where they are
};

// The look of a button held down: darker and a little smaller about its centre.
constexpr float kPressedShade = 0.78f;
constexpr float kPressedScale = 0.96f;

std::vector<UiItem> collectUi(const World& world, const UiState& state);

}  // namespace varnok
