// The cylinder as Bullet's cylinder along the chosen axis, with flat ends, so that cans stand
// and stack the way they look.
#include "platform/physics/CylinderCollider.hpp"

#include "platform/physics/AxisShapes.hpp"
#include "platform/physics/PaddedShapes.hpp"

namespace varnok {

void CylinderCollider::describe(TypeBuilder<CylinderCollider>& type) {
  type.field("radius", &CylinderCollider::radius)
      .field("height", &CylinderCollider::height)
      .field("direction", &CylinderCollider::direction);
}

void CylinderCollider::addShapes(ShapeParts& out, const ShapeContext& context) const {
  AxisShapeSize size = axisShapeSize(direction, radius, height, context);
  float r = size.radius, h = size.height * 0.5f;
  btVector3 half = size.axis == 0   ? btVector3(h, r, r)
                   : size.axis == 1 ? btVector3(r, h, r)
                                    : btVector3(r, r, h);
  out.add(paddedCylinder(size.axis, half));
}

}  // namespace varnok
