// Repeating, filtered; with mipmaps a far floor blends to its average instead of shimmering.
#include "platform/gfx/desktop/SurfaceAtlas.hpp"

#include "platform/gfx/SurfaceTextures.hpp"

namespace varnok {

namespace {
// Fills a texture array step by step. Each `makeNextLayer` call uploads one surface, with
// `nextSurface_` as the counter; one further call after the last surface builds the mipmaps and
// sets `finished_`. `id` runs whatever steps remain before it hands out the texture.
constexpr int kFirstSurface = static_cast<int>(MeshRenderer::Surface::plain);
// The walk goes by enumerator value, so a surface placed after this one would get no texels.
constexpr int kLastSurface = static_cast<int>(MeshRenderer::Surface::rubber);
}  // namespace

SurfaceAtlas::SurfaceAtlas(int size, bool mipmaps)
    : size_(size), mipmaps_(mipmaps), nextSurface_(kFirstSurface) {
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, id_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, kSurfaceLayers, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

SurfaceAtlas::~SurfaceAtlas() { glDeleteTextures(1, &id_); }

bool SurfaceAtlas::makeNextLayer() {
  if (finished_) return false;
  glBindTexture(GL_TEXTURE_2D_ARRAY, id_);
  if (nextSurface_ <= kLastSurface) {
    auto surface = static_cast<MeshRenderer::Surface>(nextSurface_++);
    std::vector<uint8_t> texels = surfaceTexture(surface, size_);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, surfaceLayer(surface), size_, size_, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, texels.data());
  } else {
    // Mipmaps are computed from level 0 of the whole array, so they wait until the last layer is
    // in.
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    finished_ = true;
  }
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  return !finished_;
}

void SurfaceAtlas::finish() {
  while (makeNextLayer()) {
  }
}

GLuint SurfaceAtlas::id() {
  // Finishing leaves the array target unbound, so call `id` first and bind its result afterwards.
  if (!finished_) finish();
  return id_;
}

}  // namespace varnok
