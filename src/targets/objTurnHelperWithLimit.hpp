// Swings a target about its own z axis at 25 degrees per second, turning back at limits on the
// z component of its rotation quaternion (the start value ∓ 0.3 unless the scene sets them).
#pragma once

#include <limits>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class objTurnHelperWithLimit : public Component {
 public:
  static constexpr float kDegreesPerSecond = 25.0f;
  static constexpr float kReach = 0.3f;
  static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

  float minZ = kUnset, maxZ = kUnset;  // on the quaternion's z, not an angle
  int moveSide = -1;

  void Start() override;
  void Update() override;

  static void describe(TypeBuilder<objTurnHelperWithLimit>& t);
};

}  // namespace varnok
