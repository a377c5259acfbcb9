#pragma once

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

// Draws its object's MeshFilter mesh, one material per submesh.
class MeshRenderer : public RendererComponent {
 public:
  void Collect(const RenderView& view, DrawList& out) override;
  Bounds bounds() const override;
};

}  // namespace engine
