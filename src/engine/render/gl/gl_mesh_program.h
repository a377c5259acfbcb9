#pragma once

#include <array>
#include <memory>

#include "engine/render/gl/gl_program.h"

namespace engine {

class GlProgramCache;
class Material;

// The mesh shader's variants, built on first use. A software rasterizer runs every line of a
// shader for every pixel, branches on uniforms included, so each feature a draw does not use
// is left out at compile time rather than switched off by a uniform.
class GlMeshPrograms {
 public:
  enum Feature : unsigned {
    kLit = 1,          // directional light and ambient
    kTexture = 2,      // the material's main texture
    kVertexColor = 4,  // the mesh's per-vertex colours
    kFog = 8,          // distance fog (of lit items)
    kOutline = 16,     // a flat-colour shell pushed out in screen pixels
    kInstanced = 32,   // copies of one mesh, placed by per-instance matrices
    kPrelit = 64,      // vertex colours carry tint, light and (untextured) emission: merged draws
    kFeatureCount = 128,
  };

  struct Program {
    GlProgram program;
    GLint modelViewProjection = -1, model = -1, normalMatrix = -1, inflate = -1, outlineWidth = -1, color = -1,
          emission = -1;
    // What this program was last given, so runs of items that share it skip the calls; reset
    // for each camera.
    uint64_t cameraStamp = 0;
    const Material* material = nullptr;
    float lastInflate = 0;
  };

  // Programs are kept in and taken from `cache`, which outlives this.
  GlMeshPrograms(bool gles, const GlProgramCache* cache) : gles_(gles), cache_(cache) {}
  // The program for a set of features; nullptr (logged once) when it does not build.
  Program* Get(unsigned features);
  // Of the programs built: how many were loaded from kept binaries, and how many compiled.
  size_t loaded() const;
  size_t compiled() const;

 private:
  bool gles_;
  const GlProgramCache* cache_;
  std::array<std::unique_ptr<Program>, kFeatureCount> programs_;
  std::array<bool, kFeatureCount> failed_{};
};

}  // namespace engine
