// A cylinder collider: cans, pillars, pucks and round platforms.
// `height` is the full length; `direction` is its axis (0 x, 1 y, 2 z).
#pragma once

#include "platform/physics/Collider.hpp"

namespace varnok {

class CylinderCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  static void describe(TypeBuilder<CylinderCollider>& type);
  void addShapes(ShapeParts& out, const ShapeContext& context) const override;
};

}  // namespace varnok
