// How components become Bullet bodies. A rigidbody is one body made of the colliders on its
// object and its children; any other collider is a body of its own, static or a trigger.
// Changes are gathered and rebuilt at the start of the next step, in creation order.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace varnok {

namespace {
constexpr float kSmallestMass = 0.001f;
// Below these speeds for two seconds a body sleeps, which also sets its velocity to exactly
// zero. Bullet's own thresholds would stop slowly rolling balls.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Common engines take drag x dt of the velocity away each step; Bullet keeps (1 - d)^dt.
// This is the Bullet value that matches at the fixed step.
float bulletDamping(float drag, float dt) {
  if (!(drag > 0)) return 0;
  float kept = 1 - drag * dt;
  if (kept <= 0) return 1;
  return 1 - std::pow(kept, 1 / dt);
}

ShapeContext contextFor(const Collider& collider, bool onRigidbody) {
  return {absolute(collider.transform().lossyScale()), onRigidbody, collider.gameObject().name()};
}

// Where a collider's frame (its object, moved by its scaled centre) sits in a body's frame.
btTransform colliderFrame(const Collider& collider, const GameObject& bodyObject) {
  const Transform& own = collider.transform();
  btVector3 centre = toBullet(Vec3::scale(collider.center, own.lossyScale()));
  if (&collider.gameObject() == &bodyObject)
    return btTransform(btQuaternion::getIdentity(), centre);
  const Transform& base = bodyObject.transform();
  Quat inverse = base.rotation().conjugate();
  Vec3 offset = inverse * (own.position() - base.position());
  Quat turn = (inverse * own.rotation()).normalized();
  return toBullet(offset, turn) * btTransform(btQuaternion::getIdentity(), centre);
}

float usableMass(const Rigidbody& rigidbody) {
  if (rigidbody.mass >= kSmallestMass && std::isfinite(rigidbody.mass)) return rigidbody.mass;
  debugLog("Rigidbody on " + rigidbody.gameObject().name() + ": mass " +
           std::to_string(rigidbody.mass) + " is not usable; using " +
           std::to_string(kSmallestMass));
  return kSmallestMass;
}
}  // namespace

PhysicsBody& PhysicsWorld::newBody() {
  bodies_.push_back(std::make_unique<PhysicsBody>());
  bodies_.back()->serial = nextBodySerial_++;
  return *bodies_.back();
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
  removeFromWorld(*body);
  for (Collider* c : body->partColliders)
    if (c && c->partOf_ == body) c->partOf_ = nullptr;
  if (body->collider && body->collider->ownBody_ == body) body->collider->ownBody_ = nullptr;
  if (body->rigidbody && body->rigidbody->body_ == body) body->rigidbody->body_ = nullptr;
  auto it = std::lower_bound(
      bodies_.begin(), bodies_.end(), body->serial,
      [](const std::unique_ptr<PhysicsBody>& b, uint64_t serial) { return b->serial < serial; });
  if (it != bodies_.end() && it->get() == body) bodies_.erase(it);
  if (bodies_.empty()) startBullet(gravity());
}

void PhysicsWorld::addToWorld(PhysicsBody& body) {
  if (body.inWorld) return;
  dynamics_->addRigidBody(body.bt.get(), body.group, body.mask);
  body.inWorld = true;
}

void PhysicsWorld::removeFromWorld(PhysicsBody& body) {
  if (!body.inWorld) return;
  dynamics_->removeRigidBody(body.bt.get());
  body.inWorld = false;
}

// --- structure

void PhysicsWorld::rebuildStructure() {
  structureChanged_ = false;
  std::map<uint64_t, std::vector<Collider*>> parts;  // by rigidbody serial
  for (auto& [serial, collider] : colliders_) assignCollider(*collider, parts);
  for (auto& [serial, rigidbody] : rigidbodies_)
    if (rigidbody->body_) rebuildRigidbodyShape(*rigidbody->body_, parts[serial]);
}

void PhysicsWorld::assignCollider(Collider& collider,
                                  std::map<uint64_t, std::vector<Collider*>>& parts) {
  Rigidbody* carrier = collider.attachedRigidbody();
  if (carrier && !rigidbodies_.count(carrier->serial())) carrier = nullptr;
  if (collider.isTrigger || !carrier) {
    ensureOwnBody(collider, carrier);
    return;
  }
  if (collider.ownBody_) destroyBody(collider.ownBody_);
  parts[carrier->serial()].push_back(&collider);
}

void PhysicsWorld::ensureOwnBody(Collider& collider, Rigidbody* carrier) {
  int group = !collider.isTrigger ? filter::kStatic
                                  : (carrier ? filter::kCarriedTrigger : filter::kLooseTrigger);
  std::vector<uint64_t> signature{collider.shapeVersion_, static_cast<uint64_t>(group),
                                  carrier ? carrier->serial() : 0};
  if (collider.ownBody_ && collider.ownBody_->signature == signature) return;
  if (collider.ownBody_) destroyBody(collider.ownBody_);

  PhysicsBody& body = newBody();
  body.collider = &collider;
  body.object = &collider.gameObject();
  if (carrier) body.carrierObject = carrier->gameObject().id();
  body.group = group;
  body.mask = group == filter::kStatic           ? filter::kStaticMask
              : group == filter::kCarriedTrigger ? filter::kCarriedTriggerMask
                                                 : filter::kLooseTriggerMask;
  body.signature = std::move(signature);
  body.partColliders = {&collider};
  body.shapes.beginCollider(colliderFrame(collider, collider.gameObject()), 0);
  collider.addShapes(body.shapes, contextFor(collider, false));
  collider.ownBody_ = &body;
  if (body.shapes.empty()) return;  // nothing to collide with; a debug line said why

  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
  body.bt = std::make_unique<btRigidBody>(info);
  body.bt->setUserPointer(&body);
  installShape(body);
  int flags = body.bt->getCollisionFlags();
  if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (group == filter::kCarriedTrigger) {
    // Follows its rigidbody as a kinematic object, awake, so that it meets static things too.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    body.bt->forceActivationState(DISABLE_DEACTIVATION);
  }
  body.bt->setCollisionFlags(flags);
  body.bt->setFriction(collider.friction);
  body.bt->setRestitution(collider.bounciness);
  const Transform& t = body.object->transform();
  body.syncedPosition = t.position();
  body.syncedRotation = t.rotation();
  body.bt->setCenterOfMassTransform(toBullet(body.syncedPosition, body.syncedRotation));
  addToWorld(body);
}

void PhysicsWorld::rebuildRigidbodyShape(PhysicsBody& body, const std::vector<Collider*>& parts) {
  std::vector<uint64_t> signature;
  for (const Collider* c : parts) {
    signature.push_back(c->serial());
    signature.push_back(c->shapeVersion_);
  }
  if (body.inWorld && signature == body.signature) return;
  removeFromWorld(body);
  for (Collider* c : body.partColliders)
    if (c && c->partOf_ == &body) c->partOf_ = nullptr;
  body.shapes.clear();
  body.partColliders = parts;
  for (size_t i = 0; i < parts.size(); ++i) {
    Collider& c = *parts[i];
    body.shapes.beginCollider(colliderFrame(c, *body.object), i);
    c.addShapes(body.shapes, contextFor(c, true));
    c.partOf_ = &body;
  }
  installShape(body);
  body.signature = std::move(signature);
  body.applied = {};  // mass and inertia follow the new shape
  applySettings(body);
}

// One shape in the body's own frame is used as it is; anything else becomes a compound.
void PhysicsWorld::installShape(PhysicsBody& body) {
  const auto& parts = body.shapes.parts();
  body.compound = false;
  if (parts.empty()) {
    body.bt->setCollisionShape(body.emptyShape.get());
  } else if (parts.size() == 1 && parts[0].local == btTransform::getIdentity()) {
    body.bt->setCollisionShape(parts[0].shape);
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (const ShapePart& part : parts) compound->addChildShape(part.local, part.shape);
    body.bt->setCollisionShape(body.shapes.own(std::move(compound)));
    body.compound = true;
  }
}

// --- rigidbody settings

void PhysicsWorld::applySettings(Rigidbody& rigidbody) {
  if (rigidbody.body_ && !structureChanged_) applySettings(*rigidbody.body_);
}

void PhysicsWorld::applySettings(PhysicsBody& body) {
  const Rigidbody& rb = *body.rigidbody;
  AppliedSettings want{rb.mass,       rb.drag,        rb.angularDrag,
                       rb.useGravity, rb.isKinematic, rb.continuousCollision};
  if (body.inWorld && want == body.applied) return;
  bool kinematicChanged = want.isKinematic != body.applied.isKinematic;
  removeFromWorld(body);
  configureMass(body, want);
  btRigidBody& bt = *body.bt;
  bt.setDamping(bulletDamping(want.drag, fixedStep_), bulletDamping(want.angularDrag, fixedStep_));
  bt.setSleepingThresholds(kSleepLinear, kSleepAngular);
  configureSweep(body, want.continuousCollision);
  if (Collider* first = body.colliderAt(0)) {
    bt.setFriction(first->friction);
    bt.setRestitution(first->bounciness);
  }
  if (kinematicChanged) {
    // A body that changes kind starts still, with nothing left over from its former motion.
    bt.setLinearVelocity(btVector3(0, 0, 0));
    bt.setAngularVelocity(btVector3(0, 0, 0));
    bt.clearForces();
    bt.setInterpolationWorldTransform(bt.getWorldTransform());
  }
  body.applied = want;
  addToWorld(body);
}

// Bullet keeps gravity, mass and the static or kinematic kind from when a body was added:
// they are changed only while the body is out of the world.
void PhysicsWorld::configureMass(PhysicsBody& body, const AppliedSettings& want) {
  btRigidBody& bt = *body.bt;
  int flags = bt.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (want.isKinematic) {
    bt.setMassProps(0, btVector3(0, 0, 0));
    bt.setCollisionFlags(
        flags | btCollisionObject::CF_KINEMATIC_OBJECT);  // after setMassProps marks it static
    bt.forceActivationState(DISABLE_DEACTIVATION);
    body.group = filter::kKinematic;
    body.mask = filter::kKinematicMask;
  } else {
    float mass = usableMass(*body.rigidbody);
    btVector3 inertia(0.1f * mass, 0.1f * mass,
                      0.1f * mass);  // a 0.5 m ball, for a body without colliders
    if (!body.shapes.empty()) bt.getCollisionShape()->calculateLocalInertia(mass, inertia);
    bt.setCollisionFlags(flags);
    bt.setMassProps(mass, inertia);
    bt.forceActivationState(ACTIVE_TAG);
    bt.setDeactivationTime(0);
    body.group = filter::kDynamic;
    body.mask = filter::kDynamicMask;
  }
  if (body.shapes.empty()) body.mask = 0;
  bt.updateInertiaTensor();
  bool falls = want.useGravity && !want.isKinematic;
  bt.setFlags(falls ? bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                    : bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bt.setGravity(falls ? dynamics_->getGravity() : btVector3(0, 0, 0));
}

// Swept tests stop a small fast body from passing through thin walls between two steps.
// Bullet sweeps only single convex shapes.
void PhysicsWorld::configureSweep(PhysicsBody& body, bool continuous) {
  btRigidBody& bt = *body.bt;
  btCollisionShape* shape = bt.getCollisionShape();
  if (!continuous || body.compound || body.shapes.empty() || !shape->isConvex()) {
    bt.setCcdMotionThreshold(0);
    bt.setCcdSweptSphereRadius(0);
    return;
  }
  btVector3 low, high;
  shape->getAabb(btTransform::getIdentity(), low, high);
  btVector3 extent = high - low;
  float inner = 0.5f * std::min({extent.x(), extent.y(), extent.z()});
  bt.setCcdMotionThreshold(inner);
  bt.setCcdSweptSphereRadius(inner * 0.9f);
}

}  // namespace varnok
