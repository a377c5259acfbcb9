#include "engine/render/draw_list.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>

#include "engine/render/camera.h"
#include "engine/render/render_world.h"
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
  v.world = RenderWorld::Current();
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

void DrawList::Add(const DrawItem& item) {
  if (!item.mesh || !item.material || item.submesh.indexCount == 0) return;
  items_.push_back(item);
  DrawItem& added = items_.back();
  if (!added.outline && added.pass == DrawPass::Opaque && added.material->blendMode != BlendMode::Opaque)
    added.pass = DrawPass::Transparent;
}

// Opaque items stay grouped by material (few state changes), and within it by mesh (copies of
// one mesh can be one instanced draw), but the groups, and the items in each, go nearest first,
// so hidden surfaces fail the depth test before they are shaded; software renderers are bound by
// that shading. Transparent and effect items go back to front.
void DrawList::Sort() {
  keys_.clear();
  for (uint32_t n = 0; n < items_.size(); ++n) {
    const DrawItem& i = items_[n];
    keys_.push_back({i.pass, i.material->renderQueue, i.outline, 0, 0, i.material, i.mesh, i.viewDepth, i.sortingOrder, n});
  }
  FindNearest();
  std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    if (a.pass == DrawPass::Opaque) {
      if (a.outline != b.outline) return b.outline;
      if (a.material != b.material)
        return a.materialNearest != b.materialNearest ? a.materialNearest < b.materialNearest
                                                      : std::less<const Material*>()(a.material, b.material);
      if (a.mesh != b.mesh)
        return a.meshNearest != b.meshNearest ? a.meshNearest < b.meshNearest : std::less<const Mesh*>()(a.mesh, b.mesh);
      if (a.viewDepth != b.viewDepth) return a.viewDepth < b.viewDepth;
    } else {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
    }
    return a.index < b.index;
  });
  sorted_.clear();
  for (const SortKey& k : keys_) sorted_.push_back(items_[k.index]);
  items_.swap(sorted_);
}

// The nearest depth of each opaque material and of each mesh within it, from the opaque items
// grouped by material and mesh.
void DrawList::FindNearest() {
  grouped_.clear();
  for (const SortKey& k : keys_)
    if (k.pass == DrawPass::Opaque) grouped_.push_back({k.material, k.mesh, k.viewDepth, k.index});
  std::sort(grouped_.begin(), grouped_.end(), [](const Grouped& a, const Grouped& b) {
    if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
    return std::less<const Mesh*>()(a.mesh, b.mesh);
  });
  for (size_t m = 0; m < grouped_.size();) {
    size_t mEnd = m;
    float materialNearest = grouped_[m].viewDepth;
    for (; mEnd < grouped_.size() && grouped_[mEnd].material == grouped_[m].material; ++mEnd)
      materialNearest = std::min(materialNearest, grouped_[mEnd].viewDepth);
    for (size_t g = m; g < mEnd;) {
      size_t gEnd = g;
      float meshNearest = grouped_[g].viewDepth;
      for (; gEnd < mEnd && grouped_[gEnd].mesh == grouped_[g].mesh; ++gEnd)
        meshNearest = std::min(meshNearest, grouped_[gEnd].viewDepth);
      for (size_t i = g; i < gEnd; ++i) {
        keys_[grouped_[i].index].materialNearest = materialNearest;
        keys_[grouped_[i].index].meshNearest = meshNearest;
      }
      g = gEnd;
    }
    m = mEnd;
  }
}

size_t DrawList::Count(DrawPass pass) const {
  return size_t(std::count_if(items_.begin(), items_.end(), [pass](const DrawItem& i) { return i.pass == pass; }));
}

}  // namespace engine
