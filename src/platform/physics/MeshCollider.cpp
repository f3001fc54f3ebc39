// Triangle meshes become Bullet's bounding-volume tree shape (static only: Bullet cannot move
// concave shapes); hulls are for moving bodies. Bad indices are skipped with a debug line.
#include "platform/physics/MeshCollider.hpp"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/base/DebugLog.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PaddedShapes.hpp"
#include "platform/physics/ShapeParts.hpp"

namespace varnok {

namespace {
constexpr float kHullMargin = 0.01f;
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& type) {
  type.field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles)
      .field("convex", &MeshCollider::convex);
}

void MeshCollider::addShapes(ShapeParts& out, const ShapeContext& context) const {
  if (vertices.empty()) {
    debugLog("MeshCollider on " + context.ownerName + " has no vertices; it collides with nothing");
    return;
  }
  // A rigidbody forces the hull even when `convex` is false, because the triangle shape cannot
  // move.
  if (convex || context.onRigidbody) addHull(out, context);
  else addTriangles(out, context);
}

void MeshCollider::addHull(ShapeParts& out, const ShapeContext& context) const {
  auto hull = paddedHull();
  // Passing false puts off the bounds update for each point. The single recalcLocalAabb below does
  // it once, after setMargin, because the cached bounds include the margin.
  for (Vec3 v : vertices) hull->addPoint(toBullet(Vec3::scale(v, context.scale)), false);
  hull->setMargin(kHullMargin);  // Bullet rounds hulls outwards by the margin
  hull->recalcLocalAabb();
  out.add(std::move(hull));
}

void MeshCollider::addTriangles(ShapeParts& out, const ShapeContext& context) const {
  auto mesh = std::make_unique<btTriangleMesh>();
  int count = static_cast<int>(vertices.size());
  // Scale is baked into each corner here. The index is not checked, so call this only after the
  // range test in the loop.
  auto corner = [&](int index) {
    return toBullet(Vec3::scale(vertices[static_cast<size_t>(index)], context.scale));
  };
  size_t skipped = 0;
  // Writing `i + 2 < size` avoids unsigned wrap-around on an empty list. With 7 indices, i takes 0
  // and 3, and the last index is counted as loose.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // One bad index drops the whole triangle: with 4 vertices, (1, 2, 4) is skipped.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++skipped;
      continue;
    }
    mesh->addTriangle(corner(a), corner(b), corner(c));
  }
  if (skipped || triangles.size() % 3)
    debugLog("MeshCollider on " + context.ownerName + ": skipped " + std::to_string(skipped) +
             " triangle(s) with bad indices and " + std::to_string(triangles.size() % 3) +
             " loose index(es)");
  // Also reached when every triangle was skipped, so both messages can appear.
  if (mesh->getNumTriangles() == 0) {
    debugLog("MeshCollider on " + context.ownerName +
             " has no triangles; it collides with nothing");
    return;
  }
  // Build the shape before the move, which empties `mesh`. The triangle data itself stays at the
  // same address, so the shape's pointer remains valid.
  auto shape = paddedTriangleMesh(mesh.get());
  out.keep(std::move(mesh));
  out.add(std::move(shape));
}

}  // namespace varnok
