// The rule the capped baskets share: a new name counts once, and the hit that passes the cap
// takes the basket away a second later, together with the ball that made it.
#pragma once

#include "platform/engine/Handle.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class GameObject;

namespace targets {

inline constexpr double kBallInBasketDelay = 3.0;
inline constexpr double kBasketRemovalDelay = 1.0;

struct CappedBasket {
  NameList& scoredName;
  int& scored;
  int maxScored;
  const ObjectRef& basket;

  // Counts the name when `mayCount` and it is new, then removes the entering object: three
  // seconds later, or one second once the basket goes.
  void enter(GameObject& other, bool mayCount);
};

}  // namespace targets
}  // namespace varnok
