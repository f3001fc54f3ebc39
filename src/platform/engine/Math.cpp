// Quaternion operations behind the transforms.
// Euler conversions follow the z-x-y order of the world's rotation convention.
#include "platform/engine/Math.hpp"

#include <algorithm>

namespace varnok {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
  return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

static float wrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}

Vec3 Quat::eulerAngles() const {
  // Rotation matrix entries of R = Ry * Rx * Rz, read back in the same order.
  // In double: near x = ±90 degrees the entries that carry y and z get small.
  Quat n = normalized();
  double x = n.x, y = n.y, z = n.z, w = n.w;
  double m12 = 2 * (y * z - w * x);  // row 1, column 2
  double sinX = std::clamp(-m12, -1.0, 1.0);
  double ex = std::asin(sinX);
  double ey, ez;
  if (std::fabs(sinX) < 0.9999999) {
    double m02 = 2 * (x * z + w * y);
    double m22 = 1 - 2 * (x * x + y * y);
    double m10 = 2 * (x * y + w * z);
    double m11 = 1 - 2 * (x * x + z * z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold the whole turn into y.
    double m00 = 1 - 2 * (y * y + z * z);
    double m20 = 2 * (x * z - w * y);
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  auto deg = [](double r) { return wrapDegrees(static_cast<float>(r * 180.0 / kPi)); };
  return {deg(ex), deg(ey), deg(ez)};
}

Quat Quat::normalized() const {
  float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return {};
  return {x / len, y / len, z / len, w / len};
}

Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * q.w + Vec3::cross(u, t);
}

}  // namespace varnok
