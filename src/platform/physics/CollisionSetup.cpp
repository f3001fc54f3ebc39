// Bullet's default configuration threads free lists through 4,096 entries of each pool when it
// is made (4.4 MB, every page touched); ours holds 1.1 MB and is made once per process: a scene
// change that empties the last world keeps it for the next.
#include "platform/physics/CollisionSetup.hpp"

#include <btBulletDynamicsCommon.h>

namespace varnok {

std::shared_ptr<btDefaultCollisionConfiguration> sharedCollisionConfiguration() {
  static const std::shared_ptr<btDefaultCollisionConfiguration> shared = [] {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPairAlgorithmPool;
    return std::make_shared<btDefaultCollisionConfiguration>(info);
  }();
  return shared;
}

}  // namespace varnok
