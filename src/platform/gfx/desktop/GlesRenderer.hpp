// The desktop renderer on OpenGL ES 3.0: black bars around the letterboxed canvas, the scene
// seen by its camera, then the interface on top. It needs a current GL context to be made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/gfx/Renderer.hpp"
#include "platform/gfx/desktop/SceneRenderer.hpp"
#include "platform/gfx/desktop/UiRenderer.hpp"

namespace varnok {

// One frame as a screenshot keeps it: the frame itself, the same frame without its texts (what
// each text is drawn on), a mask that says which text owns each pixel, and the interface as drawn.
struct FrameLayers {
  int width = 0, height = 0;
  std::vector<uint8_t> frame, backdrop, textMask;  // RGBA, top row first
  std::vector<UiItem> items;
  std::vector<UiPlacement> placements;  // one per item
};

class GlesRenderer : public Renderer {
 public:
  // Throws std::runtime_error when a shader or the font cannot be made.
  explicit GlesRenderer(std::filesystem::path artDir);

  void drawFrame(const World& world, int width, int height, const UiState& ui) override;

  // The pixels drawn last, RGBA with the top row first.
  std::vector<uint8_t> readPixels(int width, int height) const;
  // Draws the frame three times (without texts, the text mask, the whole frame, which stays
  // in the back buffer) and reads each back.
  FrameLayers capture(const World& world, int width, int height, const UiState& ui);

 private:
  // Bars, viewport and the scene; returns the canvas's place in the window.
  CanvasFit drawScene(const World& world, int width, int height);

  SceneRenderer scene_;
  UiRenderer ui_;
};

}  // namespace varnok
