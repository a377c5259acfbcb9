/*
 * Draws a frame with OpenGL: cameras that film into textures first, then the screen cameras, then
 * the vignette and overlays. For each camera the world's items are collected into a sorted list,
 * grouped into batches and drawn in three passes as single, instanced or merged draws. camera_
 * holds what the current camera's draws share, while current_, blend_, cull_ and boundTexture_
 * remember GL state so that repeated calls can be skipped. Create must succeed before RenderFrame,
 * and SaveScreenshot needs a frame drawn before it. All of this needs a current GL context.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/picture_signature.h"
#include "engine/render/png.h"
#include "engine/render/render_world.h"
#include "engine/render/screen_cover.h"
#include "engine/scene/find.h"
#include "engine/storage/atomic_file.h"
#include "engine/text/glyph_atlas.h"

namespace engine {
namespace {

void SetColor3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

// Cameras that draw into textures go first so the screen cameras and overlays can show them.
std::vector<const Camera*> CamerasInDrawOrder() {
  std::vector<const Camera*> cams;
  for (const Camera* c : FindObjectsByType<Camera>())
    if (c->enabled()) cams.push_back(c);
  // DrawFrame relies on this split: it takes everything before the first screen camera as texture
  // cameras. A texture camera of depth 5 therefore still precedes a screen camera of depth -1.
  // Cameras of equal depth keep the order they were found in.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  return cams;
}

// Overlay vertices: pixel positions, atlas coordinates and colours.
void PointAtOverlayVertices() {
  const GLsizei stride = sizeof(OverlayVertex);
  glEnableVertexAttribArray(gl_shaders::kPosition);
  glVertexAttribPointer(gl_shaders::kPosition, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, position));
  glEnableVertexAttribArray(gl_shaders::kUv);
  glVertexAttribPointer(gl_shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, uv));
  glEnableVertexAttribArray(gl_shaders::kColor);
  glVertexAttribPointer(gl_shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, color));
}

// A colour array of the wrong length counts as none, so there is never a vertex without its
// colour.
bool HasVertexColors(const Mesh& m) { return !m.colors.empty() && m.colors.size() == m.positions.size(); }

unsigned FeaturesOf(const DrawItem& item, bool fog) {
  using P = GlMeshPrograms;
  // Shells return before the material is read; none of its features apply to them.
  if (item.outline) return P::kOutline;
  const Material& m = *item.material;
  unsigned f = 0;
  // Fog comes only with lighting: an unlit material stays unfogged even when the camera has fog.
  if (m.lit) f |= P::kLit | (fog ? unsigned(P::kFog) : 0u);
  if (m.mainTexture()) f |= P::kTexture;
  if (HasVertexColors(*item.mesh)) f |= P::kVertexColor;
  return f;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, const std::filesystem::path& programFolder) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(window));
  if (!r->Init(programFolder)) return nullptr;
  return r;
}

// programs_ holds the address of programCache_, which is still disabled at this point. Init
// assigns the real cache into the same object, so the pointer stays good and later builds find it
// enabled.
GlRenderer::GlRenderer(Window& window) : window_(window), programs_(window.isGles(), &programCache_) {}

GlRenderer::~GlRenderer() {
  if (overlayVao_) glDeleteVertexArrays(1, &overlayVao_);
  // glDeleteBuffers ignores names that are 0, so the pairs need no test of their own.
  glDeleteBuffers(2, overlayBuffers_);
  if (outsideVao_) glDeleteVertexArrays(1, &outsideVao_);
  if (outsideBuffer_) glDeleteBuffers(1, &outsideBuffer_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (mergedVao_) glDeleteVertexArrays(1, &mergedVao_);
  glDeleteBuffers(2, mergedBuffers_);
}

bool GlRenderer::Init(const std::filesystem::path& programFolder) {
  // Part of every cache key: when any of the three strings changes, as after a driver update, the
  // kept binaries no longer match and programs are compiled again.
  const std::string driver = std::string(reinterpret_cast<const char*>(glGetString(GL_VENDOR))) + ", " +
                             reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                             reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // Program binaries are core in OpenGL ES 3 and desktop 4.1, an extension before.
  const bool binaries =
      !epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary");
  // Stays 0 where binaries are unsupported, which leaves programCache_ disabled and every program
  // compiled from source.
  GLint formats = 0;
  if (binaries) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (!programFolder.empty() && formats > 0) programCache_ = GlProgramCache(programFolder, driver);
  // Merged draws and the overlays (pre-lit vertex colours) are what nearly everything draws
  // with: a shader that does not build shows here, not mid-game.
  if (!programs_.Get(GlMeshPrograms::kPrelit | GlMeshPrograms::kVertexColor)) return false;
  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(2, overlayBuffers_);
  // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
  // both binds must come before the pointers. Refilling the buffer later with glBufferData keeps
  // its name, and the pointers stay valid.
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffers_[0]);
  PointAtOverlayVertices();
  glGenVertexArrays(1, &outsideVao_);
  glGenBuffers(1, &outsideBuffer_);
  glBindVertexArray(outsideVao_);
  glBindBuffer(GL_ARRAY_BUFFER, outsideBuffer_);
  PointAtOverlayVertices();
  glGenVertexArrays(1, &mergedVao_);
  glGenBuffers(2, mergedBuffers_);
  mergedStore_.buffer = mergedBuffers_[0];
  glBindVertexArray(mergedVao_);
  glBindBuffer(GL_ARRAY_BUFFER, mergedBuffers_[0]);
  // The element buffer binding belongs to the vertex array, unlike GL_ARRAY_BUFFER. UploadBatches
  // and DrawMerged rely on this: binding mergedVao_ alone brings the index buffer back.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedBuffers_[1]);
  const GLsizei merged = sizeof(MergedVertex);
  glEnableVertexAttribArray(gl_shaders::kPosition);
  glVertexAttribPointer(gl_shaders::kPosition, 3, GL_FLOAT, GL_FALSE, merged, (void*)offsetof(MergedVertex, position));
  glEnableVertexAttribArray(gl_shaders::kUv);
  glVertexAttribPointer(gl_shaders::kUv, 2, GL_FLOAT, GL_FALSE, merged, (void*)offsetof(MergedVertex, uv));
  glEnableVertexAttribArray(gl_shaders::kColor);
  // Colours are four bytes here; GL_TRUE scales 0..255 to 0..1 for the shader.
  glVertexAttribPointer(gl_shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, merged, (void*)offsetof(MergedVertex, color));
  glBindVertexArray(0);
  Log::Info("renderer: " + driver);
  return true;
}

ProgramCount GlRenderer::programs() const {
  ProgramCount n{programs_.compiled(), programs_.loaded()};
  // The vignette is built outside programs_, so it is added by hand, and not at all while it is
  // unbuilt or has failed to build.
  if (vignette_ && vignette_->id()) ++(vignette_->loaded() ? n.loaded : n.compiled);
  return n;
}

void GlRenderer::RenderFrame() {
  // What destroyed objects (a level that went) held on the GPU goes before the next picture.
  resources_.Sweep();
  DrawFrame();
  drawnOnce_ = true;
}

void GlRenderer::DrawFrame() {
  boundTexture_ = 0;  // others (the debug overlay) bind textures between frames
  // A window may report a size of 0, and UseScreenProgram divides by both numbers.
  const int w = std::max(1, window_.width()), h = std::max(1, window_.height());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  // glClear obeys the scissor and the depth mask, so whatever an earlier draw left in them must be
  // undone before the clear below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  std::vector<const Camera*> cams;
  if (Runtime::Exists()) cams = CamerasInDrawOrder();
  // cams.end() when every camera films into a texture; the screen loop then runs zero times.
  const auto screen = std::find_if(cams.begin(), cams.end(), [](const Camera* c) { return !c->targetTexture(); });
  // The first screen camera's colour goes into the whole-frame clear, which the driver does in
  // place; only the rest of the frame is painted black (the camera's own clear would be
  // scissored, and a software driver draws a scissored clear as a quad over every pixel).
  const Camera* first = screen != cams.end() && (*screen)->clearFlags == CameraClearFlags::SolidColor ? *screen : nullptr;
  const Color background = first ? first->backgroundColor : Color::Black();
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  bool built = false;
  if (Runtime::Exists()) {
    DrawTextureCameras({cams.begin(), screen});
    // Screen cameras take turns with list 0, each drawn before the next one collects. The size
    // never shrinks, so lists grown for texture cameras keep their memory.
    lists_.resize(std::max<size_t>(lists_.size(), 1));
    for (auto it = screen; it != cams.end(); ++it) {
      CollectFor(**it, lists_[0]);
      DrawCamera(**it, lists_[0], 0, *it == first);
      if (it != screen) continue;
      // A software driver's rasterizer threads start on the world while the overlays are built.
      glFlush();
      BuildOverlays(first, w, h);
      built = true;
    }
  }
  // With no runtime or no screen camera the loop never built the overlays, yet they still have to
  // show.
  if (!built) BuildOverlays(first, w, h);
  DrawOverlays(w, h);
}

// Before any later screen camera draws: the strips outside the first one's rect are theirs too.
void GlRenderer::BuildOverlays(const Camera* first, int width, int height) {
  // The list has to be filled before ClearOutside, which works out from it what the overlays
  // cover.
  Overlays::Build(overlayList_);
  ReadFromAtlas(overlayList_, GlyphAtlas::Shared());
  // With a null camera the whole frame was already cleared to black, so there is nothing to
  // repaint. Otherwise the clear spread that camera's colour beyond its own rect.
  if (first) ClearOutside(first->pixelRect(), width, height);
}

// In quads through the overlays' program and state: a scissored clear would cost the driver a
// program and state of its own.
void GlRenderer::ClearOutside(const Rect& r, int width, int height) {
  const PixelRect inner{int(r.x), int(r.y), int(r.width), int(r.height)};
  const std::vector<PixelRect> strips = UncoveredOutside(inner, width, height, OpaqueCover(overlayList_));
  if (strips.empty()) return;
  // The buffer serves nothing else and keeps its contents between frames, so it is refilled only
  // when the strips change; outsideVertices_ stays valid along with it.
  if (strips != outsideStrips_) {
    outsideStrips_ = strips;
    std::vector<OverlayVertex> quads;
    for (const PixelRect& s : strips) {
      const float x = float(s.x), y = float(s.y), w = float(s.width), h = float(s.height);
      // Two triangles without an index buffer, six vertices a strip: three strips make 18
      // vertices.
      const Vector2 corners[6] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y}, {x + w, y + h}, {x, y + h}};
      for (const Vector2& c : corners) quads.push_back({c, {0, 0}, Color::Black()});
    }
    outsideVertices_ = GLsizei(quads.size());
    glBindBuffer(GL_ARRAY_BUFFER, outsideBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(OverlayVertex)), quads.data(), GL_STATIC_DRAW);
  }
  if (!UseScreenProgram(false, width, height)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);  // a camera drawn before left its own
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(outsideVao_);
  glDrawArrays(GL_TRIANGLES, 0, outsideVertices_);
  glBindVertexArray(0);
}

// Each texture's cameras in their order; a texture whose cameras film what they filmed when it
// was last drawn keeps that picture.
void GlRenderer::DrawTextureCameras(const std::vector<const Camera*>& cameras) {
  // Both vectors are members only to reuse their memory; their contents mean nothing from one call
  // to the next.
  std::vector<const Camera*>& group = textureGroup_;
  std::vector<bool>& done = textureDone_;
  done.assign(cameras.size(), false);
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (done[i]) continue;
    const RenderTexture& rt = *cameras[i]->targetTexture();
    group.clear();
    // Starts at i because every earlier camera is already done. With targets A, B, A the first
    // round takes cameras 0 and 2, the second takes camera 1.
    for (size_t j = i; j < cameras.size(); ++j)
      if (cameras[j]->targetTexture() == &rt) {
        group.push_back(cameras[j]);
        done[j] = true;
      }
    // Each camera of the group needs a list of its own: all of them are collected to get the
    // signature before it is known whether any will be drawn.
    if (lists_.size() < group.size()) lists_.resize(group.size());
    uint64_t picture = 0;
    for (size_t k = 0; k < group.size(); ++k) {
      CollectFor(*group[k], lists_[k]);
      // Multiplying by 31 before each addition makes the cameras' order count as well as their
      // pictures.
      picture = picture * 31 + PictureSignature(*group[k], RenderView::Of(*group[k]), lists_[k], LightingInputs::Current());
    }
    GlResources::GpuTarget& target = resources_.Target(rt);
    boundTexture_ = 0;  // making a framebuffer binds its texture
    if (target.picture == picture) continue;
    target.picture = picture;
    ++texturePicturesDrawn_;
    for (size_t k = 0; k < group.size(); ++k) DrawCamera(*group[k], lists_[k], target.fbo);
  }
}

void GlRenderer::CollectFor(const Camera& camera, DrawList& out) const {
  // Cleared even without a current world, so the camera then draws an empty list instead of the
  // items of whoever used it last.
  out.Clear();
  if (const RenderWorld* world = RenderWorld::Current()) world->Collect(RenderView::Of(camera), out);
  out.Sort();
}

void GlRenderer::DrawCamera(const Camera& camera, const DrawList& list, GLuint framebuffer, bool cleared) {
  const Rect r = camera.pixelRect();
  const int x = int(r.x), y = int(r.y), vw = std::max(1, int(r.width)), vh = std::max(1, int(r.height));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(x, y, vw, vh);
  // A clear over the whole target goes unscissored, so the driver does it in place.
  const bool whole = x <= 0 && y <= 0 && x + vw >= camera.targetPixelWidth() && y + vh >= camera.targetPixelHeight();
  if (whole)
    glDisable(GL_SCISSOR_TEST);
  else
    glEnable(GL_SCISSOR_TEST);
  // Set even while the test is off, since it is turned on again for the items below. A partial
  // clear needs it as well: glClear ignores the viewport.
  glScissor(x, y, vw, vh);
  glDepthMask(GL_TRUE);
  // The whole-frame clear has already given this camera its colour and depth.
  const CameraClearFlags clear = cleared ? CameraClearFlags::Nothing : camera.clearFlags;
  if (clear == CameraClearFlags::SolidColor) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (clear == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_SCISSOR_TEST);

  // Programs compare this number with their own in UseProgram, so each one gets the camera's
  // uniforms once per camera, and only if something is drawn with it.
  ++camera_.stamp;
  camera_.view = RenderView::Of(camera);
  camera_.viewProjection = camera_.view.projection * camera_.view.view;
  camera_.light = LightingInputs::Current();
  camera_.width = vw;
  camera_.height = vh;
  camera_.fog = RenderSettings::fog;
  // Makes the next UseProgram go past its same-program shortcut, behind which the stamp is
  // compared. Without it a program still in use from the last camera would keep that camera's
  // matrices.
  current_ = nullptr;
  // -1 matches no blend mode or cull value, so the first item sets both states whatever was left
  // in GL.
  blend_ = cull_ = -1;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind clockwise as seen from the front in this left-handed view.
  glFrontFace(GL_CW);
  // Build gets mergedStore_ to put merged vertices on the GPU itself; UploadBatches then sends
  // only the indices and the instance data. Both must be done before the first DrawItems.
  batches_.Build(list, camera_.light, camera_.fog, {camera_.viewProjection, {float(vw), float(vh)}}, &mergedStore_);
  UploadBatches();
  DrawItems(list, DrawPass::Opaque);
  DrawItems(list, DrawPass::Transparent);
  DrawItems(list, DrawPass::Effects);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlRenderer::SetCameraUniforms(GlMeshPrograms::Program& m) {
  GlProgram& p = m.program;
  const CameraState& c = camera_;
  m.cameraStamp = c.stamp;
  // Forgetting the material sends its colours again for each camera. A material edited between
  // frames keeps its address, so the pointer test in UseProgramFor would otherwise miss the
  // change.
  m.material = nullptr;
  // Must agree with the uniform set on the next line, as UseProgramFor skips items whose inflate
  // equals this value.
  m.lastInflate = 0;
  glUniform1f(m.inflate, 0);
  glUniformMatrix4fv(p.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(c.viewProjection));
  glUniform2f(p.Uniform("u_viewportSize"), float(c.width), float(c.height));
  const Vector3 dir = glm::normalize(c.light.lightDirection);
  glUniform3f(p.Uniform("u_lightDirection"), dir.x, dir.y, dir.z);
  SetColor3(p.Uniform("u_lightColor"), c.light.lightColor);
  SetColor3(p.Uniform("u_ambient"), c.light.ambient);
  SetColor3(p.Uniform("u_fogColor"), RenderSettings::fogColor);
  glUniform2f(p.Uniform("u_fogRange"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
  glUniform3f(p.Uniform("u_cameraPosition"), c.view.position.x, c.view.position.y, c.view.position.z);
}

void GlRenderer::UploadBatches() {
  if (!batches_.instanceData().empty()) {
    if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
    const std::vector<float>& data = batches_.instanceData();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
  }
  if (!batches_.indices().empty()) {
    // Binding the vertex array selects the merged index buffer; without it the upload would go
    // into whichever index buffer the last bound array holds.
    glBindVertexArray(mergedVao_);
    const std::vector<uint32_t>& idx = batches_.indices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STREAM_DRAW);
  }
}

void GlRenderer::MergedStore::Resize(uint32_t capacity) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // A null pointer allocates new storage and drops the old contents, so every vertex still wanted
  // has to be written again after a resize.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(capacity) * sizeof(MergedVertex)), nullptr, GL_DYNAMIC_DRAW);
}

void GlRenderer::MergedStore::Write(uint32_t at, std::span<const MergedVertex> vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferSubData(GL_ARRAY_BUFFER, GLintptr(size_t(at) * sizeof(MergedVertex)), GLsizeiptr(vertices.size_bytes()),
                  vertices.data());
}

void GlRenderer::DrawItems(const DrawList& list, DrawPass pass) {
  const std::vector<engine::DrawItem>& items = list.items();
  for (const DrawBatch& b : batches_.batches()) {
    // A batch's first item stands for all of it: its pass, blending, outline flag and material
    // decide how the whole batch is drawn.
    const engine::DrawItem& item = items[b.firstItem];
    if (item.pass != pass) continue;
    SetDrawState(item, pass);
    switch (b.kind) {
      case DrawBatch::Kind::Single: DrawItem(item); break;
      case DrawBatch::Kind::Instanced: DrawInstances(item, b.first, b.count); break;
      case DrawBatch::Kind::Merged: DrawMerged(item, b); break;
    }
  }
}

void GlRenderer::SetDrawState(const engine::DrawItem& item, DrawPass pass) {
  const BlendMode blend = item.outline ? BlendMode::Opaque : item.material->blendMode;
  if (int(blend) != blend_) {
    blend_ = int(blend);
    if (blend == BlendMode::Opaque) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    } else {
      glEnable(GL_BLEND);
      // Blended items still test depth but do not write it, so one drawn early cannot hide another
      // behind it.
      glDepthMask(GL_FALSE);
      // Additive adds colour times alpha and leaves the target's alpha alone. The other mode lays
      // alpha over alpha: 0.5 on 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
      if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
  }
  // Effects are camera-facing strips and quads of either winding; outline shells show their
  // back faces only.
  const int cull = pass == DrawPass::Effects ? 0 : item.outline ? 2 : 1;
  // 0 draws both sides, 1 drops back faces, 2 drops front faces.
  if (cull != cull_) {
    cull_ = cull;
    if (cull == 0) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(cull == 2 ? GL_FRONT : GL_BACK);
    }
  }
}

GlMeshPrograms::Program* GlRenderer::UseProgram(unsigned features) {
  GlMeshPrograms::Program* p = programs_.Get(features);
  if (!p) return nullptr;
  if (p != current_) {
    current_ = p;
    p->program.Use();
    if (p->cameraStamp != camera_.stamp) SetCameraUniforms(*p);
  }
  return p;
}

GlMeshPrograms::Program* GlRenderer::UseScreenProgram(bool textured, int width, int height) {
  using P = GlMeshPrograms;
  P::Program* p = programs_.Get(P::kPrelit | P::kVertexColor | (textured ? unsigned(P::kTexture) : 0u));
  if (!p) return nullptr;
  if (p != current_) {
    current_ = p;
    p->program.Use();
  }
  // Maps pixels from the bottom left corner to clip space, where both axes run from -1 to 1: in a
  // window 800 wide, x = 200 becomes 200 * 2 / 800 - 1 = -0.5. It is sent on every call because
  // DrawMerged can use the same program and puts the camera's matrix in this uniform.
  Matrix4x4 screen(1.0f);
  screen[0][0] = 2.0f / float(width);
  screen[1][1] = 2.0f / float(height);
  screen[3][0] = screen[3][1] = -1.0f;
  glUniformMatrix4fv(p->modelViewProjection, 1, GL_FALSE, glm::value_ptr(screen));
  // A textured merged draw may have left its material's emission in this program.
  if (textured) SetColor3(p->emission, Color::Black());
  return p;
}

GlMeshPrograms::Program* GlRenderer::UseProgramFor(const engine::DrawItem& item, unsigned features) {
  GlMeshPrograms::Program* p = UseProgram(features);
  if (!p) return nullptr;
  if (item.inflate != p->lastInflate) {
    p->lastInflate = item.inflate;
    glUniform1f(p->inflate, item.inflate);
  }
  if (item.outline) {
    // Shells are flat colour, each with its own.
    const Color& c = item.outlineColor;
    glUniform4f(p->color, c.r, c.g, c.b, c.a);
    glUniform1f(p->outlineWidth, item.outlineWidth);
    SetColor3(p->emission, Color::Black());
    return p;
  }
  if (item.material != p->material) {
    const Material& m = *item.material;
    p->material = item.material;
    const Color c = m.color();
    glUniform4f(p->color, c.r, c.g, c.b, c.a);
    SetColor3(p->emission, m.emission());
  }
  // Kept outside the material test: another program may have bound a different texture since this
  // one last drew the same material. BindTexture skips the call when nothing changed.
  if (const Texture* tex = item.material->mainTexture()) BindTexture(resources_.TextureId(*tex));
  return p;
}

void GlRenderer::DrawItem(const engine::DrawItem& item) {
  GlMeshPrograms::Program* p = UseProgramFor(item, FeaturesOf(item, camera_.fog));
  if (!p) return;
  const Matrix4x4 mvp = camera_.viewProjection * item.model;
  glUniformMatrix4fv(p->modelViewProjection, 1, GL_FALSE, glm::value_ptr(mvp));
  // The location is -1 in variants whose shader does not use the uniform, which also saves working
  // out the normal matrix below.
  if (p->model >= 0) glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(item.model));
  if (p->normalMatrix >= 0) {
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly: a
    // scale of 2 along x multiplies a normal's x by 0.5.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  }
  resources_.Bind(*item.mesh);
  // With an index buffer bound, the last argument is a byte offset: first index 300 starts at byte
  // 1200.
  glDrawElements(GL_TRIANGLES, GLsizei(item.submesh.indexCount), GL_UNSIGNED_INT,
                 (void*)(uintptr_t(item.submesh.firstIndex) * sizeof(uint32_t)));
}

void GlRenderer::DrawInstances(const engine::DrawItem& item, uint32_t first, uint32_t count) {
  if (!UseProgramFor(item, FeaturesOf(item, camera_.fog) | GlMeshPrograms::kInstanced)) return;
  resources_.Bind(*item.mesh);
  // The mesh's vertex array reads the copies' matrices for this draw only.
  using namespace gl_shaders;
  const GLsizei stride = DrawBatches::kInstanceFloats * sizeof(float);
  // The draw call takes no first instance, so the batch's start is added to each pointer instead.
  const uintptr_t base = uintptr_t(first) * stride;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint c = 0; c < 7; ++c) {
    // Seven attributes a copy: four matrix columns of 4 floats at bytes 0, 16, 32 and 48, then
    // three normal columns of 3 floats at 64, 76 and 88, ending at byte 100. The layout has to
    // match what DrawBatches writes.
    const GLuint slot = c < 4 ? kInstanceModel + c : kInstanceNormal + (c - 4);
    const uintptr_t offset = c < 4 ? c * 16 : 64 + (c - 4) * 12;
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, c < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride, (void*)(base + offset));
    glVertexAttribDivisor(slot, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, GLsizei(item.submesh.indexCount), GL_UNSIGNED_INT,
                          (void*)(uintptr_t(item.submesh.firstIndex) * sizeof(uint32_t)), GLsizei(count));
  // Enabled slots are part of the mesh's vertex array. Left on, a later DrawItem of the same mesh
  // would go on reading the instance buffer.
  for (GLuint c = 0; c < 7; ++c) glDisableVertexAttribArray(c < 4 ? kInstanceModel + c : kInstanceNormal + (c - 4));
}

void GlRenderer::DrawMerged(const engine::DrawItem& first, const DrawBatch& batch) {
  using P = GlMeshPrograms;
  // Shells may be merged too, and they take no texture from their material.
  const Texture* texture = first.outline ? nullptr : first.material->mainTexture();
  const unsigned features =
      P::kPrelit | P::kVertexColor | (texture ? unsigned(P::kTexture) : 0u) | (batch.fog ? unsigned(P::kFog) : 0u);
  P::Program* p = UseProgram(features);
  if (!p) return;
  // The vertices are in world space and carry their colour; only a texture's emission is left.
  if (texture) SetColor3(p->emission, first.material->emission());
  glUniformMatrix4fv(p->modelViewProjection, 1, GL_FALSE, glm::value_ptr(camera_.viewProjection));
  // The positions are already in world space, so the model matrix has to be the identity.
  if (p->model >= 0) glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(Matrix4x4(1.0f)));
  if (texture) BindTexture(resources_.TextureId(*texture));
  glBindVertexArray(mergedVao_);
  glDrawElements(GL_TRIANGLES, GLsizei(batch.count), GL_UNSIGNED_INT, (void*)(uintptr_t(batch.first) * sizeof(uint32_t)));
}

void GlRenderer::DrawOverlays(int width, int height) {
  const bool vignette = RenderSettings::vignette > 0;
  if (overlayList_.commands.empty() && !vignette) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(overlayVao_);
  // The vignette darkens the 3D picture under the overlays.
  if (vignette) DrawVignette(width, height);

  const std::vector<OverlayCommand>& cmds = overlayList_.commands;
  if (!cmds.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlayList_.vertices.size() * sizeof(OverlayVertex)),
                 overlayList_.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayBuffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(overlayList_.indices.size() * sizeof(uint32_t)),
                 overlayList_.indices.data(), GL_STREAM_DRAW);
  }
  // Every texture is resolved before drawing: resolving may upload, which binds behind
  // BindTexture's back, and the run look-ahead below would otherwise leave a run drawn with the
  // next run's texture.
  overlayTextures_.resize(cmds.size());
  for (size_t i = 0; i < cmds.size(); ++i) {
    const OverlayCommand& c = cmds[i];
    overlayTextures_[i] = c.renderTexture ? resources_.TargetColor(*c.renderTexture)
                          : c.texture     ? resources_.TextureId(*c.texture)
                                          : 0;
  }
  // Resolving may have bound anything. 0 equals no texture that gets bound below, so the first
  // textured run binds its own.
  boundTexture_ = 0;
  int textured = -1;  // of the program in use
  bool blending = true;
  for (size_t i = 0; i < cmds.size();) {
    // A run of commands with the same texture, clip and blending, one after the other in the index
    // list, is one draw.
    const OverlayCommand& cmd = cmds[i];
    const GLuint tex = overlayTextures_[i];
    uint32_t count = cmd.indexCount;
    size_t next = i + 1;
    for (; next < cmds.size(); ++next) {
      const OverlayCommand& n = cmds[next];
      // Ranges must touch to become one draw: a command at index 0 with 6 indices joins one
      // starting at 6, giving a count of 12, but not one starting at 18. Clip rects are compared
      // only when both commands clip.
      if (n.firstIndex != cmd.firstIndex + count || n.clip != cmd.clip || n.opaque != cmd.opaque ||
          overlayTextures_[next] != tex || (cmd.clip && std::memcmp(&n.clipRect, &cmd.clipRect, sizeof(Rect)) != 0))
        break;
      count += n.indexCount;
    }
    // Moved on before the skips below, so a run that cannot be drawn does not stall the loop.
    i = next;
    if (count == 0) continue;
    if (int(tex != 0) != textured) {
      textured = tex != 0;
      if (!UseScreenProgram(tex != 0, width, height)) {
        // Forgets the program state, so the next run asks for its program again, even one of the
        // same kind.
        textured = -1;
        continue;
      }
    }
    if (tex) BindTexture(tex);
    // Equal means GL is in the wrong state: an opaque run while blending is on, or a blended run
    // while it is off.
    if (cmd.opaque == blending) {
      blending = !cmd.opaque;
      blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
    if (cmd.clip) {
      glEnable(GL_SCISSOR_TEST);
      // GL rejects a negative width or height, so those become 0, which clips everything away.
      glScissor(int(cmd.clipRect.x), int(cmd.clipRect.y), std::max(0, int(cmd.clipRect.width)),
                std::max(0, int(cmd.clipRect.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, (void*)(uintptr_t(cmd.firstIndex) * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlRenderer::DrawVignette(int width, int height) {
  // Built on first use, so frames without a vignette cost no program. The object stays even when
  // Build fails, with id 0, so a broken shader is not compiled again every frame.
  if (!vignette_) {
    vignette_ = std::make_unique<GlProgram>();
    vignette_->Build("vignette", gl_shaders::kVignetteVertex, gl_shaders::kVignetteFragment, window_.isGles(), {},
                     &programCache_);
  }
  if (!vignette_->id()) return;
  const OverlayVertex quad[4] = {{{0, 0}, {0, 0}, {}}, {{float(width), 0}, {1, 0}, {}},
                                 {{float(width), float(height)}, {1, 1}, {}}, {{0, float(height)}, {0, 1}, {}}};
  const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  // Borrows the overlay's vertex array and buffers, so it has to draw before DrawOverlays fills
  // them with the commands' own data.
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayBuffers_[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STREAM_DRAW);
  vignette_->Use();
  glUniform2f(vignette_->Uniform("u_screenSize"), float(width), float(height));
  // Only the upper end needs a limit: DrawOverlays comes here only for values above 0.
  glUniform1f(vignette_->Uniform("u_vignette"), std::min(1.0f, RenderSettings::vignette));
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::BindTexture(GLuint id) {
  if (id == boundTexture_) return;
  boundTexture_ = id;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, id);
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& file) {
  if (!drawnOnce_) {
    Log::Error("screenshot " + file.string() + " not written: no frame has been drawn yet");
    return false;
  }
  // The swapped frame is gone from the back buffer; nothing has changed since, so drawing it
  // again gives the same picture.
  DrawFrame();
  const int w = std::max(1, window_.width()), h = std::max(1, window_.height());
  Bitmap img{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  std::vector<uint8_t> rows(img.pixels.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, so row y starts at y * w * 4, which the copy below counts on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL rows run bottom to top; the file's run top to bottom. The picture is opaque.
  const size_t stride = size_t(img.width) * 4;
  // In a picture 600 rows high, file row 0 takes GL row 599 and file row 599 takes GL row 0.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&img.pixels[size_t(y) * stride], &rows[size_t(img.height - 1 - y) * stride], stride);
  // Blending leaves varying alpha in the back buffer; each pixel's fourth byte is overwritten so
  // the file has no see-through parts.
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
