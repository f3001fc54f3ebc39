// The game's surface textures in one GL texture array, a layer per surface. The layers are made
// one a frame after start-up (makeNextLayer), so that the first frames do not wait for them;
// a draw that needs the atlas before then has the rest made at once.
#pragma once

#include <GLES3/gl3.h>

namespace varnok {

class SurfaceAtlas {
 public:
  SurfaceAtlas(int size, bool mipmaps);
  ~SurfaceAtlas();
  SurfaceAtlas(const SurfaceAtlas&) = delete;
  SurfaceAtlas& operator=(const SurfaceAtlas&) = delete;

  // Makes one more layer; false when all are made. Leaves no texture bound.
  bool makeNextLayer();
  // The texture with every layer made.
  GLuint id();

 private:
  void finish();

  GLuint id_ = 0;
  int size_;
  bool mipmaps_;
  int nextSurface_;
  bool finished_ = false;
};

}  // namespace varnok
