// The game's surface textures in one GL texture array, a layer per surface, made at start-up.
#pragma once

#include <GLES3/gl3.h>

namespace varnok {

class SurfaceAtlas {
 public:
  SurfaceAtlas(int size, bool mipmaps);
  ~SurfaceAtlas();
  SurfaceAtlas(const SurfaceAtlas&) = delete;
  SurfaceAtlas& operator=(const SurfaceAtlas&) = delete;

  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace varnok
