#pragma once

#include <memory>
#include <vector>

#include "engine/render/draw_batches.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_mesh_program.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_program_cache.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/light.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_cover.h"

namespace engine {

class Camera;
class Window;

// OpenGL 3.3 core (or ES 3) back end, drawing straight into the window's back buffer.
// Per camera in depth order (render-texture cameras first, each texture redrawn only when what
// its cameras film has changed): clear, opaque items by material, outline shells, transparent
// items back to front, particles and lines, in the few draws DrawBatches makes of them; then the
// overlays.
class GlRenderer : public Renderer {
 public:
  // nullptr (and a logged error) when the context lacks what the renderer needs.
  static std::unique_ptr<GlRenderer> Create(Window& window, const std::filesystem::path& programFolder = {});
  ~GlRenderer() override;

  void RenderFrame() override;
  // Draws the last frame again into the back buffer and reads it there, before any swap.
  bool SaveScreenshot(const std::filesystem::path& file) override;
  GpuObjectCount gpuObjects() const override { return resources_.Count(); }
  uint64_t texturePicturesDrawn() const override { return texturePicturesDrawn_; }
  ProgramCount programs() const override;

 private:
  explicit GlRenderer(Window& window);
  bool Init(const std::filesystem::path& programFolder);
  void DrawFrame();
  void DrawTextureCameras(const std::vector<const Camera*>& cameras);
  // cleared: the frame's first clear already filled the camera's rect with its colour and depth.
  void DrawCamera(const Camera& camera, const DrawList& list, GLuint framebuffer, bool cleared = false);
  // Builds the frame's overlays and paints black what they leave uncovered outside the first
  // screen camera's rect (nullptr: nothing to paint).
  void BuildOverlays(const Camera* first, int width, int height);
  // Paints black what lies outside the rect, but for what the frame's opaque overlays cover.
  void ClearOutside(const Rect& rect, int width, int height);
  void CollectFor(const Camera& camera, DrawList& out) const;
  void DrawItems(const DrawList& list, DrawPass pass);
  // Before any of the camera's draws, after its build has written what it placed anew into the
  // merged vertex store: its merged indices and instance matrices, whole.
  void UploadBatches();
  void SetDrawState(const engine::DrawItem& item, DrawPass pass);
  GlMeshPrograms::Program* UseProgram(unsigned features);
  // The pre-lit program, with or without a texture, placing vertices given in screen pixels.
  GlMeshPrograms::Program* UseScreenProgram(bool textured, int width, int height);
  GlMeshPrograms::Program* UseProgramFor(const engine::DrawItem& item, unsigned features);
  void DrawItem(const engine::DrawItem& item);
  void DrawInstances(const engine::DrawItem& item, uint32_t first, uint32_t count);
  void DrawMerged(const engine::DrawItem& first, const DrawBatch& batch);
  void SetCameraUniforms(GlMeshPrograms::Program& p);
  // Draws overlayList_ (BuildOverlays).
  void DrawOverlays(int width, int height);
  void DrawVignette(int width, int height);
  void BindTexture(GLuint id);

  Window& window_;
  GlResources resources_;
  GlProgramCache programCache_;  // before the programs, which hold its address
  GlMeshPrograms programs_;
  std::unique_ptr<GlProgram> vignette_;  // built when first shown
  GLuint overlayVao_ = 0, overlayBuffers_[2] = {};
  // The black strips around the first screen camera, kept until they change.
  GLuint outsideVao_ = 0, outsideBuffer_ = 0;
  std::vector<PixelRect> outsideStrips_;
  GLsizei outsideVertices_ = 0;
  std::vector<DrawList> lists_;  // one per camera drawn this frame, kept for their storage
  std::vector<const Camera*> textureGroup_;  // DrawTextureCameras' scratch
  std::vector<bool> textureDone_;
  uint64_t texturePicturesDrawn_ = 0;
  OverlayDrawList overlayList_;
  std::vector<GLuint> overlayTextures_;  // per command of overlayList_, resolved before drawing

  // What the current camera draws with.
  struct CameraState {
    uint64_t stamp = 0;  // changes per camera, so programs know their camera uniforms are stale
    RenderView view;
    Matrix4x4 viewProjection{1.0f};
    LightingInputs light;
    int width = 1, height = 1;
    bool fog = false;
  } camera_;
  GlMeshPrograms::Program* current_ = nullptr;
  DrawBatches batches_;
  GLuint instanceBuffer_ = 0;
  GLuint mergedVao_ = 0, mergedBuffers_[2] = {};  // the merged vertex store and this camera's indices
  // The merged vertices DrawBatches keeps, in mergedBuffers_[0].
  struct MergedStore final : MergedVertexStore {
    GLuint buffer = 0;
    void Resize(uint32_t capacity) override;
    void Write(uint32_t at, std::span<const MergedVertex> vertices) override;
  } mergedStore_;
  int blend_ = -1, cull_ = -1;
  GLuint boundTexture_ = 0;
  bool drawnOnce_ = false;
};

}  // namespace engine
