#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/png.h"
#include "engine/render/render_world.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/storage/atomic_file.h"

namespace engine {
namespace {

void SetColor3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

// Cameras that draw into textures go first so the screen cameras and overlays can show them.
std::vector<const Camera*> CamerasInDrawOrder() {
  std::vector<const Camera*> cams;
  for (const Camera* c : FindObjectsByType<Camera>())
    if (c->enabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  return cams;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(window));
  if (!r->Init()) return nullptr;
  return r;
}

GlRenderer::~GlRenderer() {
  if (overlayVao_) glDeleteVertexArrays(1, &overlayVao_);
  glDeleteBuffers(3, overlayBuffers_);
  if (frame_.fbo) glDeleteFramebuffers(1, &frame_.fbo);
  if (frame_.color) glDeleteTextures(1, &frame_.color);
  if (frame_.depth) glDeleteRenderbuffers(1, &frame_.depth);
}

bool GlRenderer::MeshProgram::Build(const char* name, bool gles, const std::string& defines) {
  if (!program.Build(name, gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, gles, defines)) return false;
  modelViewProjection = program.Uniform("u_modelViewProjection");
  model = program.Uniform("u_model");
  normalMatrix = program.Uniform("u_normalMatrix");
  inflate = program.Uniform("u_inflate");
  outlineWidth = program.Uniform("u_outlineWidth");
  color = program.Uniform("u_color");
  emission = program.Uniform("u_emission");
  lit = program.Uniform("u_lit");
  useTexture = program.Uniform("u_useTexture");
  return true;
}

bool GlRenderer::Init() {
  const bool gles = window_.isGles();
  if (!plain_.Build("mesh", gles, "") || !fogged_.Build("mesh with fog", gles, "#define FOG\n") ||
      !outline_.Build("outline", gles, "#define OUTLINE\n") ||
      !overlay_.Build("overlay", gl_shaders::kOverlayVertex, gl_shaders::kOverlayFragment, gles))
    return false;
  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(3, overlayBuffers_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffers_[0]);
  const GLsizei stride = sizeof(OverlayVertex);
  glEnableVertexAttribArray(gl_shaders::kPosition);
  glVertexAttribPointer(gl_shaders::kPosition, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, position));
  glEnableVertexAttribArray(gl_shaders::kUv);
  glVertexAttribPointer(gl_shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, uv));
  glEnableVertexAttribArray(gl_shaders::kColor);
  glVertexAttribPointer(gl_shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, color));
  glBindVertexArray(0);
  Log::Info(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

void GlRenderer::RenderFrame() {
  const int w = std::max(1, window_.width()), h = std::max(1, window_.height());
  if (frame_.width != w || frame_.height != h || !frame_.fbo)
    if (!MakeFramebuffer(frame_, w, h)) return;

  glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (Runtime::Exists()) {
    for (const Camera* cam : CamerasInDrawOrder()) {
      const RenderTexture* rt = cam->targetTexture();
      DrawCamera(*cam, rt ? resources_.Target(*rt).fbo : frame_.fbo);
    }
  }
  DrawOverlays(w, h);

  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drawnOnce_ = true;
  if (++frames_ % 120 == 0) resources_.Sweep();
}

void GlRenderer::DrawCamera(const Camera& camera, GLuint framebuffer) {
  const Rect r = camera.pixelRect();
  const int x = int(r.x), y = int(r.y), vw = std::max(1, int(r.width)), vh = std::max(1, int(r.height));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(x, y, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, vw, vh);
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const RenderView view = RenderView::Of(camera);
  list_.Clear();
  if (const RenderWorld* world = RenderWorld::Current()) world->Collect(view, list_);
  list_.Sort();

  viewProjection_ = view.projection * view.view;
  base_ = RenderSettings::fog ? &fogged_ : &plain_;
  const LightingInputs light = LightingInputs::Current();
  SetCameraUniforms(*base_, view, light, vw, vh);
  SetCameraUniforms(outline_, view, light, vw, vh);
  current_ = nullptr;
  last_ = {};

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind clockwise as seen from the front in this left-handed view.
  glFrontFace(GL_CW);
  DrawItems(view, DrawPass::Opaque);
  DrawItems(view, DrawPass::Transparent);
  DrawItems(view, DrawPass::Effects);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlRenderer::SetCameraUniforms(MeshProgram& m, const RenderView& view, const LightingInputs& light, int width,
                                   int height) {
  GlProgram& p = m.program;
  p.Use();
  glUniform1f(m.inflate, 0);
  glUniformMatrix4fv(p.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform2f(p.Uniform("u_viewportSize"), float(width), float(height));
  const Vector3 dir = glm::normalize(light.lightDirection);
  glUniform3f(p.Uniform("u_lightDirection"), dir.x, dir.y, dir.z);
  SetColor3(p.Uniform("u_lightColor"), light.lightColor);
  SetColor3(p.Uniform("u_ambient"), light.ambient);
  SetColor3(p.Uniform("u_fogColor"), RenderSettings::fogColor);
  glUniform2f(p.Uniform("u_fogRange"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
  glUniform3f(p.Uniform("u_cameraPosition"), view.position.x, view.position.y, view.position.z);
  glUniform1i(p.Uniform("u_texture"), 0);
}

void GlRenderer::DrawItems(const RenderView&, DrawPass pass) {
  for (const engine::DrawItem& item : list_.items()) {
    if (item.pass != pass) continue;
    const BlendMode blend = item.outline ? BlendMode::Opaque : item.material->blendMode;
    if (int(blend) != last_.blend) {
      last_.blend = int(blend);
      if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      } else {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        if (blend == BlendMode::Additive)
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    // Effects are camera-facing strips and quads of either winding; outline shells show their
    // back faces only.
    const int cull = pass == DrawPass::Effects ? 0 : item.outline ? 2 : 1;
    if (cull != last_.cull) {
      last_.cull = cull;
      if (cull == 0) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(cull == 2 ? GL_FRONT : GL_BACK);
      }
    }
    DrawItem(item);
  }
}

void GlRenderer::DrawItem(const engine::DrawItem& item) {
  MeshProgram& p = item.outline ? outline_ : *base_;
  if (&p != current_) {
    current_ = &p;
    p.program.Use();
    last_.material = nullptr;
    last_.inflate = 0;
    glUniform1f(p.inflate, 0);
  }
  const Matrix4x4 mvp = viewProjection_ * item.model;
  glUniformMatrix4fv(p.modelViewProjection, 1, GL_FALSE, glm::value_ptr(mvp));
  if (p.model >= 0) glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  if (item.inflate != last_.inflate) {
    last_.inflate = item.inflate;
    glUniform1f(p.inflate, item.inflate);
  }
  if (item.outline) {
    // Shells are flat colour, each with its own.
    const Color& c = item.outlineColor;
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    glUniform1f(p.outlineWidth, item.outlineWidth);
    SetColor3(p.emission, Color::Black());
    glUniform1i(p.lit, 0);
    glUniform1i(p.useTexture, 0);
  } else if (item.material != last_.material) {
    const Material& m = *item.material;
    last_.material = item.material;
    const Color c = m.color();
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    SetColor3(p.emission, m.emission());
    glUniform1i(p.lit, m.lit ? 1 : 0);
    const Texture* tex = m.mainTexture();
    glUniform1i(p.useTexture, tex ? 1 : 0);
    if (tex) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, resources_.TextureId(*tex));
    }
  }
  resources_.Bind(*item.mesh);
  glDrawElements(GL_TRIANGLES, GLsizei(item.submesh.indexCount), GL_UNSIGNED_INT,
                 (void*)(uintptr_t(item.submesh.firstIndex) * sizeof(uint32_t)));
}

void GlRenderer::DrawOverlays(int width, int height) {
  Overlays::Build(overlayList_);
  const bool vignette = RenderSettings::vignette > 0;
  if (overlayList_.commands.empty() && !vignette) return;
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  overlay_.Use();
  glUniform2f(overlay_.Uniform("u_screenSize"), float(width), float(height));
  glUniform1i(overlay_.Uniform("u_texture"), 0);
  glBindVertexArray(overlayVao_);

  // The vignette darkens the 3D picture under the overlays.
  if (vignette) {
    const OverlayVertex quad[4] = {{{0, 0}, {0, 0}, {}}, {{float(width), 0}, {1, 0}, {}},
                                   {{float(width), float(height)}, {1, 1}, {}}, {{0, float(height)}, {0, 1}, {}}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayBuffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STREAM_DRAW);
    glUniform1f(overlay_.Uniform("u_vignette"), std::min(1.0f, RenderSettings::vignette));
    glUniform1i(overlay_.Uniform("u_useTexture"), 0);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glUniform1f(overlay_.Uniform("u_vignette"), 0);
  }

  if (!overlayList_.commands.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlayList_.vertices.size() * sizeof(OverlayVertex)),
                 overlayList_.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayBuffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(overlayList_.indices.size() * sizeof(uint32_t)),
                 overlayList_.indices.data(), GL_STREAM_DRAW);
    for (const OverlayCommand& cmd : overlayList_.commands) {
      if (cmd.indexCount == 0) continue;
      GLuint tex = 0;
      if (cmd.renderTexture)
        tex = resources_.TargetColor(*cmd.renderTexture);
      else if (cmd.texture)
        tex = resources_.TextureId(*cmd.texture);
      glUniform1i(overlay_.Uniform("u_useTexture"), tex ? 1 : 0);
      if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
      }
      if (cmd.clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(int(cmd.clipRect.x), int(cmd.clipRect.y), std::max(0, int(cmd.clipRect.width)),
                  std::max(0, int(cmd.clipRect.height)));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                     (void*)(uintptr_t(cmd.firstIndex) * sizeof(uint32_t)));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& file) {
  if (!drawnOnce_) {
    Log::Error("screenshot " + file.string() + " not written: no frame has been drawn yet");
    return false;
  }
  Bitmap img{frame_.width, frame_.height, std::vector<uint8_t>(size_t(frame_.width) * frame_.height * 4)};
  std::vector<uint8_t> rows(img.pixels.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom to top; the file's run top to bottom. The picture is opaque.
  const size_t stride = size_t(img.width) * 4;
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&img.pixels[size_t(y) * stride], &rows[size_t(img.height - 1 - y) * stride], stride);
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  const std::string png = EncodePng(img);
  if (png.empty()) {
    Log::Error("screenshot " + file.string() + " not written: PNG encoding failed");
    return false;
  }
  const WriteResult result = AtomicFile::Write(file, png);
  if (!result) Log::Error("screenshot " + file.string() + " not written: " + result.error);
  return result.ok();
}

}  // namespace engine
