// Every physics component by its scene name. Colliders share the base `Collider`, registered
// first, so that each collider type reads center, isTrigger, friction and bounciness.
#include "platform/physics/PhysicsTypes.hpp"

#include "platform/engine/TypeRegistry.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CupCollider.hpp"
#include "platform/physics/CylinderCollider.hpp"
#include "platform/physics/GoalCollider.hpp"
#include "platform/physics/HoleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/RingCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace varnok {

void registerPhysicsTypes() {
  TypeRegistry& types = TypeRegistry::global();
  types.add<Rigidbody>("Rigidbody");
  types.add<Collider>("Collider");
  types.add<BoxCollider, Collider>("BoxCollider");
  types.add<SphereCollider, Collider>("SphereCollider");
  types.add<CapsuleCollider, Collider>("CapsuleCollider");
  types.add<CylinderCollider, Collider>("CylinderCollider");
  types.add<MeshCollider, Collider>("MeshCollider");
  types.add<RingCollider, Collider>("RingCollider");
  types.add<CupCollider, Collider>("CupCollider");
  types.add<HoleCollider, Collider>("HoleCollider");
  types.add<GoalCollider, Collider>("GoalCollider");
}

}  // namespace varnok
