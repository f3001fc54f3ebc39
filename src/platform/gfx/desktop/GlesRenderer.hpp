// The desktop renderer on OpenGL ES 3.0: black bars around the letterboxed canvas, the scene
// seen by its camera, then the interface on top. It needs a current GL context to be made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/GraphicsQuality.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/gfx/CanvasFit.hpp"
#include "platform/gfx/desktop/RenderTarget.hpp"
#include "platform/gfx/desktop/SceneRenderer.hpp"
#include "platform/gfx/desktop/UiRenderer.hpp"

namespace varnok {

class GlesRenderer : public Renderer {
 public:
  // Throws std::runtime_error when a shader or the font cannot be made.
  // `quality` is the graphics_quality setting: empty or "auto" picks the level for the GL renderer.
  GlesRenderer(std::filesystem::path artDir, const std::string& quality);

  void drawFrame(const World& world, int width, int height, const UiState& ui) override;

  // The pixels drawn last, RGBA with the top row first.
  std::vector<uint8_t> readPixels(int width, int height) const;
  const QualitySettings& quality() const { return quality_.settings; }

 private:
  void drawDirect(const SceneDrawList& scene, const std::vector<UiItem>& items, const CanvasFit& fit, int x, int y,
                  int w, int h);

  QualityChoice quality_;
  SceneRenderer scene_;
  UiRenderer ui_;
  RenderTarget frame_;  // the whole picture, shown by a copy into the window
  RenderTarget still_;  // the 3D objects that stood still, reused while nothing of them changes
  uint64_t frameSignature_ = 0;
};

}  // namespace varnok
