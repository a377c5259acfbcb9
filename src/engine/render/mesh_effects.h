#pragma once

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace engine {

// Inflates the meshes of its object and its children along their normals by `factor` (in the
// meshes' own units), e.g. a bus swelling as it fills.
class MeshBulge : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  float factor = 0;
};

// Draws a coloured rim around the meshes of its object and its children: their back faces,
// pushed out along the normals by `width` screen pixels. A width of 0 hides it.
class Outline : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Color color{1, 1, 1, 1};
  float width = 2;
};

}  // namespace engine
