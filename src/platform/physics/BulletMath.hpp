// Conversions between the engine's vectors and quaternions and Bullet's.
// Both use the same component order and product formulas, so values pass through unchanged.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/Math.hpp"

namespace varnok {

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(Vec3 position, Quat rotation) {
  return btTransform(toBullet(rotation), toBullet(position));
}
inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace varnok
