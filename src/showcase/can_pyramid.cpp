/*
 * Awake instantiates the template row by row under this object, and Start then puts the rigid
 * bodies below it to sleep, so the stack begins at rest.
 */
#include "showcase/can_pyramid.h"

#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"

namespace showcase {

void CanPyramid::Reflect(engine::FieldVisitor& v) {
  v.Field("can", can);
  v.Field("rows", rows);
  v.Field("canWidth", canWidth);
  v.Field("canHeight", canHeight);
  v.Field("gap", gap);
}

void CanPyramid::Awake() {
  const engine::GameObject* original = can.get();
  if (!original) {
    engine::Log::Error("CanPyramid on '" + name() + "': no can template");
    return;
  }
  const float pitch = canWidth + gap;
  int n = 0;
  for (int row = 0; row < rows; ++row) {
    const int count = rows - row;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* copy = engine::Instantiate(*original, &transform());
      copy->SetName("Can " + std::to_string(++n));
      // Centres each row on x = 0 and lifts it by half a can. With the defaults the pitch is 0.21,
      // so the bottom four stand at x = -0.315, -0.105, 0.105 and 0.315 with y = 0.15, and the
      // three above at -0.21, 0 and 0.21 with y = 0.45.
      copy->transform().SetLocalPosition({(i - (count - 1) * 0.5f) * pitch, canHeight * (row + 0.5f), 0});
    }
  }
}

void CanPyramid::Start() {
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) body->Sleep();
}

}  // namespace showcase
