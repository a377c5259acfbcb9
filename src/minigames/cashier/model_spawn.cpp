/*
 * Loads the named model beneath the object on waking, then lets the object's animator bind to the
 * new parts.
 */
#include "minigames/cashier/model_spawn.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/render/figure_animator.h"
#include "engine/render/model_loader.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

void ModelSpawn::Reflect(engine::FieldVisitor& v) {
  v.Field("model", model);
  v.Field("spawned", spawned);
}

void ModelSpawn::Awake() {
  if (spawned || model.empty()) return;
  // Set before the load, so a model that fails is reported once and not tried again by a later
  // Awake.
  spawned = true;
  if (!engine::ModelLoader::Spawn(model, &transform())) {
    engine::Log::Warn("ModelSpawn on \"" + gameObject().name() + "\": model \"" + model + "\" did not load");
    return;
  }
  if (auto* animator = GetComponent<engine::FigureAnimator>()) animator->Rebind();
}

}  // namespace Pelko::Runtime
