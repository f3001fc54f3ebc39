// Gives each game scene the setting of its cup when it loads: the floor's and the walls' surface
// and colour, the backdrop and the ambient light, and the mats of trampolines. It changes only
// what is drawn (mesh renderer looks and the scene look), never what the physics or the rules
// see, so headless runs are the same with or without it.
#pragma once

#include "platform/engine/World.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "platform/gfx/SceneLook.hpp"

namespace varnok {

class GameObject;

struct CupSetting {
  MeshRenderer::Surface floorSurface;
  Color floor;
  MeshRenderer::Surface wallSurface;
  Color wall;
  Backdrop backdrop;
  Color sky, ground;  // ambient light from above and below
};

// The cup (1 to 9) a game scene belongs to by the catalogue, or 0 for a scene that is no game.
int cupOfScene(int sceneIndex);
const CupSetting& cupSetting(int cup);

// The parts of a scene the dressing tells apart.
enum class SceneRole { floor, wall, trampoline, other };
SceneRole roleOf(const GameObject& o);

class SceneDressing : public WorldSystem {
 public:
  explicit SceneDressing(World& world);
  void onSceneLoaded(World& world, int index) override;
};

}  // namespace varnok
