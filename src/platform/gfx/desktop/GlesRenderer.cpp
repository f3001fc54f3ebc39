// One frame in three steps, all inside the canvas's part of the window: clear to the camera's
// background (or the interface's dark blue), the 3D pass, the interface pass.
#include "platform/gfx/desktop/GlesRenderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "platform/base/DebugLog.hpp"
#include "platform/gfx/CanvasFit.hpp"
#include "platform/gfx/EffectOverlay.hpp"
#include "platform/gfx/SceneDrawList.hpp"
#include "platform/gfx/desktop/PictureSignature.hpp"
#include "platform/ui/RectTransform.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

// WebGL calls every renderer "WebKit WebGL"; the device's own name (a phone's GPU, or SwiftShader
// in a headless browser) comes through WEBGL_debug_renderer_info where the browser gives it.
// clang-format off
EM_JS(char*, varnok_webgl_renderer, (), {
  var gl = typeof GLctx !== "undefined" ? GLctx : null;
  var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : (gl ? gl.getParameter(gl.RENDERER) : "");
  return stringToNewUTF8(String(name || ""));
});
// clang-format on
#endif

namespace varnok {

namespace {
const Color kNoCameraBackground{0.09f, 0.12f, 0.2f, 1};

std::string rendererName() {
#ifdef __EMSCRIPTEN__
  char* name = varnok_webgl_renderer();
  std::string text = name ? name : "";
  std::free(name);
  return text;
#else
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
#endif
}

QualityChoice chosenQuality(const std::string& requested) {
  QualityChoice choice = chooseQuality(requested, rendererName());
  debugLog(choice.note);
  return choice;
}

}  // namespace

GlesRenderer::GlesRenderer(std::filesystem::path artDir, const std::string& quality)
    : quality_(chosenQuality(quality)), scene_(quality_.settings), ui_(std::move(artDir)) {}

namespace {

// The letterboxed canvas in the window, in GL's pixels (origin at the bottom left).
struct CanvasPlace {
  CanvasFit fit;
  GLint x = 0, y = 0;
  GLsizei w = 0, h = 0;
};

CanvasPlace placeCanvas(int width, int height) {
  CanvasPlace p{CanvasFit::inWindow(width, height)};
  p.x = static_cast<GLint>(std::lround(p.fit.x));
  p.w = static_cast<GLsizei>(std::lround(p.fit.width));
  p.h = static_cast<GLsizei>(std::lround(p.fit.height));
  p.y = static_cast<GLint>(height - std::lround(p.fit.y) - p.h);
  return p;
}

// Everything that decides the picture: two frames with the same signature look the same.
uint64_t frameSignature(const SceneDrawList& scene, const std::vector<UiItem>& ui, int width,
                        int height) {
  using namespace signature;
  uint64_t h = kSeed;
  const int size[2] = {width, height};
  mix(h, size, sizeof size);
  mix(h, &scene.view.hasCamera, sizeof scene.view.hasCamera);
  mixView(h, scene.view);
  for (const SceneItem& item : scene.items) {
    mix(h, &item.serial, sizeof item.serial);
    mixLook(h, item);
  }
  for (const UiItem& item : ui) {
    mix(h, &item.kind, sizeof item.kind);
    mix(h, &item.rect, sizeof item.rect);
    mix(h, &item.color, sizeof item.color);
    mix(h, &item.fill, sizeof item.fill);
    mix(h, &item.fontSize, sizeof item.fontSize);
    mix(h, &item.zoom, sizeof item.zoom);
    mix(h, &item.zoomCentre, sizeof item.zoomCentre);
    mixText(h, item.sprite);
    mixText(h, item.text);
    mixText(h, item.align);
  }
  return h;
}

}  // namespace

bool GlesRenderer::readyToDrawWhole(const std::vector<UiItem>& items, const CanvasFit& fit,
                                    std::optional<UiRenderer::Clock::time_point> frameBegun) {
  using Clock = UiRenderer::Clock;
  const Clock::time_point begun = Clock::now();
  const Clock::time_point from = std::min(frameBegun.value_or(begun), begun);
  const auto budget = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(kPictureSecondsPerFrame));
  // A frame that has used its time already (a scene was built in it) makes nothing, unless the
  // one before was left waiting too: on a device slow in every frame, each makes one at least.
  UiRenderer::Prepared prepared = ui_.prepare(items, fit, from + budget, waitedLast_);
  waitedLast_ = !prepared.ready;
  if (!prepared.ready) return false;
  double making = std::chrono::duration<double>(Clock::now() - begun).count();
  // The whole picture's first drawing uploads and draws everything new: not in the same frame as
  // a long making. Once only, so that a screen new every frame is still drawn.
  heldLast_ = !heldLast_ && making > kMakingBeforeWholeFrame;
  return !heldLast_;
}

void GlesRenderer::drawFrame(const World& world, int width, int height, const UiState& ui) {
  std::optional<UiRenderer::Clock::time_point> frameBegun = frameBegun_;
  frameBegun_.reset();
  CanvasPlace place = placeCanvas(width, height);
  const CanvasFit& fit = place.fit;
  const GLint x = place.x, y = place.y;
  const GLsizei w = place.w, h = place.h;
  glDisable(GL_SCISSOR_TEST);
  if (w < width || h < height) {
    // Black bars where the window is wider or taller than the canvas.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  SceneDrawList scene = collectScene(world);
  std::vector<UiItem> items = collectUi(world, ui);
  const Effects* effects = world.findSystem<Effects>();
  if (effects) addEffectOverlay(items, *effects, scene.view);
  uint64_t look = frameSignature(scene, items, w, h);
  for (const Spark& s : scene.sparks) signature::mix(look, &s, sizeof s);
  Vec2 kick = effects ? effects->kick() : Vec2{};
  bool kicked = kick.x != 0 || kick.y != 0;
  if (frameSignature_ == 0 && !scene.view.hasCamera && !kicked) {
    // Nothing is kept yet and there is nothing in 3D (the splash): the interface goes straight
    // into the window, and the kept picture is made between frames (prepareAhead), so that
    // the very first frame waits for no off-screen picture and no copy out of one. A new screen
    // comes as it does over a kept picture: the last one stays up until its pieces are made.
    bool replaced = direct_.framesShown > 0 && look != direct_.look && w == direct_.width &&
                    h == direct_.height;
    if (replaced && !readyToDrawWhole(items, fit, frameBegun)) {
      drawDirect(scene, direct_.items, direct_.fit, x, y, w, h);
      wholeFrameShown_ = false;
      return;
    }
    drawDirect(scene, items, fit, x, y, w, h);
    direct_.pending = true;
    direct_.items = std::move(items);
    direct_.fit = fit;
    direct_.look = look;
    direct_.width = w;
    direct_.height = h;
    ++direct_.framesShown;
    wholeFrameShown_ = true;
    return;
  }
  direct_.pending = false;
  // The picture of what stands still is only for a scene seen through a camera.
  bool ready = frame_.resize(w, h) && (!scene.view.hasCamera || still_.resize(w, h));
  if (!ready) {
    drawDirect(scene, items, fit, x, y, w, h);
    return;
  }
  wholeFrameShown_ = false;
  if (look != frameSignature_ || scene_.settling()) {
    // A screen with many new pictures and texts (a menu's first frame) would take several
    // frames' time: they are made over a few frames while the last picture stays up, then it is
    // drawn whole. The very first frame has no picture to keep up and is drawn at once.
    bool keepable = frameSignature_ != 0 && w == drawnWidth_ && h == drawnHeight_;
    if (keepable && !readyToDrawWhole(items, fit, frameBegun)) {
      ui_.present(frame_, x, y);
      return;
    }
    drawPicture(scene, items, fit);
    frameSignature_ = look;
    drawnWidth_ = w;
    drawnHeight_ = h;
  }
  wholeFrameShown_ = true;
  // A kick moves the whole picture a few pixels; the strip it uncovers is cleared.
  if (kicked) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  ui_.present(frame_, x + static_cast<int>(std::lround(kick.x * fit.scale)),
              y + static_cast<int>(std::lround(kick.y * fit.scale)));
}

void GlesRenderer::prepareAhead() {
  if (!direct_.pending) {
    scene_.prepareAhead();
    return;
  }
  // The picture last drawn straight into the window, made again off screen: later frames show
  // it by a copy, and a screen that follows keeps it up while its own pictures are made. Not
  // right after the first frame: the second comes as soon as it can.
  if (direct_.framesShown < 2) return;
  direct_.pending = false;
  if (!frame_.resize(direct_.width, direct_.height)) return;
  drawPicture(SceneDrawList{}, direct_.items, direct_.fit);
  frameSignature_ = direct_.look;
  drawnWidth_ = direct_.width;
  drawnHeight_ = direct_.height;
  direct_.items.clear();
}

void GlesRenderer::drawDirect(const SceneDrawList& scene, const std::vector<UiItem>& items,
                              const CanvasFit& fit, int x, int y, int w, int h) {
  // Without off-screen pictures (a driver that refuses them) the 3D pass is skipped: the
  // interface still draws, straight into the window.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  Color background = scene.view.hasCamera ? scene.view.background : kNoCameraBackground;
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ui_.draw(items, fit);
  glDisable(GL_SCISSOR_TEST);
}

void GlesRenderer::drawPicture(const SceneDrawList& scene, const std::vector<UiItem>& items,
                               const CanvasFit& fit) {
  frame_.bind();
  Color background = scene.view.hasCamera ? scene.view.background : kNoCameraBackground;
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  scene_.draw(scene, frame_, still_);
  frame_.bind();
  ui_.draw(items, fit);
}

bool GlesRenderer::drawLayer(const SceneDrawList& scene, const std::vector<UiItem>& items,
                             int width, int height, bool textMask) {
  CanvasPlace place = placeCanvas(width, height);
  const CanvasFit& fit = place.fit;
  const GLint x = place.x, y = place.y;
  const GLsizei w = place.w, h = place.h;
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!frame_.resize(w, h) || (scene.view.hasCamera && !still_.resize(w, h))) return false;
  frame_.bind();
  if (textMask) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ui_.drawTextMask(items, fit);
  } else {
    drawPicture(scene, items, fit);
  }
  ui_.present(frame_, x, y);
  frameSignature_ = 0;  // the next frame is drawn whole again
  return true;
}

FrameLayers GlesRenderer::capture(const World& world, int width, int height, const UiState& ui) {
  FrameLayers layers;
  layers.width = width;
  layers.height = height;
  SceneDrawList scene = collectScene(world);
  layers.items = collectUi(world, ui);
  std::vector<UiItem> withoutTexts = layers.items;
  for (UiItem& item : withoutTexts)
    if (item.kind != UiItem::Kind::Picture) item.color.a = 0;
  if (!drawLayer(scene, withoutTexts, width, height, false)) {
    drawFrame(world, width, height, ui);
    layers.frame = layers.backdrop = layers.textMask = readPixels(width, height);
    return layers;
  }
  layers.backdrop = readPixels(width, height);
  drawLayer(scene, layers.items, width, height, true);
  layers.textMask = readPixels(width, height);
  drawLayer(scene, layers.items, width, height, false);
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
