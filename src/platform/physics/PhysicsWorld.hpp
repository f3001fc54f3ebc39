// The world's physics: a Bullet world stepped once per fixed step, kept in step with the
// scene's transforms, reporting trigger overlaps and contacts to the components involved.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/ContactTracker.hpp"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace varnok {

class Collider;
class Rigidbody;
struct PhysicsBody;
struct AppliedSettings;

// True once the object, or a parent of it, is inactive or marked for destruction: such an
// object takes no further part in physics or its callbacks.
bool isDeparting(const GameObject& object);

// Made on first use by `world.system<PhysicsWorld>()`. One step: push the poses of moved
// kinematic and static objects, apply queued forces, step Bullet exactly once, write dynamic
// poses back to their transforms, then send trigger and contact callbacks in a stable order.
//
// An overlap of a trigger with a collider, where at least one of them has a rigidbody, gives
// an enter on its first step, a stay on every step it lasts (the first one too) and an exit on
// the step it is over; a collider that is destroyed or deactivated meanwhile gets none of them
// again. Both objects are told, the trigger's first, each with the other collider's object;
// a collider's rigidbody object is told as well when that is a parent.
class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void onPhysicsStep(World& world, double dt) override;

  Vec3 gravity() const;
  void setGravity(Vec3 gravity);

  // Colliders whose shapes reach into the sphere, ordered by creation.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, bool includeTriggers = true);
  // Rigidbodies in creation order (the order the simulation sees them in).
  std::vector<Rigidbody*> rigidbodies() const;

  // --- for the physics components
  void attach(Rigidbody& body);
  void detach(Rigidbody& body);
  void attach(Collider& collider);
  void detach(Collider& collider);
  void markChanged() { structureChanged_ = true; }
  // Gives a rigidbody's changed fields to Bullet now.
  void applySettings(Rigidbody& body);
  float fixedStep() const { return fixedStep_; }

 private:
  void startBullet(Vec3 gravity);
  void retireDeparting();
  void rebuildStructure();
  void assignCollider(Collider& collider, std::map<uint64_t, std::vector<Collider*>>& parts);
  void ensureOwnBody(Collider& collider, Rigidbody* carrier);
  void rebuildRigidbodyShape(PhysicsBody& body, const std::vector<Collider*>& parts);
  void installShape(PhysicsBody& body);
  PhysicsBody& newBody();
  void destroyBody(PhysicsBody* body);
  void addToWorld(PhysicsBody& body);
  void removeFromWorld(PhysicsBody& body);
  void applySettings(PhysicsBody& body);
  void configureMass(PhysicsBody& body, const AppliedSettings& want);
  void configureSweep(PhysicsBody& body, bool continuous);
  void synchronise();
  void pushPose(PhysicsBody& body);
  void applyPendingForces(PhysicsBody& body, float dt);
  void recordVelocity(PhysicsBody& body, float dt);
  void pullPose(PhysicsBody& body);
  void limitSpin(PhysicsBody& body);
  void dispatch(const std::vector<PhysicsEvent>& events);
  void deliverToSide(uint32_t side, uint32_t otherSide, const PhysicsEvent& event);
  void deliverTo(ObjectId recipient, ObjectId other, const char* hook,
                 const std::function<void(Component&, GameObject&)>& call);
  Collider* registeredCollider(uint32_t pairId) const;
  void forgetPairsOf(const Collider& collider);

  World& world_;
  std::shared_ptr<btDefaultCollisionConfiguration> configuration_;  // shared by all worlds
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // by serial
  std::map<uint64_t, Collider*> colliders_;           // by component serial
  std::vector<Collider*> collidersByPairId_;          // nullptr while inactive
  std::map<uint64_t, Rigidbody*> rigidbodies_;        // by component serial
  ContactTracker tracker_;
  std::vector<PhysicsEvent> events_;
  uint64_t nextBodySerial_ = 1;
  float fixedStep_;
  bool structureChanged_ = false;
};

}  // namespace varnok
