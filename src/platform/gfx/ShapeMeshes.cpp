// Solids as smooth-shaded triangle meshes, except the box whose faces keep their own normals.
// Curved solids are made upright along y and then turned onto the axis asked for.
#include "platform/gfx/ShapeMeshes.hpp"

#include <algorithm>
#include <cmath>

namespace varnok::shapes {

namespace {

// The point of the unit sphere at `theta` round the y axis and `step` of `steps` from the
// bottom pole up; the poles are exact, so no sliver triangle turns inside out there.
Vec3 onSphere(float theta, int step, int steps) {
  if (step <= 0) return {0, -1, 0};
  if (step >= steps) return {0, 1, 0};
  float phi = static_cast<float>(kPi) * static_cast<float>(step) / static_cast<float>(steps);
  return {std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
}

// A grid of (columns + 1) x (rows + 1) vertices made by `at`, joined into quads; with columns
// going round the y axis from x towards z and rows going up, its triangles face outwards.
template <class At>
void grid(MeshData& m, int columns, int rows, At at) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      MeshVertex v = at(c, r);
      m.addVertex(v.position, v.normal);
    }
  auto index = [&](int c, int r) { return base + static_cast<uint32_t>(r * (columns + 1) + c); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      m.addTriangle(index(c, r), index(c + 1, r + 1), index(c + 1, r));
      m.addTriangle(index(c, r), index(c, r + 1), index(c + 1, r + 1));
    }
}

// A flat disk at height y facing up (+1) or down (-1).
void disk(MeshData& m, float radiusX, float radiusZ, float y, float facing, int sectors) {
  uint32_t centre = m.addVertex({0, y, 0}, {0, facing, 0});
  auto first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < sectors; ++i) {
    float a = kTwoPi * static_cast<float>(i) / static_cast<float>(sectors);
    m.addVertex({radiusX * std::cos(a), y, radiusZ * std::sin(a)}, {0, facing, 0});
  }
  for (int i = 0; i < sectors; ++i) {
    uint32_t a = first + static_cast<uint32_t>(i);
    uint32_t b = first + static_cast<uint32_t>((i + 1) % sectors);
    if (facing > 0) m.addTriangle(centre, b, a);
    else m.addTriangle(centre, a, b);
  }
}

MeshData turned(MeshData upright, int axis) {
  upright.closed = true;
  if (axis == 1) return upright;
  MeshData out;
  out.append(upright, fromUpright(axis));
  return out;
}

}  // namespace

Quat fromUpright(int axis) {
  if (axis == 0) return Quat::angleAxis(-90, {0, 0, 1});
  if (axis == 2) return Quat::angleAxis(90, {1, 0, 0});
  return {};
}

MeshData box(Vec3 half) {
  MeshData m;
  // Each face: its normal and two axes spanning it.
  const Vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const auto& f : faces) {
    Vec3 n = f[0], u = f[1], v = f[2];
    auto corner = [&](float su, float sv) { return Vec3::scale(n + u * su + v * sv, half); };
    uint32_t a = m.addVertex(corner(-1, -1), n);
    uint32_t b = m.addVertex(corner(1, -1), n);
    uint32_t c = m.addVertex(corner(1, 1), n);
    uint32_t d = m.addVertex(corner(-1, 1), n);
    m.addTriangle(a, b, c);
    m.addTriangle(a, c, d);
  }
  m.closed = true;
  return m;
}

MeshData ellipsoid(Vec3 radii, int sectors, int stacks) {
  MeshData m;
  grid(m, sectors, stacks, [&](int c, int r) {
    Vec3 unit = onSphere(kTwoPi * static_cast<float>(c) / static_cast<float>(sectors), r, stacks);
    Vec3 normal{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z};
    return MeshVertex{Vec3::scale(unit, radii), normal.normalized()};
  });
  m.closed = true;
  return m;
}

MeshData cylinder(int axis, float radiusA, float radiusB, float length, int sectors) {
  MeshData m;
  float half = length * 0.5f;
  grid(m, sectors, 1, [&](int c, int r) {
    float a = kTwoPi * static_cast<float>(c) / static_cast<float>(sectors);
    Vec3 n{std::cos(a) / radiusA, 0, std::sin(a) / radiusB};
    return MeshVertex{{radiusA * std::cos(a), r ? half : -half, radiusB * std::sin(a)},
                      n.normalized()};
  });
  disk(m, radiusA, radiusB, half, 1, sectors);
  disk(m, radiusA, radiusB, -half, -1, sectors);
  return turned(m, axis);
}

MeshData capsule(int axis, float radius, float between, int sectors, int stacks) {
  MeshData m;
  float half = between * 0.5f;
  // Rows: the lower cap from the bottom pole up to its equator, then the upper cap; the row
  // from one equator to the other is the straight part.
  int rows = 2 * stacks + 1;
  grid(m, sectors, rows, [&](int c, int r) {
    bool upper = r > stacks;
    Vec3 unit = onSphere(kTwoPi * static_cast<float>(c) / static_cast<float>(sectors),
                         upper ? r - 1 : r, 2 * stacks);
    Vec3 p = unit * radius + Vec3{0, upper ? half : -half, 0};
    return MeshVertex{p, unit};
  });
  return turned(m, axis);
}

MeshData torus(float radius, float tube, int segments, int sides) {
  MeshData m;
  grid(m, segments, sides, [&](int c, int r) {
    float around = kTwoPi * static_cast<float>(c) / static_cast<float>(segments);
    float section = kTwoPi * static_cast<float>(r) / static_cast<float>(sides);
    Vec3 out{std::cos(around), 0, std::sin(around)};
    Vec3 n = out * std::cos(section) + Vec3{0, std::sin(section), 0};
    return MeshVertex{out * radius + n * tube, n};
  });
  m.closed = true;
  return m;
}

MeshData plane(float halfX, float halfZ) {
  MeshData m;
  Vec3 up{0, 1, 0};
  uint32_t a = m.addVertex({-halfX, 0, -halfZ}, up);
  uint32_t b = m.addVertex({halfX, 0, -halfZ}, up);
  uint32_t c = m.addVertex({halfX, 0, halfZ}, up);
  uint32_t d = m.addVertex({-halfX, 0, halfZ}, up);
  m.addTriangle(a, c, b);
  m.addTriangle(a, d, c);
  return m;
}

}  // namespace varnok::shapes
