// The cup as a ring of wall boxes and a flat cylinder for the bottom. A ball that drops in
// stays in, and rests on the bottom where a stay trigger can see it.
#include "platform/physics/CupCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/CompoundShapes.hpp"

namespace varnok {

void CupCollider::describe(TypeBuilder<CupCollider>& type) {
  type.field("radius", &CupCollider::radius)
      .field("height", &CupCollider::height)
      .field("wall", &CupCollider::wall)
      .field("bottom", &CupCollider::bottom)
      .field("segments", &CupCollider::segments);
}

void CupCollider::addShapes(ShapeParts& out, const ShapeContext& context) const {
  float across = std::max(std::fabs(context.scale.x), std::fabs(context.scale.z));
  float up = std::fabs(context.scale.y);
  float inner = shapeSize(radius * across, "radius", context);
  float thickness = shapeSize(wall * across, "wall", context);
  float top = shapeSize(height * up, "height", context);
  int count = segmentCount(segments, context);
  addTubeWall(out, inner, thickness, 0, top, count);
  if (bottom > 0) addDisk(out, inner + thickness, 0, std::min(bottom * up, top));
}

}  // namespace varnok
