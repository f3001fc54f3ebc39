// One Bullet collision object and what the physics world remembers about it: who owns it,
// which collider each compound child came from, the pose last exchanged with the transform.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/physics/ShapeParts.hpp"

namespace varnok {

class Collider;
class GameObject;
class Rigidbody;

// Collision filter groups. Static things never meet static things, kinematic bodies meet
// only dynamic bodies and triggers, and triggers report only what a rigidbody takes part in.
namespace filter {
constexpr int kDynamic = 1 << 6;
constexpr int kKinematic = 1 << 7;
constexpr int kStatic = 1 << 8;
constexpr int kLooseTrigger = 1 << 9;     // a trigger without a rigidbody
constexpr int kCarriedTrigger = 1 << 10;  // a trigger carried by a rigidbody
constexpr int kQuery = 1 << 11;

constexpr int kDynamicMask =
    kDynamic | kKinematic | kStatic | kLooseTrigger | kCarriedTrigger | kQuery;
constexpr int kKinematicMask = kDynamic | kLooseTrigger | kCarriedTrigger | kQuery;
constexpr int kStaticMask = kDynamic | kCarriedTrigger | kQuery;
constexpr int kLooseTriggerMask = kDynamic | kKinematic | kCarriedTrigger | kQuery;
constexpr int kCarriedTriggerMask = kDynamicMask;
}  // namespace filter

// What a rigidbody's fields were when they were last given to Bullet.
struct AppliedSettings {
  float mass = -1, drag = -1, angularDrag = -1;
  bool useGravity = false, isKinematic = false, continuousCollision = false;
  bool operator==(const AppliedSettings&) const = default;
};

struct PendingForce {
  Vec3 amount;
  int mode = 0;  // ForceMode
  bool torque = false;
};

struct PhysicsBody {
  uint64_t serial = 0;             // creation order: the order of every walk over bodies
  Rigidbody* rigidbody = nullptr;  // set when a rigidbody owns the body
  Collider* collider = nullptr;    // set for a static collider's or a trigger's own body
  GameObject* object = nullptr;    // whose transform the body follows or drives
  ObjectId carrierObject;          // a carried trigger's rigidbody object
  ShapeParts shapes;
  std::unique_ptr<btCollisionShape> emptyShape;
  std::unique_ptr<btRigidBody> bt;       // declared last: freed before the shapes it uses
  std::vector<Collider*> partColliders;  // by ShapePart::owner; nullptr once a collider left
  std::vector<uint64_t> signature;       // collider serials and shape versions it was built from
  bool compound = false;
  bool inWorld = false;
  bool pulledAsleep = false;  // a sleeping body's pose was written back once: no need again
  int group = 0, mask = 0;
  Vec3 syncedPosition;
  Quat syncedRotation;
  btVector3 velocityBeforeStep{0, 0, 0};
  AppliedSettings applied;
  std::vector<PendingForce> pendingForces;

  bool isTrigger() const { return collider && group != filter::kStatic; }
  bool isDynamic() const { return group == filter::kDynamic; }
  // The collider a contact point on compound child `index` belongs to.
  Collider* colliderAt(int index) const;
};

}  // namespace varnok
