/*
 * Hands one shared material to each mesh renderer assigned to a building, passing over list
 * entries that are unset.
 */
#include "framework/sub_game/building.h"

#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

void Building::Reflect(engine::FieldVisitor& v) { v.Field("meshes", meshes); }

void Building::ChangeBuildingColors(const engine::MaterialPtr& material) {
  for (const auto& mesh : meshes)
    if (mesh) mesh->SetSharedMaterial(material);
}

}  // namespace Pelko::Runtime
