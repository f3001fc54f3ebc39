// A capsule collider: a cylinder with round ends, for bottles, pins and round posts.
// `height` is the full length including both ends; `direction` is its axis (0 x, 1 y, 2 z).
#pragma once

#include "platform/physics/Collider.hpp"

namespace varnok {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  static void describe(TypeBuilder<CapsuleCollider>& type);
  void addShapes(ShapeParts& out, const ShapeContext& context) const override;
};

}  // namespace varnok
