// A sphere collider: balls, and round trigger zones.
// The radius grows with the largest axis of the object's scale.
#pragma once

#include "platform/physics/Collider.hpp"

namespace varnok {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void describe(TypeBuilder<SphereCollider>& type);
  void addShapes(ShapeParts& out, const ShapeContext& context) const override;
};

}  // namespace varnok
