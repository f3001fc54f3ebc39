// What capsules and cylinders share: a main axis chosen by number (0 x, 1 y, 2 z), a radius
// scaled by the other two axes and a height scaled by the main one.
#pragma once

#include "platform/physics/ShapeParts.hpp"

namespace varnok {

struct AxisShapeSize {
  int axis = 1;
  float radius = 0;
  float height = 0;
};

// Checked and scaled sizes; an axis out of range becomes y with a debug line.
AxisShapeSize axisShapeSize(int direction, float radius, float height, const ShapeContext& context);

}  // namespace varnok
