// An off-screen picture with its depth: colour RGBA8 and depth with stencil, resized on demand.
// Two of them of one size copy into each other with `copyTo`, colour and depth alike.
#pragma once

#include <GLES3/gl3.h>

namespace varnok {

class RenderTarget {
 public:
  // `shown`: its colour is sampled to show it in the window (a texture, not a renderbuffer).
  explicit RenderTarget(bool shown = false) : shown_(shown) {}
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes it `width` x `height` (kept when it already is); false when the driver refuses it.
  bool resize(int width, int height);
  void bind() const;
  void copyTo(const RenderTarget& other) const;
  // The colour as a texture, sampled to show the picture in the window (only when `shown`).
  GLuint colourTexture() const { return colour_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();
  bool shown_;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace varnok
