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

class GlesRenderer : public Renderer {
 public:
  // Throws std::runtime_error when a shader or the font cannot be made.
  explicit GlesRenderer(std::filesystem::path artDir);

  void drawFrame(const World& world, int width, int height, const UiState& ui) override;

  // The pixels drawn last, RGBA with the top row first.
  std::vector<uint8_t> readPixels(int width, int height) const;

 private:
  SceneRenderer scene_;
  UiRenderer ui_;
};

}  // namespace varnok
