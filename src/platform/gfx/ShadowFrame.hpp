// The box the key light's shadow map covers: seen along the light, it holds every object that
// casts a shadow; floors and backdrops larger than `kLargestCaster` receive shadows but are
// left out of the fit, so the map's texels go where the targets are.
#pragma once

#include <vector>

#include "platform/gfx/Mat4.hpp"
#include "platform/gfx/MeshData.hpp"

namespace varnok {

constexpr float kLargestCaster = 14;  // metres across the ground

struct ShadowFrame {
  bool valid = false;
  Mat4 viewProjection;  // world to the light's clip space: x, y, z within -1..1 inside the box
  Mat4 lookup;          // world to the map's texture coordinates and depth, 0..1
};

// The corners of a box given in an object's frame, placed in the world.
Bounds placedBounds(const Bounds& local, Vec3 position, Quat rotation);

// `lightDirection` is where the light travels; `objects` are world bounds. No caster: invalid.
ShadowFrame fitShadowFrame(Vec3 lightDirection, const std::vector<Bounds>& objects);

}  // namespace varnok
