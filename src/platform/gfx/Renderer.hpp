// The door to whatever draws the frame. Headless there is none; the desktop front end installs
// its GL ES 3 renderer. Game components never see it: they only set the fields it reads.
#pragma once

#include "platform/gfx/UiDrawList.hpp"

namespace varnok {

class World;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the scene and its interface into a target of `width` x `height` pixels, the
  // reference canvas letterboxed to fit.
  virtual void drawFrame(const World& world, int width, int height, const UiState& ui) = 0;
};

}  // namespace varnok
