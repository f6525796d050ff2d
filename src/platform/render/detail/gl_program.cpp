// Shader compilation and uniform lookup.
#include "platform/render/detail/gl_program.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"

namespace pel::detail {
namespace {
/// The driver's message about a shader or program object.
template <class GetIv, class GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
  GLint len = 0;
  getIv(object, GL_INFO_LOG_LENGTH, &len);
  // Holds at least one zeroed byte, so an empty log still yields a terminated string.
  std::vector<char> msg(static_cast<size_t>(std::max(len, 1)));
  getLog(object, len, nullptr, msg.data());
  return msg.data();
}

GLuint Compile(GLenum kind, const std::string& src, const std::string& name) {
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log::Error("[render] shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + InfoLog(s, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const std::string& vs, const std::string& fs) {
  // Both stages compile before either is tested, so one Build logs the errors of both. A stage
  // that fails comes back as 0.
  GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // GL only flags an attached shader for deletion and keeps it until its program goes, so this is
  // right whether or not the link succeeded.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("[render] shader " + name + " does not link: " + InfoLog(p, glGetProgramiv, glGetProgramInfoLog));
    glDeleteProgram(p);
    return false;
  }
  // The old program goes only after the new one has linked, so a failed Build leaves the previous
  // program and its locations usable.
  if (program_) glDeleteProgram(program_);
  program_ = p;
  // Locations belong to one linked program; kept ones could address other uniforms in the new
  // program.
  locations_.clear();
  return true;
}

GLint GlProgram::Location(const std::string& uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, uniform.c_str());
  // A result of -1 is cached too, so an absent uniform costs one driver query, and glUniform calls
  // ignore that location.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace pel::detail
