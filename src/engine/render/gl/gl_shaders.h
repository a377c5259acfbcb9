#pragma once

namespace engine::gl_shaders {

// Vertex attribute slots shared by every program.
enum Attribute { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };
// Per-instance model matrix columns (4) and normal matrix columns (3) of instanced meshes.
constexpr unsigned kInstanceModel = 4, kInstanceNormal = 8;

// Meshes: lit or unlit colour, texture, emission, fog; inflation along normals (bulge) and
// outline shells pushed out in screen pixels.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The vignette over the whole screen.
extern const char* const kVignetteVertex;
extern const char* const kVignetteFragment;

}  // namespace engine::gl_shaders
