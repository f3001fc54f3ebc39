// Delivery of trigger and contact callbacks to the components of both objects of a pair.
// Each call is preceded by a fresh look-up, so a callback may destroy, deactivate or load
// anything: later calls that would reach something gone are simply not made.
#include <functional>

#include "platform/engine/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace varnok {

namespace {
using Call = std::function<void(Component&, GameObject& other)>;

const char* hookName(PhysicsEvent::Kind kind) {
  switch (kind) {
    case PhysicsEvent::Kind::TriggerEnter: return "OnTriggerEnter";
    case PhysicsEvent::Kind::TriggerStay: return "OnTriggerStay";
    case PhysicsEvent::Kind::TriggerExit: return "OnTriggerExit";
    case PhysicsEvent::Kind::ContactEnter: return "OnCollisionEnter";
  }
  return "a physics callback";
}

Call callFor(const PhysicsEvent& e) {
  switch (e.kind) {
    case PhysicsEvent::Kind::TriggerEnter:
      return [](Component& c, GameObject& o) { c.OnTriggerEnter(o); };
    case PhysicsEvent::Kind::TriggerStay:
      return [](Component& c, GameObject& o) { c.OnTriggerStay(o); };
    case PhysicsEvent::Kind::TriggerExit:
      return [](Component& c, GameObject& o) { c.OnTriggerExit(o); };
    case PhysicsEvent::Kind::ContactEnter: break;
  }
  Vec3 point = e.point;
  float speed = e.relativeSpeed;
  return [point, speed](Component& c, GameObject& o) {
    c.OnCollisionEnter(Collision{&o, speed, point});
  };
}
}  // namespace

Collider* PhysicsWorld::registeredCollider(uint32_t pairId) const {
  return pairId < collidersByPairId_.size() ? collidersByPairId_[pairId] : nullptr;
}

// The collider's own object hears of it, and so does its rigidbody's object when that is a parent.
void PhysicsWorld::deliverToSide(uint32_t side, uint32_t otherSide, const PhysicsEvent& e) {
  Collider* self = registeredCollider(side);
  Collider* other = registeredCollider(otherSide);
  if (!self || !other) return;
  ObjectId otherObject = other->gameObject().id();
  ObjectId own = self->gameObject().id();
  Rigidbody* carrier = self->attachedRigidbody();
  ObjectId carrierObject = carrier ? carrier->gameObject().id() : ObjectId{};
  Call call = callFor(e);
  deliverTo(own, otherObject, hookName(e.kind), call);
  if (carrierObject.isSet() && carrierObject != own && registeredCollider(side) &&
      registeredCollider(otherSide))
    deliverTo(carrierObject, otherObject, hookName(e.kind), call);
}

void PhysicsWorld::deliverTo(ObjectId recipient, ObjectId other, const char* hook,
                             const Call& call) {
  for (size_t i = 0;; ++i) {
    GameObject* target = world_.object(recipient);
    GameObject* otherObject = world_.object(other);
    if (!target || !otherObject || isDeparting(*target) || isDeparting(*otherObject)) return;
    if (i >= target->components().size()) return;
    Component* c = target->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    world_.guarded(*c, hook, [&] { call(*c, *otherObject); });
  }
}

// A trigger's own side is told first; the other side follows, as common engines do.
void PhysicsWorld::dispatch(const std::vector<PhysicsEvent>& events) {
  for (const PhysicsEvent& e : events) {
    Collider* first = registeredCollider(e.first);
    bool firstLeads = !first || first->isTrigger || e.kind == PhysicsEvent::Kind::ContactEnter;
    uint32_t lead = firstLeads ? e.first : e.second;
    uint32_t follow = firstLeads ? e.second : e.first;
    deliverToSide(lead, follow, e);
    deliverToSide(follow, lead, e);
  }
}

}  // namespace varnok
