// The interface pass: the draw list's pictures, plain rectangles, texts and caret as quads on
// the reference canvas, which the current viewport shows letterboxed in the window.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/gfx/CanvasFit.hpp"
#include "platform/gfx/UiDrawList.hpp"
#include "platform/gfx/desktop/GlProgram.hpp"
#include "platform/gfx/desktop/RenderTarget.hpp"
#include "platform/gfx/desktop/SpriteCache.hpp"
#include "platform/gfx/desktop/TextCache.hpp"

namespace varnok {

// Where an item of the last list drawn ended up: a text's own box (it may be smaller than its
// item's rectangle, or larger when it could not be fitted), and whether a picture's art was
// missing.
struct UiPlacement {
  Rect drawn;  // canvas pixels
  bool missingPicture =
      false;                // a named picture that could not be loaded, drawn as a plain rectangle
  bool splitsWord = false;  // a text that had to break a word across lines to fit
};

class UiRenderer {
 public:
  explicit UiRenderer(std::filesystem::path artDir);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `fit` says how many window pixels a canvas pixel takes, for sharp texts and pictures.
  void draw(const std::vector<UiItem>& items, const CanvasFit& fit);
  using Clock = std::chrono::steady_clock;
  struct Prepared {
    bool ready = true;  // every picture and text the items need is made: draw() makes none
    int made = 0;       // rasterised by this call
  };
  // Rasterises the pictures and texts the items need and do not have yet, until `until`; with
  // `atLeastOne`, one even when that time has already passed.
  Prepared prepare(const std::vector<UiItem>& items, const CanvasFit& fit, Clock::time_point until,
                   bool atLeastOne);
  // Shows the whole of `picture` in the window's framebuffer with its bottom-left corner at
  // x, y, pixel for pixel.
  void present(const RenderTarget& picture, int x, int y);
  // The placements of the items of the last draw, one per item.
  const std::vector<UiPlacement>& placements() const { return placements_; }
  // Only the texts' glyphs, text i (from 0) in the colour that encodes i + 1 as 24-bit RGB;
  // no blending, so the topmost text owns a pixel.
  void drawTextMask(const std::vector<UiItem>& items, const CanvasFit& fit);

 private:
  void quad(Rect rect, Color tint, const GlTexture* texture, float fill = 1);
  void picture(const UiItem& item, float scale);
  void text(const UiItem& item, float scale);
  const GlTexture* placeText(const UiItem& item, float scale, Rect& placed);
  bool made(const UiItem& item, float scale) const;
  void make(const UiItem& item, float scale);
  void begin(const CanvasFit& fit);
  void caret(const UiItem& item, float scale);

  void use(GlProgram& program);
  GlProgram& plain();
  GlProgram& presenting();

  GlProgram textured_;
  // Made on first use: a splash of pictures and texts, drawn straight into the window, needs
  // neither, and each costs the first frame a program link.
  std::unique_ptr<GlProgram> plain_;
  std::unique_ptr<GlProgram> present_;
  std::unique_ptr<GlProgram> mask_;  // made for the first text mask (screenshots only)
  GlProgram* inUse_ = nullptr;
  float scale_ = 1;  // window pixels per canvas pixel this frame
  GLuint array_ = 0, buffer_ = 0;
  std::vector<UiPlacement> placements_;
  TextCache texts_;
  SpriteCache sprites_;
};

}  // namespace varnok
