/*
 * Lays out the root canvases, flattens their widgets into visible_ in drawing order, and derives
 * both the draw list and the pointer hits from that list. The render hook and the overlay callback
 * both go through Refresh, which works once per frame unless forced. It checks the layout, builds
 * the meshes, then either patches changed widgets in place or emits the whole list again. Hit
 * tests walk visible_ backwards, so the widget drawn last is found first. Since visible_ describes
 * the last layout pass, EnsureLayout has to run before it is read.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/pointer_dispatcher.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layout_generation.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The matrix is indexed column first, so m[3] holds the translation; z is dropped.
Vector2 ToScreen(const Matrix4x4& m, const Vector2& p) {
  return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

// The screen-to-local inverse of the 2D part; false when the element is seen edge-on.
bool ToLocal(const Matrix4x4& m, const Vector2& screen, Vector2& local) {
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return false;
  const float dx = screen.x - m[3][0], dy = screen.y - m[3][1];
  // With scale 2 and translation (100, 50), the determinant is 4 and screen point (120, 70) gives
  // (40 / 4, 40 / 4) = (10, 10).
  local = {(d * dx - b * dy) / det, (-c * dx + a * dy) / det};
  return true;
}

Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
  // Under rotation any corner can be the extreme one, so all four are compared. The result is an
  // axis-aligned box: a square of side 100 turned by 45 degrees gives one about 141 wide.
  const Vector2 corners[4] = {ToScreen(m, {r.x, r.y}), ToScreen(m, {r.x + r.width, r.y}),
                              ToScreen(m, {r.x, r.y + r.height}), ToScreen(m, {r.x + r.width, r.y + r.height})};
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& p : corners) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rects that do not meet get size zero instead of a negative one: spans 0 to 10 and 20 to 30
  // give x0 = 20, x1 = 10 and width 0. Emit skips such a clip.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Worth a draw of its own without blending: a smaller one stays in the blended run it is part of.
bool WorthAnOpaqueDraw(const Rect& screen) {
  constexpr float kSide = 64;  // the software driver's tile
  return screen.width >= kSide && screen.height >= kSide;
}

}  // namespace

UISystem::UISystem() : raycaster_(*this) {
  overlayId_ = Overlays::Add(kOverlayOrder, [this](OverlayDrawList& out) {
    // Returns at once if the render hook has already refreshed this frame.
    Refresh();
    // The target list may already hold geometry, so indices shift by its vertex count and commands
    // by its index count: after 100 vertices, index 3 becomes 103.
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    const uint32_t firstIndex = static_cast<uint32_t>(out.indices.size());
    out.vertices.insert(out.vertices.end(), drawList_.vertices.begin(), drawList_.vertices.end());
    out.indices.resize(firstIndex + drawList_.indices.size());
    std::transform(drawList_.indices.begin(), drawList_.indices.end(), out.indices.begin() + firstIndex,
                   [base](uint32_t i) { return base + i; });
    for (OverlayCommand c : drawList_.commands) {
      c.firstIndex += firstIndex;
      out.commands.push_back(c);
    }
  });
  hook_ = Runtime::Current().AddHook(FramePhase::Render, [this] { Refresh(); });
}

UISystem::~UISystem() {
  Overlays::Remove(overlayId_);
  // The runtime may be gone already at shutdown, and its hook with it.
  if (Runtime::Exists()) Runtime::Current().RemoveHook(hook_);
}

void UISystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end())
    canvases_.emplace_back(canvas);
  LayoutGeneration::Bump();
  UpdateRaycasterRegistration();
}

void UISystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
  LayoutGeneration::Bump();
  UpdateRaycasterRegistration();
}

// Registered only while canvases exist: the dispatcher outlives every canvas, not every service.
void UISystem::UpdateRaycasterRegistration() {
  const bool wanted = !canvases_.empty();
  // Acts only when the first canvas arrives or the last one leaves, so adding and removing the
  // raycaster stay paired.
  if (wanted == raycasterRegistered_) return;
  if (wanted)
    PointerDispatcher::Current().AddRaycaster(&raycaster_);
  else
    PointerDispatcher::Current().RemoveRaycaster(&raycaster_);
  raycasterRegistered_ = wanted;
}

std::vector<Canvas*> UISystem::Canvases() const {
  std::vector<Canvas*> out;
  // Nested canvases are left out here; Walk reaches them as children of their root.
  for (const Ref<Canvas>& c : canvases_)
    if (Canvas* canvas = c.get(); canvas && canvas->isRootCanvas()) out.push_back(canvas);
  // Stable, so canvases with equal sortingOrder keep the order they were added in, the later one
  // on top.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UISystem::Layout() {
  const std::vector<Canvas*> canvases = Canvases();
  for (Canvas* canvas : canvases) canvas->FitScreen();
  LayOut(canvases);
}

void UISystem::LayOut(const std::vector<Canvas*>& canvases) {
  visible_.clear();
  groups_.clear();
  arranged_.clear();
  for (Canvas* canvas : canvases) {
    Branch branch;
    branch.pixelsPerUnit = canvas->scaleFactor();
    // The empty rect is not used: a root takes its own rect.
    Walk(canvas->rectTransform(), Rect{}, branch, true);
  }
  // What the pass itself wrote is laid out already.
  layoutGeneration_ = LayoutGeneration::Current();
  // Kept so that EnsureLayout notices a changed sortingOrder, which shows up as a different canvas
  // sequence.
  laidOutCanvases_ = canvases;
  laidOut_ = true;
  ++layoutPasses_;
}

bool UISystem::EnsureLayout() {
  const std::vector<Canvas*> canvases = Canvases();
  // Fitting and arranging come before the stale test, so that a layout generation they bump is
  // seen in this same call.
  for (Canvas* canvas : canvases) canvas->FitScreen();
  // A group's own fields are public: arranging again shows a change as moved children.
  for (const Arranged& a : arranged_)
    if (LayoutGroup* group = a.group.get()) group->Arrange(a.rect);
  // GroupsChanged comes last because it reads the groups saved by the previous pass; the earlier
  // tests short-circuit when that pass no longer holds.
  const bool stale = !laidOut_ || LayoutGeneration::Current() != layoutGeneration_ || canvases != laidOutCanvases_ ||
                     GroupsChanged();
  if (stale) LayOut(canvases);
  return stale;
}

bool UISystem::GroupsChanged() const {
  for (const GroupSeen& s : groups_)
    if (s.group->alpha != s.alpha || s.group->blocksRaycasts != s.blocksRaycasts ||
        s.group->ignoreParentGroups != s.ignoreParentGroups)
      return true;
  return false;
}

// Visits a widget before its children, so children draw over their parent and later siblings over
// earlier ones. Branch is passed by value: what a widget changes in it reaches its descendants but
// not its siblings.
void UISystem::Walk(RectTransform& rt, const Rect& parentRect, Branch branch, bool root) {
  GameObject& go = rt.gameObject();
  // The root canvas was placed by FitScreen; everything below follows its anchors.
  const Rect rect = root ? rt.rect() : rt.ApplyLayout(parentRect);
  if (CanvasGroup* g = rt.canvasGroup(); g && g->enabled()) {
    groups_.push_back({g, g->alpha, g->blocksRaycasts, g->ignoreParentGroups});
    if (g->ignoreParentGroups) {
      // Replaces what the ancestors set: a group of 0.5 inside another of 0.5 normally gives 0.25,
      // but 0.5 when it ignores its parents. The same goes for raycasts an ancestor had switched
      // off.
      branch.alpha = g->alpha;
      branch.blocksRaycasts = g->blocksRaycasts;
    } else {
      branch.alpha *= g->alpha;
      branch.blocksRaycasts = branch.blocksRaycasts && g->blocksRaycasts;
    }
  }
  // Read after ApplyLayout, which may have moved the transform.
  const Matrix4x4& toScreen = rt.transform().localToWorldMatrix();
  if (const RectMask2D* m = rt.mask(); m && m->enabled()) {
    const Rect bounds = ScreenBounds(toScreen, rect);
    // Nested masks narrow each other. The clip is set before the widget's own graphic is recorded,
    // so a mask clips that graphic too.
    branch.clipRect = branch.clip ? Intersect(branch.clipRect, bounds) : bounds;
    branch.clip = true;
  }
  if (LayoutGroup* group = rt.layoutGroup(); group && group->enabled()) {
    // Must come before the walk over the children, which lays them out from what the group sets.
    // The rect is saved so that EnsureLayout can arrange again without a walk.
    group->Arrange(rect);
    arranged_.push_back({Ref<LayoutGroup>(group), rect});
  }
  if (Graphic* g = rt.graphic(); g && g->enabled())
    visible_.push_back({g, toScreen, rect, branch.alpha, branch.pixelsPerUnit, branch.blocksRaycasts, branch.clip,
                        branch.clipRect});
  for (Transform* child : go.transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeSelf() || c.destroyed()) continue;
    // A child without a RectTransform ends its branch: nothing below it is visited.
    if (RectTransform* crt = child->rectTransform()) Walk(*crt, rect, branch, false);
  }
}

void UISystem::Refresh(bool force) {
  const uint64_t frame = Runtime::Current().time().frameCount();
  // Changes made after the first refresh of a frame wait for the next frame unless the caller
  // forces one.
  if (!force && frame == refreshedFrame_) return;
  refreshedFrame_ = frame;
  // Stays true on a forced refresh, which therefore emits the whole list again.
  bool changed = true;
  if (force)
    Layout();
  else
    changed = EnsureLayout();
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  const uint64_t generation = atlas.generation();
  for (const Visible& v : visible_) {
    v.graphic->Mesh(v.rect, v.pixelsPerUnit);
    // Sprites shown from the shared atlas draw in one run with the text around them.
    if (const Texture* t = v.graphic->mainTexture()) atlas.Place(*t);
  }
  // Text built before the atlas grew in this pass has stale uvs: its next Mesh call rebuilds it.
  if (atlas.generation() != generation)
    for (const Visible& v : visible_) v.graphic->Mesh(v.rect, v.pixelsPerUnit);
  // Laid out as before: the widgets whose look changed are rewritten in place while they fit.
  if (!changed)
    for (Visible& v : visible_)
      if (!(v.emitted == LookOf(v)) && !Patch(v)) {
        // One failed patch is enough to rebuild the list, which also replaces the patches already
        // made in this loop.
        changed = true;
        break;
      }
  // The list from the earlier frame stands, with any patches written into it.
  if (!changed) return;
  drawList_.Clear();
  for (Visible& v : visible_) Emit(v);
}

UISystem::Visible::Look UISystem::LookOf(const Visible& v) {
  const Graphic& g = *v.graphic;
  return {g.meshVersion(), g.tint(), g.mainTexture(), g.renderTexture()};
}

std::optional<bool> UISystem::OpaqueOf(const Visible& v, const UIMesh& mesh) {
  const float tintAlpha = v.graphic->tint().a;
  // The start values are reversed on purpose: a mesh without vertices leaves highest at 0 and
  // counts as transparent.
  float lowest = 1, highest = 0;
  for (const OverlayVertex& vertex : mesh.vertices) {
    // The three factors multiply: vertex alpha 1, tint 0.5 and group alpha 0.5 give 0.25.
    const float a = vertex.color.a * tintAlpha * v.alpha;
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
  }
  if (highest <= 0) return std::nullopt;  // fully transparent: drawing it would only cost the pixels
  // A texture can bring transparency of its own, so only untextured widgets qualify. A solid 200
  // by 40 bar still fails, being less than 64 high.
  return !v.graphic->mainTexture() && !v.graphic->renderTexture() && lowest >= 1 &&
         WorthAnOpaqueDraw(ScreenBounds(v.toScreen, v.rect));
}

// The caller must provide room for all of the mesh's vertices: Emit resizes the list first, Patch
// checks that the count is unchanged.
void UISystem::Place(const Visible& v, const UIMesh& mesh, OverlayVertex* out) {
  const Color tint = v.graphic->tint();
  for (const OverlayVertex& vertex : mesh.vertices) {
    const Color& c = vertex.color;
    *out++ = {ToScreen(v.toScreen, vertex.position), vertex.uv,
              {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * v.alpha}};
  }
}

void UISystem::Emit(Visible& v) {
  // Recorded even when nothing is drawn, so a hidden widget whose look stays the same does not
  // cause a rebuild each frame. A vertexCount of 0 marks it as having no place in the list, and
  // Patch then refuses it.
  v.emitted = LookOf(v);
  v.vertexCount = 0;
  if (v.alpha <= 0) return;
  if (v.clip && (v.clipRect.width <= 0 || v.clipRect.height <= 0)) return;
  const UIMesh& mesh = v.graphic->Mesh(v.rect, v.pixelsPerUnit);
  if (mesh.indices.empty()) return;
  const Texture* texture = v.graphic->mainTexture();
  const RenderTexture* renderTexture = v.graphic->renderTexture();
  const std::optional<bool> opaqueOrNot = OpaqueOf(v, mesh);
  if (!opaqueOrNot) return;
  const bool opaque = *opaqueOrNot;
  OverlayCommand* last = drawList_.commands.empty() ? nullptr : &drawList_.commands.back();
  // Only the last command can be extended: joining an earlier one would draw this widget beneath
  // those in between. Clip rects are compared only when clipping is on.
  if (!last || last->texture != texture || last->renderTexture != renderTexture || last->clip != v.clip ||
      (v.clip && !(last->clipRect == v.clipRect)) || last->opaque != opaque) {
    OverlayCommand c;
    c.texture = texture;
    c.renderTexture = renderTexture;
    c.clip = v.clip;
    c.clipRect = v.clipRect;
    c.firstIndex = static_cast<uint32_t>(drawList_.indices.size());
    c.opaque = opaque;
    drawList_.commands.push_back(c);
    last = &drawList_.commands.back();
  }
  const uint32_t base = static_cast<uint32_t>(drawList_.vertices.size());
  // Remembers where the widget's geometry lies so that Patch can overwrite it later.
  v.firstVertex = base;
  v.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
  v.firstIndex = static_cast<uint32_t>(drawList_.indices.size());
  v.indexCount = static_cast<uint32_t>(mesh.indices.size());
  v.opaque = opaque;
  drawList_.vertices.resize(base + mesh.vertices.size());
  Place(v, mesh, drawList_.vertices.data() + base);
  // Mesh indices count from the widget's own first vertex, so they are shifted to its place in the
  // shared list.
  for (uint32_t i : mesh.indices) drawList_.indices.push_back(base + i);
  last->indexCount += static_cast<uint32_t>(mesh.indices.size());
}

bool UISystem::Patch(Visible& v) {
  if (v.vertexCount == 0) return false;
  const UIMesh& mesh = v.graphic->Mesh(v.rect, v.pixelsPerUnit);
  const Visible::Look look = LookOf(v);
  // The slot has a fixed size and the command may be shared with neighbours, so a different count
  // or texture needs a rebuild.
  if (mesh.vertices.size() != v.vertexCount || mesh.indices.size() != v.indexCount ||
      look.texture != v.emitted.texture || look.renderTexture != v.emitted.renderTexture)
    return false;
  const std::optional<bool> opaque = OpaqueOf(v, mesh);
  // A widget that became transparent, or crossed between opaque and blended, belongs in a
  // different command or in none.
  if (!opaque || *opaque != v.opaque) return false;
  Place(v, mesh, drawList_.vertices.data() + v.firstVertex);
  // Equal counts do not mean equal triangles, so the indices are rewritten as well.
  std::transform(mesh.indices.begin(), mesh.indices.end(), drawList_.indices.begin() + v.firstIndex,
                 [base = v.firstVertex](uint32_t i) { return base + i; });
  v.emitted = look;
  return true;
}

GameObject* UISystem::HandlerOf(GameObject& hit) {
  // Finds the nearest object, from the hit one upwards, with an enabled handler. Disabled handlers
  // are passed over, and with none found the hit object itself is returned, so it still counts as
  // hit.
  for (Transform* t = &hit.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (dynamic_cast<const PointerHandler*>(c.get()) && c->enabled()) return &t->gameObject();
  return &hit;
}

std::optional<UIHit> UISystem::Raycast(Vector2 screenPoint) {
  EnsureLayout();
  return HitTest(screenPoint);
}

std::optional<UIHit> UISystem::HitTest(Vector2 screenPoint) const {
  // Tests before decrementing, so the unsigned index stops after 0 and an empty list is skipped.
  for (size_t i = visible_.size(); i-- > 0;) {
    const Visible& v = visible_[i];
    // Such widgets let the point through to whatever lies beneath.
    if (!v.graphic->raycastTarget || !v.blocksRaycasts) continue;
    // The clip rect is in screen space while the widget's rect is local, hence the two separate
    // tests.
    if (v.clip && !v.clipRect.Contains(screenPoint)) continue;
    Vector2 local;
    if (!ToLocal(v.toScreen, screenPoint, local) || !v.rect.Contains(local)) continue;
    GameObject& hit = v.graphic->gameObject();
    return UIHit{&hit, HandlerOf(hit)};
  }
  return std::nullopt;
}

std::optional<Vector2> UISystem::ScreenPointOf(const GameObject& object) {
  EnsureLayout();
  std::vector<Vector2> candidates;
  for (const Visible& v : visible_) {
    if (!v.graphic->raycastTarget || !v.blocksRaycasts) continue;
    // Graphics below the object count as well, so an object without a graphic of its own can still
    // be found.
    if (!v.graphic->transform().IsChildOf(object.transform())) continue;
    // The centre first, then points across the rect, for targets partly covered by others.
    for (const Vector2 f : {Vector2(0.5f, 0.5f), Vector2(0.25f, 0.25f), Vector2(0.75f, 0.75f), Vector2(0.25f, 0.75f),
                            Vector2(0.75f, 0.25f)})
      candidates.push_back(ToScreen(v.toScreen, {v.rect.x + v.rect.width * f.x, v.rect.y + v.rect.height * f.y}));
  }
  // A candidate counts only if the hit test leads back to the object, which rules out points
  // covered by another widget or clipped away.
  for (const Vector2& p : candidates)
    if (std::optional<UIHit> hit = HitTest(p); hit && (hit->handler == &object || hit->graphic == &object)) return p;
  return std::nullopt;
}

std::optional<PointerHit> UISystem::Raycaster::Raycast(Vector2 screenPoint) {
  std::optional<UIHit> hit = ui_.Raycast(screenPoint);
  if (!hit) return std::nullopt;
  // Reports the handler, not the graphic under the point, so a press on a label inside a button
  // goes to the button.
  return PointerHit{hit->handler, 0};
}

std::optional<Vector2> UISystem::Raycaster::ScreenPointOf(const GameObject& object) {
  return ui_.ScreenPointOf(object);
}

}  // namespace engine
