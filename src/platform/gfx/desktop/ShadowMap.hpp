// The key light's depth map: a depth texture behind its own framebuffer, compared on lookup
// (with a 2 x 2 blend of the comparisons) so that the lit shader gets soft edges for free.
#pragma once

#include <GLES3/gl3.h>

namespace varnok {

class ShadowMap {
 public:
  explicit ShadowMap(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the map as the target, cleared to the far depth; `end` returns to the window.
  void begin();
  void end();
  GLuint texture() const { return texture_; }
  int size() const { return size_; }
  bool complete() const { return complete_; }

 private:
  int size_ = 0;
  GLuint texture_ = 0, framebuffer_ = 0;
  bool complete_ = false;
};

}  // namespace varnok
