// The effects that are drawn as interface: floating marks placed where their point of the world
// shows on the canvas, and the pull of a drag as a row of dots from where the finger went down,
// longer and warmer the stronger the throw would be.
#pragma once

#include <vector>

#include "platform/gfx/Effects.hpp"
#include "platform/gfx/SceneDrawList.hpp"
#include "platform/gfx/UiDrawList.hpp"

namespace varnok {

// Where a point of the world shows on the 1080 x 1920 canvas (origin bottom left); false when
// it is behind the camera.
bool canvasPoint(const SceneView& view, Vec3 world, Vec2& out);

void addEffectOverlay(std::vector<UiItem>& items, const Effects& effects, const SceneView& view);

}  // namespace varnok
