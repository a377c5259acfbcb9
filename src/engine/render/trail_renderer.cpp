/*
 * Records where the object has been and turns those points into a camera-facing strip. LateUpdate
 * drops expired points and lays new ones; Collect derives width and colour from each point's age
 * and rebuilds the strip for the given view. Both read the same runtime clock, so expiry and
 * fading agree.
 */
#include "engine/render/trail_renderer.h"

#include <glm/geometric.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/render/ribbon.h"
#include "engine/runtime.h"
#include "engine/scene/transform.h"

namespace engine {

void TrailRenderer::Reflect(FieldVisitor& v) {
  RendererComponent::Reflect(v);
  v.Field("time", time);
  v.Field("minVertexDistance", minVertexDistance);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("widthMultiplier", widthMultiplier);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("emitting", emitting);
}

MaterialPtr TrailRenderer::DefaultMaterial() const {
  auto m = std::make_shared<Material>("Trail");
  m->lit = false;
  m->blendMode = BlendMode::Transparent;
  return m;
}

// Expiry runs even when not emitting, so a stopped trail still fades away. It also comes before
// laying: once the last point has expired, an emitting object lays a fresh one even if it stands
// still.
void TrailRenderer::LateUpdate() {
  const double now = Runtime::Current().time().time();
  std::erase_if(points_, [&](const Point& p) { return now - p.laidAt >= time; });
  if (!emitting) return;
  const Vector3 here = transform().position();
  if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance) points_.push_back({here, now});
}

// Index 0 is the oldest point; an index out of range gives the zero vector.
Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[size_t(index)].position : Vector3(0);
}

void TrailRenderer::Collect(const RenderView& view, DrawList& out) {
  if (points_.empty()) return;
  const double now = Runtime::Current().time().time();
  std::vector<RibbonPoint> pts;
  // The head follows the object between laid points.
  const bool headMoved = emitting && glm::length(transform().position() - points_.back().position) > 1e-5f;
  // The extra head point exists only in this strip and is not stored. It is left out when it would
  // coincide with the newest point and add a segment of no length.
  const size_t n = points_.size() + (headMoved ? 1 : 0);
  for (size_t i = 0; i < n; ++i) {
    const bool head = i == points_.size();
    const Vector3 p = head ? transform().position() : points_[i].position;
    // A time of 0 or less counts as age 0, which avoids dividing by zero. With time 5, a point
    // laid 2.5 seconds ago gets t = 0.5, so widths 0.2 to 0 give 0.1.
    const float age = head || time <= 0 ? 0 : float((now - points_[i].laidAt) / time);
    const float t = std::clamp(age, 0.0f, 1.0f);  // 0 at the head, 1 at the tail
    pts.push_back({p, (startWidth + (endWidth - startWidth) * t) * widthMultiplier, Color::Lerp(startColor, endColor, t)});
  }
  Mesh& mesh = *strip_;
  ResetDynamicMesh(mesh);
  AppendRibbon(pts, false, view, mesh);
  if (mesh.indices.empty()) return;
  mesh.RecalculateBounds();
  DrawItem item;
  item.mesh = &mesh;
  item.submesh = {0, uint32_t(mesh.indices.size())};
  item.material = MaterialFor(0);
  item.pass = DrawPass::Effects;
  item.viewDepth = glm::dot(mesh.bounds().center - view.position, view.forward);
  out.Add(item);
}

// Starts from the object's position, so an empty trail still has a place and the moving head is
// included.
Bounds TrailRenderer::bounds() const {
  Bounds b{transform().position(), {}};
  for (const Point& p : points_) b.Encapsulate(p.position);
  return b;
}

}  // namespace engine
