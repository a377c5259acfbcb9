#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class Window;

// What a back end holds on the GPU for CPU objects (none headless).
struct GpuObjectCount {
  size_t meshes = 0, textures = 0, targets = 0;
  bool operator==(const GpuObjectCount&) const = default;
};

// Shader programs built so far: compiled from their sources, or loaded from the binaries an
// earlier run kept.
struct ProgramCount {
  size_t compiled = 0, loaded = 0;
  bool operator==(const ProgramCount&) const = default;
};

// Draws the live scenes' cameras and canvases once per frame.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void RenderFrame() = 0;
  // Writes a PNG of the last frame drawn; false (and a logged error) when it cannot.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
  virtual GpuObjectCount gpuObjects() const { return {}; }
  // Render-texture pictures drawn so far; a texture whose cameras film what they filmed before
  // keeps its picture and adds none.
  virtual uint64_t texturePicturesDrawn() const { return 0; }
  virtual ProgramCount programs() const { return {}; }
};

// The OpenGL back end for a window, the null back end when window is nullptr. Linked shader
// programs are kept in `programFolder` for the next run (none kept when it is empty).
std::unique_ptr<Renderer> CreateRenderer(Window* window, const std::filesystem::path& programFolder = {});

}  // namespace engine
