// Meshes from the very Bullet shapes a collider makes, so that what is drawn is what the ball
// hits: boxes, spheres, capsules, cylinders, hulls and triangle meshes, each where the body has it.
#include "platform/gfx/ColliderMesh.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "platform/gfx/ShapeMeshes.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ShapeParts.hpp"

namespace varnok {

namespace {

// Builds triangle meshes for renderers, either from the Bullet shapes of an object's first
// collider or from a primitive sized by the renderer. colliderMesh() lets the collider lay out its
// parts, and shapeMesh() and addShape() call each other to unfold compound shapes. rendererMesh()
// chooses the source, and rendererMeshKey() hashes values the mesh depends on, so that a caller
// can notice a change without building it. An input added to the building belongs in the key too,
// or a stale mesh would pass as current.
constexpr int kPartSectors = 16;  // pieces of compound colliders are many: keep them light
constexpr float kSmallest = 0.001f;

// Zero, negative, infinite and NaN sizes all become 0.001, so a primitive never gets a size
// without extent.
float positive(float v) { return std::isfinite(v) && v > kSmallest ? v : kSmallest; }

class TriangleCollector : public btTriangleCallback {
 public:
  explicit TriangleCollector(MeshData& out) : out_(out) {}
  void processTriangle(btVector3* t, int, int) override {
    out_.addFlatTriangle(fromBullet(t[0]), fromBullet(t[1]), fromBullet(t[2]));
  }

 private:
  MeshData& out_;
};

MeshData hullMesh(const btConvexHullShape& hullShape) {
  MeshData m;
  btShapeHull hull(&hullShape);
  // When Bullet cannot build the hull, the result is an empty mesh.
  if (!hull.buildHull(0)) return m;
  const btVector3* points = hull.getVertexPointer();
  const unsigned int* index = hull.getIndexPointer();
  // The mean of the vertices lies inside a convex hull, so the dot product below is negative just
  // for faces wound inward, and swapping two corners turns them.
  Vec3 middle;
  for (int i = 0; i < hull.numVertices(); ++i)
    middle += fromBullet(points[i]) / static_cast<float>(hull.numVertices());
  for (int i = 0; i + 2 < hull.numIndices(); i += 3) {
    Vec3 a = fromBullet(points[index[i]]), b = fromBullet(points[index[i + 1]]),
         c = fromBullet(points[index[i + 2]]);
    // Every face of a convex hull looks away from its middle.
    if (Vec3::dot(Vec3::cross(b - a, c - a), a - middle) < 0) std::swap(b, c);
    m.addFlatTriangle(a, b, c);
  }
  m.closed = true;
  return m;
}

void addShape(MeshData& out, const btCollisionShape& shape, const btTransform& at);

MeshData shapeMesh(const btCollisionShape& shape) {
  if (auto* box = dynamic_cast<const btBoxShape*>(&shape))
    return shapes::box(fromBullet(box->getHalfExtentsWithMargin()));
  if (auto* sphere = dynamic_cast<const btSphereShape*>(&shape)) {
    float r = sphere->getRadius();
    return shapes::ellipsoid({r, r, r});
  }
  // Bullet's half height covers only the straight part between the caps, so doubling it gives that
  // part's length.
  if (auto* capsule = dynamic_cast<const btCapsuleShape*>(&shape))
    return shapes::capsule(capsule->getUpAxis(), capsule->getRadius(), 2 * capsule->getHalfHeight(),
                           kPartSectors, 6);
  if (auto* cylinder = dynamic_cast<const btCylinderShape*>(&shape)) {
    int axis = cylinder->getUpAxis();
    btVector3 half = cylinder->getHalfExtentsWithMargin();
    // Picks a half extent across the axis, wrapping round: axis 1 reads component 2, and axis 2
    // reads component 0.
    float radius = half[(axis + 1) % 3];
    return shapes::cylinder(axis, radius, radius, 2 * half[axis], 32);
  }
  if (auto* hull = dynamic_cast<const btConvexHullShape*>(&shape)) return hullMesh(*hull);
  // A shape of none of the handled kinds leaves this mesh empty and adds nothing to the whole.
  MeshData m;
  if (auto* concave = dynamic_cast<const btConcaveShape*>(&shape)) {
    TriangleCollector collect(m);
    // Bullet hands over the triangles that touch the given box, so a huge one takes in the whole
    // shape.
    concave->processAllTriangles(&collect, btVector3(-1e30f, -1e30f, -1e30f),
                                 btVector3(1e30f, 1e30f, 1e30f));
  } else if (auto* compound = dynamic_cast<const btCompoundShape*>(&shape)) {
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      addShape(m, *compound->getChildShape(i), compound->getChildTransform(i));
  }
  return m;
}

void addShape(MeshData& out, const btCollisionShape& shape, const btTransform& at) {
  // Each level applies its own placement, so nested offsets add up: without rotation, a child at x
  // = 1 in a compound at x = 2 ends at x = 3.
  out.append(shapeMesh(shape), fromBullet(at.getRotation()), fromBullet(at.getOrigin()));
}

// The collider first on the object, as the mesh renderer's `collider` shape takes it.
const Collider* firstCollider(const GameObject& object) {
  for (const auto& c : object.components())
    if (auto* collider = dynamic_cast<const Collider*>(c.get())) return collider;
  return nullptr;
}

MeshData primitiveMesh(MeshRenderer::Mesh kind, Vec3 s) {
  using Mesh = MeshRenderer::Mesh;
  Vec3 half = s * 0.5f;
  switch (kind) {
    case Mesh::box: return shapes::box(half);
    case Mesh::sphere: return shapes::ellipsoid(half);
    case Mesh::cylinder: return shapes::cylinder(1, half.x, half.z, s.y, 32);
    case Mesh::capsule: {
      // The caps take 2 * r of the height. A size of (1, 3, 1) gives radius 0.5 and a straight
      // part of 2; (2, 1, 2) gives radius 1 and no straight part.
      float r = std::min(half.x, half.z);
      return shapes::capsule(1, r, std::max(s.y - 2 * r, 0.0f));
    }
    case Mesh::ring: {
      // The tube's radius comes off the outer one, so (2, 0.2, 2) gives a tube of 0.1 on a circle
      // of 0.9, reaching 1. The outer maximum keeps the circle from getting smaller than the tube.
      float tube = half.y;
      return shapes::torus(std::max(std::min(half.x, half.z) - tube, tube), tube, 48, 12);
    }
    case Mesh::plane: return shapes::plane(half.x, half.z);
    case Mesh::collider: break;
  }
  return {};
}

void mix(uint64_t& hash, const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) {
    // Each byte is folded in before the multiplication, so the order of the mixed values matters.
    hash ^= p[i];
    hash *= 1099511628211ull;
  }
}

template <class T>
void mixValue(uint64_t& hash, const T& value) {
  // Hashes the raw bytes, so T must have no padding, or equal values could give different keys.
  mix(hash, &value, sizeof value);
}

}  // namespace

MeshData colliderMesh(const Collider& collider) {
  // The signed scale moves the centre while the shapes get its absolute value: on a mirrored
  // object, centre x = 1 with scale -2 lands at -2, and the sizes stay positive.
  Vec3 scale = collider.transform().lossyScale();
  ShapeContext context{absolute(scale), collider.attachedRigidbody() != nullptr,
                       collider.gameObject().name()};
  ShapeParts parts;
  parts.beginCollider(toBullet(Vec3::scale(collider.center, scale), Quat{}), 0);
  collider.addShapes(parts, context);
  MeshData m;
  for (const ShapePart& part : parts.parts()) addShape(m, *part.shape, part.local);
  return m;  // closed unless a part is an open triangle mesh
}

MeshData rendererMesh(const MeshRenderer& renderer) {
  if (renderer.mesh == MeshRenderer::Mesh::collider) {
    const Collider* collider = firstCollider(renderer.gameObject());
    return collider ? colliderMesh(*collider) : MeshData{};
  }
  Vec3 scale = absolute(renderer.transform().lossyScale());
  // Scale goes into the vertices here, so whoever draws the mesh must not apply it again.
  Vec3 s = Vec3::scale(absolute(renderer.size), scale);
  s = {positive(s.x), positive(s.y), positive(s.z)};
  MeshData m;
  m.append(primitiveMesh(renderer.mesh, s), {},
           Vec3::scale(renderer.center, renderer.transform().lossyScale()));
  return m;
}

uint64_t rendererMeshKey(const MeshRenderer& renderer) {
  uint64_t hash = 14695981039346656037ull;
  mixValue(hash, renderer.mesh);
  Vec3 scale = renderer.transform().lossyScale();
  mixValue(hash, scale);
  // Size and centre count only for primitives; a collider brings its own, which are hashed below.
  if (renderer.mesh != MeshRenderer::Mesh::collider) {
    mixValue(hash, renderer.size);
    mixValue(hash, renderer.center);
    return hash;
  }
  const Collider* collider = firstCollider(renderer.gameObject());
  if (!collider) return hash;
  // The serial tells apart two colliders with equal fields, so replacing one changes the key.
  mixValue(hash, collider->serial());
  bool onBody = collider->attachedRigidbody() != nullptr;
  mixValue(hash, onBody);
  // Walks from the collider's own type up through its bases and hashes every described field as
  // text. A field left out of the type description does not change the key.
  for (const TypeInfo* type = collider->type(); type; type = type->base)
    for (const FieldInfo& field : type->fields) {
      std::string text = field.write(*collider).dump();
      mix(hash, text.data(), text.size());
    }
  return hash;
}

}  // namespace varnok
