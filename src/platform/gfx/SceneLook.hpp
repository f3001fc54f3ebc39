// The setting a 3D scene is drawn in, beyond its objects: what fills the view behind them (a sky,
// a room's far wall, a stadium's stands) and the colours of the ambient light from above and
// below. Set by the game when a scene loads, cleared by the next load; only drawing reads it.
#pragma once

#include "platform/engine/Math.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

struct Backdrop {
  enum class Style { plain, sky, room, stadium };
  Style style = Style::plain;  // plain: the camera's background colour alone
  Color top{0.3f, 0.5f, 0.85f, 1};
  Color horizon{0.75f, 0.85f, 0.95f, 1};
  Color accent{1, 0.95f, 0.8f, 1};  // the sun, the wallpaper's stripe, the floodlights
};

struct SceneLookSettings {
  Backdrop backdrop;
  // Ambient light from the sky and bounced off the ground; alpha 0 keeps the scene light's ambient.
  Color sky{0, 0, 0, 0};
  Color ground{0, 0, 0, 0};
};

class SceneLook : public WorldSystem {
 public:
  explicit SceneLook(World&) {}
  void onSceneLoaded(World&, int) override { settings = {}; }
  SceneLookSettings settings;
};

}  // namespace varnok
