// A collider from a triangle list: ramps, bowls and odd-shaped static scenery.
// On a rigidbody, or with `convex` set, the mesh is replaced by the hull around its vertices.
#pragma once

#include <vector>

#include "platform/physics/Collider.hpp"

namespace varnok {

class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  bool convex = false;

  static void describe(TypeBuilder<MeshCollider>& type);
  void addShapes(ShapeParts& out, const ShapeContext& context) const override;

 private:
  void addHull(ShapeParts& out, const ShapeContext& context) const;
  void addTriangles(ShapeParts& out, const ShapeContext& context) const;
};

}  // namespace varnok
