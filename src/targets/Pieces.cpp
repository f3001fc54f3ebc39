// Through the body's own setter, which takes the body out of the physics world and back so that
// a piece once held still feels gravity again.
#include "targets/Pieces.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace varnok::targets {

void releasePieces(const std::vector<ObjectRef>& pieces) {
  for (const ObjectRef& ref : pieces) {
    GameObject* piece = ref.get();
    if (!piece) continue;
    if (auto* body = piece->getComponent<Rigidbody>(); body && body->isKinematic)
      body->setKinematic(false);
  }
}

}  // namespace varnok::targets
