#include "engine/render/draw_list.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace engine {

RenderView RenderView::Of(const Camera& camera) {
  RenderView v;
  const Transform& t = camera.transform();
  v.camera = &camera;
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.pixelWidth = camera.pixelWidth();
  v.pixelHeight = camera.pixelHeight();
  v.cullingMask = camera.cullingMask;
  // Rows of the view-projection matrix give the clip planes (Gribb and Hartmann).
  const Matrix4x4 m = glm::transpose(v.projection * v.view);
  const Vector4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (int i = 0; i < 6; ++i) v.frustum[i] = planes[i] / glm::length(Vector3(planes[i]));
  return v;
}

bool RenderView::SeesSphere(const Vector3& c, float radius) const {
  for (const Vector4& p : frustum)
    if (glm::dot(Vector3(p), c) + p.w < -radius) return false;
  return true;
}

float RenderView::PixelsAcross(const Vector3& center, float radius) const {
  // Perspective projections divide by the distance along the view; orthographic ones do not.
  const bool perspective = projection[3][3] == 0;
  const float depth = perspective ? std::max(glm::dot(center - position, forward), 1e-4f) : 1.0f;
  return 2 * radius * projection[1][1] * 0.5f * float(pixelHeight) / depth;
}

void DrawList::Add(DrawItem item) {
  if (!item.mesh || !item.material || item.submesh.indexCount == 0) return;
  if (!item.outline && item.pass == DrawPass::Opaque && item.material->blendMode != BlendMode::Opaque) item.pass = DrawPass::Transparent;
  items_.push_back(item);
}

// Opaque items stay grouped by material (few state changes), and within it by mesh (copies of
// one mesh can be one instanced draw), but the groups, and the items in each, go nearest first,
// so hidden surfaces fail the depth test before they are shaded; software renderers are bound by
// that shading. Transparent and effect items go back to front.
void DrawList::Sort() {
  std::unordered_map<const Material*, float> nearest;
  std::map<std::pair<const Material*, const Mesh*>, float> nearestMesh;
  for (const DrawItem& i : items_)
    if (i.pass == DrawPass::Opaque) {
      auto [it, added] = nearest.try_emplace(i.material, i.viewDepth);
      if (!added) it->second = std::min(it->second, i.viewDepth);
      auto [m, first] = nearestMesh.try_emplace({i.material, i.mesh}, i.viewDepth);
      if (!first) m->second = std::min(m->second, i.viewDepth);
    }
  std::stable_sort(items_.begin(), items_.end(), [&](const DrawItem& a, const DrawItem& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.pass == DrawPass::Opaque) {
      if (a.outline != b.outline) return b.outline;
      if (a.material != b.material) {
        const float da = nearest[a.material], db = nearest[b.material];
        return da != db ? da < db : std::less<const Material*>()(a.material, b.material);
      }
      if (a.mesh != b.mesh) {
        const float da = nearestMesh[{a.material, a.mesh}], db = nearestMesh[{b.material, b.mesh}];
        return da != db ? da < db : std::less<const Mesh*>()(a.mesh, b.mesh);
      }
      return a.viewDepth < b.viewDepth;
    }
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.viewDepth > b.viewDepth;
  });
}

size_t DrawList::Count(DrawPass pass) const {
  return size_t(std::count_if(items_.begin(), items_.end(), [pass](const DrawItem& i) { return i.pass == pass; }));
}

}  // namespace engine
