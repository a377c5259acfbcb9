#include "engine/render/mesh_renderer.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_effects.h"
#include "engine/render/render_world.h"
#include "engine/scene/game_object.h"

namespace engine {

void MeshFilter::Reflect(FieldVisitor& v) {
  v.Field("shape", shape);
  v.Field("size", size);
  v.Field("radius", radius);
  v.Field("segments", segments);
}

void MeshFilter::SetMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  shape.clear();
  builtShape_.clear();
}

void MeshFilter::SetPrimitive(const PrimitiveDesc& desc) {
  shape = PrimitiveShapeName(desc.shape);
  size = desc.size;
  radius = desc.radius;
  segments = desc.segments;
}

const MeshPtr& MeshFilter::sharedMesh() const {
  if (shape.empty()) return mesh_;
  PrimitiveDesc desc{PrimitiveShape::Box, size, radius, segments};
  if (shape == builtShape_ && desc == built_ && mesh_) return mesh_;
  if (!ParsePrimitiveShape(shape, desc.shape)) {
    if (shape != builtShape_) Log::Error("MeshFilter on '" + name() + "': unknown primitive shape '" + shape + "'");
    builtShape_ = shape;
    mesh_ = nullptr;
    return mesh_;
  }
  mesh_ = Primitives::Get(desc);
  built_ = desc;
  builtShape_ = shape;
  return mesh_;
}

const Mesh* MeshFilter::mesh() const { return sharedMesh().get(); }

void MeshRenderer::Collect(const RenderView& view, DrawList& out) {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) return;
  const RenderWorld* world = RenderWorld::Current();
  const MeshBulge* bulge = world && world->bulges > 0 ? GetComponentInParent<MeshBulge>() : nullptr;
  const Outline* outline = world && world->outlines > 0 ? GetComponentInParent<Outline>() : nullptr;

  DrawItem item;
  item.mesh = mesh;
  item.model = transform().localToWorldMatrix();
  // Bulging grows the mesh by its factor in its own units; the margin allows for that.
  const Bounds extent = mesh->bounds().Transformed(item.model);
  const float margin = bulge ? std::abs(bulge->factor) * glm::length(Vector3(item.model[0])) : 0.0f;
  const float radius = glm::length(extent.extents) + margin;
  if (!view.SeesSphere(extent.center, radius)) return;
  mesh = &mesh->DetailFor(view.PixelsAcross(extent.center, radius));
  item.mesh = mesh;
  item.viewDepth = glm::dot(Vector3(item.model[3]) - view.position, view.forward);
  if (bulge && bulge->isActiveAndEnabled()) item.inflate = bulge->factor;
  for (size_t i = 0; i < mesh->subMeshCount(); ++i) {
    item.submesh = mesh->GetSubMesh(i);
    item.material = MaterialFor(i);
    out.Add(item);
  }
  if (outline && outline->isActiveAndEnabled() && outline->width > 0) {
    DrawItem shell = item;
    shell.outline = true;
    shell.outlineColor = outline->color;
    shell.outlineWidth = outline->width;
    shell.submesh = {0, uint32_t(mesh->indices.size())};
    shell.material = MaterialFor(0);
    shell.pass = DrawPass::Opaque;
    out.Add(shell);
  }
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) return {transform().position(), {}};
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
