// Shapes with padded bounds. Deriving from Bullet's shapes makes this file emit their inline
// virtual functions, and g++ 12 then reports a maybe-uninitialized value inside Bullet's own
// btBoxShape::getPlane; that header code is not ours, so the warning is silenced here only
// (clang has no such warning and would refuse the unknown name).
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "platform/physics/PaddedShapes.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace varnok {

namespace {
template <class Shape>
class Padded : public Shape {
 public:
  using Shape::Shape;
  void getAabb(const btTransform& t, btVector3& low, btVector3& high) const override {
    Shape::getAabb(t, low, high);
    low -= btVector3(kBoundsPadding, kBoundsPadding, kBoundsPadding);
    high += btVector3(kBoundsPadding, kBoundsPadding, kBoundsPadding);
  }
};
}  // namespace

std::unique_ptr<btCollisionShape> paddedBox(const btVector3& halfExtents) {
  return std::make_unique<Padded<btBoxShape>>(halfExtents);
}

std::unique_ptr<btCollisionShape> paddedSphere(float radius) {
  return std::make_unique<Padded<btSphereShape>>(radius);
}

std::unique_ptr<btCollisionShape> paddedCapsule(int axis, float radius, float between) {
  if (axis == 0) return std::make_unique<Padded<btCapsuleShapeX>>(radius, between);
  if (axis == 2) return std::make_unique<Padded<btCapsuleShapeZ>>(radius, between);
  return std::make_unique<Padded<btCapsuleShape>>(radius, between);
}

std::unique_ptr<btCollisionShape> paddedCylinder(int axis, const btVector3& halfExtents) {
  if (axis == 0) return std::make_unique<Padded<btCylinderShapeX>>(halfExtents);
  if (axis == 2) return std::make_unique<Padded<btCylinderShapeZ>>(halfExtents);
  return std::make_unique<Padded<btCylinderShape>>(halfExtents);
}

std::unique_ptr<btConvexHullShape> paddedHull() {
  return std::make_unique<Padded<btConvexHullShape>>();
}

std::unique_ptr<btCollisionShape> paddedTriangleMesh(btStridingMeshInterface* mesh) {
  return std::make_unique<Padded<btBvhTriangleMeshShape>>(mesh, true);
}

}  // namespace varnok
#pragma GCC diagnostic pop
