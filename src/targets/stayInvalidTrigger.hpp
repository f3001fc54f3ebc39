// A zone where nothing may settle: whatever comes to rest in it is removed a second later and
// never counted.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class stayInvalidTrigger : public Component {
 public:
  static constexpr double kDestroyDelay = 1.0;

  void OnTriggerStay(GameObject& other) override;

  static void describe(TypeBuilder<stayInvalidTrigger>&) {}
};

}  // namespace varnok
