// The letterbox arithmetic shared by drawing and the pointer, so a press lands on the control
// drawn under it whatever the window's shape.
#include "platform/gfx/CanvasFit.hpp"

#include <algorithm>

#include "platform/ui/RectTransform.hpp"

namespace varnok {

CanvasFit CanvasFit::inWindow(int windowWidth, int windowHeight) {
  CanvasFit f;
  float w = static_cast<float>(std::max(windowWidth, 1));
  float h = static_cast<float>(std::max(windowHeight, 1));
  f.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  f.width = kCanvasWidth * f.scale;
  f.height = kCanvasHeight * f.scale;
  f.x = (w - f.width) * 0.5f;
  f.y = (h - f.height) * 0.5f;
  return f;
}

Vec2 CanvasFit::toCanvas(float windowX, float windowY) const {
  return {(windowX - x) / scale, kCanvasHeight - (windowY - y) / scale};
}

Vec2 CanvasFit::toWindow(Vec2 canvas) const {
  return {x + canvas.x * scale, y + (kCanvasHeight - canvas.y) * scale};
}

}  // namespace varnok
