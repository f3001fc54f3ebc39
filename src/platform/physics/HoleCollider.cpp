// The hole as a plate of boxes around a polygonal opening, and a cup hanging under it.
// The pocket's wall rises to the plate's top so nothing slips between plate and pocket.
#include "platform/physics/HoleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/CompoundShapes.hpp"

namespace varnok {

void HoleCollider::describe(TypeBuilder<HoleCollider>& type) {
  type.field("radius", &HoleCollider::radius)
      .field("size", &HoleCollider::size)
      .field("depth", &HoleCollider::depth)
      .field("wall", &HoleCollider::wall)
      .field("segments", &HoleCollider::segments);
}

void HoleCollider::addShapes(ShapeParts& out, const ShapeContext& context) const {
  Vec3 s = context.scale;
  float across = std::max(std::fabs(s.x), std::fabs(s.z));
  float hole = shapeSize(radius * across, "radius", context);
  float thickness = shapeSize(std::fabs(size.y * s.y), "size y", context);
  int count = segmentCount(segments, context);
  addPlateWithHole(out, hole, std::fabs(size.x * s.x) * 0.5f, std::fabs(size.z * s.z) * 0.5f,
                   thickness, count, context);
  float pocket = depth * std::fabs(s.y);
  if (pocket > 0) {
    float side = shapeSize(wall * across, "wall", context);
    addTubeWall(out, hole, side, -pocket, 0, count);
    addDisk(out, hole + side, -pocket - side, -pocket);
  }
}

}  // namespace varnok
