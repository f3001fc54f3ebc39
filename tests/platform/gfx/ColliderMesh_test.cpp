// What a mesh renderer draws: for `collider`, the very extent the physics gives each collider
// kind under scale and centre; for the other shapes, the solid filling its box; and the key that
// tells the renderer when a kept mesh is out of date.
#include "platform/gfx/ColliderMesh.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/GfxTypes.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CupCollider.hpp"
#include "platform/physics/CylinderCollider.hpp"
#include "platform/physics/HoleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/RingCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace varnok {
namespace {

// Compares the box around a mesh with the expected corners. An empty mesh ends this helper alone,
// and the caller goes on to its next case. The tolerance is a parameter because round shapes are
// built from flat faces and may fall slightly short of their true extent.
void expectBounds(const MeshData& mesh, Vec3 min, Vec3 max, float tolerance,
                  const std::string& what) {
  ASSERT_FALSE(mesh.empty()) << what;
  Bounds b = mesh.bounds();
  EXPECT_NEAR(b.min.x, min.x, tolerance) << what;
  EXPECT_NEAR(b.min.y, min.y, tolerance) << what;
  EXPECT_NEAR(b.min.z, min.z, tolerance) << what;
  EXPECT_NEAR(b.max.x, max.x, tolerance) << what;
  EXPECT_NEAR(b.max.y, max.y, tolerance) << what;
  EXPECT_NEAR(b.max.z, max.z, tolerance) << what;
}

class Meshes : public ::testing::Test {
 protected:
  Meshes() {
    registerPhysicsTypes();
    registerGfxTypes();
  }
  // The objects stay unrotated at the origin, so the expected bounds depend on scale, size and
  // centre alone.
  GameObject* object(Vec3 scale = {1, 1, 1}) {
    GameObject* o = world.createObject("Thing");
    o->transform().setLocalScale(scale);
    return o;
  }
  World world;
};

// Each case adds one collider through its function and then a MeshRenderer with its default shape,
// which draws the collider. The sphere shows why scale matters: its radius of 0.5 is multiplied by
// the largest axis, 3, and gives 1.5 in all directions.
TEST_F(Meshes, TheColliderShapeIsDrawnWhereThePhysicsPutsIt) {
  struct Case {
    std::string what;
    Vec3 scale;
    std::function<void(GameObject&)> add;
    Vec3 min, max;
    float tolerance;
  };
  const Case cases[] = {
      {"box, scaled on x, centre moved up",
       {2, 1, 1},
       [](GameObject& o) {
         // On x the size 1 is doubled by the scale, giving -1 to 1. On y the size 2 around the
         // centre 1 gives 0 to 2.
         auto* c = o.addComponent<BoxCollider>();
         c->size = {1, 2, 3};
         c->center = {0, 1, 0};
       },
       {-1, 0, -1.5f},
       {1, 2, 1.5f},
       1e-4f},
      {"sphere grows with the largest axis",
       {1, 3, 1},
       [](GameObject& o) { o.addComponent<SphereCollider>()->radius = 0.5f; },
       {-1.5f, -1.5f, -1.5f},
       {1.5f, 1.5f, 1.5f},
       1e-4f},
      {"capsule along x",
       {1, 1, 1},
       [](GameObject& o) {
         // The height includes the round caps: 2 along x reaches from -1 to 1, not 1.25 to each
         // side. Direction 0 is the x axis.
         auto* c = o.addComponent<CapsuleCollider>();
         c->radius = 0.25f;
         c->height = 2;
         c->direction = 0;
       },
       {-1, -0.25f, -0.25f},
       {1, 0.25f, 0.25f},
       1e-3f},
      {"cylinder along z",
       {1, 1, 1},
       [](GameObject& o) {
         auto* c = o.addComponent<CylinderCollider>();
         c->radius = 0.5f;
         c->height = 1;
         c->direction = 2;
       },
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f},
       1e-3f},
      {"ring, flat, the tube around the radius",
       {1, 1, 1},
       [](GameObject& o) {
         // The radius runs to the middle of the tube, so the outer edge lies at 0.45 + 0.03 = 0.48
         // and the ring is 0.03 thick to each side of its plane.
         auto* c = o.addComponent<RingCollider>();
         c->radius = 0.45f;
         c->tube = 0.03f;
       },
       {-0.48f, -0.03f, -0.48f},
       {0.48f, 0.03f, 0.48f},
       5e-3f},
      {"cup standing on its origin",
       {1, 2, 1},
       [](GameObject& o) {
         // The wall lies outside the radius: 0.5 + 0.05 = 0.55. The height 0.5 is doubled by the y
         // scale and measured up from the origin, giving 0 to 1.
         auto* c = o.addComponent<CupCollider>();
         c->radius = 0.5f;
         c->height = 0.5f;
         c->wall = 0.05f;
         c->segments = 32;
       },
       {-0.55f, 0, -0.55f},
       {0.55f, 1, 0.55f},
       0.01f},
      {"hole: plate top at the origin, pocket below",
       {1, 1, 1},
       [](GameObject& o) {
         // The plate gives the extent on x and z. The lowest point is the bottom of the pocket:
         // depth 0.3 and a wall of 0.05 under it make -0.35.
         auto* c = o.addComponent<HoleCollider>();
         c->radius = 0.2f;
         c->size = {2, 0.1f, 3};
         c->depth = 0.3f;
         c->wall = 0.05f;
       },
       {-1, -0.35f, -1.5f},
       {1, 0, 1.5f},
       1e-3f},
      {"triangle mesh as given, scaled",
       {2, 2, 2},
       [](GameObject& o) {
         auto* c = o.addComponent<MeshCollider>();
         c->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0.5f, 0}};
         c->triangles = {0, 1, 2, 0, 2, 3};
       },
       {0, 0, 0},
       {2, 1, 2},
       1e-4f},
  };
  for (const Case& c : cases) {
    GameObject* o = object(c.scale);
    c.add(*o);
    expectBounds(rendererMesh(*o->addComponent<MeshRenderer>()), c.min, c.max, c.tolerance, c.what);
  }
}

// Here size is the full extent, not half of it, and the object's scale applies to it: the plane's
// 6 on z at scale 0.5 is 3, so -1.5 to 1.5. The plane has no thickness, whatever its size on y.
TEST_F(Meshes, OtherShapesFillTheirBoxScaledWithTheObject) {
  using Mesh = MeshRenderer::Mesh;
  struct Case {
    Mesh mesh;
    Vec3 size, center, scale;
    Vec3 min, max;
  };
  const Case cases[] = {
      {Mesh::box, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
      {Mesh::sphere, {1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {-1, -1, -1}, {1, 1, 1}},
      {Mesh::cylinder,
       {0.5f, 2, 0.5f},
       {0, 1, 0},
       {1, 1, 1},
       {-0.25f, 0, -0.25f},
       {0.25f, 2, 0.25f}},
      {Mesh::capsule, {0.4f, 2, 0.4f}, {0, 0, 0}, {1, 1, 1}, {-0.2f, -1, -0.2f}, {0.2f, 1, 0.2f}},
      {Mesh::ring,
       {0.9f, 0.06f, 0.9f},
       {0, 0, 0},
       {1, 1, 1},
       {-0.45f, -0.03f, -0.45f},
       {0.45f, 0.03f, 0.45f}},
      {Mesh::plane, {4, 1, 6}, {0, 0, 0}, {1, 1, 0.5f}, {-2, 0, -1.5f}, {2, 0, 1.5f}},
  };
  for (const Case& c : cases) {
    auto* r = object(c.scale)->addComponent<MeshRenderer>();
    r->mesh = c.mesh;
    r->size = c.size;
    r->center = c.center;
    // Uses the enum value as an index, so the list of names must follow the order of the enum.
    expectBounds(rendererMesh(*r), c.min, c.max, 2e-3f,
                 EnumNames<Mesh>::list()[static_cast<size_t>(c.mesh)].second);
  }
}

// Closed solids wind their triangles counter-clockwise seen from outside, so the renderer may
// skip the faces turned away from the camera.
TEST_F(Meshes, ClosedSolidsFaceOutwards) {
  using Mesh = MeshRenderer::Mesh;
  for (Mesh kind : {Mesh::box, Mesh::sphere, Mesh::cylinder, Mesh::capsule, Mesh::ring}) {
    auto* r = object()->addComponent<MeshRenderer>();
    r->mesh = kind;
    // Three different extents, so the check also covers shapes stretched unevenly.
    r->size = {1, 0.6f, 0.8f};
    MeshData m = rendererMesh(*r);
    const char* name = EnumNames<Mesh>::list()[static_cast<size_t>(kind)].second;
    EXPECT_TRUE(m.closed) << name;
    int inward = 0;
    // Takes three indices per triangle. The cross product of two edges gives the direction the
    // winding faces, and it must not point against the normal stored at the first corner.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const MeshVertex& a = m.vertices[m.indices[i]];
      Vec3 face = Vec3::cross(m.vertices[m.indices[i + 1]].position - a.position,
                              m.vertices[m.indices[i + 2]].position - a.position);
      // Triangles of almost no area are skipped, as their cross product has no usable direction.
      if (face.length() > 1e-9f && Vec3::dot(face, a.normal) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << name;
  }
  auto* plane = object()->addComponent<MeshRenderer>();
  plane->mesh = Mesh::plane;
  EXPECT_FALSE(rendererMesh(*plane).closed) << "a plane is seen from both sides";
}

// The default shape needs a collider on the same object; without one the result is an empty mesh,
// not an error.
TEST_F(Meshes, ColliderShapeWithoutAColliderDrawsNothing) {
  EXPECT_TRUE(rendererMesh(*object()->addComponent<MeshRenderer>()).empty());
}

TEST_F(Meshes, TheKeyChangesExactlyWhenTheMeshWould) {
  GameObject* o = object();
  auto* box = o->addComponent<BoxCollider>();
  auto* r = o->addComponent<MeshRenderer>();
  uint64_t first = rendererMeshKey(*r);
  // Asking twice without a change must give the same key, or a kept mesh would be rebuilt for
  // nothing.
  EXPECT_EQ(rendererMeshKey(*r), first);
  r->color = {1, 0, 0, 1};
  EXPECT_EQ(rendererMeshKey(*r), first) << "the colour is no part of the mesh";
  box->size = {2, 1, 1};
  // Becomes the new point of comparison: the changes below are measured against the resized box,
  // not against the first one.
  uint64_t resized = rendererMeshKey(*r);
  EXPECT_NE(resized, first);
  box->center = {0, 1, 0};
  EXPECT_NE(rendererMeshKey(*r), resized) << "the centre is a field of the collider's base";
  o->transform().setLocalScale({1, 2, 1});
  EXPECT_NE(rendererMeshKey(*r), resized);
}

}  // namespace
}  // namespace varnok
