// The desktop renderer on OpenGL ES 3.0: black bars around the letterboxed canvas, the scene
// seen by its camera, then the interface on top. It needs a current GL context to be made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/CanvasFit.hpp"
#include "platform/gfx/GraphicsQuality.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/gfx/desktop/RenderTarget.hpp"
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
  // `quality` is the graphics_quality setting: empty or "auto" picks the level for the GL renderer.
  GlesRenderer(std::filesystem::path artDir, const std::string& quality);

  // When the frame began (its input, before the world's update): a screen's new pictures are
  // made within the time the frame has left. Without it a frame's time is counted from drawFrame.
  void beginFrame() { frameBegun_ = UiRenderer::Clock::now(); }
  void drawFrame(const World& world, int width, int height, const UiState& ui) override;
  // A little of what later frames need and the first ones do not (the kept picture of a
  // frame drawn straight into the window, a program or a surface layer of the 3D pass), made
  // between frames so that no frame waits for all of it.
  void prepareAhead();
  // The 3D pass drawn once off screen before the first frame (see SceneRenderer::warmUp).
  void warmUp() { scene_.warmUp(); }
  // False when the last drawFrame kept the picture before it up while new pictures are made.
  bool wholeFrameShown() const { return wholeFrameShown_; }

  // The pixels drawn last, RGBA with the top row first.
  std::vector<uint8_t> readPixels(int width, int height) const;
  // Draws the frame three times (without texts, the text mask, the whole frame, which stays
  // in the back buffer) and reads each back.
  FrameLayers capture(const World& world, int width, int height, const UiState& ui);
  const QualitySettings& quality() const { return quality_.settings; }

 private:
  void drawDirect(const SceneDrawList& scene, const std::vector<UiItem>& items,
                  const CanvasFit& fit, int x, int y, int w, int h);
  // The scene and then `items` into the kept frame picture.
  void drawPicture(const SceneDrawList& scene, const std::vector<UiItem>& items,
                   const CanvasFit& fit);
  // One whole picture (the scene, then `items`, or only the text mask of `items`) into the
  // window's back buffer; false when the off-screen pictures cannot be made.
  bool drawLayer(const SceneDrawList& scene, const std::vector<UiItem>& items, int width,
                 int height, bool textMask);

  QualityChoice quality_;
  SceneRenderer scene_;
  UiRenderer ui_;
  RenderTarget frame_{true};  // the whole picture, shown by a textured quad in the window
  RenderTarget still_;  // the 3D objects that stood still, reused while nothing of them changes
  // The last frame drawn straight into the window while no picture is kept (the first ones).
  struct DirectFrame {
    bool pending = false;
    std::vector<UiItem> items;
    CanvasFit fit;
    uint64_t look = 0;
    GLsizei width = 0, height = 0;
    int framesShown = 0;
  };
  DirectFrame direct_;
  uint64_t frameSignature_ = 0;
  bool wholeFrameShown_ = true;
  GLsizei drawnWidth_ = 0, drawnHeight_ = 0;  // the size of the picture in frame_
  // Makes what a new picture needs in the time this frame has; true when it may be drawn whole.
  bool readyToDrawWhole(const std::vector<UiItem>& items, const CanvasFit& fit,
                        std::optional<UiRenderer::Clock::time_point> frameBegun);

  std::optional<UiRenderer::Clock::time_point> frameBegun_;
  bool waitedLast_ = false;  // the last frame kept the old picture, the new one's not all made
  bool heldLast_ = false;    // the last frame kept the old picture after making the new one's
  // How long a frame, from its beginning, may take before new pictures and texts wait for the
  // next frame.
  static constexpr double kPictureSecondsPerFrame = 0.015;
  // A frame that spent longer than this making them leaves drawing the new picture to the next.
  static constexpr double kMakingBeforeWholeFrame = 0.004;
};

}  // namespace varnok
