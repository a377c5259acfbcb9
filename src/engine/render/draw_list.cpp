#include "engine/render/draw_list.h"

#include <algorithm>
#include <tuple>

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
  return v;
}

void DrawList::Add(DrawItem item) {
  if (!item.mesh || !item.material || item.submesh.indexCount == 0) return;
  if (!item.outline && item.pass == DrawPass::Opaque && item.material->blendMode != BlendMode::Opaque) item.pass = DrawPass::Transparent;
  items_.push_back(item);
}

void DrawList::Sort() {
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.pass == DrawPass::Opaque)
      return std::make_tuple(a.outline, a.material->lit, a.material->mainTexture(), a.material, a.mesh) <
             std::make_tuple(b.outline, b.material->lit, b.material->mainTexture(), b.material, b.mesh);
    return a.viewDepth > b.viewDepth;
  });
}

size_t DrawList::Count(DrawPass pass) const {
  return size_t(std::count_if(items_.begin(), items_.end(), [pass](const DrawItem& i) { return i.pass == pass; }));
}

}  // namespace engine
