// GlProgram: a linked vertex + fragment shader with cached uniform locations.
#pragma once
#include <string>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/render/detail/gl.h"

namespace pel::detail {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; logs the driver's message and returns false on failure.
  bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
  bool valid() const { return program_ != 0; }
  void Use() const { glUseProgram(program_); }
  /// -1 when the program has no such (active) uniform.
  GLint Location(const std::string& uniform);

  void Set(const std::string& u, int v) { glUniform1i(Location(u), v); }
  void Set(const std::string& u, float v) { glUniform1f(Location(u), v); }
  void Set(const std::string& u, const Vector2& v) { glUniform2f(Location(u), v.x, v.y); }
  void Set(const std::string& u, const Vector3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
  void Set(const std::string& u, const Vector4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
  void Set(const std::string& u, const Matrix4x4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace pel::detail
