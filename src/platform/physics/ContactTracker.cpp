// Reading touching collider pairs out of the manifolds and comparing them with the last step.
// Bullet detects collisions at the start of a step, so the velocities saved before the step
// are the ones the bodies had when they met, before the solver answered the contact.
#include "platform/physics/ContactTracker.hpp"

#include <algorithm>
#include <tuple>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/engine/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsBody.hpp"

namespace varnok {

namespace {
// Shapes this close count as touching, like the contact offset of common engines.
constexpr float kContactOffset = 0.01f;

ObjectId carrierOf(const PhysicsBody& body) {
  return body.rigidbody ? body.object->id() : body.carrierObject;
}

// A trigger carried by a rigidbody does not report the body that carries it.
bool sameCarrier(const PhysicsBody& a, const PhysicsBody& b) {
  ObjectId ca = carrierOf(a);
  return ca.isSet() && ca == carrierOf(b);
}

// A point counts when the shapes touch, or when the bodies were closing fast enough to meet
// within the step: the solver has then already acted on it.
bool pointCounts(const btManifoldPoint& p, bool trigger, const btVector3& relativeVelocity,
                 float dt) {
  float distance = p.getDistance();
  if (distance <= kContactOffset) return true;
  if (trigger) return false;
  float closing = -relativeVelocity.dot(p.m_normalWorldOnB);
  return closing * dt >= distance;
}

template <class T>
auto pairKey(const T& t) {
  return std::tie(t.pair, t.trigger);
}
uint32_t firstOf(uint64_t pair) { return static_cast<uint32_t>(pair >> 32); }
uint32_t secondOf(uint64_t pair) { return static_cast<uint32_t>(pair); }
}  // namespace

const std::vector<PhysicsEvent>& ContactTracker::update(btDispatcher& dispatcher, float dt) {
  collect(dispatcher, dt);
  keepClosestPerPair();
  compare();
  return events_;
}

void ContactTracker::collect(btDispatcher& dispatcher, float dt) {
  current_.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    auto* a = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
    if (!a || !b) continue;
    bool trigger = a->isTrigger() || b->isTrigger();
    if (trigger && sameCarrier(*a, *b)) continue;
    btVector3 relative = a->velocityBeforeStep - b->velocityBeforeStep;
    // Between two single-collider bodies every point is the same pair: keep the closest only.
    bool onePair = !a->compound && !b->compound;
    size_t firstOfManifold = current_.size();
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (!pointCounts(p, trigger, relative, dt)) continue;
      if (onePair && current_.size() > firstOfManifold) {
        if (p.getDistance() < current_.back().distance) current_.pop_back();
        else continue;
      }
      const Collider* ca = a->colliderAt(p.m_index0);
      const Collider* cb = b->colliderAt(p.m_index1);
      if (!ca || !cb || ca == cb) continue;
      uint64_t ia = ca->pairId_, ib = cb->pairId_;
      uint64_t pair = ia < ib ? (ia << 32) | ib : (ib << 32) | ia;
      Vec3 point = fromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      current_.push_back({pair, trigger, p.getDistance(), point, relative.length()});
    }
  }
}

void ContactTracker::keepClosestPerPair() {
  std::sort(current_.begin(), current_.end(), [](const Touch& x, const Touch& y) {
    if (pairKey(x) != pairKey(y)) return pairKey(x) < pairKey(y);
    return x.distance < y.distance;
  });
  auto last = std::unique(current_.begin(), current_.end(),
                          [](const Touch& x, const Touch& y) { return pairKey(x) == pairKey(y); });
  current_.erase(last, current_.end());
}

void ContactTracker::compare() {
  events_.clear();
  arrivals_.clear();
  stays_.clear();
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    bool takePrevious = j == current_.size() ||
                        (i < previous_.size() && pairKey(previous_[i]) < pairKey(current_[j]));
    if (takePrevious) {
      const Pair& gone = previous_[i++];
      if (gone.trigger)
        events_.push_back(
            {PhysicsEvent::Kind::TriggerExit, firstOf(gone.pair), secondOf(gone.pair), {}, 0});
      continue;
    }
    const Touch& now = current_[j];
    bool known = i < previous_.size() && pairKey(previous_[i]) == pairKey(now);
    if (known) ++i;
    if (!known) {
      auto kind = now.trigger ? PhysicsEvent::Kind::TriggerEnter : PhysicsEvent::Kind::ContactEnter;
      arrivals_.push_back(
          {kind, firstOf(now.pair), secondOf(now.pair), now.point, now.relativeSpeed});
    }
    if (now.trigger)
      stays_.push_back(
          {PhysicsEvent::Kind::TriggerStay, firstOf(now.pair), secondOf(now.pair), {}, 0});
    ++j;
  }
  events_.insert(events_.end(), arrivals_.begin(), arrivals_.end());
  events_.insert(events_.end(), stays_.begin(), stays_.end());
  previous_.clear();
  for (const Touch& t : current_) previous_.push_back({t.pair, t.trigger});
}

void ContactTracker::forget(uint32_t colliderId) {
  std::erase_if(previous_, [&](const Pair& p) {
    return firstOf(p.pair) == colliderId || secondOf(p.pair) == colliderId;
  });
}

void ContactTracker::clear() {
  current_.clear();
  previous_.clear();
  events_.clear();
}

}  // namespace varnok
