/*
 * Turns a list of positions into a camera-dependent ribbon mesh and adds it to the draw list,
 * rebuilt at every Collect. WorldPoints gives each point its place, width and colour, and
 * AddRibbon makes the mesh and its draw item. GlowLine sends the same points through AddRibbon
 * twice, first as a wide additive halo and then as the line itself.
 */
#include "engine/render/line_renderer.h"

#include "engine/assets/field_visitor.h"
#include "engine/render/generated_textures.h"
#include "engine/scene/transform.h"

namespace engine {

void LineRenderer::Reflect(FieldVisitor& v) {
  RendererComponent::Reflect(v);
  v.Field("positions", positions);
  v.Field("useWorldSpace", useWorldSpace);
  v.Field("loop", loop);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("widthMultiplier", widthMultiplier);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions[size_t(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[size_t(index)] : Vector3(0);
}

MaterialPtr LineRenderer::DefaultMaterial() const {
  auto m = std::make_shared<Material>("Line");
  m->lit = false;
  m->blendMode = BlendMode::Transparent;
  return m;
}

std::vector<RibbonPoint> LineRenderer::WorldPoints() const {
  std::vector<RibbonPoint> pts;
  const size_t n = positions.size();
  for (size_t i = 0; i < n; ++i) {
    // Runs by index, not by distance: with 5 points the second has t = 0.25, so widths 2 to 1 give
    // 1.75 there before the multiplier. A single point takes 0, avoiding a division by zero.
    const float t = n > 1 ? float(i) / float(n - 1) : 0;
    const Vector3 p = useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
    pts.push_back({p, (startWidth + (endWidth - startWidth) * t) * widthMultiplier, Color::Lerp(startColor, endColor, t)});
  }
  return pts;
}

// The item keeps plain pointers to the mesh and material, so both must outlive the draw list's
// use.
void LineRenderer::AddRibbon(const std::vector<RibbonPoint>& points, const Material* material, Mesh& mesh,
                             const RenderView& view, DrawList& out) const {
  ResetDynamicMesh(mesh);
  AppendRibbon(points, loop, view, mesh);
  if (mesh.indices.empty()) return;
  mesh.RecalculateBounds();
  DrawItem item;
  item.mesh = &mesh;
  item.submesh = {0, uint32_t(mesh.indices.size())};
  item.material = material;
  item.pass = DrawPass::Effects;
  // Depth along the view direction to the ribbon's centre, which needs the bounds recalculated
  // first.
  item.viewDepth = glm::dot(mesh.bounds().center - view.position, view.forward);
  out.Add(item);
}

void LineRenderer::Collect(const RenderView& view, DrawList& out) { AddRibbon(WorldPoints(), MaterialFor(0), *strip_, view, out); }

Bounds LineRenderer::bounds() const {
  const auto pts = WorldPoints();
  // With no points the box falls back to the object's own position.
  if (pts.empty()) return {transform().position(), {}};
  Bounds b{pts[0].position, {}};
  for (const auto& p : pts) b.Encapsulate(p.position);
  return b;
}

void GlowLine::Reflect(FieldVisitor& v) {
  LineRenderer::Reflect(v);
  v.Field("glowColor", glowColor);
  v.Field("glowWidth", glowWidth);
  v.Field("glowIntensity", glowIntensity);
}

void GlowLine::Collect(const RenderView& view, DrawList& out) {
  std::vector<RibbonPoint> pts = WorldPoints();
  if (!haloMaterial_) {
    haloMaterial_ = std::make_shared<Material>("GlowHalo");
    haloMaterial_->lit = false;
    haloMaterial_->blendMode = BlendMode::Additive;
    haloMaterial_->SetMainTexture(GeneratedTextures::SoftEdge());
  }
  const Color glow{glowColor.r * glowIntensity, glowColor.g * glowIntensity, glowColor.b * glowIntensity, glowColor.a};
  // Set at every Collect, though the material is made once, so changes to the glow fields show.
  haloMaterial_->SetColor(glow);
  std::vector<RibbonPoint> halo = pts;
  for (RibbonPoint& p : halo) {
    p.width *= glowWidth;
    // White leaves the tint to the material's glow colour instead of mixing in the line's own
    // colours.
    p.color = Color::White();
  }
  // The halo goes first so the core line is drawn over it.
  AddRibbon(halo, haloMaterial_.get(), *halo_, view, out);
  LineRenderer::Collect(view, out);
}

}  // namespace engine
