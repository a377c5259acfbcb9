#include "showcase/model_view.h"

#include "engine/assets/field_visitor.h"
#include "engine/render/model_loader.h"
#include "engine/scene/transform.h"

namespace showcase {

void ModelView::Reflect(engine::FieldVisitor& v) { v.Field("model", model); }

// The loader names the model and the field when the file is bad.
void ModelView::Awake() {
  if (!model.empty()) engine::ModelLoader::Spawn(model, &transform());
}

}  // namespace showcase
