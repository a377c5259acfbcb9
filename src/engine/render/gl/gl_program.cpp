/*
 * Turns GLSL text into a linked GL program, either by compiling both stages or by handing the
 * driver a binary kept from an earlier run. Build tries Load first when the cache gives it a key,
 * falls back to Compile and a link, and then passes the fresh program to Keep. A failed step
 * deletes its program and puts id_ back to 0, so the next path starts clean and callers can test
 * id(). Everything here needs a current GL context.
 */
#include "engine/render/gl/gl_program.h"

#include <algorithm>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/gl/gl_program_cache.h"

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
    // The reported length counts the terminating zero and is 0 when there is no log, so one zeroed
    // byte is kept to make data() a valid empty string.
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
                      const std::string& defines, const GlProgramCache* cache) {
  const std::string header =
      (gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n") + defines;
  const std::string vertex = header + vertexBody, fragment = header + fragmentBody;
  // Both contexts may build the same name: "vignette es" and "vignette gl" are separate entries,
  // so neither replaces the other.
  const std::string kept = name + (gles ? " es" : " gl");
  // 0 stands for "no cache" and skips both Load and Keep.
  const uint64_t key = cache && cache->enabled() ? cache->KeyOf(vertex, fragment) : 0;
  if (key && Load(kept, key, *cache)) return true;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
  // Checked only after both compiles, so one run logs the errors of both stages.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  // The hint only counts for a link that comes after it.
  if (key) glProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(id_);
  // Attached shaders are merely marked here; they go when the program does.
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
  if (key) Keep(kept, key, *cache);
  return true;
}

bool GlProgram::Load(const std::string& name, uint64_t key, const GlProgramCache& cache) {
  const std::optional<GlProgramCache::Binary> binary = cache.Find(name, key);
  if (!binary) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  // With no formats the list stays empty, the search fails and no program is created.
  std::vector<GLint> known(size_t(std::max(formats, 0)));
  if (formats > 0) glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, known.data());
  // An unknown format would be a GL error; the driver checks the rest and may still refuse.
  if (std::find(known.begin(), known.end(), GLint(binary->format)) == known.end()) return false;
  id_ = glCreateProgram();
  glProgramBinary(id_, GLenum(binary->format), binary->bytes.data(), GLsizei(binary->bytes.size()));
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Info("shader '" + name + "': the kept binary is refused by the driver; compiling it");
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  loaded_ = true;
  return true;
}

void GlProgram::Keep(const std::string& name, uint64_t key, const GlProgramCache& cache) const {
  GLint length = 0;
  glGetProgramiv(id_, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  GlProgramCache::Binary binary;
  binary.bytes.resize(size_t(length));
  GLenum format = 0;
  glGetProgramBinary(id_, length, &length, &format, binary.bytes.data());
  // The driver reports how much it really wrote, which may be less than it announced.
  binary.bytes.resize(size_t(std::max(length, 0)));
  binary.format = format;
  cache.Store(name, key, binary);
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, name);
  // A missing name is remembered as -1 too, which glUniform calls ignore.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine
