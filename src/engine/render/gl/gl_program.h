#pragma once

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

class GlProgramCache;

// A linked GLSL program. Sources are written for "#version 330 core" and kept valid as
// "#version 300 es"; the header line is chosen here.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False (and a logged error naming `name`) when compiling or linking fails.
  // `defines` ("#define FOG\n"...) go after the version line, choosing a variant. With a cache,
  // the binary an earlier run kept is taken instead of compiling, and a compiled one is kept.
  bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody, bool gles,
             const std::string& defines = {}, const GlProgramCache* cache = nullptr);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);
  GLuint id() const { return id_; }
  // Built from a kept binary rather than from source.
  bool loaded() const { return loaded_; }

 private:
  bool Load(const std::string& name, uint64_t key, const GlProgramCache& cache);
  void Keep(const std::string& name, uint64_t key, const GlProgramCache& cache) const;

  GLuint id_ = 0;
  bool loaded_ = false;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
