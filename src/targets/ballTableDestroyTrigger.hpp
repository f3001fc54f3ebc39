// A table top that clears away balls two seconds after they land on it, in every mode.
// Other objects on the table are left alone.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class ballTableDestroyTrigger : public Component {
 public:
  static constexpr double kDestroyDelay = 2.0;

  void OnTriggerEnter(GameObject& other) override;

  static void describe(TypeBuilder<ballTableDestroyTrigger>&) {}
};

}  // namespace varnok
