// What the 3D part of the frame shows: the camera, the light and every visible mesh renderer
// with its placement, plus the soft shadows under loose objects. Collected without a screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/gfx/MeshRenderer.hpp"

namespace varnok {

class World;

struct SceneView {
  bool hasCamera = false;
  Vec3 eye;
  Quat rotation;
  float fov = 60, near = 0.1f, far = 500;
  Color background{0, 0, 0, 1};
  Vec3 lightDirection{-0.3f, -0.8f, -0.5f};  // where the light travels
  Color lightColor{1, 1, 1, 1};
  float lightIntensity = 1;
  Color ambient{0.35f, 0.37f, 0.42f, 1};
};

struct SceneItem {
  const MeshRenderer* renderer = nullptr;
  uint64_t serial = 0;   // the renderer's, to keep its mesh between frames
  uint64_t meshKey = 0;  // changes when the mesh must be built again
  Vec3 position;
  Quat rotation;
  Color color;
  MeshRenderer::Material material = MeshRenderer::Material::matte;
  bool loose = false;  // carried by a rigidbody: casts a soft shadow
};

struct SceneDrawList {
  SceneView view;
  std::vector<SceneItem> items;
};

SceneDrawList collectScene(const World& world);

}  // namespace varnok
