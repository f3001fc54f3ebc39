// Moves a goal back and forth along one world axis on every physics step, between turning
// points two units either side of where it started: slowly sideways, quickly up and down.
#pragma once

#include <limits>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/MoveStyle.hpp"

namespace varnok {

class objGoalMoveHelper : public Component {
 public:
  static constexpr float kReach = 2.0f;
  // Step lengths before halving.
  static constexpr float kFlatStep = 0.04f;  // along x and z
  static constexpr float kUpStep = 0.5f;     // along y
  static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

  MoveStyle move = MoveStyle::horizontal;
  ObjectRef moveObject;
  // Turning points; those the scene leaves unset become the start position ∓ kReach.
  float minX = kUnset, maxX = kUnset, minY = kUnset, maxY = kUnset, minZ = kUnset, maxZ = kUnset;
  int moveSide = -1;

  void Start() override;
  void FixedUpdate() override;

  void objMovementX();
  void objMovementY();
  void objMovementZ();

  static void describe(TypeBuilder<objGoalMoveHelper>& t);
};

}  // namespace varnok
