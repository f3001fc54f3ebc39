// Sizing for shapes built along one axis. Capsules and cylinders read the same fields the same
// way, so that a scene can swap one for the other without surprises.
#include "platform/physics/AxisShapes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/DebugLog.hpp"

namespace varnok {

namespace {
float component(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
}  // namespace

AxisShapeSize axisShapeSize(int direction, float radius, float height,
                            const ShapeContext& context) {
  AxisShapeSize size;
  size.axis = direction;
  if (direction < 0 || direction > 2) {
    debugLog("collider on " + context.ownerName + ": direction " + std::to_string(direction) +
             " is not 0, 1 or 2; using 1 (y)");
    size.axis = 1;
  }
  float across = 0;
  for (int a = 0; a < 3; ++a)
    if (a != size.axis) across = std::max(across, std::fabs(component(context.scale, a)));
  size.radius = shapeSize(radius * across, "radius", context);
  size.height =
      shapeSize(height * std::fabs(component(context.scale, size.axis)), "height", context);
  return size;
}

}  // namespace varnok
