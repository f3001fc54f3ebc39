// Physics queries for game code that holds only the world: which colliders are near a point.
// Each query brings bodies up to date with the scene before it looks.
#pragma once

#include <vector>

#include "platform/engine/Math.hpp"

namespace varnok {

class Collider;
class World;

namespace Physics {
// Colliders whose shapes reach into the sphere (triggers too), in creation order.
// A negative radius finds nothing; a radius of zero tests the point.
std::vector<Collider*> overlapSphere(World& world, Vec3 center, float radius,
                                     bool includeTriggers = true);
}  // namespace Physics

}  // namespace varnok
