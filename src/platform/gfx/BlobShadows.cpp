// A vertical ray from each loose object's middle against the triangles of everything else
// drawn, tested in each object's own frame after a cheap test against its bounds.
#include "platform/gfx/BlobShadows.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace varnok {

namespace {

// Drops one ray from the middle of each loose, sufficiently opaque item and turns the nearest hit
// into a shadow. blobShadows() tries every other item as a receiver, carrying the ray into that
// item's frame. rayMeetsMesh() first rules out meshes by their bounds, then keeps the closest
// triangle. Nothing is remembered between calls, and the work grows with casters times receivers.
struct Hit {
  float distance = 0;
  Vec3 normal;
};

bool rayMeetsBounds(Vec3 origin, Vec3 dir, const Bounds& b, float limit) {
  float near = 0, far = limit;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {dir.x, dir.y, dir.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z};
  const float hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int a = 0; a < 3; ++a) {
    // A ray almost parallel to this pair of faces stays between them or outside them all along, so
    // the division is skipped.
    if (std::fabs(d[a]) < 1e-8f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    // These are the distances at which the ray crosses the two faces. Going down from y = 5 to a
    // box from 0 to 1 gives 5 and 4, swapped to 4 and 5; the box is met while the ranges of all
    // axes overlap.
    float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return false;
  }
  return true;
}

// Distance along `dir` to the triangle, if the ray meets it.
std::optional<float> rayMeetsTriangle(Vec3 origin, Vec3 dir, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 e1 = b - a, e2 = c - a;
  Vec3 p = Vec3::cross(dir, e2);
  float det = Vec3::dot(e1, p);
  // A determinant near zero means a ray parallel to the triangle or a triangle without area. Its
  // sign is ignored, so both sides can be hit.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  float inv = 1 / det;
  Vec3 s = origin - a;
  float u = Vec3::dot(s, p) * inv;
  if (u < 0 || u > 1) return std::nullopt;
  Vec3 q = Vec3::cross(s, e1);
  float v = Vec3::dot(dir, q) * inv;
  if (v < 0 || u + v > 1) return std::nullopt;
  float t = Vec3::dot(e2, q) * inv;
  if (t <= 0) return std::nullopt;
  return t;
}

std::optional<Hit> rayMeetsMesh(Vec3 origin, Vec3 dir, const ShadowMesh& shape, float limit) {
  if (!rayMeetsBounds(origin, dir, shape.bounds, limit)) return std::nullopt;
  const MeshData& mesh = *shape.mesh;
  std::optional<Hit> best;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vec3 a = mesh.vertices[mesh.indices[i]].position;
    Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    auto t = rayMeetsTriangle(origin, dir, a, b, c);
    if (!t || *t > limit || (best && *t >= best->distance)) continue;
    Vec3 n = Vec3::cross(b - a, c - a).normalized();
    // The normal is turned against the ray, whatever the triangle's winding.
    if (Vec3::dot(n, dir) > 0) n = -n;
    best = Hit{*t, n};
  }
  return best;
}

}  // namespace

std::vector<BlobShadow> blobShadows(const SceneDrawList& scene,
                                    const std::function<ShadowMesh(const SceneItem&)>& meshOf) {
  std::vector<BlobShadow> out;
  const Vec3 down{0, -1, 0};
  for (const SceneItem& caster : scene.items) {
    if (!caster.loose || caster.color.a < 0.5f) continue;
    ShadowMesh own = meshOf(caster);
    if (!own.mesh || own.mesh->empty()) continue;
    const Bounds& b = own.bounds;
    Vec3 middle = caster.position + caster.rotation * ((b.min + b.max) * 0.5f);
    Vec3 extent = (b.max - b.min) * 0.5f;
    float radius = std::max(extent.x, extent.z);
    float limit = kShadowFadeHeight + extent.y * 2;
    std::optional<Hit> nearest;
    for (const SceneItem& receiver : scene.items) {
      if (&receiver == &caster || receiver.color.a < 0.5f) continue;
      ShadowMesh shape = meshOf(receiver);
      if (!shape.mesh || shape.mesh->empty()) continue;
      Quat toLocal = receiver.rotation.conjugate();
      // Rotating and shifting keep lengths, so distances found in different receivers' frames can
      // be compared directly.
      auto hit = rayMeetsMesh(toLocal * (middle - receiver.position), toLocal * down, shape, limit);
      if (hit && (!nearest || hit->distance < nearest->distance)) {
        nearest = hit;
        nearest->normal = receiver.rotation * hit->normal;
      }
    }
    if (!nearest) continue;
    // The ray starts at the middle, so half the height comes off. With a half height of 0.5 and a
    // hit at 4.5, height is 4, strength 0.3 and the radius grows by 1.58.
    float height = std::max(nearest->distance - extent.y, 0.0f);
    float strength = 0.6f * std::clamp(1 - height / kShadowFadeHeight, 0.0f, 1.0f);
    if (strength <= 0.01f) continue;
    out.push_back({middle + down * nearest->distance, nearest->normal,
                   radius * (1.1f + 0.12f * height), strength, height, caster.serial});
  }
  return out;
}

}  // namespace varnok
