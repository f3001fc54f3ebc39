// A linked GLSL ES 3.00 program and its uniforms by name. A shader that does not compile or
// link is a fault of ours: it throws with the driver's log, and start-up reports it.
#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string>

#include "platform/engine/Math.hpp"
#include "platform/gfx/Mat4.hpp"

namespace varnok {

class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(program_); }
  void set(const char* name, const Mat4& value);
  void set(const char* name, Vec3 value);
  void set(const char* name, Color value);
  void set(const char* name, float value);
  void set(const char* name, int value);
  void set(const char* name, float x, float y, float z, float w);

 private:
  GLint location(const char* name);
  GLuint program_ = 0;
  std::map<std::string, GLint> locations_;
};

}  // namespace varnok
