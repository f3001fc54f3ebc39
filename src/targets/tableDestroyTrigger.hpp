// A table top that clears away balls lying on it two seconds after they land, in free play
// only; in arcade games the balls stay.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class tableDestroyTrigger : public Component {
 public:
  static constexpr double kDestroyDelay = 2.0;

  bool isEnjoy = false;

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  static void describe(TypeBuilder<tableDestroyTrigger>& t);
};

}  // namespace varnok
