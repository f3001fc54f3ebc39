// Shader compiling and uniform lookup, cached by name since uniforms are set every draw.
// Attribute locations are fixed in the sources (layout qualifiers), so meshes need no lookup.
#include "platform/gfx/desktop/GlProgram.hpp"

#include <stdexcept>
#include <vector>

namespace varnok {

namespace {

// The length GL reports includes the closing null and is 0 when there is no log. At least one
// zeroed char is kept, so that case returns an empty string.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// Returns a shader the caller has to delete. On failure the log is read first, since it goes with
// the shader.
GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("a shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here and goes with the program, so the
  // destructor has just the program to delete.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = infoLog(program_, true);
    // The destructor does not run when the constructor throws, so the program is deleted here,
    // after its log is read.
    glDeleteProgram(program_);
    throw std::runtime_error("a shader program does not link: " + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

// A name the linked program does not use gives -1, which is cached too; GL ignores a set at -1.
// The program is linked once, so cached locations stay right.
GLint GlProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint at = glGetUniformLocation(program_, name);
  locations_.emplace(name, at);
  return at;
}

// Like the other overloads, this writes to the program in use, so use() has to come first.
// GL_FALSE means the values are read column by column.
void GlProgram::set(const char* name, const Mat4& value) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, value.data());
}
void GlProgram::set(const char* name, Vec3 value) {
  glUniform3f(location(name), value.x, value.y, value.z);
}
void GlProgram::set(const char* name, Color value) {
  glUniform4f(location(name), value.r, value.g, value.b, value.a);
}
void GlProgram::set(const char* name, float value) { glUniform1f(location(name), value); }
// Samplers are set through this overload, with the texture unit's number: 0 for GL_TEXTURE0.
void GlProgram::set(const char* name, int value) { glUniform1i(location(name), value); }
void GlProgram::set(const char* name, float x, float y, float z, float w) {
  glUniform4f(location(name), x, y, z, w);
}

}  // namespace varnok
