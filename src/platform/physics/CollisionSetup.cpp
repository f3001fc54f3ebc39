// Bullet's default configuration threads free lists through 4,096 entries of each pool when it
// is made (4.4 MB, every page touched); ours holds 1.1 MB and is made once.
#include "platform/physics/CollisionSetup.hpp"

#include <btBulletDynamicsCommon.h>

namespace varnok {

std::shared_ptr<btDefaultCollisionConfiguration> sharedCollisionConfiguration() {
  static std::weak_ptr<btDefaultCollisionConfiguration> shared;
  if (auto alive = shared.lock()) return alive;
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kContactManifoldPool;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPairAlgorithmPool;
  auto made = std::make_shared<btDefaultCollisionConfiguration>(info);
  shared = made;
  return made;
}

}  // namespace varnok
