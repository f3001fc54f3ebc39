// What the 3D part of the frame shows: the camera, the light and every visible mesh renderer
// with its placement, plus the soft shadows under loose objects. Collected without a screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/gfx/Effects.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "platform/gfx/SceneLook.hpp"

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
  // Ambient from above and from below: the scene look's, else the light's ambient a little
  // brighter from above.
  Color skyAmbient{0.39f, 0.41f, 0.47f, 1};
  Color groundAmbient{0.28f, 0.3f, 0.34f, 1};
  Backdrop backdrop;
  double time = 0;  // game seconds, for what moves in the drawing alone
};

// A pit cut into a plate (a hole collider): drawn dark inside, with a light ring round its
// mouth, so it reads from afar. In the object's frame, scaled.
struct PitShape {
  float radius = 0;  // 0: no pit
  float depth = 0;
  Vec3 centre;  // the middle of the mouth
};

struct SceneItem {
  const MeshRenderer* renderer = nullptr;
  uint64_t serial = 0;   // the renderer's, to keep its mesh between frames
  uint64_t meshKey = 0;  // changes when the mesh must be built again
  Vec3 position;
  Quat rotation;
  Color color;
  MeshRenderer::Material material = MeshRenderer::Material::matte;
  MeshRenderer::Surface surface = MeshRenderer::Surface::plain;  // never automatic here
  Color edge{0, 0, 0, 0};
  float rim = 0;
  float glow = 0;     // 0 to 1: lit up by a hit just now
  bool ball = false;  // a thrown ball ("BALL_..."): leaves a trail in flight
  PitShape pit;
  bool loose = false;  // carried by a rigidbody: casts a soft shadow
};

struct SceneDrawList {
  SceneView view;
  std::vector<SceneItem> items;
  std::vector<Spark> sparks;  // of hits and breaks, drawn over everything
};

SceneDrawList collectScene(const World& world);

}  // namespace varnok
