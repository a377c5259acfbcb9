/*
 * Resolves which mesh an object shows and turns it into draw items. Each Collect refreshes the
 * cached component links, gets the mesh from the filter, which builds a primitive if its fields
 * changed, and updates the cached world bounds. It then culls, picks a detail level and adds one
 * item per submesh, plus one for an outline.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_effects.h"
#include "engine/render/render_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/hierarchy_generation.h"

namespace engine {

void MeshFilter::Reflect(FieldVisitor& v) {
  v.Field("shape", shape);
  v.Field("size", size);
  v.Field("radius", radius);
  v.Field("segments", segments);
}

// An empty shape makes sharedMesh return this mesh as it is. Clearing builtShape_ as well means a
// shape named later is parsed and built afresh.
void MeshFilter::SetMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  shape.clear();
  builtShape_.clear();
}

// Just records the description; the mesh follows at the next sharedMesh call.
void MeshFilter::SetPrimitive(const PrimitiveDesc& desc) {
  shape = PrimitiveShapeName(desc.shape);
  size = desc.size;
  radius = desc.radius;
  segments = desc.segments;
}

const MeshPtr& MeshFilter::sharedMesh() const {
  if (shape.empty()) return mesh_;
  // The built shape stands in for the name, which was parsed when it was built.
  PrimitiveDesc desc{built_.shape, size, radius, segments};
  // desc starts with the built shape, so this compares size, radius and segments, and the text
  // comparison covers the name. Changing radius from 0.1 to 0.2 fails here and fetches another
  // primitive.
  if (mesh_ && desc == built_ && shape == builtShape_) return mesh_;
  if (!ParsePrimitiveShape(shape, desc.shape)) {
    if (shape != builtShape_) Log::Error("MeshFilter on '" + name() + "': unknown primitive shape '" + shape + "'");
    // Remembering the bad name keeps the error to one message, though the name is parsed again on
    // each call while mesh_ is null.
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

// The pointers are not owned. They are reused while the hierarchy generation stands still, so a
// change to the components must move it.
const MeshRenderer::Links& MeshRenderer::LinksFor(const RenderView& view) {
  const bool bulges = view.world && view.world->bulges > 0, outlines = view.world && view.world->outlines > 0;
  const uint64_t generation = HierarchyGeneration::Current();
  if (links_.generation == generation && links_.bulges == bulges && links_.outlines == outlines) return links_;
  links_.generation = generation;
  links_.bulges = bulges;
  links_.outlines = outlines;
  links_.filter = GetComponent<MeshFilter>();
  // With no live bulge in the world the climb through the parents is skipped; outlines work the
  // same way.
  links_.bulge = bulges ? GetComponentInParent<MeshBulge>() : nullptr;
  links_.outline = outlines ? GetComponentInParent<Outline>() : nullptr;
  return links_;
}

// model must be this object's current matrix, since the cache checks the transform's version and
// the local bounds, not the matrix.
const MeshRenderer::Placed& MeshRenderer::PlacedFor(const Mesh& mesh, const Matrix4x4& model) {
  const uint64_t world = transform().worldVersion();
  const Bounds& local = mesh.bounds();
  if (placed_.worldVersion == world && placed_.local.center == local.center && placed_.local.extents == local.extents)
    return placed_;
  placed_.local = local;
  placed_.worldVersion = world;
  placed_.extent = mesh.bounds().Transformed(model);
  // Extents of (1, 2, 2) give a radius of 3.
  placed_.radius = glm::length(placed_.extent.extents);
  placed_.scale = glm::length(Vector3(model[0]));
  return placed_;
}

void MeshRenderer::Collect(const RenderView& view, DrawList& out) {
  const Links& links = LinksFor(view);
  const Mesh* mesh = links.filter ? links.filter->mesh() : nullptr;
  if (!mesh) return;
  const MeshBulge* bulge = links.bulge;
  const Outline* outline = links.outline;

  DrawItem item;
  item.model = transform().localToWorldMatrix();
  const Placed& placed = PlacedFor(*mesh, item.model);
  // Bulging grows the mesh by its factor in its own units; the margin allows for that.
  const float margin = bulge ? std::abs(bulge->factor) * placed.scale : 0.0f;
  // A bulge factor of 0.5 at scale 2 adds 1, so a radius of 3 is tested as 4.
  const float radius = placed.radius + margin;
  // Comes before DetailFor, so a mesh out of view does not have its waiting arrays made.
  if (!view.SeesSphere(placed.extent.center, radius)) return;
  mesh = &mesh->DetailFor(view.PixelsAcross(placed.extent.center, radius));
  item.mesh = mesh;
  item.viewDepth = glm::dot(Vector3(item.model[3]) - view.position, view.forward);
  // The link may point to a disabled component, hence the check at draw time.
  if (bulge && bulge->isActiveAndEnabled()) item.inflate = bulge->factor;
  for (size_t i = 0; i < mesh->subMeshCount(); ++i) {
    item.submesh = mesh->GetSubMesh(i);
    item.material = MaterialFor(i);
    out.Add(item);
  }
  if (outline && outline->isActiveAndEnabled() && outline->width > 0) {
    // Copied from the last item, so the shell keeps the same matrix, detail level and inflation.
    // It spans the whole index list as one item, whatever the number of submeshes.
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
  // Without a mesh the bounds shrink to a point at the object's position.
  if (!mesh) return {transform().position(), {}};
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
