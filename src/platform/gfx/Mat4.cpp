// The few matrices a frame needs. Eye space looks down -z as GL expects: the camera's forward
// axis (+z in the world's left-handed frame) becomes -z there.
#include "platform/gfx/Mat4.hpp"

#include <cmath>

namespace varnok {

// The product applies `b` first and `a` second, so a projection goes on the left of a view.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
      r.at(row, col) = sum;
    }
  return r;
}

// The point must not give a fourth component of zero; canvasPoint makes sure of that before
// calling.
Vec3 Mat4::project(Vec3 p) const {
  float v[4] = {p.x, p.y, p.z, 1};
  float out[4] = {0, 0, 0, 0};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) out[row] += at(row, k) * v[k];
  return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

// The first three columns are the turned axes and the fourth is the position; the bottom row stays
// that of the identity.
Mat4 Mat4::placement(Vec3 position, Quat rotation) {
  Mat4 r;
  const Vec3 axes[3] = {rotation * Vec3{1, 0, 0}, rotation * Vec3{0, 1, 0},
                        rotation * Vec3{0, 0, 1}};
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = axes[c].x;
    r.at(1, c) = axes[c].y;
    r.at(2, c) = axes[c].z;
  }
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  return r;
}

Mat4 Mat4::view(Vec3 eye, Quat rotation) {
  Vec3 right = rotation * Vec3{1, 0, 0};
  Vec3 up = rotation * Vec3{0, 1, 0};
  Vec3 forward = rotation * Vec3{0, 0, 1};
  // Rows: eye-space x is right, y is up, z is backwards.
  const Vec3 rows[3] = {right, up, -forward};
  Mat4 r;
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) = rows[row].x;
    r.at(row, 1) = rows[row].y;
    r.at(row, 2) = rows[row].z;
    // Moves the eye to the origin, measured along the already turned axes.
    r.at(row, 3) = -Vec3::dot(rows[row], eye);
  }
  return r;
}

// The angle is the vertical one: 90 degrees gives f = 1, and the aspect only narrows x. Depth runs
// from -1 at `near` to 1 at `far`, which must differ.
Mat4 Mat4::perspective(float fovDegrees, float aspect, float near, float far) {
  float f = 1 / std::tan(fovDegrees * kDegToRad * 0.5f);
  Mat4 r;
  // A new matrix is the identity, and its last 1 would spoil the divide set up below.
  r.m.fill(0);
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  r.at(2, 2) = (far + near) / (near - far);
  r.at(2, 3) = 2 * far * near / (near - far);
  // Makes the fourth component the distance ahead of the eye, which project divides by.
  r.at(3, 2) = -1;
  return r;
}

// Maps the rectangle to -1..1: with 0 to 1080 across, 540 lands on 0. Depth is only negated, not
// scaled to a range.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top) {
  Mat4 r;
  r.at(0, 0) = 2 / (right - left);
  r.at(1, 1) = 2 / (top - bottom);
  r.at(2, 2) = -1;
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  return r;
}

}  // namespace varnok
