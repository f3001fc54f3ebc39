// A volume behind the targets that removes the balls flying past them after a delay.
// Other objects are left alone.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class passDestroyTrigger : public Component {
 public:
  float destroyTime = 5.0f;

  void OnTriggerEnter(GameObject& other) override;

  static void describe(TypeBuilder<passDestroyTrigger>& t);
};

}  // namespace varnok
