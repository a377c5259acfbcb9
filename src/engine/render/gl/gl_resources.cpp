/*
 * Makes the GL copy of a mesh, texture or render target when it is first asked for and hands the
 * same one back while nothing changed. Bind, TextureId and Target look up the object's slot, then
 * compare generation and version: another generation means a different object holds the slot,
 * another version means the same object changed. AtlasId treats the shared glyph atlas separately,
 * sending just the changed parts where it can. Sweep erases entries, so references from Bind or
 * Target must not be kept across it. Everything here, the destructor included, needs the GL
 * context current.
 */
#include "engine/render/gl/gl_resources.h"

#include "engine/core/object.h"
#include "engine/platform/log.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"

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
  // The component count comes from the element type: 12 bytes over 4 gives 3 floats. The null
  // pointer is an offset into the buffer Upload has just bound, so the upload must come first.
  glVertexAttribPointer(slot, int(sizeof(T) / sizeof(float)), GL_FLOAT, GL_FALSE, 0, nullptr);
  return true;
}

// Only level 0 is ever uploaded, and GL's default minifying filter expects mipmaps, so without the
// linear filter the texture would be incomplete.
void SetSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Regions are half-open, so ones that merely touch do not overlap: 0..4 and 4..8 fail at 4 < 4.
bool Overlaps(const Texture::Region& a, const Texture::Region& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Coverage sent as white with that alpha, a band of rows at a time so the expanded copy stays small.
void SendCoverage(const Texture& coverage, const Texture::Region& r) {
  constexpr int kBand = 32;
  const int w = r.x1 - r.x0;
  // Filled with 255 once; the loop rewrites just the alpha bytes, so the colour stays white from
  // band to band. 70 rows go out as 32, 32 and 6. The region must not be empty, which AtlasId
  // checks.
  std::vector<uint8_t> rgba(size_t(w) * std::min(kBand, r.y1 - r.y0) * 4, 255);
  for (int y = r.y0; y < r.y1; y += kBand) {
    const int rows = std::min(kBand, r.y1 - y);
    for (int row = 0; row < rows; ++row) {
      const uint8_t* src = &coverage.pixels()[size_t(y + row) * coverage.width() + r.x0];
      uint8_t* dst = &rgba[size_t(row) * w * 4];
      for (int x = 0; x < w; ++x) dst[x * 4 + 3] = src[x];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, y, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
}

}  // namespace

GlResources::~GlResources() {
  for (auto& [slot, m] : meshes_) Free(m);
  for (auto& [slot, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [slot, t] : targets_) Free(t);
  if (atlas_.id) glDeleteTextures(1, &atlas_.id);
}

void GlResources::Free(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(5, m.buffers);
  // Zeroed names make the entry look never uploaded, so nothing is deleted twice.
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
    // A newer version of the same mesh refills the buffers it has; a different mesh in the slot
    // starts from fresh objects.
    if (!g.vao || g.generation != mesh.generation()) {
      Free(g);
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(5, g.buffers);
    }
    g.generation = mesh.generation();
    g.version = mesh.version();
    // Bound before the uploads because the vertex array records the attribute setup and the index
    // buffer binding, which is why drawing after Bind needs neither set again.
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

// A cached id is returned without binding it, while an upload leaves the texture bound on the
// active unit, so a caller that tracks the bound texture must bind again after this.
GLuint GlResources::TextureId(const Texture& texture) {
  if (const GlyphAtlas& atlas = GlyphAtlas::Shared(); &texture == &atlas.texture()) return AtlasId(atlas);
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
  SetSampling();
  return g.id;
}

GLuint GlResources::AtlasId(const GlyphAtlas& atlas) {
  GpuAtlas& g = atlas_;
  const Texture& coverage = atlas.texture();
  // Size and epoch decide whether the existing storage can be kept; versions then decide what to
  // send into it.
  const bool same =
      g.id && g.width == coverage.width() && g.height == coverage.height() && g.epoch == atlas.epoch();
  if (same && g.version == coverage.version() && g.pictures == atlas.picturesVersion()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Texture::Region whole{0, 0, coverage.width(), coverage.height()};
  Texture::Region changed{};
  if (!same) {
    // A grown or restarted atlas: new storage, everything sent again.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, coverage.width(), coverage.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    SetSampling();
    g.width = coverage.width();
    g.height = coverage.height();
    g.epoch = atlas.epoch();
    // New storage has lost the picture cells too, so forgetting them makes the loop below copy
    // each one again.
    g.copied.clear();
    changed = whole;
  } else if (g.version != coverage.version() && !coverage.ChangedSince(g.version, &changed)) {
    changed = whole;
  }
  if (changed.x1 > changed.x0 && changed.y1 > changed.y0) SendCoverage(coverage, changed);
  g.version = coverage.version();
  bool behind = false;
  // Pictures come after the coverage, which overwrites any cell inside the changed region; those
  // cells are copied again even if their picture is the same.
  for (const auto& [key, placed] : atlas.pictures()) {
    const GlyphAtlas::Cell& c = placed.cell;
    // One pixel more on each side: a 16x8 cell at (10, 20) gives 9..27 by 19..29, the 18x10 pixels
    // uploaded below.
    const Texture::Region rim{c.x - 1, c.y - 1, c.x + c.width + 1, c.y + c.height + 1};
    const auto it = g.copied.find(key);
    if (it != g.copied.end() && it->second == placed.version && !Overlaps(rim, changed)) continue;
    const auto* picture = static_cast<const Texture*>(ObjectRegistry::Resolve(placed.slot, placed.generation));
    if (!picture) continue;  // gone: nothing draws its cell any more
    if (picture->version() != placed.version) {
      behind = true;  // changed since placed: copied once the atlas takes the new pixels
      continue;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, rim.x0, rim.y0, c.width + 2, c.height + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                    WithRim(*picture).data());
    g.copied[key] = placed.version;
  }
  // Storing 0 while a picture is behind keeps the early return from matching a nonzero pictures
  // version, so the next call tries again.
  g.pictures = behind ? 0 : atlas.picturesVersion();
  return g.id;
}

// Leaves the new framebuffer bound, and keeps the objects in t even when it returns false.
// Generation, version and picture are left for the caller to set.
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
  // Clamped before the comparison as well, so a 0x0 texture gets a 1x1 target once instead of
  // being rebuilt at every call.
  const int w = std::max(1, rt.width()), h = std::max(1, rt.height());
  if (g.generation != rt.generation() || g.version != rt.version() || g.width != w || g.height != h || !g.fbo) {
    MakeFramebuffer(g, w, h);
    // The new storage holds no picture yet, so an old signature must not let a redraw be skipped.
    g.picture = 0;
    g.generation = rt.generation();
    g.version = rt.version();
  }
  return g;
}

GLuint GlResources::TargetColor(const RenderTexture& rt) const {
  auto it = targets_.find(rt.slot());
  // The version is not compared, so a resized texture still shows its last picture until Target
  // rebuilds it or Sweep frees it.
  return it != targets_.end() && it->second.generation == rt.generation() ? it->second.color : 0;
}

// Changed meshes and textures stay, since their next use refills them; only those whose object is
// gone are freed.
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
