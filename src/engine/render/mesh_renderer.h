#pragma once

#include <cstdint>
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/scene/component.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws: either one set directly or a
// primitive described by its fields (shape name, size, radius, segments), built on first use.
class MeshFilter : public Component {
 public:
  void Reflect(FieldVisitor& v) override;

  const Mesh* mesh() const;
  const MeshPtr& sharedMesh() const;
  void SetMesh(MeshPtr mesh);
  void SetPrimitive(const PrimitiveDesc& desc);

  std::string shape;  // a primitive name ("box", "sphere", ...); empty when a mesh was set
  Vector3 size{1, 1, 1};
  float radius = 0.1f;
  int segments = 0;

 private:
  mutable MeshPtr mesh_;
  mutable PrimitiveDesc built_{};
  mutable std::string builtShape_;
};

class MeshBulge;
class Outline;

// Draws its object's MeshFilter mesh, one material per submesh.
class MeshRenderer : public RendererComponent {
 public:
  void Collect(const RenderView& view, DrawList& out) override;
  Bounds bounds() const override;

 private:
  // The components Collect reads, found again only when HierarchyGeneration moved or an effect
  // kind came into use or went out of it.
  struct Links {
    uint64_t generation = ~uint64_t(0);
    bool bulges = false, outlines = false;  // whether any were live when looked for
    const MeshFilter* filter = nullptr;
    const MeshBulge* bulge = nullptr;
    const Outline* outline = nullptr;
  };
  // World bounds of the mesh's bounds as of a transform version.
  struct Placed {
    Bounds local;
    uint64_t worldVersion = ~uint64_t(0);
    Bounds extent;
    float radius = 0, scale = 0;
  };
  const Links& LinksFor(const RenderView& view);
  const Placed& PlacedFor(const Mesh& mesh, const Matrix4x4& model);
  Links links_;
  Placed placed_;
};

}  // namespace engine
