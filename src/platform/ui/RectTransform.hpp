// The rectangle of an interface object on the 1080 x 1920 reference canvas (origin bottom
// left, y up). The object's position is its pivot, relative to its parent's pivot.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
  bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

class RectTransform : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // The rectangle in canvas pixels, after the parents' positions and scales.
  Rect canvasRect() const;

  static void describe(TypeBuilder<RectTransform>& t) {
    t.field("size", &RectTransform::size).field("pivot", &RectTransform::pivot);
  }
};

}  // namespace varnok
