#include "framework/rewards/model_builder.h"

#include "engine/animation/animator.h"
#include "engine/assets/field_visitor.h"
#include "engine/render/model_loader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Pelko::Runtime {

void ModelBuilder::Reflect(engine::FieldVisitor& v) { v.Field("model", model); }

// The loader names the model and the field when the file is bad.
void ModelBuilder::Awake() {
  if (model.empty() || !engine::ModelLoader::Spawn(model, &transform())) return;
  for (engine::Transform* t = &transform(); t; t = t->parent())
    if (auto* animator = t->gameObject().GetComponent<engine::Animator>()) animator->Rebind();
}

}  // namespace Pelko::Runtime
