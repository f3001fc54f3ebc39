// The Bullet shapes colliders are made of. Bullet culls compound children by their exact bounds
// and drops a child's contacts the moment those bounds stop overlapping, so a body resting at
// zero distance would lose its support for a step now and then. These shapes report bounds
// padded by a hair; the shapes themselves, and so every contact point, stay exact.
#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

namespace varnok {

constexpr float kBoundsPadding = 0.005f;

std::unique_ptr<btCollisionShape> paddedBox(const btVector3& halfExtents);
std::unique_ptr<btCollisionShape> paddedSphere(float radius);
// Along x (0), y (1) or z (2); `between` is the distance of the two end centres.
std::unique_ptr<btCollisionShape> paddedCapsule(int axis, float radius, float between);
std::unique_ptr<btCollisionShape> paddedCylinder(int axis, const btVector3& halfExtents);
std::unique_ptr<btConvexHullShape> paddedHull();
// Static only; the mesh must outlive the shape.
std::unique_ptr<btCollisionShape> paddedTriangleMesh(btStridingMeshInterface* mesh);

}  // namespace varnok
