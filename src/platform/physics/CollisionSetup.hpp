// Bullet's collision configuration (the algorithms for each pair of shapes and the pools that
// hold contact manifolds and pair algorithms), made once and shared by every physics world.
#pragma once

#include <memory>

class btDefaultCollisionConfiguration;

namespace varnok {

// Entries of each pool. The largest scene of the game needs about 330 manifolds and 330 pair
// algorithms at its busiest step (every solver line played through); a pool three times that
// leaves room for wilder play. Past a full pool Bullet takes further entries from the heap:
// the same results, only a little slower for those pairs.
constexpr int kContactManifoldPool = 1024;
constexpr int kPairAlgorithmPool = 1024;

// The configuration every physics world of this process shares; made when the first world
// needs it and kept to the end. The main thread's only: worlds are stepped there.
std::shared_ptr<btDefaultCollisionConfiguration> sharedCollisionConfiguration();

}  // namespace varnok
