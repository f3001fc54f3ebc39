// A GL texture made from an SDL surface (a rasterised picture or a line of text), kept with
// its size in pixels. Moving hands the texture over; it is deleted with its last owner.
#pragma once

#include <GLES3/gl3.h>

struct SDL_Surface;

namespace varnok {

class GlTexture {
 public:
  GlTexture() = default;
  // Any pixel format: the surface is converted to RGBA first. nullptr makes an empty texture.
  explicit GlTexture(SDL_Surface* surface);
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace varnok
