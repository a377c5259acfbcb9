#pragma once

#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/renderer.h"

namespace engine {

class Mesh;
class Texture;
class RenderTexture;
class GlyphAtlas;

// GPU copies of CPU meshes, textures and render targets, keyed by object slot and rebuilt when
// the object's version changes. Sweep() frees the entries of destroyed objects and the
// framebuffers of released render textures.
class GlResources {
 public:
  struct GpuMesh {
    uint32_t generation = 0;
    uint64_t version = 0;
    GLuint vao = 0, buffers[5] = {};  // positions, normals, uvs, colours, indices
    bool hasColors = false;
  };
  struct GpuTarget {
    uint32_t generation = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    uint64_t picture = 0;  // PictureSignature of what it holds; 0: nothing drawn yet
  };

  ~GlResources();
  // Binds the mesh's vertex array, uploading it first when needed.
  const GpuMesh& Bind(const Mesh& mesh);
  // The shared glyph atlas's texture goes through AtlasId.
  GLuint TextureId(const Texture& texture);
  // The framebuffer of a render texture, made or resized as needed.
  GpuTarget& Target(const RenderTexture& target);
  // The colour texture a render texture was last drawn into (0 when never drawn).
  GLuint TargetColor(const RenderTexture& target) const;
  void Sweep();
  GpuObjectCount Count() const { return {meshes_.size(), textures_.size(), targets_.size()}; }

 private:
  struct GpuTexture {
    uint32_t generation = 0;
    uint64_t version = 0;
    GLuint id = 0;
  };
  struct GpuAtlas {
    GLuint id = 0;
    int width = 0, height = 0;
    uint64_t epoch = 0, version = 0, pictures = 0;
    std::unordered_map<uint64_t, uint64_t> copied;  // picture key -> pixel version in the texture
  };
  // The glyph atlas in RGBA: white with the coverage as alpha, and the pictures copied into their
  // cells from their own textures; only what changed since the last call is sent.
  GLuint AtlasId(const GlyphAtlas& atlas);
  static void Free(GpuMesh& m);
  static void Free(GpuTarget& t);
  std::unordered_map<uint32_t, GpuMesh> meshes_;
  std::unordered_map<uint32_t, GpuTexture> textures_;
  std::unordered_map<uint32_t, GpuTarget> targets_;
  GpuAtlas atlas_;
};

// Makes a colour + depth framebuffer of the given size into t (freeing what it held).
bool MakeFramebuffer(GlResources::GpuTarget& t, int width, int height);

}  // namespace engine
