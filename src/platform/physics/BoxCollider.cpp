// The box as one Bullet box shape; a negative size reads as its length, zero as the minimum.
// Bullet keeps the box's margin inside the half extents, so the surface stays where it is set.
#include "platform/physics/BoxCollider.hpp"

#include <cmath>

#include "platform/physics/PaddedShapes.hpp"
#include "platform/physics/ShapeParts.hpp"

namespace varnok {

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
  type.field("size", &BoxCollider::size);
}

void BoxCollider::addShapes(ShapeParts& out, const ShapeContext& context) const {
  Vec3 s = Vec3::scale(size, context.scale);
  btVector3 half(shapeSize(std::fabs(s.x), "size x", context) * 0.5f,
                 shapeSize(std::fabs(s.y), "size y", context) * 0.5f,
                 shapeSize(std::fabs(s.z), "size z", context) * 0.5f);
  out.add(paddedBox(half));
}

}  // namespace varnok
