// An orthographic box in the light's axes: across it the casters' extent and a margin, along it
// everything drawn, so a floor far behind the casters still finds its depth inside the map.
#include "platform/gfx/ShadowFrame.hpp"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {

// Widens the box on both sides of all three axes, so its extent is at least 1 even for flat or
// single-point bounds and the division by it in fitShadowFrame stays finite.
constexpr float kMargin = 0.5f;

struct LightAxes {
  Vec3 right, up, forward;
  Vec3 of(Vec3 p) const { return {Vec3::dot(p, right), Vec3::dot(p, up), Vec3::dot(p, forward)}; }
};

LightAxes axesAlong(Vec3 direction) {
  Vec3 f = direction.normalized();
  // The helper must not be parallel to the light: for a light straight down, the cross product
  // with y would be zero and give no right axis. From 0.95 on, x takes over.
  Vec3 helper = std::fabs(f.y) < 0.95f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  Vec3 r = Vec3::cross(helper, f).normalized();
  return {r, Vec3::cross(f, r).normalized(), f};
}

void corners(const Bounds& b, Vec3 out[8]) {
  for (int i = 0; i < 8; ++i)
    out[i] = {(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
              (i & 4) ? b.max.z : b.min.z};
}

// Height doesn't count: a thin pole 20 tall is still a caster, while a floor 20 wide is not.
bool isCaster(const Bounds& b) {
  return std::max(b.max.x - b.min.x, b.max.z - b.min.z) <= kLargestCaster;
}

}  // namespace

Bounds placedBounds(const Bounds& local, Vec3 position, Quat rotation) {
  Bounds out;
  if (local.empty()) return out;
  Vec3 c[8];
  corners(local, c);
  for (Vec3 p : c) out.add(position + rotation * p);
  return out;
}

ShadowFrame fitShadowFrame(Vec3 lightDirection, const std::vector<Bounds>& objects) {
  ShadowFrame frame;
  if (lightDirection.length() < 1e-6f) return frame;
  LightAxes axes = axesAlong(lightDirection);
  Bounds across, along;
  for (const Bounds& b : objects) {
    if (b.empty()) continue;
    Vec3 c[8];
    corners(b, c);
    for (Vec3 p : c) {
      Vec3 l = axes.of(p);
      along.add(l);
      // Large receivers stretch only the depth range; letting them into `across` would spread the
      // map over the whole floor.
      if (isCaster(b)) across.add(l);
    }
  }
  if (across.empty()) return frame;
  float x0 = across.min.x - kMargin, x1 = across.max.x + kMargin;
  float y0 = across.min.y - kMargin, y1 = across.max.y + kMargin;
  float z0 = along.min.z - kMargin, z1 = along.max.z + kMargin;
  Mat4 m;
  const Vec3 rows[3] = {axes.right, axes.up, axes.forward};
  const float lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
  for (int r = 0; r < 3; ++r) {
    float scale = 2 / (hi[r] - lo[r]);
    m.at(r, 0) = rows[r].x * scale;
    m.at(r, 1) = rows[r].y * scale;
    m.at(r, 2) = rows[r].z * scale;
    // With lo -2.5 and hi 3.5 the scale is 1/3 and this offset -1/6, so -2.5 lands on -1 and 3.5
    // on 1.
    m.at(r, 3) = -(hi[r] + lo[r]) / (hi[r] - lo[r]);
  }
  // Halves and shifts each axis, depth included: -1 becomes 0 and 1 becomes 1.
  Mat4 bias;
  for (int r = 0; r < 3; ++r) {
    bias.at(r, r) = 0.5f;
    bias.at(r, 3) = 0.5f;
  }
  frame.valid = true;
  frame.viewProjection = m;
  frame.lookup = bias * m;
  return frame;
}

}  // namespace varnok
