// A hole collider: a flat plate (its top at the object's origin) with a round hole, and below
// the hole a pocket `depth` deep. For golf-like holes and holes in tables and floors.
#pragma once

#include "platform/physics/Collider.hpp"

namespace varnok {

class HoleCollider : public Collider {
 public:
  float radius = 0.2f;
  Vec3 size{2, 0.1f, 2};  // the plate: width, thickness, length
  float depth = 0.3f;     // 0 leaves the hole open underneath
  float wall = 0.05f;
  int segments = 16;

  static void describe(TypeBuilder<HoleCollider>& type);
  void addShapes(ShapeParts& out, const ShapeContext& context) const override;
};

}  // namespace varnok
