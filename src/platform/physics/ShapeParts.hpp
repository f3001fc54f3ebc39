// The Bullet shapes a collider is made of, placed in the frame of the body that carries them.
// Colliders add shapes in their own frame; the body decides where that frame sits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>
#include <LinearMath/btTransform.h>

#include "platform/engine/Math.hpp"

namespace varnok {

struct ShapePart {
  btCollisionShape* shape = nullptr;
  btTransform local;  // in the body's frame
  size_t owner = 0;   // which collider of the body added it
};

// What a collider needs to know to build its shapes.
struct ShapeContext {
  Vec3 scale{1, 1, 1};       // the collider object's lossy scale, absolute per axis
  bool onRigidbody = false;  // moving bodies cannot use concave meshes
  std::string ownerName;     // for debug lines about clamped values
};

class ShapeParts {
 public:
  ShapeParts() = default;
  ~ShapeParts() { clear(); }
  ShapeParts(const ShapeParts&) = delete;
  ShapeParts& operator=(const ShapeParts&) = delete;

  // Where the next collider's frame sits in the body's frame, and its index in the body.
  void beginCollider(const btTransform& frame, size_t owner);
  // A shape at `local` in the current collider's frame.
  void add(std::unique_ptr<btCollisionShape> shape, const btTransform& local);
  void add(std::unique_ptr<btCollisionShape> shape) {
    add(std::move(shape), btTransform::getIdentity());
  }
  // Mesh data that a shape refers to and that must live as long as it.
  void keep(std::unique_ptr<btStridingMeshInterface> mesh) { meshes_.push_back(std::move(mesh)); }
  // A compound or container shape that refers to the parts.
  btCollisionShape* own(std::unique_ptr<btCollisionShape> shape);

  const std::vector<ShapePart>& parts() const { return parts_; }
  bool empty() const { return parts_.empty(); }
  void clear();

 private:
  btTransform frame_ = btTransform::getIdentity();
  size_t owner_ = 0;
  std::vector<ShapePart> parts_;
  std::vector<std::unique_ptr<btStridingMeshInterface>> meshes_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
};

// A positive size for a shape: non-positive or invalid values are raised to a small minimum
// with one debug line naming the object, so a bad scene value never breaks the simulation.
float shapeSize(float value, const char* what, const ShapeContext& context);
float largestAxis(Vec3 scale);

}  // namespace varnok
