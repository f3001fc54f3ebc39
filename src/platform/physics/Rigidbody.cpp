// Rigidbody operations on its Bullet body. Forces wait in a queue for the next step, so that
// they act on the body as the step finds it, after kinematic changes and placements.
#include "platform/physics/Rigidbody.hpp"

#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace varnok {

// Carries a rigidbody component's requests to its Bullet body by four routes. Velocity, wake and
// sleep calls act on that body at once, while forces collect in its pendingForces. The setters
// store a field and let PhysicsWorld::applySettings pass it on, and moves only write the
// transform. While there is no body, velocities read as zero and both forces and new velocities
// are dropped, not kept for later.
void Rigidbody::describe(TypeBuilder<Rigidbody>& type) {
  type.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("continuousCollision", &Rigidbody::continuousCollision)
      .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .method("setKinematic", &Rigidbody::setKinematic)
      .method("setUseGravity", &Rigidbody::setUseGravity)
      .method("setMass", &Rigidbody::setMass)
      .method("wakeUp", &Rigidbody::wakeUp)
      .method("sleep", &Rigidbody::sleep);
}

void Rigidbody::OnEnable() {
  physics_ = &world().system<PhysicsWorld>();
  physics_->attach(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->detach(*this);
}

Vec3 Rigidbody::velocity() const {
  return body_ ? fromBullet(body_->bt->getLinearVelocity()) : Vec3{};
}

void Rigidbody::setVelocity(Vec3 velocity) {
  if (!body_ || !isFinite(velocity)) return;
  body_->bt->setLinearVelocity(toBullet(velocity));
  // Bullet does not move a sleeping body, so without this the new velocity would wait until
  // something else woke it.
  if (!isKinematic) body_->bt->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return body_ ? fromBullet(body_->bt->getAngularVelocity()) : Vec3{};
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
  if (!body_ || !isFinite(velocity)) return;
  body_->bt->setAngularVelocity(toBullet(velocity));
  if (!isKinematic) body_->bt->activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) { queue(force, mode, false); }
void Rigidbody::addTorque(Vec3 torque, ForceMode mode) { queue(torque, mode, true); }

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!body_) return;
  Vec3 position = transform().position();
  float strength = force;
  if (radius > 0) {
    float distance = Vec3::distance(position, center);
    // Written as a negation so that a distance that is not a number also ends here.
    if (!(distance < radius)) return;
    // With force 100 and radius 4, a body 1 away gets 100 * (1 - 1/4) = 75.
    strength = force * (1 - distance / radius);
  }
  // Lowering the centre changes only the direction, as the strength above used the real distance.
  // A body 1 to the side with a modifier of 1 is pushed up as much as outwards.
  Vec3 from = center - Vec3{0, std::isfinite(upwardsModifier) ? upwardsModifier : 0, 0};
  Vec3 direction = (position - from).normalized();
  if (direction == Vec3{}) direction = {0, 1, 0};  // at the very centre: straight up
  queue(direction * strength, mode, false);
}

void Rigidbody::queue(Vec3 amount, ForceMode mode, bool torque) {
  if (!body_) return;
  if (!isFinite(amount)) {
    debugLog("Rigidbody on " + gameObject().name() + ": a force that is not a number was ignored");
    return;
  }
  body_->pendingForces.push_back({amount, static_cast<int>(mode), torque});
}

void Rigidbody::setKinematic(bool kinematic) {
  isKinematic = kinematic;
  // A change of kind zeroes the body's velocities, so a velocity meant to last must be set after
  // this call.
  if (physics_) physics_->applySettings(*this);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity = use;
  if (physics_) physics_->applySettings(*this);
}

void Rigidbody::setMass(float value) {
  // The field keeps even an unusable value: with 0 here, a dynamic body is given 0.001 in Bullet.
  mass = value;
  if (physics_) physics_->applySettings(*this);
}

void Rigidbody::movePosition(Vec3 position) { transform().setPosition(position); }
void Rigidbody::moveRotation(Quat rotation) { transform().setRotation(rotation); }

bool Rigidbody::isSleeping() const {
  return body_ && body_->inWorld && body_->bt->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
  if (body_ && !isKinematic) body_->bt->activate(true);
}

void Rigidbody::sleep() {
  if (!body_ || isKinematic || !body_->inWorld) return;
  // Cleared first, or the body would report its old speed while asleep and resume it on waking.
  body_->bt->setLinearVelocity(btVector3(0, 0, 0));
  body_->bt->setAngularVelocity(btVector3(0, 0, 0));
  body_->bt->setActivationState(ISLAND_SLEEPING);
}

}  // namespace varnok
