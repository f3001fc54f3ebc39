// The base of every collider: placement, trigger flag and surface material, and the hooks
// that put its shapes into the physics world while it is active.
#pragma once

#include <cstdint>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class PhysicsWorld;
class Rigidbody;
class ShapeParts;
struct ShapeContext;
struct PhysicsBody;

// A collider joins the nearest active Rigidbody on its object or a parent; without one it is
// static and moves only with its transform. A trigger never collides: it reports overlaps.
class Collider : public Component {
 public:
  Vec3 center;  // offset of the shape in the object's frame, scaled with the object
  bool isTrigger = false;
  float friction = 0.6f;
  float bounciness = 0;  // 0 keeps nothing of the impact speed, 1 keeps all of it

  static void describe(TypeBuilder<Collider>& type);

  void OnEnable() override;
  void OnDisable() override;

  // Rebuilds the shape at the next physics step, after fields were changed in play.
  // Scale, placement under a rigidbody and a new parent are also read again then; without
  // a refresh they keep what they were when the collider became active.
  void refresh();
  // The rigidbody that carries this collider, or nullptr when it is static.
  Rigidbody* attachedRigidbody() const;

  // Adds the shapes in the collider's own frame (centred on `center`), already scaled.
  virtual void addShapes(ShapeParts& out, const ShapeContext& context) const = 0;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  PhysicsWorld* physics_ = nullptr;
  uint32_t shapeVersion_ = 0;
  uint32_t pairId_ = 0;  // names the collider in contact pairs; given on first activation
  PhysicsBody* ownBody_ = nullptr;  // a static collider's or a trigger's own body
  PhysicsBody* partOf_ = nullptr;   // the rigidbody's body this collider is a part of
};

}  // namespace varnok
