// A catcher like `bottomTrigger` that removes what falls in after one second instead of five.
// Everything else, counting included, is the base catcher's.
#pragma once

#include "platform/engine/TypeRegistry.hpp"
#include "targets/bottomTrigger.hpp"

namespace varnok {

class bottomTrigger1 : public bottomTrigger {
 public:
  static constexpr double kDestroyDelay = 1.0;

  static void describe(TypeBuilder<bottomTrigger1>&) {}

 protected:
  double destroyDelay() const override { return kDestroyDelay; }
};

}  // namespace varnok
