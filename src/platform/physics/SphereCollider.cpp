// The sphere as one Bullet sphere shape, which rolls and bounces without corners.
// A sphere alone on a body keeps its own shape, so swept collision tests can use it.
#include "platform/physics/SphereCollider.hpp"

#include "platform/physics/PaddedShapes.hpp"
#include "platform/physics/ShapeParts.hpp"

namespace varnok {

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
  type.field("radius", &SphereCollider::radius);
}

void SphereCollider::addShapes(ShapeParts& out, const ShapeContext& context) const {
  out.add(paddedSphere(shapeSize(radius * largestAxis(context.scale), "radius", context)));
}

}  // namespace varnok
