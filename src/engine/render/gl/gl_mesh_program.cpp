/*
 * Builds a shader variant for each requested combination of feature bits and remembers the
 * outcome, success or failure, under those bits. Uniform locations are looked up once, right after
 * the build, so draws can use the stored ones.
 */
#include "engine/render/gl/gl_mesh_program.h"

#include <algorithm>
#include <string>

#include "engine/render/gl/gl_shaders.h"

namespace engine {

GlMeshPrograms::Program* GlMeshPrograms::Get(unsigned features) {
  // Keeps the index inside the arrays: the mask is 127, so 131 becomes 3.
  features &= kFeatureCount - 1;
  if (programs_[features]) return programs_[features].get();
  if (failed_[features]) return nullptr;
  std::string defines, name = "mesh";
  const std::pair<Feature, const char*> names[] = {
      {kLit, "LIT"}, {kTexture, "TEXTURE"}, {kVertexColor, "VERTEX_COLOR"}, {kFog, "FOG"}, {kOutline, "OUTLINE"},
      {kInstanced, "INSTANCED"}, {kPrelit, "PRELIT"}};
  for (const auto& [bit, define] : names)
    if (features & bit) {
      // Features 3 defines LIT and TEXTURE and names the program "mesh LIT TEXTURE".
      defines += std::string("#define ") + define + "\n";
      name += std::string(" ") + define;
    }
  auto p = std::make_unique<Program>();
  if (!p->program.Build(name, gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, gles_, defines, cache_)) {
    // Remembered so that a broken variant is not built again on every draw.
    failed_[features] = true;
    return nullptr;
  }
  GlProgram& g = p->program;
  p->modelViewProjection = g.Uniform("u_modelViewProjection");
  p->model = g.Uniform("u_model");
  p->normalMatrix = g.Uniform("u_normalMatrix");
  p->inflate = g.Uniform("u_inflate");
  p->outlineWidth = g.Uniform("u_outlineWidth");
  p->color = g.Uniform("u_color");
  p->emission = g.Uniform("u_emission");
  // glUniform1i writes to the program in use, so this must come first; the new program stays bound
  // afterwards.
  g.Use();
  glUniform1i(g.Uniform("u_texture"), 0);
  programs_[features] = std::move(p);
  return programs_[features].get();
}

size_t GlMeshPrograms::loaded() const {
  // Slots never requested or failed are null and count in neither total.
  return size_t(std::count_if(programs_.begin(), programs_.end(), [](const auto& p) { return p && p->program.loaded(); }));
}

size_t GlMeshPrograms::compiled() const {
  return size_t(std::count_if(programs_.begin(), programs_.end(), [](const auto& p) { return p && !p->program.loaded(); }));
}

}  // namespace engine
