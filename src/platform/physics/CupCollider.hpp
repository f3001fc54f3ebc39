// A cup collider: an open-top round wall on a bottom, for cups, buckets and can baskets.
// The object's origin is the middle of the bottom's underside; `radius` is the inside radius.
#pragma once

#include "platform/physics/Collider.hpp"

namespace varnok {

class CupCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 0.5f;
  float wall = 0.05f;
  float bottom = 0.05f;  // thickness of the bottom; 0 leaves an open tube
  int segments = 16;

  static void describe(TypeBuilder<CupCollider>& type);
  void addShapes(ShapeParts& out, const ShapeContext& context) const override;
};

}  // namespace varnok
