// The simple solids the renderer draws, built around the origin of their own frame: boxes,
// ellipsoids, cylinders and capsules along an axis, rings lying flat, and flat planes.
#pragma once

#include "platform/gfx/MeshData.hpp"

namespace varnok::shapes {

MeshData box(Vec3 half);
// An ellipsoid with the given radii on x, y and z (equal radii make a sphere).
MeshData ellipsoid(Vec3 radii, int sectors = 24, int stacks = 16);
// Along `axis` (0 x, 1 y, 2 z): radii across that axis, and the full length.
MeshData cylinder(int axis, float radiusA, float radiusB, float length, int sectors = 24);
// `between` is the distance of the two end centres along `axis`.
MeshData capsule(int axis, float radius, float between, int sectors = 24, int stacks = 8);
// Flat in the x-z plane: `radius` to the middle of the tube, `tube` the tube's own radius.
MeshData torus(float radius, float tube, int segments = 32, int sides = 12);
// Flat in the x-z plane facing +y.
MeshData plane(float halfX, float halfZ);

// The axis-swap that takes y to the given axis (0 x, 1 y, 2 z), for solids built upright.
Quat fromUpright(int axis);

}  // namespace varnok::shapes
