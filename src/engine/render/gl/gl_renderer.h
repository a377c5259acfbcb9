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
  GlProgram mesh_, overlay_;
  GLuint overlayVao_ = 0, overlayBuffers_[3] = {};
  DrawList list_;
  OverlayDrawList overlayList_;
  bool drawnOnce_ = false;
  uint64_t frames_ = 0;
};

}  // namespace engine
