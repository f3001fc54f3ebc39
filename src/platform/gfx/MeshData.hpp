// A triangle mesh on the CPU: positions and normals in the frame of the object that owns it,
// already scaled, plus the index list. The renderer uploads it once and draws it many times.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.hpp"

namespace varnok {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct Bounds {
  Vec3 min{1e30f, 1e30f, 1e30f};
  Vec3 max{-1e30f, -1e30f, -1e30f};
  bool empty() const { return min.x > max.x; }
  void add(Vec3 p);
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  // A closed solid, wound counter-clockwise seen from outside: its far side need not be drawn.
  bool closed = false;

  bool empty() const { return indices.empty(); }
  uint32_t addVertex(Vec3 position, Vec3 normal);
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  // A flat-shaded triangle with its own three vertices.
  void addFlatTriangle(Vec3 a, Vec3 b, Vec3 c);
  // Adds `other` turned by `rotation` and moved by `offset`; the whole is closed when every
  // part is.
  void append(const MeshData& other, Quat rotation = {}, Vec3 offset = {});
  Bounds bounds() const;
};

}  // namespace varnok
