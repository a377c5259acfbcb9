/*
 * Submits a textured quad, or an arc cut from it, as at most one transparent draw item per Collect
 * call. Collect puts the looked-up picture on the renderer's own material, then takes its geometry
 * from mesh(), which rebuilds only when the sprite name, size, pivot or arc differs from the last
 * build. Vertices stay in object space, so moving or turning the object costs no rebuild.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/sprite.h"

namespace engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
  RendererComponent::Reflect(v);
  v.Field("sprite", sprite);
  v.Field("size", size);
  v.Field("pivot", pivot);
  v.Field("billboard", billboard);
}

MaterialPtr SpriteRenderer::DefaultMaterial() const {
  auto m = std::make_shared<Material>("Sprite");
  m->lit = false;
  m->blendMode = BlendMode::Transparent;
  return m;
}

// Turns unfilled degrees into a filled fraction: 90 gives 1 - 90 / 360 = 0.75. The clamp holds
// values below 0 at full and values above 360 at empty.
float SpriteRenderer::Arc() const {
  const Material* m = MaterialFor(0);
  if (!m || !m->HasProperty("_Arc1")) return 1;
  return std::clamp(1 - m->GetFloat("_Arc1") / 360, 0.0f, 1.0f);
}

const Mesh& SpriteRenderer::mesh() {
  // built_ starts with an arc of -1, which Arc() cannot return, so the first call builds.
  const Built now{sprite, size, pivot, Arc()};
  if (now == built_) return *mesh_;
  built_ = now;
  const Rect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  UIMesh quad;
  // At an arc of 0 neither branch runs; the mesh is left without indices and Collect adds nothing.
  if (now.arc >= 1)
    AddSimpleQuad(quad, rect, {0, 0}, {1, 1}, Color::White());
  else if (now.arc > 0)
    AddFilled(quad, rect, {FillMethod::Radial360, 2, true, now.arc}, Color::White());
  Mesh& m = *mesh_;
  m.positions.clear();
  m.normals.clear();
  m.uvs.clear();
  m.colors.clear();
  m.indices.clear();
  // Both windings, so it shows from behind too.
  for (int side = 0; side < 2; ++side) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (const OverlayVertex& v : quad.vertices) {
      m.positions.emplace_back(v.position, 0);
      m.normals.emplace_back(0, 0, side == 0 ? -1 : 1);
      m.uvs.push_back(v.uv);
      m.colors.push_back(v.color);
    }
    for (size_t i = 0; i < quad.indices.size(); i += 3) {
      m.indices.push_back(base + quad.indices[i]);
      m.indices.push_back(base + quad.indices[i + (side == 0 ? 1 : 2)]);
      m.indices.push_back(base + quad.indices[i + (side == 0 ? 2 : 1)]);
    }
  }
  m.RecalculateBounds();
  m.MarkChanged();
  return m;
}

void SpriteRenderer::Collect(const RenderView& view, DrawList& out) {
  const Sprite* picture = lookup_.Get(sprite);
  Material& material = *this->material();  // its own copy: the picture is this sprite's
  const Texture* texture = picture ? picture->texture : nullptr;
  if (material.mainTexture() != texture) material.SetMainTexture(texture);
  const Mesh& m = mesh();
  if (m.indices.empty()) return;
  const Transform& t = transform();
  DrawItem item;
  item.mesh = &m;
  item.submesh = {0, uint32_t(m.indices.size())};
  item.material = &material;
  if (billboard) {
    // The columns are the camera's axes and replace the object's own rotation. Scale applies
    // first, then the facing, then the move to the object's position.
    Matrix4x4 facing(1.0f);
    facing[0] = Vector4(view.right, 0);
    facing[1] = Vector4(view.up, 0);
    facing[2] = Vector4(view.forward, 0);
    item.model = glm::translate(Matrix4x4(1.0f), t.position()) * facing * glm::scale(Matrix4x4(1.0f), t.lossyScale());
  } else {
    item.model = t.localToWorldMatrix();
  }
  item.pass = DrawPass::Transparent;
  item.sortingOrder = sortingOrder;
  item.viewDepth = glm::dot(t.position() - view.position, view.forward);
  out.Add(item);
}

// The full scaled diagonal reaches the farthest corner for any pivot from 0 to 1 and any rotation:
// 3 by 4 units at scale 1 gives a radius of 5.
Bounds SpriteRenderer::bounds() const {
  const Vector3 s = transform().lossyScale();
  const float radius = glm::length(size * Vector2(s.x, s.y));
  return {transform().position(), Vector3(radius)};
}

}  // namespace engine
