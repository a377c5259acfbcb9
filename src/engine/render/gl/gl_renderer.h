#pragma once

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class Window;
struct LightingInputs;

// OpenGL 3.3 core (or ES 3) back end. Each frame is drawn into an offscreen framebuffer the size
// of the window, then copied to the window, so the last frame can be read back at any time.
// Per camera in depth order (render-texture cameras first): clear, opaque items by material,
// outline shells, transparent items back to front, particles and lines; then the overlays.
class GlRenderer : public Renderer {
 public:
  // nullptr (and a logged error) when the context lacks what the renderer needs.
  static std::unique_ptr<GlRenderer> Create(Window& window);
  ~GlRenderer() override;

  void RenderFrame() override;
  bool SaveScreenshot(const std::filesystem::path& file) override;

 private:
  explicit GlRenderer(Window& window) : window_(window) {}
  bool Init();
  void DrawCamera(const Camera& camera, GLuint framebuffer);
  void DrawItems(const RenderView& view, DrawPass pass);
  void DrawItem(const engine::DrawItem& item);
  void DrawOverlays(int width, int height);

  Window& window_;
  GlResources resources_;
  GlResources::GpuTarget frame_;
  // A variant of the mesh program with the locations of its per-item uniforms.
  struct MeshProgram {
    GlProgram program;
    GLint modelViewProjection = -1, model = -1, normalMatrix = -1, inflate = -1, outlineWidth = -1, color = -1,
          emission = -1, lit = -1, useTexture = -1;
    bool Build(const char* name, bool gles, const std::string& defines);
  };
  void SetCameraUniforms(MeshProgram& p, const RenderView& view, const LightingInputs& light, int width, int height);
  MeshProgram plain_, fogged_, outline_;
  MeshProgram* base_ = &plain_;     // plain or fogged, per camera
  MeshProgram* current_ = nullptr;  // in use
  GlProgram overlay_;
  Matrix4x4 viewProjection_{1.0f};
  GLuint overlayVao_ = 0, overlayBuffers_[3] = {};
  DrawList list_;
  OverlayDrawList overlayList_;
  // What the mesh program was last given, so runs of items that share it skip the calls.
  struct DrawState {
    const Material* material = nullptr;
    float inflate = 0;
    int blend = -1, cull = -1;
  } last_;
  bool drawnOnce_ = false;
  uint64_t frames_ = 0;
};

}  // namespace engine
