// A step catcher like `bottomTriggerStep` that removes what enters after one second instead of
// four. Everything else, counting included, is the base catcher's.
#pragma once

#include "platform/engine/TypeRegistry.hpp"
#include "targets/bottomTriggerStep.hpp"

namespace varnok {

class bottomTriggerStep1 : public bottomTriggerStep {
 public:
  static constexpr double kDestroyDelay = 1.0;

  static void describe(TypeBuilder<bottomTriggerStep1>&) {}

 protected:
  double destroyDelay() const override { return kDestroyDelay; }
};

}  // namespace varnok
