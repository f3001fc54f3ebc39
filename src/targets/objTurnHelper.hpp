// Spins a target about its own z axis at 40 degrees per second of game time, for as long as
// the scene lives.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class objTurnHelper : public Component {
 public:
  static constexpr float kDegreesPerSecond = 40.0f;

  void Update() override;

  static void describe(TypeBuilder<objTurnHelper>&) {}
};

}  // namespace varnok
