#include "engine/render/text_mesh_3d.h"

#include <glm/geometric.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/render/ribbon.h"
#include "engine/scene/transform.h"
#include "engine/text/glyph_atlas.h"

namespace engine {
namespace {

// Glyphs are rasterised at this many pixels per em: sharp at the sizes world text is seen.
constexpr float kPixelsPerEm = 64;

}  // namespace

void TextMesh3D::Reflect(FieldVisitor& v) {
  // Not the material's colour fields: "color" is the text's own, which the glyphs carry.
  v.Field("sortingOrder", sortingOrder);
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("color", color);
  v.Field("alignment", alignment);
  v.Field("fontStyle", fontStyle);
  v.Field("richText", richText);
}

MaterialPtr TextMesh3D::DefaultMaterial() const {
  auto m = std::make_shared<Material>("Text");
  m->lit = false;
  m->blendMode = BlendMode::Transparent;
  m->SetMainTexture(&GlyphAtlas::Shared().texture());
  return m;
}

const Mesh& TextMesh3D::mesh() {
  // Compared in place: a copy of the text every frame costs an allocation for long ones.
  const Built& b = built_;
  if (b.fontSize != fontSize || b.color != color || b.alignment != alignment || b.fontStyle != fontStyle ||
      b.richText != richText || b.atlasGeneration != GlyphAtlas::Shared().generation() || b.text != text)
    Rebuild();
  return *mesh_;
}

void TextMesh3D::Rebuild() {
  TextSettings s;
  s.fontSize = 1;
  s.pixelsPerUnit = kPixelsPerEm;
  s.color = color;
  s.alignment = alignment;
  s.fontStyle = fontStyle;
  s.richText = richText;
  s.wrap = false;
  const TextLayout layout = LayoutText(text, s, {0, 0});
  Mesh& m = *mesh_;
  ResetDynamicMesh(m);
  // Most labels are built once and kept: room for exactly their quads, not a doubling's spare.
  const size_t vertices = 4 * layout.quads.size();
  m.positions.reserve(vertices);
  m.normals.reserve(vertices);
  m.uvs.reserve(vertices);
  m.colors.reserve(vertices);
  m.indices.reserve(6 * layout.quads.size());
  for (const TextQuad& q : layout.quads) {
    const uint32_t base = uint32_t(m.positions.size());
    const Vector2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
    const Vector2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
    for (int i = 0; i < 4; ++i) {
      m.positions.emplace_back(corners[i] * fontSize, 0);
      m.normals.emplace_back(0, 0, -1);
      m.uvs.push_back(uvs[i]);
      m.colors.push_back(q.color);
    }
    // Wound to face -z.
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  m.RecalculateBounds();
  // Laying out may have grown the atlas; the quads hold uvs of the generation after it.
  built_ = {text, fontSize, color, alignment, fontStyle, richText, layout.atlasGeneration};
}

void TextMesh3D::Collect(const RenderView& view, DrawList& out) {
  const Mesh& m = mesh();
  if (m.indices.empty()) return;
  DrawItem item;
  item.model = transform().localToWorldMatrix();
  const Bounds extent = m.bounds().Transformed(item.model);
  if (!view.SeesSphere(extent.center, glm::length(extent.extents))) return;
  item.mesh = &m;
  item.submesh = {0, uint32_t(m.indices.size())};
  item.material = MaterialFor(0);
  item.pass = DrawPass::Transparent;
  item.viewDepth = glm::dot(transform().position() - view.position, view.forward);
  out.Add(item);
}

Bounds TextMesh3D::bounds() const {
  return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
