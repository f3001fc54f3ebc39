// The capsule as Bullet's capsule along the chosen axis. A height shorter than the diameter
// leaves a sphere, as common engines do.
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include "platform/physics/AxisShapes.hpp"
#include "platform/physics/PaddedShapes.hpp"

namespace varnok {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
  type.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::addShapes(ShapeParts& out, const ShapeContext& context) const {
  AxisShapeSize size = axisShapeSize(direction, radius, height, context);
  float between = std::max(size.height - 2 * size.radius, 0.0f);  // distance of the end centres
  out.add(paddedCapsule(size.axis, size.radius, between));
}

}  // namespace varnok
