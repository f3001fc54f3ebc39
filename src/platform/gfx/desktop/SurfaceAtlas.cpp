// Repeating, filtered; with mipmaps a far floor blends to its average instead of shimmering.
#include "platform/gfx/desktop/SurfaceAtlas.hpp"

#include "platform/gfx/SurfaceTextures.hpp"

namespace varnok {

SurfaceAtlas::SurfaceAtlas(int size, bool mipmaps) {
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, id_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, kSurfaceLayers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  for (int s = static_cast<int>(MeshRenderer::Surface::plain); s <= static_cast<int>(MeshRenderer::Surface::rubber); ++s) {
    auto surface = static_cast<MeshRenderer::Surface>(s);
    std::vector<uint8_t> texels = surfaceTexture(surface, size);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, surfaceLayer(surface), size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    texels.data());
  }
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

SurfaceAtlas::~SurfaceAtlas() { glDeleteTextures(1, &id_); }

}  // namespace varnok
