// Mesh upload with the attribute layout the mesh shader declares: location 0 the position,
// location 1 the normal, both three floats, interleaved.
#include "platform/gfx/desktop/GlMesh.hpp"

#include <cstddef>

namespace varnok {

// The vertex array remembers the index buffer and the attribute pointers set while it is bound, so
// draw binds only the array. count_ holds indices, not triangles: two triangles make it 6.
GlMesh::GlMesh(const MeshData& mesh) : count_(static_cast<GLsizei>(mesh.indices.size())) {
  glGenVertexArrays(1, &array_);
  glBindVertexArray(array_);
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &indices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The last argument is a byte offset into the buffer bound to GL_ARRAY_BUFFER at this call, so
  // vertices_ must still be bound here.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // Unbound so that a later index buffer binding does not replace the one this array remembers.
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
  glDeleteVertexArrays(1, &array_);
}

void GlMesh::draw() const {
  glBindVertexArray(array_);
  // With an index buffer bound, nullptr means offset zero in it.
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace varnok
