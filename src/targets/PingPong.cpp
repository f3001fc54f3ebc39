// The position is set on the transform directly, not through a physics body, so a moving
// target with a kinematic body carries what rests on it along.
#include "targets/PingPong.hpp"

#include <cmath>

#include "platform/engine/Transform.hpp"

namespace varnok::targets {

namespace {

float along(Vec3 p, MoveStyle move) {
  switch (move) {
    case MoveStyle::vertical: return p.z;
    case MoveStyle::up: return p.y;
    case MoveStyle::horizontal: break;
  }
  return p.x;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

void pingPongStep(Transform& moved, PingPongAxis axis, float length, int& side) {
  float p = along(moved.position(), axis.move);
  if (p > axis.high) side = -1;
  else if (p < axis.low) side = 1;
  Vec3 from = moved.position();
  Vec3 to = from + axisOf(axis.move) * (length * static_cast<float>(side));
  moved.setPosition(lerp(from, to, 0.5f));
}

void defaultRange(float& low, float& high, float centre, float reach) {
  if (std::isnan(low)) low = centre - reach;
  if (std::isnan(high)) high = centre + reach;
}

}  // namespace varnok::targets
