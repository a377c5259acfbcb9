/*
 * Turns the object a little on each update, in proportion to the time passed, so the rate holds at
 * any frame rate.
 */
#include "showcase/spin.h"

#include "engine/assets/field_visitor.h"
#include "engine/runtime.h"
#include "engine/scene/transform.h"

namespace showcase {

void Spin::Reflect(engine::FieldVisitor& v) {
  v.Field("axis", axis);
  v.Field("degreesPerSecond", degreesPerSecond);
}

void Spin::Update() {
  // A zero axis has no direction to normalize, so the object stays still.
  if (glm::length(axis) < 1e-6f) return;
  const float radians = glm::radians(degreesPerSecond * engine::Runtime::Current().time().deltaTime());
  // Multiplying on the right turns about the object's own axis; 30 degrees per second over 0.1 s
  // adds 3 degrees.
  transform().SetLocalRotation(transform().localRotation() * glm::angleAxis(radians, glm::normalize(axis)));
}

}  // namespace showcase
