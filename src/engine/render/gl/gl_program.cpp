#include "engine/render/gl/gl_program.h"

#include <vector>

#include "engine/platform/log.h"

namespace engine {
namespace {

GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody, bool gles,
                      const std::string& defines) {
  const std::string header =
      (gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n") + defines;
  const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexBody, name);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentBody, name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    Log::Error("shader '" + name + "' does not link: " + log);
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine
