/*
 * Counts the enabled bulges and outlines in the current RenderWorld, so that renderers can skip
 * looking for effects when a count is zero. Each increment needs its matching decrement in the
 * same world.
 */
#include "engine/render/mesh_effects.h"

#include "engine/assets/field_visitor.h"
#include "engine/render/render_world.h"

namespace engine {

void MeshBulge::Reflect(FieldVisitor& v) { v.Field("factor", factor); }
void MeshBulge::OnEnable() {
  if (RenderWorld* w = RenderWorld::Current()) ++w->bulges;
}
void MeshBulge::OnDisable() {
  if (RenderWorld* w = RenderWorld::Current()) --w->bulges;
}

void Outline::Reflect(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("width", width);
}
void Outline::OnEnable() {
  if (RenderWorld* w = RenderWorld::Current()) ++w->outlines;
}
void Outline::OnDisable() {
  if (RenderWorld* w = RenderWorld::Current()) --w->outlines;
}

}  // namespace engine
