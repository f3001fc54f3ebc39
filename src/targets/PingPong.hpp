// The back-and-forth step of the moving targets: turn back once a bound has been passed, then
// move halfway towards a point one step length further along the axis.
#pragma once

#include "platform/engine/Math.hpp"
#include "targets/MoveStyle.hpp"

namespace varnok {

class Transform;

namespace targets {

struct PingPongAxis {
  MoveStyle move;
  float low, high;  // turning points on that axis
};

// Moves `moved` in world space by length / 2 in the direction `side` (−1 or +1), which turns
// at the bounds first; the overshoot past a bound is at most one step.
void pingPongStep(Transform& moved, PingPongAxis axis, float length, int& side);

// Turning points the scene left unset (not a number) become `centre` ∓ `reach`.
void defaultRange(float& low, float& high, float centre, float reach);

}  // namespace targets
}  // namespace varnok
