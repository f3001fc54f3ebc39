// Moves a target back and forth along one world axis, a little on every physics step, between
// turning points five units either side of where it started.
#pragma once

#include <limits>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/MoveStyle.hpp"

namespace varnok {

class objMoveHelper : public Component {
 public:
  static constexpr float kReach = 5.0f;
  static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

  MoveStyle move = MoveStyle::horizontal;
  ObjectRef moveObject;
  // Turning points; those the scene leaves unset become the start position ∓ kReach.
  float minX = kUnset, maxX = kUnset, minY = kUnset, maxY = kUnset, minZ = kUnset, maxZ = kUnset;
  float cMove = 0.05f;  // step length before halving
  int moveSide = -1;

  void Start() override;
  void FixedUpdate() override;

  void objMovementX();
  void objMovementY();
  void objMovementZ();

  static void describe(TypeBuilder<objMoveHelper>& t);
};

}  // namespace varnok
