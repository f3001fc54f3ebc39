// A basket good for one hit in the whole game: the first object in counts and goes a second
// later with the basket; everything after is left alone.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class oneBasketHideTrigger : public Component {
 public:
  static constexpr double kRemovalDelay = 1.0;

  ObjectRef basket;
  bool isScored = false;

  void OnTriggerEnter(GameObject& other) override;

  static void describe(TypeBuilder<oneBasketHideTrigger>& t);
};

}  // namespace varnok
