// The step of the physics world and its bookkeeping of components. Every walk over bodies
// follows creation order, and Bullet is stepped exactly once per fixed step, so the same scene
// and the same inputs give the same results bit for bit.
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/CollisionSetup.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace varnok {

namespace {
// Surfaces combine by their average, the default of common engines (Bullet multiplies).
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

}  // namespace

bool isDeparting(const GameObject& object) {
  if (!object.activeInHierarchy()) return true;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().isPendingDestroy()) return true;
  return false;
}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), fixedStep_(static_cast<float>(world.fixedDeltaTime())) {
  gCalculateCombinedFrictionCallback = &averageFriction;
  gCalculateCombinedRestitutionCallback = &averageRestitution;
  configuration_ = sharedCollisionConfiguration();
  startBullet({0, -9.81f, 0});
  collidersByPairId_.push_back(nullptr);  // pair id 0 is nobody
}

// Bullet keeps caches across steps (contact manifolds, broadphase pairs, the solver's seed), so
// an emptied world starts again from new: the next scene then plays exactly as it would first.
void PhysicsWorld::startBullet(Vec3 gravity) {
  dynamics_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                        solver_.get(), configuration_.get());
  dynamics_->setGravity(toBullet(gravity));
}

PhysicsWorld::~PhysicsWorld() {
  // The world destroys its objects before its systems; anything still here is let go cleanly.
  for (auto& [serial, body] : rigidbodies_) {
    body->physics_ = nullptr;
    body->body_ = nullptr;
  }
  for (auto& [serial, collider] : colliders_) {
    collider->physics_ = nullptr;
    collider->ownBody_ = nullptr;
    collider->partOf_ = nullptr;
  }
  for (auto& body : bodies_) removeFromWorld(*body);
  bodies_.clear();
}

Vec3 PhysicsWorld::gravity() const { return fromBullet(dynamics_->getGravity()); }

void PhysicsWorld::setGravity(Vec3 gravity) {
  dynamics_->setGravity(toBullet(gravity));
  for (auto& body : bodies_)
    if (body->rigidbody) body->applied = {};  // bodies take the new gravity when settings apply
}

void PhysicsWorld::onPhysicsStep(World&, double dt) {
  float step = static_cast<float>(dt);
  if (!(step > 0)) return;
  if (step != fixedStep_) {
    fixedStep_ = step;
    for (auto& body : bodies_) body->applied = {};  // drag is matched to the step length
  }
  synchronise();
  for (auto& body : bodies_) {
    applyPendingForces(*body, step);
    recordVelocity(*body, step);
  }
  dynamics_->stepSimulation(step, 0, step);
  for (auto& body : bodies_) pullPose(*body);
  events_ = tracker_.update(*dispatcher_, step);  // callbacks may change the tracker
  dispatch(events_);
}

void PhysicsWorld::synchronise() {
  retireDeparting();
  if (structureChanged_) rebuildStructure();
  for (auto& body : bodies_) {
    if (body->rigidbody) applySettings(*body);
    pushPose(*body);
  }
}

// An object marked for destruction leaves the simulation at once, without leave callbacks,
// although the world frees it only at the end of the frame.
void PhysicsWorld::retireDeparting() {
  for (auto it = rigidbodies_.begin(); it != rigidbodies_.end();) {
    Rigidbody* body = (it++)->second;
    if (isDeparting(body->gameObject())) detach(*body);
  }
  for (auto it = colliders_.begin(); it != colliders_.end();) {
    Collider* collider = (it++)->second;
    if (isDeparting(collider->gameObject())) detach(*collider);
  }
}

// --- registration

void PhysicsWorld::attach(Rigidbody& rigidbody) {
  if (!rigidbodies_.emplace(rigidbody.serial(), &rigidbody).second) return;
  PhysicsBody& body = newBody();
  body.rigidbody = &rigidbody;
  body.object = &rigidbody.gameObject();
  body.emptyShape = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.emptyShape.get());
  body.bt = std::make_unique<btRigidBody>(info);
  body.bt->setUserPointer(&body);
  const Transform& t = body.object->transform();
  body.syncedPosition = t.position();
  body.syncedRotation = t.rotation();
  body.bt->setCenterOfMassTransform(toBullet(body.syncedPosition, body.syncedRotation));
  rigidbody.physics_ = this;
  rigidbody.body_ = &body;
  structureChanged_ = true;
}

void PhysicsWorld::detach(Rigidbody& rigidbody) {
  if (!rigidbodies_.erase(rigidbody.serial())) return;
  if (PhysicsBody* body = rigidbody.body_) {
    // Its colliders left the simulation with it: their pairs end without a leave.
    for (Collider* c : body->partColliders)
      if (c) forgetPairsOf(*c);
    destroyBody(body);
  }
  rigidbody.body_ = nullptr;
  structureChanged_ = true;
}

void PhysicsWorld::attach(Collider& collider) {
  if (!colliders_.emplace(collider.serial(), &collider).second) return;
  collider.physics_ = this;
  uint32_t id = collider.pairId_;
  if (id == 0 || id >= collidersByPairId_.size() || collidersByPairId_[id]) {
    id = static_cast<uint32_t>(collidersByPairId_.size());
    collidersByPairId_.push_back(nullptr);
  }
  collider.pairId_ = id;
  collidersByPairId_[id] = &collider;
  structureChanged_ = true;
}

void PhysicsWorld::detach(Collider& collider) {
  if (!colliders_.erase(collider.serial())) return;
  forgetPairsOf(collider);
  collidersByPairId_[collider.pairId_] = nullptr;
  if (collider.ownBody_) destroyBody(collider.ownBody_);
  if (PhysicsBody* carrier = collider.partOf_) {
    // The shapes stay until the carrier is rebuilt at the next step; contacts with them are
    // no longer reported.
    std::replace(carrier->partColliders.begin(), carrier->partColliders.end(), &collider,
                 static_cast<Collider*>(nullptr));
    collider.partOf_ = nullptr;
  }
  structureChanged_ = true;
}

void PhysicsWorld::forgetPairsOf(const Collider& collider) { tracker_.forget(collider.pairId_); }

std::vector<Rigidbody*> PhysicsWorld::rigidbodies() const {
  std::vector<Rigidbody*> list;
  for (const auto& body : bodies_)
    if (body->rigidbody) list.push_back(body->rigidbody);
  return list;
}

// --- one step

void PhysicsWorld::pushPose(PhysicsBody& body) {
  if (!body.inWorld) return;
  const Transform& t = body.object->transform();
  Vec3 position = t.position();
  Quat rotation = t.rotation();
  if (position == body.syncedPosition && rotation == body.syncedRotation) return;
  if (!isFinite(position) || !isFinite(rotation)) {
    debugLog("physics: " + body.object->name() +
             " was moved to an invalid pose; the body stays where it was");
    return;
  }
  body.syncedPosition = position;
  body.syncedRotation = rotation;
  btTransform pose = toBullet(position, rotation);
  btRigidBody& bt = *body.bt;
  if (body.isDynamic()) {
    bt.setCenterOfMassTransform(pose);  // a placement, not a motion: no velocity follows
    bt.activate(true);
  } else if (bt.isKinematicObject()) {
    bt.setWorldTransform(pose);  // Bullet turns the move into the body's velocity for the step
  } else {
    bt.setWorldTransform(pose);
    bt.setInterpolationWorldTransform(pose);
  }
  dynamics_->updateSingleAabb(&bt);
}

void PhysicsWorld::applyPendingForces(PhysicsBody& body, float dt) {
  if (body.pendingForces.empty()) return;
  if (!body.isDynamic() || !body.inWorld) {
    body.pendingForces.clear();  // kinematic bodies ignore forces
    return;
  }
  btRigidBody& bt = *body.bt;
  float mass = bt.getInvMass() > 0 ? 1 / bt.getInvMass() : 0;
  for (const PendingForce& f : body.pendingForces) {
    btVector3 amount = toBullet(f.amount);
    auto mode = static_cast<ForceMode>(f.mode);
    if (!f.torque) {
      if (mode == ForceMode::Force) bt.applyCentralForce(amount);
      else if (mode == ForceMode::Acceleration) bt.applyCentralForce(amount * mass);
      else if (mode == ForceMode::Impulse) bt.applyCentralImpulse(amount);
      else bt.setLinearVelocity(bt.getLinearVelocity() + amount);
    } else {
      // Torques turn into spin before the step, so the spin limit applies to them too.
      btVector3 spin = bt.getAngularVelocity();
      if (mode == ForceMode::Force) spin += bt.getInvInertiaTensorWorld() * amount * dt;
      else if (mode == ForceMode::Acceleration) spin += amount * dt;
      else if (mode == ForceMode::Impulse) spin += bt.getInvInertiaTensorWorld() * amount;
      else spin += amount;
      bt.setAngularVelocity(spin);
    }
  }
  body.pendingForces.clear();
  limitSpin(body);
  bt.activate(true);
}

void PhysicsWorld::limitSpin(PhysicsBody& body) {
  float limit = body.rigidbody->maxAngularVelocity;
  if (!(limit >= 0)) return;
  btVector3 spin = body.bt->getAngularVelocity();
  float length = spin.length();
  if (length > limit)
    body.bt->setAngularVelocity(length > 0 ? spin * (limit / length) : btVector3(0, 0, 0));
}

void PhysicsWorld::recordVelocity(PhysicsBody& body, float dt) {
  if (!body.inWorld || !body.rigidbody) return;
  btRigidBody& bt = *body.bt;
  if (body.isDynamic()) {
    body.velocityBeforeStep = bt.getLinearVelocity();
  } else {
    // What Bullet will derive for the kinematic move about to happen.
    body.velocityBeforeStep =
        (bt.getWorldTransform().getOrigin() - bt.getInterpolationWorldTransform().getOrigin()) / dt;
  }
}

void PhysicsWorld::pullPose(PhysicsBody& body) {
  if (!body.inWorld || !body.isDynamic()) return;
  bool asleep = body.bt->getActivationState() == ISLAND_SLEEPING;
  if (asleep && body.pulledAsleep) return;
  body.pulledAsleep = asleep;
  limitSpin(body);
  const btTransform& pose = body.bt->getWorldTransform();
  Transform& t = body.object->transform();
  t.setPosition(fromBullet(pose.getOrigin()));
  t.setRotation(fromBullet(pose.getRotation()));
  // Read back, so rounding in the parent's frame does not look like a move next step.
  body.syncedPosition = t.position();
  body.syncedRotation = t.rotation();
}

// --- queries

namespace {
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  std::vector<Collider*> found;

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                           int indexA, const btCollisionObjectWrapper* b, int,
                           int indexB) override {
    if (point.getDistance() > 0) return 0;
    bool probeFirst = a->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? b->getCollisionObject() : a->getCollisionObject();
    auto* body = static_cast<PhysicsBody*>(other->getUserPointer());
    if (body)
      if (Collider* c = body->colliderAt(probeFirst ? indexB : indexA)) found.push_back(c);
    return 0;
  }
};
}  // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                   bool includeTriggers) {
  if (!(radius >= 0) || !std::isfinite(radius) || !isFinite(center)) {
    debugLog("overlapSphere: radius " + std::to_string(radius) +
             " or its centre is not usable; nothing found");
    return {};
  }
  synchronise();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
  OverlapCollector collector;
  collector.probe = &probe;
  collector.m_collisionFilterGroup = filter::kQuery;
  collector.m_collisionFilterMask = filter::kDynamic | filter::kKinematic | filter::kStatic;
  if (includeTriggers)
    collector.m_collisionFilterMask |= filter::kLooseTrigger | filter::kCarriedTrigger;
  dynamics_->contactTest(&probe, collector);
  std::vector<Collider*>& found = collector.found;
  std::sort(found.begin(), found.end(),
            [](Collider* x, Collider* y) { return x->serial() < y->serial(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::erase_if(found, [](Collider* c) { return isDeparting(c->gameObject()); });
  return found;
}

}  // namespace varnok
