// A box-shaped collider: crates, cans' stands, walls, floors and trigger volumes.
// `size` is the full size along the object's axes, before the object's scale.
#pragma once

#include "platform/physics/Collider.hpp"

namespace varnok {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  static void describe(TypeBuilder<BoxCollider>& type);
  void addShapes(ShapeParts& out, const ShapeContext& context) const override;
};

}  // namespace varnok
