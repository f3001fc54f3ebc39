// A mesh on the GPU: one vertex array with positions and normals, and its index list.
// Made from a CPU mesh once; the renderer keeps it while its object's mesh stays the same.
#pragma once

#include <GLES3/gl3.h>

#include "platform/gfx/MeshData.hpp"

namespace varnok {

class GlMesh {
 public:
  explicit GlMesh(const MeshData& mesh);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void draw() const;

 private:
  GLuint array_ = 0, vertices_ = 0, indices_ = 0;
  GLsizei count_ = 0;
};

}  // namespace varnok
