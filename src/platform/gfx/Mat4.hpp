// 4 x 4 matrices for the renderer, column-major as GL takes them. The world is left-handed;
// the view matrix turns it into GL's right-handed eye space by mirroring z.
#pragma once

#include <array>

#include "platform/engine/Math.hpp"

namespace varnok {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
  const float* data() const { return m.data(); }

  friend Mat4 operator*(const Mat4& a, const Mat4& b);
  // The point after the full transform and the perspective divide.
  Vec3 project(Vec3 p) const;

  // Placement of an object: turned by `rotation`, then moved to `position`.
  static Mat4 placement(Vec3 position, Quat rotation);
  // From world axes to GL eye space for an eye at `eye` turned by `rotation` (looking along its
  // +z).
  static Mat4 view(Vec3 eye, Quat rotation);
  static Mat4 perspective(float fovDegrees, float aspect, float near, float far);
  static Mat4 orthographic(float left, float right, float bottom, float top);
};

}  // namespace varnok
