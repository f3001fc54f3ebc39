// The goal frame as cylinders, and the net as thin boxes that stop the ball behind the line.
// Posts stand outside the mouth, so the mouth is exactly as wide and tall as asked.
#include "platform/physics/GoalCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/PaddedShapes.hpp"
#include "platform/physics/ShapeParts.hpp"

namespace varnok {

namespace {
constexpr float kNetThickness = 0.02f;

btTransform at(float x, float y, float z) {
  return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z));
}
}  // namespace

void GoalCollider::describe(TypeBuilder<GoalCollider>& type) {
  type.field("width", &GoalCollider::width)
      .field("height", &GoalCollider::height)
      .field("depth", &GoalCollider::depth)
      .field("postRadius", &GoalCollider::postRadius)
      .field("net", &GoalCollider::net);
}

void GoalCollider::addShapes(ShapeParts& out, const ShapeContext& context) const {
  Vec3 s = context.scale;
  float w = shapeSize(width * std::fabs(s.x), "width", context);
  float h = shapeSize(height * std::fabs(s.y), "height", context);
  float r = shapeSize(postRadius * largestAxis(s), "postRadius", context);
  float postHalf = h * 0.5f + r;
  for (float side : {-1.0f, 1.0f})
    out.add(paddedCylinder(1, btVector3(r, postHalf, r)), at(side * (w * 0.5f + r), postHalf, 0));
  out.add(paddedCylinder(0, btVector3(w * 0.5f + 2 * r, r, r)), at(0, h + r, 0));
  float d = depth * std::fabs(s.z);
  if (net && d > 0) addNet(out, w, h, d);
}

void GoalCollider::addNet(ShapeParts& out, float w, float h, float d) const {
  float t = kNetThickness * 0.5f;
  out.add(paddedBox(btVector3(w * 0.5f, h * 0.5f, t)), at(0, h * 0.5f, -d - t));
  for (float side : {-1.0f, 1.0f})
    out.add(paddedBox(btVector3(t, h * 0.5f, d * 0.5f)),
            at(side * (w * 0.5f + t), h * 0.5f, -d * 0.5f));
  out.add(paddedBox(btVector3(w * 0.5f, t, d * 0.5f)), at(0, h + t, -d * 0.5f));
}

}  // namespace varnok
