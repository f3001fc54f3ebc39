// A ring collider: a basket's rim, a hoop, a target ring. It lies flat in the object's x-z
// plane; `radius` reaches the middle of the tube and `tube` is the tube's own radius.
#pragma once

#include "platform/physics/Collider.hpp"

namespace varnok {

class RingCollider : public Collider {
 public:
  float radius = 0.5f;
  float tube = 0.05f;
  int segments = 16;

  static void describe(TypeBuilder<RingCollider>& type);
  void addShapes(ShapeParts& out, const ShapeContext& context) const override;
};

}  // namespace varnok
