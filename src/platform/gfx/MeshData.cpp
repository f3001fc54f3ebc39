// Building and combining CPU meshes. Indices are 32-bit, so one mesh may hold any number of
// vertices that a scene is likely to need.
#include "platform/gfx/MeshData.hpp"

#include <algorithm>

namespace varnok {

void Bounds::add(Vec3 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

uint32_t MeshData::addVertex(Vec3 position, Vec3 normal) {
  vertices.push_back({position, normal});
  return static_cast<uint32_t>(vertices.size() - 1);
}

void MeshData::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void MeshData::addFlatTriangle(Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = Vec3::cross(b - a, c - a).normalized();
  addTriangle(addVertex(a, n), addVertex(b, n), addVertex(c, n));
}

void MeshData::append(const MeshData& other, Quat rotation, Vec3 offset) {
  closed = indices.empty() ? other.closed : closed && other.closed;
  auto base = static_cast<uint32_t>(vertices.size());
  for (const MeshVertex& v : other.vertices)
    vertices.push_back({rotation * v.position + offset, rotation * v.normal});
  for (uint32_t i : other.indices) indices.push_back(base + i);
}

Bounds MeshData::bounds() const {
  Bounds b;
  for (const MeshVertex& v : vertices) b.add(v.position);
  return b;
}

}  // namespace varnok
