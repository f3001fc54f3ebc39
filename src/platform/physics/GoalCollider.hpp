// A goal collider: two posts and a crossbar around a mouth `width` wide and `height` tall,
// facing +z, with an optional box of net behind it `depth` deep. The origin is on the goal line.
#pragma once

#include "platform/physics/Collider.hpp"

namespace varnok {

class GoalCollider : public Collider {
 public:
  float width = 3;
  float height = 2;
  float depth = 1;
  float postRadius = 0.06f;
  bool net = true;

  static void describe(TypeBuilder<GoalCollider>& type);
  void addShapes(ShapeParts& out, const ShapeContext& context) const override;

 private:
  void addNet(ShapeParts& out, float w, float h, float d) const;
};

}  // namespace varnok
