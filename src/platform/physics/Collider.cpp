// Collider lifecycle: registration with the physics world and the shared fields.
// The physics world decides at its next step which body the collider belongs to.
#include "platform/physics/Collider.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace varnok {

void Collider::describe(TypeBuilder<Collider>& type) {
  type.field("center", &Collider::center)
      .field("isTrigger", &Collider::isTrigger)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness)
      .method("refresh", &Collider::refresh);
}

void Collider::OnEnable() {
  physics_ = &world().system<PhysicsWorld>();
  physics_->attach(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->detach(*this);
}

void Collider::refresh() {
  ++shapeVersion_;
  if (physics_) physics_->markChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent()) {
    auto* body = t->gameObject().getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

}  // namespace varnok
