#include "engine/render/gl/gl_resources.h"

#include "engine/core/object.h"
#include "engine/platform/log.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

template <class T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& data) {
  glBindBuffer(target, buffer);
  glBufferData(target, GLsizeiptr(data.size() * sizeof(T)), data.empty() ? nullptr : data.data(), GL_DYNAMIC_DRAW);
}

// An attribute the mesh has for each vertex is uploaded; one it lacks is left out (the driver
// would keep an empty or short buffer and read past its end) and reads as the attribute's
// constant. Returns whether it was uploaded.
template <class T>
bool UploadAttribute(GLuint buffer, GLuint slot, const std::vector<T>& data, size_t vertices) {
  if (data.size() != vertices || vertices == 0) {
    glDisableVertexAttribArray(slot);
    return false;
  }
  Upload(GL_ARRAY_BUFFER, buffer, data);
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, int(sizeof(T) / sizeof(float)), GL_FLOAT, GL_FALSE, 0, nullptr);
  return true;
}

}  // namespace

GlResources::~GlResources() {
  for (auto& [slot, m] : meshes_) Free(m);
  for (auto& [slot, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [slot, t] : targets_) Free(t);
}

void GlResources::Free(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(5, m.buffers);
  m = {};
}

void GlResources::Free(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

const GlResources::GpuMesh& GlResources::Bind(const Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.slot()];
  if (g.generation != mesh.generation() || g.version != mesh.version()) {
    if (!g.vao || g.generation != mesh.generation()) {
      Free(g);
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(5, g.buffers);
    }
    g.generation = mesh.generation();
    g.version = mesh.version();
    glBindVertexArray(g.vao);
    using namespace gl_shaders;
    const size_t n = mesh.positions.size();
    UploadAttribute(g.buffers[0], kPosition, mesh.positions, n);
    UploadAttribute(g.buffers[1], kNormal, mesh.normals, n);
    UploadAttribute(g.buffers[2], kUv, mesh.uvs, n);
    g.hasColors = UploadAttribute(g.buffers[3], kColor, mesh.colors, n);
    Upload(GL_ELEMENT_ARRAY_BUFFER, g.buffers[4], mesh.indices);
  } else {
    glBindVertexArray(g.vao);
  }
  return g;
}

GLuint GlResources::TextureId(const Texture& texture) {
  GpuTexture& g = textures_[texture.slot()];
  if (g.generation == texture.generation() && g.version == texture.version() && g.id) return g.id;
  if (!g.id || g.generation != texture.generation()) {
    if (g.id) glDeleteTextures(1, &g.id);
    glGenTextures(1, &g.id);
  }
  g.generation = texture.generation();
  g.version = texture.version();
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return g.id;
}

bool MakeFramebuffer(GlResources::GpuTarget& t, int width, int height) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) Log::Error("framebuffer " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
  return ok;
}

GlResources::GpuTarget& GlResources::Target(const RenderTexture& rt) {
  GpuTarget& g = targets_[rt.slot()];
  const int w = std::max(1, rt.width()), h = std::max(1, rt.height());
  if (g.generation != rt.generation() || g.version != rt.version() || g.width != w || g.height != h || !g.fbo) {
    MakeFramebuffer(g, w, h);
    g.picture = 0;
    g.generation = rt.generation();
    g.version = rt.version();
  }
  return g;
}

GLuint GlResources::TargetColor(const RenderTexture& rt) const {
  auto it = targets_.find(rt.slot());
  return it != targets_.end() && it->second.generation == rt.generation() ? it->second.color : 0;
}

void GlResources::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();)
    if (!ObjectRegistry::Resolve(it->first, it->second.generation)) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  for (auto it = textures_.begin(); it != textures_.end();)
    if (!ObjectRegistry::Resolve(it->first, it->second.generation)) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  // A released (or resized) render texture is rebuilt at its next use anyway; until then its
  // framebuffer would only hold memory.
  for (auto it = targets_.begin(); it != targets_.end();)
    if (const auto* rt = static_cast<const RenderTexture*>(ObjectRegistry::Resolve(it->first, it->second.generation));
        !rt || rt->version() != it->second.version) {
      Free(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
}

}  // namespace engine
