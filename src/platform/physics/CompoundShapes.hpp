// Open and hollow shapes for baskets, cups, holes and goals, built from boxes, cylinders and
// capsules, because concave shapes of their own do not exist in Bullet for moving bodies.
#pragma once

#include "platform/physics/ShapeParts.hpp"

namespace varnok {

// Segments of a round shape: at least 3, at most 128.
int segmentCount(int requested, const ShapeContext& context);

// A torus in the x-z plane around the y axis, as capsules along its chords.
void addRing(ShapeParts& out, float radius, float tube, int segments);
// A round wall around the y axis from `bottomY` to `topY`, its inner face at `innerRadius`.
void addTubeWall(ShapeParts& out, float innerRadius, float wall, float bottomY, float topY,
                 int segments);
// A flat disk around the y axis between two heights.
void addDisk(ShapeParts& out, float radius, float bottomY, float topY);
// A plate with its top at y = 0 and a round hole in the middle (a polygon of `segments` sides
// whose sides touch the circle of `holeRadius`). The plate grows when too small for the hole.
void addPlateWithHole(ShapeParts& out, float holeRadius, float halfX, float halfZ, float thickness,
                      int segments, const ShapeContext& context);

}  // namespace varnok
