// The interface pass: the draw list's pictures, plain rectangles, texts and caret as quads on
// the reference canvas, which the current viewport shows letterboxed in the window.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/gfx/CanvasFit.hpp"
#include "platform/gfx/UiDrawList.hpp"
#include "platform/gfx/desktop/GlProgram.hpp"
#include "platform/gfx/desktop/SpriteCache.hpp"
#include "platform/gfx/desktop/TextCache.hpp"

namespace varnok {

class UiRenderer {
 public:
  explicit UiRenderer(std::filesystem::path artDir);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `fit` says how many window pixels a canvas pixel takes, for sharp texts and pictures.
  void draw(const std::vector<UiItem>& items, const CanvasFit& fit);

 private:
  void quad(Rect rect, Color tint, const GlTexture* texture, float fill = 1);
  void picture(const UiItem& item, float scale);
  void text(const UiItem& item, float scale);
  void caret(const UiItem& item, float scale);

  void use(GlProgram& program);

  GlProgram textured_;
  GlProgram plain_;
  GlProgram* inUse_ = nullptr;
  float scale_ = 1;  // window pixels per canvas pixel this frame
  GLuint array_ = 0, buffer_ = 0;
  TextCache texts_;
  SpriteCache sprites_;
};

}  // namespace varnok
