// Which collider a contact belongs to. Bullet names the compound child a point touched; a
// body of one collider answers with that collider whatever the index says.
#include "platform/physics/PhysicsBody.hpp"

namespace varnok {

Collider* PhysicsBody::colliderAt(int index) const {
  if (collider) return collider;
  const auto& parts = shapes.parts();
  if (parts.empty()) return nullptr;
  size_t part = compound && index >= 0 && static_cast<size_t>(index) < parts.size()
                    ? static_cast<size_t>(index)
                    : 0;
  size_t owner = parts[part].owner;
  return owner < partColliders.size() ? partColliders[owner] : nullptr;
}

}  // namespace varnok
