/*
 * Spawns the configured model under its object on waking, then has the animator there bind again.
 */
#include "minigames/shop/fixture_model.h"

#include "engine/assets/field_visitor.h"
#include "engine/render/figure_animator.h"
#include "engine/render/model_loader.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime::shop {

void FixtureModel::Reflect(engine::FieldVisitor& v) { v.Field("model", model); }

void FixtureModel::Awake() {
  // Rebinding makes sense only once new parts exist, so an unset name or a failed spawn ends here.
  // An object without an animator just keeps the model.
  if (model.empty() || !engine::ModelLoader::Spawn(model, &transform())) return;
  if (auto* animator = GetComponent<engine::FigureAnimator>()) animator->Rebind();
}

}  // namespace Pelko::Runtime::shop
