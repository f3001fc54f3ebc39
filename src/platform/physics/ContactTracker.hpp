// Turns Bullet's contact manifolds after a step into the physics callbacks of that step:
// trigger enter, stay and exit, and contact enter, per pair of colliders, in a stable order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.hpp"

class btDispatcher;

namespace varnok {

struct PhysicsEvent {
  // Also the dispatch order within a step: leaves first, then arrivals, then stays.
  enum class Kind { TriggerExit, TriggerEnter, ContactEnter, TriggerStay };
  Kind kind = Kind::TriggerEnter;
  uint32_t first = 0, second = 0;  // collider pair ids, first < second
  Vec3 point;                      // contacts: where the colliders touch
  float relativeSpeed = 0;         // contacts: |v_first - v_second| before the step
};

class ContactTracker {
 public:
  // Reads the pairs touching after the step just taken and returns the step's events.
  // Pairs are ordered by collider pair id (given in activation order), never by address, so
  // runs repeat exactly.
  const std::vector<PhysicsEvent>& update(btDispatcher& dispatcher, float dt);
  // Drops every pair of the collider without an exit (it was destroyed or deactivated).
  void forget(uint32_t colliderId);
  void clear();
  size_t pairCount() const { return previous_.size(); }

 private:
  struct Touch {
    uint64_t pair;  // first id in the high half, second in the low half
    bool trigger;
    float distance;
    Vec3 point;
    float relativeSpeed;
  };
  struct Pair {
    uint64_t pair;
    bool trigger;
  };
  void collect(btDispatcher& dispatcher, float dt);
  void keepClosestPerPair();
  void compare();

  std::vector<Touch> current_;
  std::vector<Pair> previous_;
  std::vector<PhysicsEvent> events_, arrivals_, stays_;
};

}  // namespace varnok
