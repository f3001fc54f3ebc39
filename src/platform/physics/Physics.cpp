// Queries through the world's physics system. A world without physics has no colliders, so
// a query there finds nothing instead of creating an empty physics world.
#include "platform/physics/Physics.hpp"

#include "platform/engine/World.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace varnok::Physics {

std::vector<Collider*> overlapSphere(World& world, Vec3 center, float radius,
                                     bool includeTriggers) {
  PhysicsWorld* physics = world.findSystem<PhysicsWorld>();
  return physics ? physics->overlapSphere(center, radius, includeTriggers)
                 : std::vector<Collider*>{};
}

}  // namespace varnok::Physics
