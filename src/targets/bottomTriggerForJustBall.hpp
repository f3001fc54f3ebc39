// A floor volume that removes missed balls (or whatever its prefix names) three seconds after
// they land in it, and leaves everything else alone.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class bottomTriggerForJustBall : public Component {
 public:
  static constexpr double kDestroyDelay = 3.0;

  std::string objPrefix = "BALL_";

  void OnTriggerEnter(GameObject& other) override;

  static void describe(TypeBuilder<bottomTriggerForJustBall>& t);
};

}  // namespace varnok
