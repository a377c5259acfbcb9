#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// A building whose parts all take one material (the overworld's market upgrades).
class Building : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  void ChangeBuildingColors(const engine::MaterialPtr& material);

  std::vector<engine::Ref<engine::MeshRenderer>> meshes;
};

}  // namespace Pelko::Runtime
