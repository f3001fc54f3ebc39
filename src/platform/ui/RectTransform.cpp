// Canvas rectangles from the transform hierarchy.
// Scale applies about the pivot, so a scaled button grows around its own centre.
#include "platform/ui/RectTransform.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"

namespace varnok {

Rect RectTransform::canvasRect() const {
  Vec3 p = transform().position();
  Vec3 s = transform().lossyScale();
  float w = size.x * std::fabs(s.x);
  float h = size.y * std::fabs(s.y);
  return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

}  // namespace varnok
