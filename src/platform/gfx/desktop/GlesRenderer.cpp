// One frame in three steps, all inside the canvas's part of the window: clear to the camera's
// background (or the interface's dark blue), the 3D pass, the interface pass.
#include "platform/gfx/desktop/GlesRenderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "platform/gfx/CanvasFit.hpp"
#include "platform/gfx/SceneDrawList.hpp"
#include "platform/ui/RectTransform.hpp"

namespace varnok {

namespace {
const Color kNoCameraBackground{0.09f, 0.12f, 0.2f, 1};
}

GlesRenderer::GlesRenderer(std::filesystem::path artDir) : ui_(std::move(artDir)) {}

CanvasFit GlesRenderer::drawScene(const World& world, int width, int height) {
  CanvasFit fit = CanvasFit::inWindow(width, height);
  auto x = static_cast<GLint>(std::lround(fit.x));
  auto w = static_cast<GLsizei>(std::lround(fit.width));
  auto h = static_cast<GLsizei>(std::lround(fit.height));
  auto y = static_cast<GLint>(height - std::lround(fit.y) - h);
  glDisable(GL_SCISSOR_TEST);
  if (w < width || h < height) {
    // Black bars where the window is wider or taller than the canvas.
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);

  SceneDrawList scene = collectScene(world);
  Color background = scene.view.hasCamera ? scene.view.background : kNoCameraBackground;
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_.draw(scene, kCanvasWidth / kCanvasHeight);
  return fit;
}

void GlesRenderer::drawFrame(const World& world, int width, int height, const UiState& ui) {
  CanvasFit fit = drawScene(world, width, height);
  ui_.draw(collectUi(world, ui), fit);
  glDisable(GL_SCISSOR_TEST);
}

FrameLayers GlesRenderer::capture(const World& world, int width, int height, const UiState& ui) {
  FrameLayers layers;
  layers.width = width;
  layers.height = height;
  layers.items = collectUi(world, ui);
  std::vector<UiItem> withoutTexts = layers.items;
  for (UiItem& item : withoutTexts)
    if (item.kind != UiItem::Kind::Picture) item.color.a = 0;
  CanvasFit fit = drawScene(world, width, height);
  ui_.draw(withoutTexts, fit);
  layers.backdrop = readPixels(width, height);

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ui_.drawTextMask(layers.items, fit);
  layers.textMask = readPixels(width, height);

  drawScene(world, width, height);
  ui_.draw(layers.items, fit);
  glDisable(GL_SCISSOR_TEST);
  layers.frame = readPixels(width, height);
  layers.placements = ui_.placements();
  return layers;
}

std::vector<uint8_t> GlesRenderer::readPixels(int width, int height) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads the bottom row first.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> line(row);
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = pixels.data() + static_cast<size_t>(top) * row;
    uint8_t* b = pixels.data() + static_cast<size_t>(bottom) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  return pixels;
}

}  // namespace varnok
